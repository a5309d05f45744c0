/*
 * Redirects the process through environment variables into folders below the caller's temporary
 * directory, which must therefore outlive the application that uses them.
 */
#include "GalleryMain.h"

#include <QDir>
#include <QFile>
#include <QLocale>

namespace gallery {

void PrepareProcess(QTemporaryDir& Sandbox, bool OnScreen) {
  const QString root = Sandbox.path();
  // Creates the folder with any missing parents before exporting it; owner-only access (0700) is
  // what the XDG rules demand of the runtime folder.
  const auto setDir = [&root](const char* var, const QString& sub) {
    const QString path = root + QLatin1Char('/') + sub;
    QDir().mkpath(path);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv(var, path.toLocal8Bit());
  };
  setDir("HOME", QStringLiteral("home"));
  setDir("XDG_CONFIG_HOME", QStringLiteral("home/.config"));
  setDir("XDG_DATA_HOME", QStringLiteral("home/.local/share"));
  setDir("XDG_CACHE_HOME", QStringLiteral("home/.cache"));
  setDir("XDG_RUNTIME_DIR", QStringLiteral("runtime"));
  qputenv("ORBELIN_TEST_SANDBOX", root.toLocal8Bit());
  qunsetenv("ORBELIN_TRACE");
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  // The sandbox and locale above apply in both modes; only the offscreen one needs the screen file
  // below.
  if (OnScreen) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    return;
  }
  const QString screens = root + QStringLiteral("/screens.json");
  QFile config(screens);
  if (config.open(QIODevice::WriteOnly))
    config.write(R"({ "screens": [ { "name": "gallery", "x": 0, "y": 0, "width": 1280, "height": 800,
                     "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1 } ] })");
  // Closing flushes the buffered JSON to disk, so it is complete when the platform plugin reads it
  // at application start.
  config.close();
  qputenv("QT_QPA_PLATFORM", (QStringLiteral("offscreen:configfile=") + screens).toLocal8Bit());
}

}  // namespace gallery
