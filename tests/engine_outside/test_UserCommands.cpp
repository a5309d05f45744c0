// User commands in "QAccess.obc": creating one, the file written with its header, the
// list the editor shows, the editor's replacement of the block, a change understood at
// once, and a file that could not be read kept aside instead of being written over.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "OutsideFixtures.h"
#include "engine/Answer.h"
#include "engine/CommandBlocks.h"
#include "engine/EngineHost.h"
#include "engine/Interpreter.h"
#include "engine/outside/UserCommands.h"
#include "platform/Paths.h"

using namespace engine;
using namespace outsidetest;

namespace {

struct RecordingHost : QuietEngineHost {
  QStringList messages;
  platform::MsgResult ShowMessage(const MessageRequest& Request) override {
    messages << QString::number(Request.Icon) + u':' + Request.Text;
    return platform::IdOk;
  }
};

class UserCommandsTest : public ::testing::Test {
 protected:
  RecordingHost host;
  QString programFolder = sandbox() + QStringLiteral("/programm/");
  void SetUp() override {
    QDir().mkpath(programFolder);
    platform::setProgramFolder(programFolder);
    // Every test starts without user commands, also when the tests share one process.
    QFile::remove(programFolder + QStringLiteral("QAccess.obc"));
    QFile::remove(userFile());
    CommandBlocks.clear();
    CommandBlocks.push_back(CommandBlock());
    setEngineHost(&host);
  }
  void TearDown() override { setEngineHost(nullptr); }
  static QString userFile() { return platform::programFileForWrite(QStringLiteral("QAccess.obc")); }
  static QByteArray read(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }
  // Reads the block again from disk, as at the next start.
  static void forget() {
    CommandBlocks.erase(CommandBlocks.begin() + 1, CommandBlocks.end());
  }
};

const QByteArray kHeader =
    "HINWEIS:\r\n"
    "Diese Datei wurde von Calyra Orbelin automatisch erstellt. Sie sollten keine manuellen\r\n"
    "Ver\xc3\xa4nderungen an dieser Datei vornehmen. Verwenden Sie stattdessen das Dialogfeld\r\n"
    "\"Benutzerbefehle bearbeiten\" von Calyra Orbelin.\r\n";

}  // namespace

TEST_F(UserCommandsTest, ALineBreakInAnAbbreviationOrMeaningIsStoredAsABlank) {
  EXPECT_TRUE(CreateUserCommand(QStringLiteral("mf\ng"), QStringLiteral("Mit freundlichen\r\nGrüßen\rund\nDank"), false));
  forget();
  EXPECT_EQ(UserCommandList(),
            (QList<UserCommand>{{QStringLiteral("mf g"), QStringLiteral("Mit freundlichen Grüßen und Dank")}}));
}

TEST_F(UserCommandsTest, CreateWritesTheFileAndConfirms) {
  platform::writeFileAtomic(programFolder + QStringLiteral("QAccess.obc"), kHeader);
  EXPECT_TRUE(CreateUserCommand(QStringLiteral("mfg"), QStringLiteral("Mit freundlichen Grüßen"), true));
  EXPECT_TRUE(CreateUserCommand(QStringLiteral("mfg"), QStringLiteral("Tschüss"), false));
  // The program folder's file stays; the user's copy holds both commands, the earlier first.
  EXPECT_EQ(read(programFolder + QStringLiteral("QAccess.obc")), kHeader);
  const QByteArray written = read(userFile());
  EXPECT_TRUE(written.startsWith(kHeader + "\r\n\r\n")) << written.constData();
  EXPECT_TRUE(written.endsWith("Syntax=mfg\r\nCommand=Return\tMit freundlichen Gr\xc3\xbc\xc3\x9f" "en\r\n\r\n#\r\n"
                               "Syntax=mfg\r\nCommand=Return\tTsch\xc3\xbcss\r\n"))
      << written.constData();
  ASSERT_EQ(host.messages.size(), 1);
  EXPECT_EQ(host.messages[0], QStringLiteral("32516:Es wurde ein neuer Benutzerbefehl erstellt:\r\nmfg\r\nAls Abkürzung für:\r\nMit freundlichen Grüßen"));

  forget();
  EXPECT_EQ(UserCommandList(), (QList<UserCommand>{{QStringLiteral("mfg"), QStringLiteral("Mit freundlichen Grüßen")},
                                                    {QStringLiteral("mfg"), QStringLiteral("Tschüss")}}));
  const int b = GetCommandBlock(QStringLiteral("QAccess.obc"));
  ASSERT_GE(b, 0);
  EXPECT_EQ(CommandBlocks[size_t(b)].Commands[CommandBlocks[size_t(b)].SyntaxIndex[1].CommandIndex].Command,
            QStringLiteral("Return\tMit freundlichen Grüßen"));
}

TEST_F(UserCommandsTest, NoFileYetStartsAnEmptyOne) {
  ClearAnswer();
  EXPECT_TRUE(CreateUserCommand(QStringLiteral("gn8"), QStringLiteral("Gute Nacht"), false));
  EXPECT_TRUE(AnswerText.isEmpty());
  EXPECT_EQ(read(userFile()), kHeader + "\r\n\r\nSyntax=gn8\r\nCommand=Return\tGute Nacht\r\n");
}

// The editor shows only commands with one syntax and a "Return" line; its OK writes the
// list it holds and drops everything else of the block.
TEST_F(UserCommandsTest, EditorListAndReplacement) {
  platform::writeFileAtomic(userFile(), kHeader +
                                            "\r\nSyntax=a\r\nSyntax=b\r\nCommand=return\tzwei Syntaxen\r\n#\r\n"
                                            "Syntax=menü\r\nCommand=menu\r\n#\r\n"
                                            "Syntax=vg\r\nCommand=  RETURN\tViele Grüße\r\n");
  EXPECT_EQ(UserCommandList(), (QList<UserCommand>{{QStringLiteral("vg"), QStringLiteral("Viele Grüße")}}));
  EXPECT_TRUE(ReplaceUserCommands({{QStringLiteral("vg"), QStringLiteral("Viele Grüße")},
                                   {QStringLiteral("(Neuer Benutzerbefehl)"), QString()}}));
  EXPECT_EQ(read(userFile()), kHeader + "\r\n\r\nSyntax=vg\r\nCommand=Return\tViele Gr\xc3\xbc\xc3\x9f" "e\r\n\r\n#\r\n"
                                        "Syntax=(Neuer Benutzerbefehl)\r\nCommand=Return\t\r\n");
  forget();
  EXPECT_EQ(UserCommandList().size(), 2);
}

// The next input after a change is matched against the commands as they are now, not as
// they were when the block was last interpreted.
TEST_F(UserCommandsTest, ChangesAreUnderstoodAtOnce) {
  const auto interpret = [](const QString& input) {
    const int b = GetCommandBlock(QStringLiteral("QAccess.obc"));
    AlternativesList none;
    QString out, title = QStringLiteral("|");
    const bool ok = InterpretInput(input, b, 2, false, none, out, false, false, true, title, 0, QString(), false, false);
    return ok ? out : QStringLiteral("(nichts)");
  };
  EXPECT_EQ(interpret(QStringLiteral("gn8")), QStringLiteral("(nichts)"));
  EXPECT_TRUE(CreateUserCommand(QStringLiteral("gn8"), QStringLiteral("Gute Nacht"), false));
  EXPECT_EQ(interpret(QStringLiteral(" GN8 ")), QStringLiteral("Gute Nacht"));
  EXPECT_TRUE(CreateUserCommand(QStringLiteral("vg %1"), QStringLiteral("Viele Grüße an %1"), false));
  EXPECT_EQ(interpret(QStringLiteral("vg Anna")), QStringLiteral("Viele Grüße an Anna"));
  EXPECT_TRUE(ReplaceUserCommands({{QStringLiteral("gn9"), QStringLiteral("Gute Nacht")},
                                   {QStringLiteral("vg %1 %2"), QStringLiteral("Von %2 an %1")}}));
  EXPECT_EQ(interpret(QStringLiteral("gn8")), QStringLiteral("(nichts)"));
  EXPECT_EQ(interpret(QStringLiteral("gn9")), QStringLiteral("Gute Nacht"));
  EXPECT_EQ(interpret(QStringLiteral("vg Anna Tom")), QStringLiteral("Von Tom an Anna"));
}

// A file that breaks off in a line the reader cannot take is not written over: it is
// kept aside, the user is told where, and the new command starts a new file.
TEST_F(UserCommandsTest, UnreadableFileIsKeptAside) {
  const QByteArray damaged = kHeader + "\r\nSyntax=mfg\r\nCommand=Return\tGruß\r\n#\r\nSyntax=x\r\nMaxRepeat1=viele\r\n";
  platform::writeFileAtomic(userFile(), damaged);
  EXPECT_TRUE(UserCommandList().isEmpty());
  EXPECT_TRUE(CreateUserCommand(QStringLiteral("neu"), QStringLiteral("Neu"), false));
  const QString aside = platform::userDataFolder() + QStringLiteral("QAccess (unlesbar).obc");
  EXPECT_EQ(read(aside), damaged);
  ASSERT_EQ(host.messages.size(), 1);
  EXPECT_TRUE(host.messages[0].contains(aside)) << host.messages[0].toStdString();
  EXPECT_EQ(read(userFile()), kHeader + "\r\n\r\nSyntax=neu\r\nCommand=Return\tNeu\r\n");
  // A second damaged file gets a name of its own.
  forget();
  platform::writeFileAtomic(userFile(), damaged);
  EXPECT_TRUE(ReplaceUserCommands({}));
  EXPECT_EQ(read(platform::userDataFolder() + QStringLiteral("QAccess (unlesbar) (1).obc")), damaged);
  EXPECT_EQ(read(aside), damaged);
}
