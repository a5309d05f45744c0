// The calculator's actions: what "solve" shows and keeps as "ans", what it answers when a
// term cannot be solved, and which texts "checksolve" takes for terms.
#include <gtest/gtest.h>

#include "ToolsTestSupport.h"
#include "engine/Answer.h"
#include "tools/TermActions.h"
#include "tools/modSolve.h"

using namespace tools;

TEST(SolveAction, ShowsTheTermAndItsValueAndKeepsItAsAns) {
  // The host registers itself in its constructor and unregisters when destroyed, so it must
  // outlive the calls below. They also share one LastAnswer and depend on their order: 27 from the
  // first term is the "ans" that the second halves to 13,5.
  RecordingResultHost host;
  LastAnswer = 0;
  ASSERT_TRUE(ShowTermSolution(QStringLiteral("  3*(4+5) ")));
  ASSERT_TRUE(ShowTermSolution(QStringLiteral("ans/2")));
  ASSERT_TRUE(ShowTermSolution(QStringLiteral("1E-15")));  // below 1E-14: shown and kept as 0
  ASSERT_TRUE(ShowTermSolution(QStringLiteral("10^20")));
  const QString caption = QStringLiteral("Der Term hat folgende Lösung:");
  // The spaces typed around the first term are gone from its term line, and values appear with a
  // decimal comma.
  EXPECT_EQ(host.shown, (QList<QStringList>{{caption, "3*(4+5) =", "27"},
                                            {caption, "ans/2 =", "13,5"},
                                            {caption, "1E-15 =", "0"},
                                            {caption, "10^20 =", "1E+20"}}));
  EXPECT_EQ(LastAnswer, 1e20);
}

TEST(SolveAction, UnsolvableTermsAreAnsweredAndKeepAns) {
  RecordingResultHost host;
  // 7 is neither the usual starting value nor a plausible result of 1/0, so a failed solve that
  // wrote to LastAnswer would show up.
  LastAnswer = 7;
  // The answer is global state. Clearing it first proves that the text checked below comes from
  // this call.
  engine::ClearAnswer();
  EXPECT_FALSE(ShowTermSolution(QStringLiteral("1/0")));
  EXPECT_EQ(engine::AnswerText,
            QStringLiteral("der Term konnte nicht gelöst werden.\r\nman kann leider nicht durch 0 dividieren."));
  EXPECT_EQ(engine::AnswerIcon, engine::IconWarning);
  EXPECT_EQ(LastAnswer, 7);
  EXPECT_TRUE(host.shown.isEmpty());
}

TEST(SolveAction, CheckSolveTakesMathematicalFailuresForTerms) {
  const struct {
    const char* text;
    bool isTerm;
  } rows[] = {{"1+2", true},  {"1/0", true},  {"sqrt(-1)", true}, {"(1+2", false},
              {"1+", false},  {"", false},    {"Zahnarzt", false}, {"morgen 12:00 Essen", false}};
  // What counts is whether the text is well formed, not whether it has a value: "1/0" is a term
  // here although ShowTermSolution returns false for it.
  for (const auto& row : rows) EXPECT_EQ(CheckSolve(QString::fromUtf8(row.text)), row.isTerm) << row.text;
}

TEST(SolveAction, ErrorTexts) {
  EXPECT_EQ(GetSolveErrorText(SolveBrackets), QStringLiteral("Sie haben leider Klammern falsch gesetzt."));
  EXPECT_EQ(GetSolveErrorText(SolveEmpty), QStringLiteral("der eingegebene Term hat eine inkorrekte Syntax."));
  EXPECT_EQ(GetSolveErrorText(SolveError), QStringLiteral("es ist ein Fehler aufgetreten."));
  EXPECT_EQ(GetSolveErrorText(SolveMathError), QStringLiteral("es ist ein mathematischer Fehler aufgetreten."));
  EXPECT_EQ(GetSolveErrorText(SolveMissingOperand), QStringLiteral("der eingegebene Term hat eine inkorrekte Syntax."));
  EXPECT_EQ(GetSolveErrorText(SolveDivisionByZero), QStringLiteral("man kann leider nicht durch 0 dividieren."));
  // Codes without a text give an empty string, not the general error text.
  EXPECT_EQ(GetSolveErrorText(1), QString());
  EXPECT_EQ(GetSolveErrorText(-7), QString());
}
