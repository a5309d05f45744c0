// Arithmetic in German words becomes the solver's terms: roots take the operand after
// them (a number, a bracket, a function call, another root), "hoch" is the power, and
// words that only contain these letters stay as they are.
#include <gtest/gtest.h>

#include "tools/TermWords.h"

using tools::TermFromWords;

TEST(TermWords, RootsPowersAndOperatorWordsBecomeTheSolversTerms) {
  const struct {
    const char* typed;
    const char* term;
  } rows[] = {
      {"wurzel aus 2", "sqrt(2)"},
      {"Wurzel von 2,25", "sqrt(2,25)"},
      {"wurzel(2)", "sqrt(2)"},
      {"wurzel (9+7)", "sqrt(9+7)"},
      {"wurzel 16", "sqrt(16)"},
      {"QUADRATWURZEL AUS 81", "sqrt(81)"},
      {"3*wurzel(16)+1", "3*sqrt(16)+1"},
      {"wurzel aus 16 + 9", "sqrt(16) + 9"},
      {"wurzel aus wurzel aus 16", "sqrt(sqrt(16))"},
      {"wurzel aus sin(30°)", "sqrt(sin(30°))"},
      {"wurzel aus 4!", "sqrt(4!)"},
      {"2 hoch 10", "2 ^ 10"},
      {"7 mal 8", "7 * 8"},
      {"144 geteilt durch 12", "144 / 12"},
      {"144 Durch 12", "144 / 12"},
      {"15 plus 27 minus 2", "15 + 27 - 2"},
      {"2 plus 3 mal 4", "2 + 3 * 4"},
      {"wurzel aus 16 mal 2", "sqrt(16) * 2"},
      {"2 HOCH wurzel 4", "2 ^ sqrt(4)"},
      // No operand, or an open bracket: left for the solver to refuse.
      {"wurzel aus", "wurzel aus"},
      {"wurzel aus (2", "sqrt(2"},
      // Other words are not touched.
      {"Wurzelbehandlung", "Wurzelbehandlung"},
      {"Hochzeit", "Hochzeit"},
      {"Malkurs", "Malkurs"},
      {"Plusminus", "Plusminus"},
      {"Durchsicht", "Durchsicht"},
      {"3*(4+5)", "3*(4+5)"},
  };
  for (const auto& row : rows) EXPECT_EQ(TermFromWords(QString::fromUtf8(row.typed)), QString::fromUtf8(row.term)) << row.typed;
}
