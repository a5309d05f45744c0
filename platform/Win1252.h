#pragma once
// Windows-1252 ("ANSI") text at the boundary of the binary files: one byte per character.
#include <QByteArray>
#include <QString>

namespace platform {

// Characters that Windows-1252 cannot hold become '?'.
QByteArray toWin1252(const QString& text);
// Whether toWin1252 keeps every character of the text (none becomes '?'). A file format
// that stores such a text in Windows-1252 loses nothing.
bool fitsWin1252(const QString& text);
QString fromWin1252(const QByteArray& bytes);
QString fromWin1252(const char* data, qsizetype size);

// Text files: UTF-8 when the bytes are valid UTF-8 (a BOM is dropped), else Windows-1252.
QString decodeTextFile(const QByteArray& bytes);

}  // namespace platform
