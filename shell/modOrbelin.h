#pragma once
// Small stateless helpers for file names, paths, folders and texts. Paths use "/" as the
// separator; a folder that "ends in a separator" ends in "/". None shows a message; a
// failure gives an empty text, false or the caller's default.
#include <QString>

class QWidget;

namespace shell {

// Login name of the user.
QString GetWinUserName();
// The system's program folder ("/usr/bin"), without a trailing "/". One of the shared
// services; the icon picker, which would start there, starts in the program's own icons.
QString GetSystemDir();

// Shell folder codes understood by GetSpecialFolder.
enum SpecialFolder : int {
  CSIDL_PROGRAMS = 2,
  CSIDL_PERSONAL = 5,
  CSIDL_STARTUP = 7,
  CSIDL_STARTMENU = 11,
  CSIDL_DESKTOPDIRECTORY = 16,
  CSIDL_FONTS = 20,
  CSIDL_COMMON_STARTMENU = 22,
  CSIDL_COMMON_PROGRAMS = 23,
  CSIDL_COMMON_STARTUP = 24,
  CSIDL_COMMON_DESKTOPDIRECTORY = 25,
  CSIDL_APPDATA = 26,
};
// The folder of a shell folder code (XDG folders; user folders are created when missing),
// else the matching value under the "Shell Folders" registry key, else Default. One
// leading and one trailing double quote are removed. No trailing "/".
QString GetSpecialFolder(QWidget* owner, int folderId, const QString& Default);

// The description of a program: Name= (or Comment=) of the desktop entry that starts it.
// The path may be a program name found on PATH, a program file or a .desktop file.
QString GetExeDescription(const QString& path);
// The desktop entry file that starts a program (same forms of path); "" when none.
QString DesktopEntryOfProgram(const QString& path);
// Icon= of the desktop entry that starts a program (same forms of path): a theme icon name
// or a picture file; "" when none.
QString GetProgramIconName(const QString& path);

// True for an existing file or folder.
bool FileExists(const QString& path);
// Creates every missing folder of the path; errors are ignored.
void MakePath(const QString& path);

// Trimming in these helpers removes blanks only (like platform::Trim): tabs, line breaks
// and non-breaking spaces are part of a name or a field.

// Folder part of a path (trimmed, one trailing "/" ignored); *fileName gets the rest.
// With withSeparator the folder ends in "/".
QString SplitPath(const QString& path, QString* fileName = nullptr, bool withSeparator = false);
// The same with another separator ("\" for registry key paths).
QString SplitPathWith(const QString& path, QString* fileName, bool withSeparator, QChar separator);
QString GetFileNameOfPath(const QString& path);
QString GetFileExtension(const QString& path);
QString RemoveFileExtension(const QString& path);
QString RemoveInvalidFileChars(const QString& text);
QString MakeValidFileName(const QString& text);
// First name "name", "name (1)", "name (2)" ... not yet present in the folder; without the folder.
QString GetUniqueFileName(const QString& folder, const QString& fileName, bool splitExtension);
// A new file path folder/HEX.extension from the time of day; *name gets HEX.
QString GetUniqueTempFileName(const QString& folder, const QString& extension, QString* name = nullptr);
QString MakeNoteFileName(const QString& text, const QString& folder, const QString& extension, const QString& defaultName);
QString MakeNoteFileTitle(const QString& text, const QString& extension, const QString& defaultName);
QString GetSiteNameFromUrl(const QString& url);
// Trimmed text before the first separator; *rest = trimmed text after it.
QString SplitAtFirst(const QString& text, const QString& separator, QString* rest = nullptr);
QString SplitAtFirstRaw(const QString& text, const QString& separator, QString* rest = nullptr);
// Text before the first NUL (the whole text when it holds none).
QString StripNullChar(const QString& text);
QString PadLeft(const QString& text, int width);
// Smallest whole number not below x.
qint32 RoundUp(double x);

}  // namespace shell
