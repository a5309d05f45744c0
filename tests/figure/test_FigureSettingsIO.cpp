// The figure's registry settings read back as written, each value on its own, and the
// start position follows the screen.
#include <gtest/gtest.h>

#include "figure/FigureSettings.h"
#include "shell/modRegTools.h"

using namespace figure;

namespace {

const QString Main = QStringLiteral("Software\\Calyra\\Orbelin");
const QString Cal = QStringLiteral("Software\\Calyra\\Orbelin\\Calendar");

class FigureSettingsIO : public ::testing::Test {
 protected:
  void SetUp() override { shell::DeleteRegEntry(Main, QString()); }
  void TearDown() override { shell::DeleteRegEntry(Main, QString()); }
  static void read(FigureSettings& s, FigurePoses& p) {
    // Start values that differ from every default, so a setting that is not read shows.
    s.StratadeskEnabled = s.SimpleGraph = s.FastMenu = s.RemindScreenCenter = true;
    s.WelcomeDlg = s.WelcomeHelp = s.RemindMessage = s.RemindAnimation = s.RemindSysSound = s.RemindIcon = false;
    s.ButtonActions = {QStringLiteral("x"), QStringLiteral("x"), QString(), QStringLiteral("x")};
    s.RemindSound = 7;
    p = FigurePoses{9, 9};
    ReadFigureSettings(s, p);
  }
};

}  // namespace

TEST_F(FigureSettingsIO, MissingValuesTakeTheirDefaults) {
  FigureSettings s;
  FigurePoses p;
  read(s, p);
  EXPECT_EQ(p.StandByState, 0);
  EXPECT_EQ(p.NoActionState, 0);
  EXPECT_FALSE(s.StratadeskEnabled);
  EXPECT_FALSE(s.SimpleGraph);
  EXPECT_TRUE(s.WelcomeDlg);
  EXPECT_TRUE(s.WelcomeHelp);
  EXPECT_FALSE(s.FastMenu);
  EXPECT_EQ(s.ButtonActions[0], "Input");
  EXPECT_EQ(s.ButtonActions[1], "Menu");
  EXPECT_EQ(s.ButtonActions[3], "Minimize");
  EXPECT_TRUE(s.RemindMessage);
  EXPECT_TRUE(s.RemindAnimation);
  EXPECT_FALSE(s.RemindScreenCenter);
  EXPECT_TRUE(s.RemindSysSound);
  EXPECT_EQ(s.RemindSound, 64);
  EXPECT_TRUE(s.RemindIcon);
}

TEST_F(FigureSettingsIO, ABadValueTakesItsDefaultAndTheOthersAreStillRead) {
  // Each row: the stored texts of one start. A value that cannot be converted (a word
  // where a number belongs) takes its default; every value after it is read as stored.
  struct Row {
    const char* standby;
    const char* stratadesk;
    const char* welcome;
    const char* remindMessage;
    const char* remindSound;
    long wantStandby;
    bool wantStratadesk;
    bool wantWelcome;
    bool wantRemindMessage;
    long wantRemindSound;
  } rows[] = {
      {"kaputt", "1", "0", "0", "16", 0, true, false, false, 16},
      {"2", "ja", "0", "0", "16", 2, false, false, false, 16},
      {"2", "True", "False", "0", "-1", 2, true, false, false, -1},
      {"3", "-1", "7", "True", "zz", 3, true, true, true, 64},  // a switch reads numbers only
      {"1.5", "0.5", "0", "-1", "0", 2, true, false, true, 0},
  };
  for (const Row& r : rows) {
    shell::SaveRegString(Main, QStringLiteral("StandbyState"), QString::fromLatin1(r.standby));
    shell::SaveRegString(Main, QStringLiteral("Stratadesk"), QString::fromLatin1(r.stratadesk));
    shell::SaveRegString(Main, QStringLiteral("WelcomeDlg"), QString::fromLatin1(r.welcome));
    shell::SaveRegString(Main, QStringLiteral("ButtonAction1"), QStringLiteral("Notes"));
    shell::SaveRegString(Cal, QStringLiteral("RemindMessage"), QString::fromLatin1(r.remindMessage));
    shell::SaveRegString(Cal, QStringLiteral("RemindSound"), QString::fromLatin1(r.remindSound));
    shell::SaveRegString(Cal, QStringLiteral("RemindIcon"), QStringLiteral("0"));
    FigureSettings s;
    FigurePoses p;
    read(s, p);
    const std::string row = std::string(r.standby) + "/" + r.stratadesk + "/" + r.remindSound;
    EXPECT_EQ(p.StandByState, r.wantStandby) << row;
    EXPECT_EQ(s.StratadeskEnabled, r.wantStratadesk) << row;
    EXPECT_EQ(s.WelcomeDlg, r.wantWelcome) << row;
    EXPECT_EQ(s.RemindMessage, r.wantRemindMessage) << row;
    EXPECT_EQ(s.RemindSound, r.wantRemindSound) << row;
    EXPECT_EQ(s.ButtonActions[0], "Notes") << row;
    EXPECT_FALSE(s.RemindIcon) << row << ": read after the bad values";
  }
}

TEST_F(FigureSettingsIO, WrittenSettingsReadBackAndKeepTheirForms) {
  FigureSettings s;
  s.StratadeskEnabled = true;
  s.WelcomeDlg = false;
  s.FastMenu = true;
  s.ButtonActions = {QStringLiteral("Clock"), QStringLiteral("NoAction"), QString(), QStringLiteral("IA")};
  s.RemindMessage = false;
  s.RemindScreenCenter = true;
  s.RemindSound = -1;
  SaveFigureSettings(s, FigurePoses{2, 1});
  // Booleans of the figure as 1/0, reminder switches as -1/0, the standby value under its
  // written spelling (one value with the read spelling: names ignore case).
  EXPECT_EQ(shell::GetRegString(Main, QStringLiteral("Stratadesk")), "1");
  EXPECT_EQ(shell::GetRegString(Main, QStringLiteral("WelcomeDlg")), "0");
  EXPECT_EQ(shell::GetRegString(Cal, QStringLiteral("RemindScreenCenter")), "-1");
  EXPECT_EQ(shell::GetRegString(Cal, QStringLiteral("RemindMessage")), "0");
  EXPECT_EQ(shell::GetRegString(Main, QStringLiteral("StandbyState")), "2");
  bool found = false;
  for (const auto& v : shell::GetRegValues(Main))
    if (v.first.compare(QStringLiteral("standbystate"), Qt::CaseInsensitive) == 0) {
      EXPECT_EQ(v.first, "StandByState");
      EXPECT_FALSE(found) << "one value";
      found = true;
    }
  EXPECT_TRUE(found);

  FigureSettings back;
  FigurePoses poses;
  read(back, poses);
  EXPECT_EQ(poses.StandByState, 2);
  EXPECT_EQ(poses.NoActionState, 1);
  EXPECT_TRUE(back.StratadeskEnabled);
  EXPECT_FALSE(back.SimpleGraph);
  EXPECT_FALSE(back.WelcomeDlg);
  EXPECT_TRUE(back.WelcomeHelp);
  EXPECT_TRUE(back.FastMenu);
  EXPECT_EQ(back.ButtonActions[0], "Clock");
  EXPECT_EQ(back.ButtonActions[1], "NoAction");
  EXPECT_EQ(back.ButtonActions[3], "IA");
  EXPECT_FALSE(back.RemindMessage);
  EXPECT_TRUE(back.RemindAnimation);
  EXPECT_TRUE(back.RemindScreenCenter);
  EXPECT_EQ(back.RemindSound, -1);
}

TEST(PositionRule, PlacesTheWindowOnTheScreen) {
  // Twips (15 per pixel) on a 1280 × 1024 screen with the 124 × 96 window.
  const long w = 1280 * 15, h = 1024 * 15, ww = 124 * 15, wh = 96 * 15;
  const long right = w - ww - 5 * 15, bottom = h - wh - 40 * 15;
  struct Case {
    long left, top;
    QPoint want;
  } cases[] = {
      {-100, -100, {int(right), int(bottom)}},  // never saved
      {1500, 3000, {1500, 3000}},
      {w - ww, h - wh, {int(w - ww), int(h - wh)}},            // right at the edges stays
      {w - ww + 1, h - wh + 1, {int(right), int(bottom)}},      // beyond them: back in
      {-1500, -3000, {0, 0}},                                    // negative left: both to 0
      {1500, -3000, {1500, -3000}},                              // negative top alone stays
      {-1, 3000, {0, 3000}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PositionByRule(c.left, c.top, w, h, ww, wh, 15), c.want) << c.left << "," << c.top;
}
