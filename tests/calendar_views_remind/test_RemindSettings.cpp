// The reminder settings dialog: loaded from the shared settings without a sound, the
// enabling rules, the sound previews once it is ready, and what OK applies.
#include "FindControl.h"
#include "RemindFixture.h"
#include "DriveControls.h"
#include "calendar_views/frmRemindSettings.h"
#include "platform/ui/Sound.h"

using namespace remindtest;
using calendar_views::frmRemindSettings;
using testsupport::clickControl;
using testsupport::findControl;

namespace {

// Keeps the sound names the platform layer reports during a test, so that a preview can be counted
// and compared by name.
class RemindSettings : public RemindRoad {
 protected:
  void SetUp() override {
    RemindRoad::SetUp();
    platform::setSoundRecorder([this](const QString& s) { sounds << s; });
  }
  void TearDown() override {
    // The recorder captures this fixture, so it is taken away before the fixture and its list are
    // destroyed.
    platform::setSoundRecorder(nullptr);
    RemindRoad::TearDown();
  }
  QStringList sounds;
};

}  // namespace

TEST_F(RemindSettings, LoadsWithoutSoundAndKeepsANoneSound) {
  // Each case gives the stored value, the list item it selects (counted from 1) and the state of
  // the play box. 0 unticks the box but still selects item 1; -1 and 7 match no item of their own,
  // fall back to item 1 and leave the box ticked.
  struct Case {
    long sound;
    int item;
    bool playChecked;
  } cases[] = {{0, 1, false}, {48, 2, true}, {64, 3, true}, {16, 4, true}, {32, 5, true}, {-1, 1, true}, {7, 1, true}};
  for (const Case& c : cases) {
    // The setting has to be in place before the dialog is built, because the values are read while
    // it loads.
    figure::Settings().RemindSound = c.sound;
    frmRemindSettings w;
    EXPECT_EQ(findControl<ctlOBCombo>(&w, "cmbSound")->SelectedItem(), c.item) << c.sound;
    EXPECT_EQ(findControl<ctlOBCheckBox>(&w, "chkPlaySound")->Checked(), c.playChecked) << c.sound;
    EXPECT_EQ(findControl<ctlOBCombo>(&w, "cmbSound")->isEnabled(), c.playChecked) << c.sound;
    EXPECT_FALSE(findControl<ctlOBCombo>(&w, "cmbSound")->Editable());
  }
  EXPECT_TRUE(sounds.isEmpty()) << "opening plays nothing";

  // Item 1 is shown although nothing is to be played. OK has to write 0 back and not a value taken
  // from the visible item.
  figure::Settings().RemindSound = 0;
  auto* w = new frmRemindSettings;
  EXPECT_EQ(findControl<ctlOBCombo>(w, "cmbSound")->Text(), QStringLiteral("Standardton"));
  clickControl(w, "cmdOK");
  EXPECT_EQ(figure::Settings().RemindSound, 0);
}

TEST_F(RemindSettings, ScreenCentreFollowsMessageAndAnimationAndKeepsItsMark) {
  // One of the two marks is enough to enable the screen centre box: it stays enabled with the
  // animation alone and is disabled once both are off.
  figure::Settings().RemindMessage = true;
  figure::Settings().RemindAnimation = true;
  figure::Settings().RemindScreenCenter = true;
  auto* w = new frmRemindSettings;
  EXPECT_TRUE(findControl<ctlOBCheckBox>(w, "chkScreenCenter")->isEnabled());
  clickControl(w, "chkMessage");
  EXPECT_TRUE(findControl<ctlOBCheckBox>(w, "chkScreenCenter")->isEnabled());
  clickControl(w, "chkPlayAni");
  EXPECT_FALSE(findControl<ctlOBCheckBox>(w, "chkScreenCenter")->isEnabled());
  EXPECT_TRUE(findControl<ctlOBCheckBox>(w, "chkScreenCenter")->Checked());
  clickControl(w, "cmdOK");
  EXPECT_FALSE(figure::Settings().RemindMessage);
  EXPECT_FALSE(figure::Settings().RemindAnimation);
  EXPECT_TRUE(figure::Settings().RemindScreenCenter) << "saved with OK";
}

TEST_F(RemindSettings, PreviewsTheChosenSoundAndOkAppliesIt) {
  figure::Settings().RemindSound = 0;
  auto* w = new frmRemindSettings;
  clickControl(w, "chkPlaySound");
  // The later check reads the second entry of the list, so the counts are asserted and not merely
  // expected.
  ASSERT_EQ(sounds.size(), 1) << "checking plays the selected sound";
  testsupport::showActive(w);
  ctlOBCombo* sound = findControl<ctlOBCombo>(w, "cmbSound");
  // Item 4 belongs to the value 16, as in the table of the loading test.
  testsupport::chooseComboItem(sound, sound->Item(4));
  ASSERT_EQ(sounds.size(), 2);
  EXPECT_EQ(sounds[1], platform::SoundNameOfType(16));
  clickControl(w, "cmdOK");
  EXPECT_EQ(figure::Settings().RemindSound, 16);
}

TEST_F(RemindSettings, TheIconGoesAtOnceAndCancelChangesNothing) {
  auto a = calendar->Appointment(platform::Clock::nowOle() + 1, platform::Clock::nowOle() + 1.1, false, false);
  a->AfterDateTimeChange();
  auto later = std::make_shared<cycalendar::SpecialRemindTime>();
  later->setAppointment(a);
  // Half a day from now, so the reminder is still pending, which raises bit 8 of the status flags.
  later->setRemindAt(platform::Clock::nowOle() + 0.5);
  calendar->SpecialRemindTimes().Add(later);
  figure->RefreshRemindIcon();
  ASSERT_TRUE(figure->StatusFlags() & 8);

  ASSERT_TRUE(calendar_commands::calendarWindows().ShowRemindSettings(true));
  auto* w = qobject_cast<frmRemindSettings*>(figure->CurrBubblhWnd());
  ASSERT_TRUE(w);
  EXPECT_TRUE(figure->State(figure->StateCount()).Modal);
  // The box is changed first, so Cancel has something to discard.
  clickControl(w, "chkRemindIcon");
  clickControl(w, "cmdCancel");
  EXPECT_FALSE(figure->StateLoaded(QStringLiteral("RemindSettings")));
  EXPECT_TRUE(figure::Settings().RemindIcon);

  calendar_commands::calendarWindows().ShowRemindSettings(true);
  w = qobject_cast<frmRemindSettings*>(figure->CurrBubblhWnd());
  ASSERT_TRUE(w);
  clickControl(w, "chkRemindIcon");
  clickControl(w, "cmdOK");
  EXPECT_FALSE(figure::Settings().RemindIcon);
  // The postponed reminder still exists and no refresh is called here, so OK itself has to clear
  // the bit.
  EXPECT_FALSE(figure->StatusFlags() & 8) << "switched off at once";
  EXPECT_EQ(w->HelpTopic(), QStringLiteral("dialogs_settings_remind"));
}
