/*
 * Keeps the user's abbreviations as commands in a block of the shared CommandBlocks list and
 * writes that block to its file. Changes run through blockForWriting, which finds or creates the
 * block, then setUserCommand, which fills a command, and SaveUserCommands, which rebuilds the
 * syntax index before the file is written. Reading goes through GetCommandBlock and picks out the
 * commands that UserCommandMeaning recognises. Commands and syntaxes count from 1. Because loading
 * can change the global AnswerText and AnswerIcon, the paths that get past a failed load put the
 * old answer back.
 */
#include "engine/outside/UserCommands.h"

#include <QFile>
#include <QFileInfo>

#include "engine/Answer.h"
#include "engine/CommandBlocks.h"
#include "engine/CommandFile.h"
#include "engine/EngineHost.h"
#include "platform/Paths.h"
#include "platform/Runtime.h"
#include "shell/modOrbelin.h"

namespace engine {

namespace {

const QString kFile = QString::fromLatin1(UserCommandsFile);

// Handed to SaveCommandFile with the block; tells whoever opens the file, in German, to use the
// dialog instead of editing by hand.
const QString kHeader = QStringLiteral(
    "HINWEIS:\r\n"
    "Diese Datei wurde von Calyra Orbelin automatisch erstellt. Sie sollten keine manuellen\r\n"
    "Veränderungen an dieser Datei vornehmen. Verwenden Sie stattdessen das Dialogfeld\r\n"
    "\"Benutzerbefehle bearbeiten\" von Calyra Orbelin.");

// A block without commands for a file that is not there (yet).
int newEmptyBlock() {
  CommandBlock block;
  block.Name = kFile;
  // The write path is set even when reading looks elsewhere, so a later save goes to the user's
  // own file.
  block.FileName = platform::programFileForWrite(kFile);
  CommandBlocks.push_back(block);
  return int(CommandBlocks.size()) - 1;
}

// The block for a change that will be written. A file that exists but could not be read
// is moved aside first (in the user's data folder; the program folder's copy is never
// written to anyway), and the user is told where it is.
int blockForWriting() {
  // A failed load leaves its own answer behind. The earlier one is kept so that it can return once
  // the failure has been dealt with by starting a new block.
  const QString saved = AnswerText;
  const platform::AnswerIcon savedIcon = AnswerIcon;
  const int b = GetCommandBlock(kFile);
  if (b >= 0) return b;
  const QString readPath = platform::programFileForRead(kFile);
  const QString writePath = platform::programFileForWrite(kFile);
  // Nothing to read means that there is nothing to keep aside either: start empty and without a
  // message.
  if (!QFileInfo::exists(readPath)) {
    SetAnswer(saved, savedIcon);
    return newEmptyBlock();
  }
  // When the unreadable file is not the one at the write path, nothing is moved and no message
  // appears; the new block simply starts empty.
  if (QFileInfo::exists(writePath)) {
    const QString folder = shell::SplitPath(writePath, nullptr, true);
    const QString aside = folder + shell::GetUniqueFileName(folder, QStringLiteral("QAccess (unlesbar).obc"), true);
    if (!QFile::rename(writePath, aside)) return -1;  // the answer says that it could not be read
    engineHost().ShowMessage(
        {.Text = QStringLiteral("Die Datei\r\n") + writePath +
                 QStringLiteral(
                     "\r\nmit Ihren Benutzerbefehlen konnte nicht gelesen werden. Sie wurde unverändert als\r\n") +
                 aside +
                 QStringLiteral("\r\naufbewahrt; Ihre neuen Benutzerbefehle werden in einer neuen Datei gespeichert."),
         .Title = QStringLiteral("|"),
         .Icon = IconWarning,
         .Buttons = platform::MbOk,
         .DontClosePreviousBubble = true});
  }
  SetAnswer(saved, savedIcon);
  return newEmptyBlock();
}

// The command file holds one command a line: a line break becomes a blank.
QString oneLine(QString text) {
  // The pair goes first, so that a Windows line break becomes one blank and not two.
  text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  text.replace(u'\r', u' ');
  text.replace(u'\n', u' ');
  return text;
}

// Builds the form that UserCommandMeaning reads back: abbreviation "mfg" with meaning "Gruss"
// gives the command "Return", Tab, "Gruss" and the single syntax "mfg". Assigning a fresh
// CommandDef first drops whatever the slot held before.
void setUserCommand(CommandDef& def, const QString& abbreviation, const QString& meaning) {
  def = CommandDef();
  def.Command = QStringLiteral("Return\t") + oneLine(meaning);
  SetSyntaxCount(def, 1);
  def.Syntaxes[1] = oneLine(abbreviation);
  def.SyntaxIsC[1] = false;
}

}  // namespace

// Meaning is left untouched when the result is false. The prefix is six letters and a Tab, so the
// meaning starts at position 7.
bool UserCommandMeaning(const QString& Command, QString& Meaning) {
  const QString trimmed = platform::Trim(Command);
  if (!trimmed.startsWith(QStringLiteral("return\t"), Qt::CaseInsensitive)) return false;
  Meaning = trimmed.mid(7);
  return true;
}

// Needs the block to be loaded or created already, and returns false if GetCommandBlock finds
// none. The syntaxes are counted afresh over commands 1 to CommandCount, so callers may change
// commands freely and need not keep a total.
bool SaveUserCommands() {
  const int b = GetCommandBlock(kFile);
  if (b < 0) return false;
  CommandBlock& block = CommandBlocks[size_t(b)];
  int syntaxes = 0;
  for (int c = 1; c <= block.CommandCount; ++c) syntaxes += block.Commands[c].SyntaxCount;
  block.SyntaxTotal = 0;
  BuildSyntaxIndex(b, syntaxes);
  return SaveCommandFile(b, kHeader);
}

bool CreateUserCommand(const QString& Abbreviation, const QString& Meaning, bool Show) {
  const int b = blockForWriting();
  if (b < 0) return false;
  // Commands count from 1, so the new one takes the place after the last: with 4 commands, n is 5.
  // The list must be enlarged before that place is filled.
  const int n = CommandBlocks[size_t(b)].CommandCount + 1;
  SetCommandCount(b, n);
  setUserCommand(CommandBlocks[size_t(b)].Commands[n], Abbreviation, Meaning);
  SaveUserCommands();
  if (Show)
    engineHost().ShowMessage({.Text = QStringLiteral("Es wurde ein neuer Benutzerbefehl erstellt:\r\n") + Abbreviation +
                                      QStringLiteral("\r\nAls Abkürzung für:\r\n") + Meaning,
                              .Title = QStringLiteral("|"),
                              .Icon = IconInformation,
                              .Buttons = platform::MbOk,
                              .DontClosePreviousBubble = true});
  return true;
}

// Asking for the list leaves the current answer as it was, even if loading fails. A command with
// more than one syntax is skipped, since a pair can carry just one abbreviation.
QList<UserCommand> UserCommandList() {
  QList<UserCommand> out;
  const QString saved = AnswerText;
  const platform::AnswerIcon savedIcon = AnswerIcon;
  const int b = GetCommandBlock(kFile);
  SetAnswer(saved, savedIcon);
  if (b < 0) return out;
  const CommandBlock& block = CommandBlocks[size_t(b)];
  for (int c = 1; c <= block.CommandCount; ++c) {
    const CommandDef& def = block.Commands[c];
    QString meaning;
    if (def.SyntaxCount == 1 && UserCommandMeaning(def.Command, meaning)) out.append({def.Syntaxes[1], meaning});
  }
  return out;
}

bool ReplaceUserCommands(const QList<UserCommand>& Commands) {
  const int b = blockForWriting();
  if (b < 0) return false;
  // Going through zero discards the old commands before the new places are made. An empty list is
  // valid and saves a block without commands.
  SetCommandCount(b, 0);
  SetCommandCount(b, int(Commands.size()));
  for (int i = 0; i < Commands.size(); ++i)
    setUserCommand(CommandBlocks[size_t(b)].Commands[i + 1], Commands[i].first, Commands[i].second);
  return SaveUserCommands();
}

}  // namespace engine
