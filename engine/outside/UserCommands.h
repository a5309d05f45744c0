#pragma once
// User commands: abbreviations the user defines, kept as the commands of the block
// "QAccess.obc", each with its abbreviation as its one syntax and the command line
// "Return" Tab meaning. The file is written whole and atomically; a file that exists but
// could not be read is never written over: it is kept aside under a name of its own, the
// user is told, and the new commands go into a new file.
#include <QList>
#include <QPair>
#include <QString>

namespace engine {

// The file's name, which is also the block's name.
inline constexpr const char* UserCommandsFile = "QAccess.obc";

// (abbreviation, meaning) of one user command.
using UserCommand = QPair<QString, QString>;

// Appends a user command and saves the block; with Show the figure confirms it.
bool CreateUserCommand(const QString& Abbreviation, const QString& Meaning, bool Show);

// Rebuilds the block's index and writes the file with its header.
bool SaveUserCommands();

// The user commands of the block, in order (the editor's list); commands of the block
// that are no user commands are left out. Empty when the file cannot be read.
QList<UserCommand> UserCommandList();

// Replaces every command of the block by these user commands and saves it (the editor's
// OK). False when nothing could be written.
bool ReplaceUserCommands(const QList<UserCommand>& Commands);

// The meaning of a command text when it is a user command's ("Return" Tab meaning,
// case ignored, blanks around it trimmed); False otherwise.
bool UserCommandMeaning(const QString& Command, QString& Meaning);

}  // namespace engine
