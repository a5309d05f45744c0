// Messages asked for while a shared object is being made are held: no window, no event
// loop, the first button's answer; they are shown in order once the object is made, and
// one asked for while they are shown waits its turn behind them.
#include <gtest/gtest.h>

#include <QStringList>

#include "platform/MessageBox.h"

TEST(HeldMessages, AreShownInOrderOnceTheObjectIsMade) {
  QStringList shown;
  bool tellingSeen = false;
  platform::setMessageBoxHandler([&](const platform::MessageBoxRequest& r) {
    shown << r.text;
    tellingSeen = tellingSeen || platform::tellingHeldMessages();
    return platform::IdNo;
  });
  {
    const platform::HeldMessages outer;
    EXPECT_EQ(platform::messageBox(QStringLiteral("eins"), QStringLiteral("T"), platform::MbYesNo), platform::IdYes);
    {
      const platform::HeldMessages inner;
      platform::messageBox(QStringLiteral("zwei"), QStringLiteral("T"));
    }
    platform::tellHeldMessages();  // still held by the outer one
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_FALSE(platform::tellingHeldMessages());
  }
  platform::tellHeldMessages();
  EXPECT_EQ(shown, (QStringList{QStringLiteral("eins"), QStringLiteral("zwei")}));
  EXPECT_TRUE(tellingSeen);
  EXPECT_FALSE(platform::tellingHeldMessages());
  // Nothing held any more: a message is shown at once and answered by the handler.
  EXPECT_EQ(platform::messageBox(QStringLiteral("drei"), QStringLiteral("T"), platform::MbYesNo), platform::IdNo);
  platform::tellHeldMessages();
  EXPECT_EQ(shown.size(), 3);
  platform::setMessageBoxHandler({});
}
