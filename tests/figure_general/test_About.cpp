// The about window's slogans and version line, and the credits roll's spacing.
#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include "FindControl.h"
#include "figure/frmAbout.h"
#include "figure/frmSplash.h"

using namespace figure;

// Slogan 12 is the one exception here: its text has no mark and its footnote is empty. Every other
// number must carry exactly one mark, which the loop over kSloganCount checks.
TEST(AboutSlogans, FootnoteMarkAndFootnoteFollowTheNumber) {
  const QString joke = QStringLiteral("¹ Scherzhafte Aussage ohne irgendeinen Sinn");
  struct Case {
    int number;
    QString text;
    QString footnote;
  };
  // Slogan 0 has the joke as its footnote, 25 and 28 have footnotes of their own, and 12 has none.
  const Case cases[] = {
      {0, QStringLiteral("NEU! Jetzt mit 10 Sekunden Garantie gegen Durchrostung!¹"), joke},
      {12, QStringLiteral("[Hier sinnlosen Werbetext einsetzen]"), QString()},
      {25, QStringLiteral("NEU! Jetzt mit 5% weniger Bugs¹"), QStringLiteral("¹ Fehlerquote dieser Aussage: ±10%")},
      {28, QStringLiteral("9 von 10 befragten Benutzern sind hoch zufrieden mit diesem Programm.¹"),
       QStringLiteral("¹ befragt wurden 10 Entwickler von Calyra Orbelin")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SloganText(c.number), c.text) << c.number;
    EXPECT_EQ(SloganFootnote(c.number), c.footnote) << c.number;
  }
  for (int n = 0; n < kSloganCount; ++n) EXPECT_EQ(SloganText(n).count(QStringLiteral("¹")), n == 12 ? 0 : 1) << n;
}

TEST(AboutSlogans, DoubleClickWalksThroughAllAndWrapsAndHidesTheLineFor12) {
  frmAbout about;
  // The starting number is not fixed, so only its range is checked, and the steps below set their
  // own starting points.
  ASSERT_GE(about.SloganNumber(), 0);
  ASSERT_LT(about.SloganNumber(), kSloganCount);
  auto* slogan = testsupport::findControl<QLabel>(&about, QStringLiteral("lblAd"));
  auto* footnote = testsupport::findControl<QLabel>(&about, QStringLiteral("lblAd2"));
  auto* line = testsupport::findControl<QFrame>(&about, QStringLiteral("LineAd"));
  ASSERT_TRUE(slogan && footnote && line);
  about.setSloganNumber(11);
  QTest::mouseDClick(slogan, Qt::LeftButton);
  EXPECT_EQ(about.SloganNumber(), 12);
  // isHidden() tells whether the control itself was hidden. isVisible() would be false for every
  // control here, because the window is never shown.
  EXPECT_TRUE(footnote->isHidden());
  EXPECT_TRUE(line->isHidden());
  // 28 is the last number, so the double click wraps to 0. That slogan has a footnote, so the
  // label and the line hidden at 12 must come back.
  about.setSloganNumber(28);
  QTest::mouseDClick(slogan, Qt::LeftButton);
  EXPECT_EQ(about.SloganNumber(), 0);
  EXPECT_FALSE(footnote->isHidden());
  EXPECT_FALSE(line->isHidden());
  EXPECT_EQ(slogan->text(), SloganText(0));
  EXPECT_EQ(footnote->text(), SloganFootnote(0));
  EXPECT_EQ(about.HelpTopic(), "first");
}

TEST(AboutVersion, RevisionIsTheLastPartOfTheVersion) {
  // Only the part after the last dot is taken over: 1.2.345 gives 345 behind the fixed 1.01. An
  // empty version gives 0.
  EXPECT_EQ(AboutVersionText(QStringLiteral("1.2.345")), "Version 1.01.345");
  EXPECT_EQ(AboutVersionText(QString()), "Version 1.01.0");
}

TEST(CreditsRoll, NextTextOfARowStartsThirtyPixelsAfterTheLongOneBefore) {
  // Width: 10 pixels per character. Row 1: a long heading, two empty cells, next heading.
  std::vector<CreditEntry> e(4);
  e[0].Text = {QStringLiteral("ABCDEFGHIJKLMNOPQRST"), QStringLiteral("x"), QStringLiteral("y")};  // 200 px
  e[1].Text = {QString(), QStringLiteral("x"), QStringLiteral("y")};
  e[2].Text = {QString(), QStringLiteral("x"), QStringLiteral("y")};
  e[3].Text = {QStringLiteral("NEXT"), QStringLiteral("x"), QStringLiteral("y")};
  // The text width comes from a function passed in, so the expected spacings do not depend on an
  // installed font.
  LayoutCreditEntries(e, [](const QString& s) { return int(s.size()) * 10; });
  // 200 + 30 = 230 from entry 1 to entry 4: the last spacing before it makes up the rest.
  EXPECT_EQ(e[0].Spacing + e[1].Spacing + e[2].Spacing, 230);
  // With 50 for the first entry and 130 for the third, the sum of 230 leaves the usual 50 for the
  // second.
  EXPECT_EQ(e[0].Spacing, 50);
  EXPECT_EQ(e[2].Spacing, 130);
  // Short texts keep the usual spacing.
  EXPECT_EQ(e[3].Spacing, 50);
}

TEST(CreditsRoll, HasTheUserNameEntryAndStopsAtItsLastEntry) {
  // The name passed in turns up in the third text of an entry, Text[2].
  const auto entries = BuildCreditEntries(QStringLiteral("Anna"));
  EXPECT_EQ(entries.size(), 28u);
  bool found = false;
  for (const CreditEntry& c : entries) found = found || c.Text[2] == QStringLiteral("Ihnen, Anna!");
  EXPECT_TRUE(found);

  frmSplash splash;
  splash.InitFromAbout();
  auto* roll = testsupport::findControl<QTimer>(&splash, QStringLiteral("tmrCredits"));
  ASSERT_TRUE(roll);
  EXPECT_TRUE(roll->isActive());
  EXPECT_EQ(roll->interval(), 20);
  EXPECT_FALSE(splash.CreditsStrip().isNull());
  // Step by step, the roll stops by itself at its last entry.
  for (int i = 0; i < 200000 && roll->isActive(); ++i) splash.tmrCredits_Timer();
  // The loop calls the timer's handler directly, so the test need not wait 20 ms for each step.
  // Its limit of 200000 steps keeps a roll that never stops from hanging the test; this check then
  // fails.
  EXPECT_FALSE(roll->isActive());
  EXPECT_EQ(splash.FirstCredit(), int(splash.Credits().size()) - 1);
}
