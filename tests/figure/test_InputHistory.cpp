// Stepping through the lines executed in the input line.
#include <gtest/gtest.h>

#include "figure/InputHistory.h"

using figure::InputHistory;

namespace {

// Turns "no step" into a text of its own, so that it differs from a step that yields an empty
// line.
QString step(InputHistory& h, const QString& current, bool up) { return h.Step(current, up).value_or("<none>"); }

}  // namespace

TEST(InputHistory, StepsUpToTheOldestAndDownBackToTheDraft) {
  InputHistory h;
  EXPECT_FALSE(h.Step(QStringLiteral("x"), true)) << "empty history: the key is not used";
  for (const char* line : {"A", "B", "C"}) h.AddLastTyped(QString::fromLatin1(line));
  QString text = QStringLiteral("neu");
  QStringList shown;
  // Each result goes back in as the current text, as it would stand in the input line. The fourth
  // step finds nothing older than A and stays there.
  for (int i = 0; i < 4; ++i) shown << (text = step(h, text, true));
  EXPECT_EQ(shown, (QStringList{"C", "B", "A", "A"}));
  shown.clear();
  for (int i = 0; i < 3; ++i) shown << (text = step(h, text, false));
  // The third step down leaves the newest entry and brings back "neu", the draft kept when the
  // first step up left it.
  EXPECT_EQ(shown, (QStringList{"B", "C", "neu"}));
  EXPECT_EQ(step(h, QStringLiteral("neu"), false), "neu") << "down outside the history changes nothing";
}

// The current text is matched without regard to case or outer blanks, so "  MENÜ " counts as the
// middle entry: up gives the one before it, down the one after.
TEST(InputHistory, TypedTextEqualToAnEntryStepsFromThatEntry) {
  InputHistory h;
  for (const char* line : {"Uhrzeit", "Menü", "Termine heute"}) h.AddLastTyped(QString::fromUtf8(line));
  EXPECT_EQ(step(h, QStringLiteral("  MENÜ "), true), "Uhrzeit");
  EXPECT_EQ(step(h, QStringLiteral("menü"), false), "Termine heute");
  // Down from the newest shows the draft, which a step from an entry leaves alone.
  EXPECT_EQ(step(h, QStringLiteral("Termine heute"), false), "");
}

TEST(InputHistory, ALineIsKeptOnceInItsLatestForm) {
  InputHistory h;
  h.AddLastTyped(QStringLiteral("wie spät ist es"));
  h.AddLastTyped(QStringLiteral("Menü"));
  h.AddLastTyped(QStringLiteral("Wie Spät Ist Es"));
  h.AddLastTyped(QString());
  // The third line equals the first but for case, so it replaces it and moves to the end; the
  // empty line adds no entry.
  EXPECT_EQ(h.LastTyped(), (QStringList{"Menü", "Wie Spät Ist Es"}));
  h.LastTypedDraft = QStringLiteral("halb");
  h.AddLastTyped(QString());
  EXPECT_EQ(h.LastTypedDraft, "") << "every recording forgets the draft";
}
