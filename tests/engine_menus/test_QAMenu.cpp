// The quick-access menu file: what a line loads as, what an entry is written as (the
// trimming and empty-line rules, fields holding Tab or line breaks), the storage steps,
// additions with and without the editor open, and failed loads and saves.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "MenusTestSupport.h"
#include "engine/QAMenu.h"

using namespace engine;
using namespace menustest;

namespace {

class QAMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    freshProgramFolder(QStringLiteral("qamenu"));
    SetQAMenuCount(0);
    setEngineHost(&host);
  }
  void TearDown() override {
    setEngineHost(nullptr);
    setQAMenuEditorLink(nullptr);
    SetQAMenuCount(0);
  }
  QString written() const { return platform::programFileForWrite(QStringLiteral("QAMenu.obs")); }
  RecordingHost host;
};

struct LineCase {
  const char* line;
  const char* text;
  const char* command;
  const char* icon;
  const char* savedAs;
};

TEST_F(QAMenu, LinesLoadAndSaveByTheFileRules) {
  const LineCase cases[] = {
      {"\t\t", "", "", "", "\t\t"},                                     // a separator
      {"Notizen", "Notizen", "", "", "Notizen\t\t"},                    // text only
      {"  Notizen \t zeige notizen \t|3 ", "Notizen", "zeige notizen", "|3", "Notizen\tzeige notizen\t|3"},
      {"Uhr\tuhr", "Uhr", "uhr", "", "Uhr\tuhr\t"},                     // one Tab: no icon
      {"a\tb\t c\td ", "a", "b", "c\td", "a\tb\tc d"},                 // the icon keeps the Tab, saved as a blank
  };
  QByteArray file;
  for (const LineCase& c : cases) file += QByteArray(c.line) + "\r\n";
  file += "\r\n   \r\n";  // empty lines and blanks: skipped
  writeFile(platform::programFolder() + QStringLiteral("QAMenu.obs"), file);

  ASSERT_TRUE(LoadQAMenu());
  ASSERT_EQ(QAMenuCount(), int(std::size(cases)));
  QByteArray expected;
  for (int i = 0; i < int(std::size(cases)); ++i) {
    SCOPED_TRACE(cases[i].line);
    const QAMenuItem& item = QAMenuItems[i + 1];
    EXPECT_EQ(item.Text, QString::fromUtf8(cases[i].text));
    EXPECT_EQ(item.Command, QString::fromUtf8(cases[i].command));
    EXPECT_EQ(item.Icon, QString::fromUtf8(cases[i].icon));
    expected += QByteArray(cases[i].savedAs) + "\r\n";
  }
  ASSERT_TRUE(SaveQAMenu());
  EXPECT_EQ(readAll(written()), expected);
  EXPECT_TRUE(host.messages.isEmpty());
}

TEST_F(QAMenu, FieldsWithTabsOrLineBreaksStayOneEntry) {
  AddQAMenuItem(QStringLiteral("öffne\r\n/tmp/a\tb"), QStringLiteral("Zwei\nZeilen"), QStringLiteral("/tmp/x\ty.png"));
  EXPECT_EQ(readAll(written()), QByteArray("Zwei Zeilen\töffne  /tmp/a b\t/tmp/x y.png\r\n"));
  SetQAMenuCount(0);
  ASSERT_TRUE(LoadQAMenu());
  ASSERT_EQ(QAMenuCount(), 1);
  EXPECT_EQ(QAMenuItems[1].Command, QStringLiteral("öffne  /tmp/a b"));
}

TEST_F(QAMenu, StorageGrowsAndShrinksInStepsOfTen) {
  SetQAMenuCount(10);
  EXPECT_EQ(QAMenuCapacity(), 10);
  SetQAMenuCount(11);
  EXPECT_EQ(QAMenuCapacity(), 20);
  SetQAMenuCount(10);
  EXPECT_EQ(QAMenuCapacity(), 10);
  SetQAMenuCount(0);
  EXPECT_EQ(QAMenuCapacity(), 0);
}

class OpenEditor : public QAMenuEditorLink {
 public:
  bool EditorOpen() override { return true; }
  void AddItem(const QString& Command, const QString& Text, const QString&) override { rows << Text + u'=' + Command; }
  QStringList rows;
};

TEST_F(QAMenu, AdditionsGoToTheOpenEditorOrToTheFile) {
  // A missing file: one message, an empty menu; the first addition creates the file.
  EXPECT_FALSE(LoadQAMenu());
  ASSERT_EQ(host.messages.size(), 1);
  EXPECT_TRUE(host.messages[0].endsWith(QStringLiteral("QAMenu.obs\r\nkonnte nicht geladen werden.")));
  EXPECT_EQ(QAMenuCount(), 0);
  AddQAMenuItem(QStringLiteral("notizen"), QStringLiteral("Notizen"), QStringLiteral("|3"));
  EXPECT_EQ(readAll(written()), QByteArray("Notizen\tnotizen\t|3\r\n"));

  OpenEditor editor;
  setQAMenuEditorLink(&editor);
  AddQAMenuItem(QStringLiteral("uhr"), QStringLiteral("Uhr"), QString());
  EXPECT_EQ(editor.rows, QStringList{QStringLiteral("Uhr=uhr")});
  EXPECT_EQ(QAMenuCount(), 1);
  EXPECT_EQ(readAll(written()), QByteArray("Notizen\tnotizen\t|3\r\n"));
}

TEST_F(QAMenu, AFailedSaveSaysSoAndKeepsTheList) {
  // A folder in the place of the file: no write can replace it.
  QDir().mkpath(written());
  SetQAMenuCount(1);
  QAMenuItems[1] = QAMenuItem{QStringLiteral("Uhr"), QStringLiteral("uhr"), QString()};
  EXPECT_FALSE(SaveQAMenu());
  ASSERT_EQ(host.messages.size(), 1);
  EXPECT_TRUE(host.messages[0].endsWith(QStringLiteral("QAMenu.obs\r\nkonnte nicht gespeichert werden.")));
  EXPECT_TRUE(QFileInfo(written()).isDir());
  EXPECT_EQ(QAMenuCount(), 1);
  QDir(written()).removeRecursively();
}

}  // namespace
