#pragma once
// The actions with which command files start programs, open documents and test what the
// user typed: "checkapp", "pathfromapp", "exec", "loadfile", "testfilename",
// "testinteger" and "testnumber". A program is what a launcher of this desktop finds
// under the typed name (DesktopApps.h) or a program file on PATH; documents, folders and
// addresses open with the user's default application. Nothing passes through a shell.
#include <QString>

namespace engine {

// True when the name means a program; OutText = "Das Programm <name> starten?".
bool CheckApp(const QString& Name, QString& OutText);
// True when the name means a program; OutText = its desktop entry file or program file.
bool PathFromApp(const QString& Name, QString& OutText);
// Starts a program (a name, program file or desktop entry file) with its arguments, split
// like a command line but never run by a shell. A program text without arguments that
// is no program is opened as a document.
bool RunProgram(const QString& Program, const QString& Arguments);
// Opens ("" / "open" / "edit" / "explore"), prints ("print") or shows for searching
// ("find") a document, folder or web address. FromCommand: failures become the answer and
// success closes the input line; otherwise ShowErrors shows failures in a bubble.
bool OpenDocument(const QString& Document, const QString& Verb, bool FromCommand, bool ShowErrors);
// True when the text may serve as a file name or path.
bool IsValidFileName(const QString& Text);
// True when the value converts to a 32-bit integer (German number rules, halves to the
// even neighbour) within the bounds; an empty bound is no bound.
bool TestNumberRange(const QString& Value, const QString& Lower, const QString& Upper);

}  // namespace engine
