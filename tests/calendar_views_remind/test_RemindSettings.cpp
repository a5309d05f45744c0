// The reminder settings dialog: loaded from the shared settings without a sound, the
// enabling rules, the sound previews once it is ready, and what OK applies.
#include "RemindFixture.h"
#include "calendar_views/frmRemindSettings.h"
#include "platform/ui/Sound.h"

using namespace remindtest;
using calendar_views::frmRemindSettings;

namespace {

class RemindSettings : public RemindRoad {
 protected:
  void SetUp() override {
    RemindRoad::SetUp();
    platform::setSoundRecorder([this](const QString& s) { sounds << s; });
  }
  void TearDown() override {
    platform::setSoundRecorder(nullptr);
    RemindRoad::TearDown();
  }
  QStringList sounds;
};

}  // namespace

TEST_F(RemindSettings, LoadsWithoutSoundAndKeepsANoneSound) {
  struct Case {
    long sound;
    int item;
    bool playChecked;
  } cases[] = {{0, 1, false}, {48, 2, true}, {64, 3, true}, {16, 4, true}, {32, 5, true}, {-1, 1, true}, {7, 1, true}};
  for (const Case& c : cases) {
    figure::Settings().RemindSound = c.sound;
    frmRemindSettings w;
    EXPECT_EQ(w.cmbSound->SelectedItem(), c.item) << c.sound;
    EXPECT_EQ(w.chkPlaySound->Checked(), c.playChecked) << c.sound;
    EXPECT_EQ(w.cmbSound->isEnabled(), c.playChecked) << c.sound;
    EXPECT_FALSE(w.cmbSound->Editable);
  }
  EXPECT_TRUE(sounds.isEmpty()) << "opening plays nothing";

  figure::Settings().RemindSound = 0;
  auto* w = new frmRemindSettings;
  EXPECT_EQ(w->cmbSound->Text(), QStringLiteral("Standardton"));
  w->cmdOK_Click();
  EXPECT_EQ(figure::Settings().RemindSound, 0);
}

TEST_F(RemindSettings, ScreenCentreFollowsMessageAndAnimationAndKeepsItsMark) {
  figure::Settings().RemindMessage = true;
  figure::Settings().RemindAnimation = true;
  figure::Settings().RemindScreenCenter = true;
  auto* w = new frmRemindSettings;
  EXPECT_TRUE(w->chkScreenCenter->isEnabled());
  QTest::mouseClick(w->chkMessage, Qt::LeftButton, {}, w->chkMessage->BoxRect().center());
  EXPECT_TRUE(w->chkScreenCenter->isEnabled());
  QTest::mouseClick(w->chkPlayAni, Qt::LeftButton, {}, w->chkPlayAni->BoxRect().center());
  EXPECT_FALSE(w->chkScreenCenter->isEnabled());
  EXPECT_TRUE(w->chkScreenCenter->Checked());
  w->cmdOK_Click();
  EXPECT_FALSE(figure::Settings().RemindMessage);
  EXPECT_FALSE(figure::Settings().RemindAnimation);
  EXPECT_TRUE(figure::Settings().RemindScreenCenter) << "saved with OK";
}

TEST_F(RemindSettings, PreviewsTheChosenSoundAndOkAppliesIt) {
  figure::Settings().RemindSound = 0;
  auto* w = new frmRemindSettings;
  QTest::mouseClick(w->chkPlaySound, Qt::LeftButton, {}, w->chkPlaySound->BoxRect().center());
  ASSERT_EQ(sounds.size(), 1) << "checking plays the selected sound";
  w->cmbSound->setSelectedItem(4);
  emit w->cmbSound->Click();
  ASSERT_EQ(sounds.size(), 2);
  EXPECT_EQ(sounds[1], platform::SoundNameOfType(16));
  w->cmdOK_Click();
  EXPECT_EQ(figure::Settings().RemindSound, 16);
}

TEST_F(RemindSettings, TheIconGoesAtOnceAndCancelChangesNothing) {
  auto a = calendar->Appointment(platform::Clock::nowOle() + 1, platform::Clock::nowOle() + 1.1, false, false);
  a->AfterDateTimeChange();
  auto later = std::make_shared<cycalendar::SpecialRemindTime>();
  later->setAppointment(a);
  later->setRemindAt(platform::Clock::nowOle() + 0.5);
  calendar->SpecialRemindTimes().Add(later);
  figure->RefreshRemindIcon();
  ASSERT_TRUE(figure->StatusFlags & 8);

  ASSERT_TRUE(calendar_commands::calendarWindows().ShowRemindSettings(true));
  auto* w = qobject_cast<frmRemindSettings*>(figure->CurrBubblhWnd());
  ASSERT_TRUE(w);
  EXPECT_TRUE(figure->State(figure->StateCount()).Modal);
  QTest::mouseClick(w->chkRemindIcon, Qt::LeftButton, {}, w->chkRemindIcon->BoxRect().center());
  w->cmdCancel_Click();
  EXPECT_FALSE(figure->StateLoaded(QStringLiteral("RemindSettings")));
  EXPECT_TRUE(figure::Settings().RemindIcon);

  calendar_commands::calendarWindows().ShowRemindSettings(true);
  w = qobject_cast<frmRemindSettings*>(figure->CurrBubblhWnd());
  ASSERT_TRUE(w);
  QTest::mouseClick(w->chkRemindIcon, Qt::LeftButton, {}, w->chkRemindIcon->BoxRect().center());
  w->cmdOK_Click();
  EXPECT_FALSE(figure::Settings().RemindIcon);
  EXPECT_FALSE(figure->StatusFlags & 8) << "switched off at once";
  EXPECT_EQ(w->HelpTopic(), QStringLiteral("dialogs_settings_remind"));
}
