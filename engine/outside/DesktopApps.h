#pragma once
// The programs of this desktop as launchers know them: the desktop entries under the XDG
// data folders, read with GIO (localized names, keywords, TryExec, Hidden and NoDisplay),
// and started by GIO with the entry's field codes expanded, never through a shell.
#include <QList>
#include <QString>
#include <QStringList>

namespace engine {

struct DesktopApp {
  QString File;  // the desktop entry file
  QString Name;  // its name in the user's language
  QString Icon;  // its icon name or file
};

// The desktop entry file of the program a typed name means, "" when none: an entry shown
// in menus whose name (German or plain), generic name, keyword, file name or program file
// equals the name (case ignored); a name that only equals one word of an entry's name
// counts last.
QString FindDesktopEntry(const QString& Name);

// The name of the entry in the user's language; "" when the file is no usable entry.
QString DesktopEntryName(const QString& File);

// The program names of the entries shown in menus (the program file of each, without its
// folder and extension), as typed to start them; in entry order, no doubles.
QStringList DesktopProgramNames();

// The programs that open web addresses (entries handling http), the default one first.
QList<DesktopApp> WebBrowserEntries();

// Starts the program of a desktop entry with documents or addresses as its arguments.
bool LaunchDesktopEntry(const QString& File, const QStringList& Arguments);

}  // namespace engine
