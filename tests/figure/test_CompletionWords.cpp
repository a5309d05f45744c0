// The completion candidates pass between the engine's word list and the figure unchanged:
// texts, the typed part each replaces, their order and repeated texts.
#include <gtest/gtest.h>

#include "figure/FigureWindows.h"

namespace figure {
namespace {

TEST(CompletionWords, PassToTheWordListAndBackUnchanged) {
  const CompletionWords cases[] = {
      {},
      {{QStringLiteral("morgen"), 4}},
      {{QStringLiteral("Übermorgen"), 0}, {QStringLiteral("übermorgen"), 2}, {QStringLiteral("Übermorgen"), 0},
       {QString(), 0}, {QStringLiteral("Stoppuhr starten"), 9}},
  };
  for (const CompletionWords& words : cases) {
    SCOPED_TRACE(words.size());
    const engine::CICWordList list = ToWordList(words);
    ASSERT_EQ(list.Count(), words.size());
    for (int i = 1; i <= list.Count(); ++i) {
      EXPECT_EQ(list.ItemText(i), words[i - 1].ItemText);
      EXPECT_EQ(list.ItemLenBefore(i), words[i - 1].ItemLenBefore);
    }
    const CompletionWords back = ToCompletionWords(list);
    ASSERT_EQ(back.size(), words.size());
    for (qsizetype i = 0; i < back.size(); ++i) {
      EXPECT_EQ(back[i].ItemText, words[i].ItemText);
      EXPECT_EQ(back[i].ItemLenBefore, words[i].ItemLenBefore);
    }
  }
}

}  // namespace
}  // namespace figure
