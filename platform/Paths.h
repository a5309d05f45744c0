#pragma once
// Folders of the program and of the user's data (XDG).
#include <QString>

namespace platform {

// Folder of the running executable, ending in "/". Tests may override it.
QString programFolder();
void setProgramFolder(const QString& folder);

// $XDG_CONFIG_HOME/calyra/orbelin/ (registry file).
QString userConfigFolder();
// $XDG_DATA_HOME/calyra/ ("application data"), ending in "/".
QString appDataFolder();
// $XDG_DATA_HOME/calyra/orbelin/ : where the program writes its own program-folder files.
QString userDataFolder();
// $XDG_RUNTIME_DIR (falls back to a private folder in /tmp), without trailing "/".
QString runtimeFolder();

// A program-folder file the program may also write ("QAccess.obc", "QAMenu.obs", tables):
// read from the user's data folder when present there, else from the program folder.
QString programFileForRead(const QString& name);
// Always the user's data folder (the installed program folder is read-only).
QString programFileForWrite(const QString& name);

// The login name of the user.
QString userName();

}  // namespace platform
