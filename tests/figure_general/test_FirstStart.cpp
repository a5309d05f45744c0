// The first-start window: its two links, and the quick introduction that leads on to the
// welcome screen when the help window closes.
#include <gtest/gtest.h>

#include <QPointer>

#include "TestSupport.h"
#include "figure/frmFirstStart.h"
#include "figure/frmHelp.h"
#include "platform/Paths.h"
#include "shell/ui/modMain.h"

using namespace figure;

TEST(FirstStartWindow, TheIntroductionLinkOpensTheHelpAtIntroAndMarksTheWelcomeToFollow) {
  platform::setProgramFolder(testsupport::sourceDir() + QStringLiteral("/data/"));
  shell::InitProgramGlobals();
  QPointer<frmFirstStart> w = new frmFirstStart;
  EXPECT_EQ(w->List->ListCount, 2);
  EXPECT_EQ(w->HelpTopic(), "intro");
  w->List_ItemClick(1);
  EXPECT_TRUE(w->List->Closed);
  frmHelp* help = frmHelp::Existing();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->ShowWelcomeAfterClose);
  EXPECT_TRUE(help->Browser->LocationURL().endsWith(QStringLiteral("intro.htm")));
  help->close();
  delete w;
}
