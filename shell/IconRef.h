#pragma once
// Icon texts as menus, lists, buttons and the icon picker store them:
//   ""          no icon
//   "|n"        the program's own icon n
//   "file|n"    icon n of a file: image n of an .ico, the icon of a .desktop entry or of
//               a program (n = 0), or an icon name of the desktop's theme (n = 0)
//   ".ext"      the desktop's icon of a file type
//   a path      the desktop's icon of that file or folder
// One parser for the icon cache, the picker and the menus.
#include <QString>

namespace shell {

struct IconRef {
  enum class Kind { None, Indexed, FileType, File };
  Kind kind = Kind::None;
  QString File;         // Indexed: the file part, trimmed ("" = the program itself); File/FileType: the text
  int Index = 0;        // Indexed: the icon number (0 when not a whole number)
  bool IndexOk = true;  // Indexed: the number part was a whole number
  bool OwnProgram() const { return kind == Kind::Indexed && File.isEmpty(); }
};

IconRef ParseIconRef(const QString& text);

// The text of icon Index of File; the program's own file (or "") gives "|Index".
QString IconRefText(const QString& File, int Index, const QString& OwnProgramFile);

}  // namespace shell
