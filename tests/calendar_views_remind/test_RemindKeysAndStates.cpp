// The reminder window's keys come from its frame (Escape closes, Enter in the postpone box
// postpones, F1 asks for help), and closing it ends the reminder animation that brought it
// as well, once each.
#include "RemindFixture.h"
#include "calendar_views/frmRemind.h"

#include <QTest>

#include "FindControl.h"
#include "UserInput.h"
#include "controls/BubbleWindow.h"

using namespace remindtest;
using calendar_views::frmRemind;

namespace {

// Records the help keys the frame hands on; everything else as the quiet host does.
class RecordingKeys : public BubbleKeyHost {
 public:
  bool HelpKey(int Key, Qt::KeyboardModifiers) override {
    helpKeys << Key;
    return true;
  }
  QList<int> helpKeys;
};

// Installs the recording host for one test.
class InstalledKeys {
 public:
  InstalledKeys() { setBubbleKeyHost(&keys); }
  ~InstalledKeys() { setBubbleKeyHost(nullptr); }
  RecordingKeys keys;
};

}  // namespace

TEST_F(RemindRoad, TheReminderTakesF1EscapeAndEnterThroughItsFrame) {
  InstalledKeys installed;
  remindAt(5, QStringLiteral("Post"));
  advance(10);
  tick();
  ASSERT_TRUE(frmRemind::Shown());

  QTest::keyClick(frmRemind::Shown(), Qt::Key_F1);
  EXPECT_EQ(installed.keys.helpKeys, QList<int>{Qt::Key_F1});

  // Enter in the postpone box postpones by what it says.
  testsupport::typeOver(frmRemind::Shown(), "cmbRemindAgain", QStringLiteral("2,5 Minuten"));
  QTest::keyClick(testsupport::findControl<ctlOBCombo>(frmRemind::Shown(), "cmbRemindAgain")->txt(), Qt::Key_Return);
  settle();
  EXPECT_EQ(frmRemind::Shown(), nullptr);
  ASSERT_EQ(calendar->SpecialRemindTimes().Count(), 1);
  EXPECT_NEAR(calendar->SpecialRemindTimes().Item(1)->RemindAt(), platform::Clock::nowOle() + 150 / 86400.0, 1e-6);

  // Escape closes the window and its state; the reminder is not postponed.
  remindAt(5, QStringLiteral("Brief"));
  advance(10);
  tick();
  ASSERT_TRUE(frmRemind::Shown());
  QTest::keyClick(frmRemind::Shown(), Qt::Key_Escape);
  settle();
  EXPECT_EQ(frmRemind::Shown(), nullptr);
  EXPECT_FALSE(figure->StateLoaded(QStringLiteral("Remind")));
  EXPECT_EQ(calendar->SpecialRemindTimes().Count(), 1);
}

TEST_F(RemindRoad, ClosingTheReminderEndsTheAnimationThatBroughtIt) {
  figure::Settings().RemindAnimation = true;
  remindAt(5, QStringLiteral("Post"));
  advance(10);
  tick();
  ASSERT_TRUE(figure->StateLoaded(QStringLiteral("Remind")));
  // The animation's start action opens the window as a state of its own above it.
  for (int i = 0; i < 200 && !figure->StateLoaded(QStringLiteral("RemindBubble")); ++i)
    figure->Player().tmrAni_Timer();
  ASSERT_TRUE(figure->StateLoaded(QStringLiteral("RemindBubble")));
  ASSERT_TRUE(frmRemind::Shown());

  testsupport::clickControl(frmRemind::Shown(), "cmdClose");
  settle();
  EXPECT_EQ(frmRemind::Shown(), nullptr);
  EXPECT_FALSE(figure->StateLoaded(QStringLiteral("RemindBubble")));
  EXPECT_FALSE(figure->StateLoaded(QStringLiteral("Remind")));
}
