// Icon texts as the icon cache, the picker and the menus read and write them.
#include <gtest/gtest.h>

#include "shell/IconSpec.h"

using shell::IconSpec;

// Checks both directions of the icon text: ParseIconSpec splits it into kind, file and index, and
// IconSpecText joins a file and an index, dropping the file when it is the program's own.
TEST(IconSpec, ReadsEachForm) {
  struct Case {
    const char* text;
    IconSpec::Kind kind;
    const char* file;
    int index;
    bool indexOk;
  };
  // Texts without a "|" still expect IndexOk true, so the flag turns false only for an index that
  // was given but can't be read, as in "|x". Blanks around the text don't count: " |12 " has an
  // empty file and index 12.
  const Case cases[] = {
      {"", IconSpec::Kind::None, "", 0, true},
      {"|3", IconSpec::Kind::Indexed, "", 3, true},
      {" |12 ", IconSpec::Kind::Indexed, "", 12, true},
      {"/usr/share/icons/a.ico|1", IconSpec::Kind::Indexed, "/usr/share/icons/a.ico", 1, true},
      {"folder|0", IconSpec::Kind::Indexed, "folder", 0, true},
      {"|x", IconSpec::Kind::Indexed, "", 0, false},
      {"a|1|2", IconSpec::Kind::Indexed, "a", 0, false},  // only the first "|" splits
      {".pdf", IconSpec::Kind::FileType, ".pdf", 0, true},
      {"/home/anna/brief.odt", IconSpec::Kind::File, "/home/anna/brief.odt", 0, true},
  };
  for (const Case& c : cases) {
    // The EXPECT checks don't stop the loop, so the trace tells which text a failure belongs to.
    SCOPED_TRACE(c.text);
    const IconSpec spec = shell::ParseIconSpec(QString::fromUtf8(c.text));
    EXPECT_EQ(spec.kind, c.kind);
    EXPECT_EQ(spec.File, QString::fromUtf8(c.file));
    EXPECT_EQ(spec.Index, c.index);
    EXPECT_EQ(spec.IndexOk, c.indexOk);
  }
  EXPECT_TRUE(shell::ParseIconSpec(QStringLiteral("|0")).OwnProgram());
  EXPECT_FALSE(shell::ParseIconSpec(QStringLiteral("a|0")).OwnProgram());
}

TEST(IconSpec, WritesTheProgramsOwnIconsWithoutAFile) {
  const QString own = QStringLiteral("/opt/orbelin/orbelin");
  EXPECT_EQ(shell::IconSpecText(QString(), 4, own), QStringLiteral("|4"));
  EXPECT_EQ(shell::IconSpecText(QStringLiteral(" /opt/orbelin/orbelin "), 4, own), QStringLiteral("|4"));
  // Index 0 is written out too; a path without "|" would read back as File, not Indexed.
  EXPECT_EQ(shell::IconSpecText(QStringLiteral("/x/a.ico"), 0, own), QStringLiteral("/x/a.ico|0"));
}
