/*
 * Checks what the program sets up at its start: the mode chosen by the command line, the greeting
 * code, the global paths and icon collections, and Qt's German texts. The global paths follow from
 * the program folder, so the folder is set first and InitProgramGlobals is called after each
 * change. The menu test depends on installed Qt translation files and stops early without them.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <memory>

#include "platform/Paths.h"
#include "shell/ui/IconCollection.h"
#include "shell/ui/modMain.h"
#include "TestSupport.h"

using namespace shell;

TEST(ProgramEntry, SwitchesAreRecognisedOnlyAlone) {
  // The whole line must equal the switch, apart from letter case: even one trailing blank, as in
  // "-f ", means a normal start.
  const struct { const char* line; StartMode mode; } cases[] = {
      {"", StartMode::Normal},       {"-f", StartMode::Forced},   {"-F", StartMode::Forced},
      {"-s", StartMode::Launcher},   {"-S", StartMode::Launcher}, {"-f x", StartMode::Normal},
      {"-f ", StartMode::Normal},    {"x -f", StartMode::Normal}, {"/f", StartMode::Normal},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseCommandLine(QString::fromUtf8(c.line)), c.mode) << c.line;
}

TEST(ProgramEntry, GreetingCodeIsFiveDigitsAtMostAndWorksForShortNames) {
  const char* names[] = {"anna", "Bo", "", "Jürgen", "maximilian", "A1"};
  for (const char* n : names) {
    const QString code = MakeGreetingCodeFor(QString::fromUtf8(n));
    EXPECT_FALSE(code.isEmpty()) << n;
    EXPECT_LE(code.size(), 5) << n;
    bool ok = false;
    code.toInt(&ok);
    EXPECT_TRUE(ok) << n;
    // No leading zero, except for the code "0" itself.
    EXPECT_FALSE(code.size() > 1 && code.startsWith(QLatin1Char('0'))) << n;
    EXPECT_EQ(MakeGreetingCodeFor(QString::fromUtf8(n)), code);  // no chance involved
  }
  // Only the first four characters count.
  EXPECT_EQ(MakeGreetingCodeFor(QStringLiteral("annabell")), MakeGreetingCodeFor(QStringLiteral("anna")));
  EXPECT_NE(MakeGreetingCodeFor(QStringLiteral("anna")), MakeGreetingCodeFor(QStringLiteral("otto")));
  EXPECT_EQ(MakeGreetingCode(), MakeGreetingCodeFor(platform::userName()));
}

TEST(ProgramEntry, GlobalsOfTheNormalStart) {
  // Given without a final slash, the folder must gain one in AppPath: /opt/orbelin becomes
  // /opt/orbelin/. The help address holds the same path with a single slash before the file name.
  platform::setProgramFolder(QStringLiteral("/opt/orbelin"));
  InitProgramGlobals();
  EXPECT_EQ(AppPath, QStringLiteral("/opt/orbelin/"));
  EXPECT_EQ(ExeName, QFileInfo(QCoreApplication::applicationFilePath()).fileName());
  EXPECT_EQ(HelpFileUrl, QStringLiteral("mk:@MSITStore:/opt/orbelin/Orbelin.chm::/"));
  ASSERT_NE(SmallIcons, nullptr);
  ASSERT_NE(LargeIcons, nullptr);
  EXPECT_FALSE(SmallIcons->Large);
  EXPECT_TRUE(LargeIcons->Large);
  // A program folder at the root stays "/".
  platform::setProgramFolder(QStringLiteral("/"));
  InitProgramGlobals();
  EXPECT_EQ(AppPath, QStringLiteral("/"));
  // Clears the folder set for this test, which would otherwise stay in force for later ones.
  platform::setProgramFolder(QString());
  InitWindowsVersion();
  EXPECT_TRUE(IsNT);
}

// Qt's own texts speak German once the program has loaded Qt's translations: the context
// menu of a text field (the figure's input line is one) shows no English entry.
TEST(ProgramEntry, QtsOwnTextsAreGerman) {
  ASSERT_TRUE(InstallQtTranslations()) << "Qt's German translations are missing (scripts/install-deps installs them)";
  EXPECT_TRUE(InstallQtTranslations()) << "a second call changes nothing";
  QLineEdit field(QStringLiteral("Zahnarzt"));
  // The menu takes its texts when it is created, so the translations must be loaded by then. The
  // caller owns it, hence the unique_ptr.
  std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
  QStringList texts;
  // Strips the mnemonic mark and the shortcut after the tab, so that a text such as
  // "&Rückgängig\tStrg+Z" is compared as Rückgängig.
  for (const QAction* a : menu->actions())
    if (!a->isSeparator()) texts << a->text().remove(u'&').split(u'\t').first();
  EXPECT_TRUE(texts.contains(QStringLiteral("Rückgängig"))) << texts.join(u'|').toStdString();
  EXPECT_TRUE(texts.contains(QStringLiteral("Einfügen"))) << texts.join(u'|').toStdString();
  for (const char* english : {"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"})
    EXPECT_FALSE(texts.contains(QString::fromLatin1(english))) << english;
}
