/*
 * Works out where the program finds and puts its files, from the XDG environment variables or
 * fixed fallbacks. Only the program folder override and the emergency runtime folder are
 * remembered, so a changed variable is seen on the next call. Folder paths end in "/", except that
 * of runtimeFolder, and names are appended directly. Reading prefers a file in the user's data
 * folder, the place programFileForWrite points to, over the one shipped in the program folder.
 */
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <pwd.h>
#include <sys/stat.h>
#include <cstdlib>
#include <unistd.h>

namespace platform {
namespace {

QString& programFolderOverride() {
  static QString folder;
  return folder;
}

QString withSlash(QString path) {
  if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
  return path;
}

QString xdgHome(const char* var, const char* fallbackBelowHome) {
  QString dir = qEnvironmentVariable(var);
  // A relative path in the variable counts as unset. The fallback has to begin with "/", as it is
  // joined straight to the home path.
  if (dir.isEmpty() || !QDir::isAbsolutePath(dir)) dir = QDir::homePath() + QLatin1String(fallbackBelowHome);
  return dir;
}

}  // namespace

QString programFolder() {
  if (!programFolderOverride().isEmpty()) return programFolderOverride();
  QString dir = QCoreApplication::applicationDirPath();
  if (dir.isEmpty()) dir = QDir::currentPath();
  return withSlash(dir);
}

void setProgramFolder(const QString& folder) {
  // An empty folder drops the override, and programFolder asks for the executable's folder again.
  programFolderOverride() = folder.isEmpty() ? QString() : withSlash(folder);
}

QString userConfigFolder() { return withSlash(xdgHome("XDG_CONFIG_HOME", "/.config") + QStringLiteral("/calyra/orbelin")); }

QString appDataFolder() { return withSlash(xdgHome("XDG_DATA_HOME", "/.local/share") + QStringLiteral("/calyra")); }

QString userDataFolder() { return appDataFolder() + QStringLiteral("orbelin/"); }

QString runtimeFolder() {
  QString dir = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (dir.isEmpty() || !QFileInfo(dir).isDir()) {
    dir = QDir::tempPath() + QStringLiteral("/orbelin-runtime-") + QString::number(getuid());
    QDir().mkpath(dir);
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The shared temporary folder: only a private folder of this user will do. When the
    // name is taken by someone else, a folder of our own with a unique name is used.
    struct stat st {};
    const QByteArray native = QFile::encodeName(dir);
    if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid() ||
        (st.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
      // Made once per process, so later calls that get here return the same folder; if mkdtemp
      // fails, the empty string is kept for the rest of the run.
      static const QString unique = [] {
        QByteArray templ = QFile::encodeName(QDir::tempPath() + QStringLiteral("/orbelin-runtime-XXXXXX"));
        return ::mkdtemp(templ.data()) ? QFile::decodeName(templ) : QString();
      }();
      dir = unique;
    }
  }
  return dir;
}

QString programFileForRead(const QString& name) {
  const QString user = userDataFolder() + name;
  if (QFileInfo::exists(user)) return user;
  return programFolder() + name;
}

QString programFileForWrite(const QString& name) {
  QDir().mkpath(userDataFolder());
  return userDataFolder() + name;
}

QString userName() {
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name) return QString::fromLocal8Bit(pw->pw_name);
  return qEnvironmentVariable("USER");
}

}  // namespace platform
