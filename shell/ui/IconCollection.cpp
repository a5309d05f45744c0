#include "shell/ui/IconCollection.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeDatabase>
#include <QMutex>

#include "platform/Win1252.h"
#include "shell/ui/modMain.h"
#include "shell/modOrbelin.h"

namespace shell {

namespace {

// Handles and their pictures. Cleared when the application object goes away, so that no
// picture outlives it.
struct HandleTable {
  QHash<IconHandle, QPixmap> pictures;
  IconHandle next = 1;
};

HandleTable& table() {
  static HandleTable* t = [] {
    auto* created = new HandleTable;
    qAddPostRoutine([] { table().pictures.clear(); });
    return created;
  }();
  return *t;
}

IconHandle newHandle(const QPixmap& pm) {
  if (pm.isNull()) return 0;
  HandleTable& t = table();
  const IconHandle h = t.next++;
  t.pictures.insert(h, pm);
  return h;
}

QPixmap iconPixmap(const QIcon& icon, int size) {
  if (icon.isNull()) return QPixmap();
  QPixmap pm = icon.pixmap(QSize(size, size));
  if (!pm.isNull() && pm.size() != QSize(size, size))
    pm = pm.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  return pm;
}

QString desktopIconName(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return QString();
  bool inEntry = false;
  for (QString line : platform::decodeTextFile(f.readAll()).split(QLatin1Char('\n'))) {
    line = line.trimmed();
    if (line.startsWith(QLatin1Char('['))) {
      inEntry = line == QLatin1String("[Desktop Entry]");
    } else if (inEntry && line.startsWith(QLatin1String("Icon="))) {
      return line.mid(5).trimmed();
    }
  }
  return QString();
}

QIcon iconByName(const QString& name) {
  if (name.isEmpty()) return QIcon();
  if (name.startsWith(QLatin1Char('/'))) return QFileInfo::exists(name) ? QIcon(name) : QIcon();
  return QIcon::fromTheme(name);
}

// Icon n of an icon file: image n of an .ico (or another picture file with several images),
// the icon of a desktop entry, or a theme icon name (n = 0 for the last two).
QPixmap extractIcon(const QString& file, int index, int size) {
  if (index < 0) return QPixmap();
  if (file.endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive))
    return index == 0 ? iconPixmap(iconByName(desktopIconName(file)), size) : QPixmap();
  if (QFileInfo(file).isFile()) {
    QImageReader reader(file);
    if (!reader.canRead()) {
      // A program: the icon of the desktop entry that starts it.
      const QString entry = index == 0 ? DesktopEntryOfProgram(file) : QString();
      return entry.isEmpty() ? QPixmap() : iconPixmap(iconByName(desktopIconName(entry)), size);
    }
    if (index > 0 && !reader.jumpToImage(index)) return QPixmap();
    const QImage image = reader.read();
    if (image.isNull()) return QPixmap();
    return QPixmap::fromImage(image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  }
  if (!file.contains(QLatin1Char('/')) && index == 0) {
    // A program on PATH, else an icon name of the desktop's theme.
    const QString entry = DesktopEntryOfProgram(file);
    if (!entry.isEmpty()) return iconPixmap(iconByName(desktopIconName(entry)), size);
    return iconPixmap(QIcon::fromTheme(file), size);
  }
  return QPixmap();
}

QIcon iconForFile(const QString& file, bool onlyExt) {
  static QFileIconProvider* provider = new QFileIconProvider;
  if (onlyExt) {
    // A file type by its extension, whether or not such a file exists.
    const QString ext = GetFileExtension(file);
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(QStringLiteral("datei.") + ext, QMimeDatabase::MatchExtension);
    QIcon icon = QIcon::fromTheme(mime.iconName());
    if (icon.isNull()) icon = QIcon::fromTheme(mime.genericIconName());
    if (icon.isNull()) icon = provider->icon(QAbstractFileIconProvider::File);
    return icon;
  }
  const QFileInfo info(file);
  if (file.isEmpty() || !info.exists()) return QIcon();
  QIcon icon = provider->icon(info);
  if (icon.isNull()) {
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(info);
    icon = QIcon::fromTheme(mime.iconName());
    if (icon.isNull()) icon = QIcon::fromTheme(mime.genericIconName());
  }
  if (icon.isNull())
    icon = provider->icon(info.isDir() ? QAbstractFileIconProvider::Folder : QAbstractFileIconProvider::File);
  return icon;
}

// The program's own file carries the program icons.
bool isOwnProgram(const QString& file) {
  const QString own = QCoreApplication::applicationFilePath();
  if (!own.isEmpty() && QFileInfo(file) == QFileInfo(own)) return true;
  return !ExeName.isEmpty() && file == AppPath + ExeName;
}

}  // namespace

QPixmap IconPixmap(IconHandle handle, int size) {
  if (handle == 0) return QPixmap();
  const QPixmap pm = table().pictures.value(handle);
  if (pm.isNull() || size <= 0 || pm.size() == QSize(size, size)) return pm;
  return pm.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QIcon IconOfHandle(IconHandle handle) {
  const QPixmap pm = IconPixmap(handle);
  return pm.isNull() ? QIcon() : QIcon(pm);
}

void DestroyIcon(IconHandle handle) { table().pictures.remove(handle); }

IconCollection::~IconCollection() {
  for (IconHandle h : std::as_const(cache_)) DestroyIcon(h);
}

IconHandle IconCollection::GetIcon(const QString& IconString) {
  if (IconString.isEmpty()) return 0;
  const QString key = IconString.toLower();
  if (const auto it = cache_.constFind(key); it != cache_.cend()) return *it;
  IconHandle handle = 0;
  const int size = Large ? kLargeIconSize : kSmallIconSize;
  if (IconString.contains(QLatin1Char('|'))) {
    QString indexText;
    const QString file = SplitAtFirst(IconString, QStringLiteral("|"), &indexText);
    bool ok = false;
    const int index = indexText.toInt(&ok);
    if (ok) {
      if (file.isEmpty() || isOwnProgram(file)) handle = newHandle(ProgramIcon(index, size));
      else handle = newHandle(extractIcon(file, index, size));
    }
  } else {
    handle = IconOfFile(IconString, !Large, IconString.startsWith(QLatin1Char('.')));
  }
  if (handle != 0) cache_.insert(key, handle);
  return handle;
}

IconHandle IconCollection::IconOfFile(const QString& File, bool Small, bool OnlyExt) {
  return GetFileIcon(File, Small, OnlyExt);
}

IconHandle GetFileIcon(const QString& File, bool Small, bool OnlyExt) {
  QString file = File;
  file.remove(QLatin1Char('"'));
  return newHandle(iconPixmap(iconForFile(file, OnlyExt), Small ? kSmallIconSize : kLargeIconSize));
}

}  // namespace shell
