// Completion of the input line: the candidates (text and typed length) for typed texts,
// from the word files, the user commands, program and currency names, and folder entries
// of a fixture folder whose names hold "[", "*" and a leading dot; the storage and sort
// of the candidate list; a missing word file.
#include <gtest/gtest.h>

#include "MenusTestSupport.h"
#include "engine/InputComplete.h"

using namespace engine;
using namespace menustest;

namespace {

QStringList candidates(const QString& text) {
  CICWordList list;
  BuildCompletionList(text, list);
  QStringList out;
  for (int i = 1; i <= list.Count(); ++i) out << list.ItemText(i) + u'/' + QString::number(list.ItemLenBefore(i));
  return out;
}

class Completion : public ::testing::Test {
 protected:
  QString files;
  void SetUp() override {
    const QString folder = freshProgramFolder(QStringLiteral("complete"));
    writeFile(folder + QStringLiteral("WordList.obs"),
              "Morgen\r\nmorgen früh\r\nMontag\r\nMo\r\nWord\r\nheute\r\nHeute Abend\r\n\r\n");
    writeFile(folder + QStringLiteral("LtrWords.obs"), "Uhr\r\nuhrzeit\r\nmorgens\r\n");
    writeFile(platform::programFileForWrite(QStringLiteral("QAccess.obc")),
              "Syntax=mfg\r\nCommand=Return\tMit freundlichen Grüßen\r\n#\r\n"
              "Syntax=moin\r\nSyntax=moinsen\r\nCommand=Return\tGuten Morgen\r\n");
    files = folder + QStringLiteral("Dateien");
    for (const char* name : {"Projekt", "proben.txt", "pro*x", "[klammer]", ".profil", "Zahlen"})
      writeFile(files + u'/' + QString::fromUtf8(name), "x");
    setProgramNamesSource([] { return QStringList{QStringLiteral("Mousepad"), QStringLiteral("word")}; });
    setCurrencyNamesSource([] { return QStringList{QStringLiteral("Euro"), QStringLiteral("US-Dollar")}; });
    ResetInputCompleteLists();
    setEngineHost(&host);
  }
  void TearDown() override {
    setEngineHost(nullptr);
    setProgramNamesSource({});
    setCurrencyNamesSource({});
    ResetInputCompleteLists();
  }
  RecordingHost host;
};

TEST_F(Completion, CandidatesForTypedTexts) {
  struct Case {
    QString typed;
    QStringList expected;
  };
  const Case cases[] = {
      {QString(), {}},
      {QStringLiteral("   "), {}},
      {QStringLiteral("m"), {}},  // parts of one character are not looked up
      {QStringLiteral("morg"), {QStringLiteral("Morgen/4"), QStringLiteral("morgen früh/4")}},
      // The word itself is no candidate; its longer phrase is.
      {QStringLiteral("morgen"), {QStringLiteral("morgen früh/6")}},
      // Leading blanks are not counted; user commands and programs (lower case) only in the first part.
      {QStringLiteral("  mo"),
       {QStringLiteral("moin/2"), QStringLiteral("Montag/2"), QStringLiteral("Morgen/2"), QStringLiteral("mousepad/2"),
        QStringLiteral("morgen früh/2")}},
      // Each part its own group: the whole text first, then "mor" with the later words.
      {QStringLiteral("heute mor"), {QStringLiteral("Morgen/3"), QStringLiteral("morgens/3"), QStringLiteral("morgen früh/3")}},
      {QStringLiteral("heute a"), {QStringLiteral("Heute Abend/7")}},  // a phrase matches the whole text
      // Currencies only after the first word; "Word" and "word" differ in case: both listed.
      {QStringLiteral("100 eu"), {QStringLiteral("Euro/2")}},
      {QStringLiteral("eu"), {}},
      {QStringLiteral("wo"), {QStringLiteral("Word/2"), QStringLiteral("word/2")}},
      {QStringLiteral("mf"), {QStringLiteral("mfg/2")}},
      // A text ending with a blank: the empty last part is skipped.
      {QStringLiteral("heute "), {QStringLiteral("Heute Abend/6")}},
      // Two blanks in a row: the part " mo" begins with a blank, which no entry does; "mo" after
      // the second blank is looked up as usual.
      {QStringLiteral("x  mo"),
       {QStringLiteral("Montag/2"), QStringLiteral("Morgen/2"), QStringLiteral("morgens/2"), QStringLiteral("morgen früh/2")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    EXPECT_EQ(candidates(c.typed), c.expected);
  }
}

TEST_F(Completion, FolderEntriesByPlainPrefix) {
  const QString dir = files + u'/';
  const int n = int(dir.size());
  auto at = [&](const QString& name, int typed) { return dir + name + u'/' + QString::number(typed); };
  // "*" and "[" are plain characters; the dot file is left out; names keep their case.
  EXPECT_EQ(candidates(dir + QStringLiteral("pro")),
            (QStringList{at(QStringLiteral("pro*x"), n + 3), at(QStringLiteral("Projekt"), n + 3),
                         at(QStringLiteral("proben.txt"), n + 3)}));
  EXPECT_EQ(candidates(dir + QStringLiteral("[")), QStringList{at(QStringLiteral("[klammer]"), n + 1)});
  EXPECT_EQ(candidates(dir + QStringLiteral("pro*")), QStringList{at(QStringLiteral("pro*x"), n + 4)});
  EXPECT_TRUE(candidates(dir).isEmpty());  // a folder ending in "/" is not listed
  EXPECT_TRUE(candidates(dir + QStringLiteral("gibtsnicht/a")).isEmpty());
  // A path in the second part.
  EXPECT_EQ(candidates(QStringLiteral("öffne ") + dir + QStringLiteral("za")),
            QStringList{at(QStringLiteral("Zahlen"), n + 2)});
}

TEST_F(Completion, AMissingWordFileIsReportedOnce) {
  QFile::remove(platform::programFolder() + QStringLiteral("LtrWords.obs"));
  EXPECT_EQ(candidates(QStringLiteral("morg")), (QStringList{QStringLiteral("Morgen/4"), QStringLiteral("morgen früh/4")}));
  EXPECT_EQ(candidates(QStringLiteral("heute mor")), (QStringList{QStringLiteral("Morgen/3"), QStringLiteral("morgen früh/3")}));
  ASSERT_EQ(host.messages.size(), 1);
  EXPECT_TRUE(host.messages[0].contains(QStringLiteral("LtrWords.obs\r\nkonnte nicht geladen werden. Die "
                                                        "Eingabevervollständigung kann daher nicht verwendet werden.")));
}

TEST(CICWordList, AddsOnceWhenAskedAndGrowsInSteps) {
  CICWordList list;
  EXPECT_EQ(list.AddItem(QStringLiteral("Uhr"), 2, true), 1);
  EXPECT_EQ(list.AddItem(QStringLiteral("Uhr"), 3, true), 0);
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(list.AddItem(QStringLiteral("Uhr"), 3, false), 2);
  list.setCount(11);
  EXPECT_EQ(list.Capacity(), 20);
  list.setCount(20);
  EXPECT_EQ(list.Capacity(), 20);
}

TEST(CICWordList, SortsByLengthThenAlphabeticallyIgnoringCase) {
  CICWordList list;
  for (const char* w : {"zebra", "Äpfel", "bar", "Apfel", "ab", "Ärger"}) list.AddItem(QString::fromUtf8(w), 0, false);
  list.Sort2(1, list.Count());
  QStringList sorted;
  for (int i = 1; i <= list.Count(); ++i) sorted << list.ItemText(i);
  EXPECT_EQ(sorted, (QStringList{QStringLiteral("ab"), QStringLiteral("bar"), QStringLiteral("Apfel"),
                                 QStringLiteral("Äpfel"), QStringLiteral("Ärger"), QStringLiteral("zebra")}));
  list.Sort(1, list.Count());
  EXPECT_EQ(list.ItemText(1), QStringLiteral("ab"));
  EXPECT_EQ(list.ItemText(list.Count()), QStringLiteral("zebra"));
}

}  // namespace
