#pragma once
// Stand-in for the program, document and check actions until they are built.
#include <QString>

namespace engine {

bool CheckApp(const QString& Name, QString& OutText);
bool PathFromApp(const QString& Name, QString& OutText);
bool RunProgram(const QString& Program, const QString& Arguments);
bool OpenDocument(const QString& Document, const QString& Verb, bool FromCommand, bool ShowErrors);
bool IsValidFileName(const QString& Text);
bool TestNumberRange(const QString& Value, const QString& Lower, const QString& Upper);

}  // namespace engine
