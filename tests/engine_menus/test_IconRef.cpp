// Icon texts as the icon cache, the picker and the menus read and write them.
#include <gtest/gtest.h>

#include "shell/IconRef.h"

using shell::IconRef;

// Feeds icon texts to ParseIconRef and checks the parts it returns, then checks that IconRefText
// builds the text from a file, an index and the program's own path.
TEST(IconRef, ReadsEachForm) {
  struct Case {
    const char* text;
    IconRef::Kind kind;
    const char* file;
    int index;
    bool indexOk;
  };
  // A "|" makes the text Indexed even when no valid number follows: "a|1|2" leaves "1|2" as the
  // index, which gives Index 0 with IndexOk false. Index 0 alone therefore doesn't show a bad
  // index, since "folder|0" has it too.
  const Case cases[] = {
      {"", IconRef::Kind::None, "", 0, true},
      {"|3", IconRef::Kind::Indexed, "", 3, true},
      {" |12 ", IconRef::Kind::Indexed, "", 12, true},
      {"/usr/share/icons/a.ico|1", IconRef::Kind::Indexed, "/usr/share/icons/a.ico", 1, true},
      {"folder|0", IconRef::Kind::Indexed, "folder", 0, true},
      {"|x", IconRef::Kind::Indexed, "", 0, false},
      {"a|1|2", IconRef::Kind::Indexed, "a", 0, false},  // only the first "|" splits
      {".pdf", IconRef::Kind::FileType, ".pdf", 0, true},
      {"/home/anna/brief.odt", IconRef::Kind::File, "/home/anna/brief.odt", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const IconRef iconRef = shell::ParseIconRef(QString::fromUtf8(c.text));
    EXPECT_EQ(iconRef.kind, c.kind);
    EXPECT_EQ(iconRef.File, QString::fromUtf8(c.file));
    EXPECT_EQ(iconRef.Index, c.index);
    EXPECT_EQ(iconRef.IndexOk, c.indexOk);
  }
  // Both texts have index 0, so the empty file part alone decides the result.
  EXPECT_TRUE(shell::ParseIconRef(QStringLiteral("|0")).OwnProgram());
  EXPECT_FALSE(shell::ParseIconRef(QStringLiteral("a|0")).OwnProgram());
}

TEST(IconRef, WritesTheProgramsOwnIconsWithoutAFile) {
  const QString own = QStringLiteral("/opt/orbelin/orbelin");
  EXPECT_EQ(shell::IconRefText(QString(), 4, own), QStringLiteral("|4"));
  // The blanks around the path must not hide that it equals own.
  EXPECT_EQ(shell::IconRefText(QStringLiteral(" /opt/orbelin/orbelin "), 4, own), QStringLiteral("|4"));
  EXPECT_EQ(shell::IconRefText(QStringLiteral("/x/a.ico"), 0, own), QStringLiteral("/x/a.ico|0"));
}
