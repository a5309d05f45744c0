/*
 * Turns icon texts and files into pictures and keeps them in one process-wide table under numeric
 * handles. GetIcon parses its text, then takes an indexed icon through IconFromFile or asks the
 * desktop through GetFileIcon, and newHandle stores the picture. An IconCollection remembers its
 * handles by lower-case text and frees them in its destructor, so callers must not destroy what
 * GetIcon returns. Large should be set before the first GetIcon, because cached icons keep the
 * size they were made with.
 */
#include "shell/ui/IconCollection.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeDatabase>
#include <QMutex>

#include "shell/ui/modMain.h"
#include "shell/IconRef.h"
#include "shell/modOrbelin.h"

namespace shell {

namespace {

// Handles and their pictures. Cleared when the application object goes away, so that no
// picture outlives it.
struct HandleTable {
  QHash<IconHandle, QPixmap> pictures;
  // Starts at 1 because 0 means no icon. Numbers are not reused, so a destroyed handle finds
  // nothing instead of another picture.
  IconHandle next = 1;
};

// The table is allocated once and not deleted, so an IconCollection destroyed after the
// application object can still call DestroyIcon. It has no lock and, like QPixmap, belongs to the
// GUI thread.
HandleTable& table() {
  static HandleTable* t = [] {
    auto* created = new HandleTable;
    // The routine runs only when the application object ends; by then the static is set, and its
    // call to table() does not re-enter this initialization.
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
  // An icon may deliver less than the requested size, so it is scaled up here. The aspect ratio is
  // kept: 32 x 16 at size 16 becomes 16 x 8.
  if (!pm.isNull() && pm.size() != QSize(size, size))
    pm = pm.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  return pm;
}

QIcon iconByName(const QString& name) {
  if (name.isEmpty()) return QIcon();
  if (name.startsWith(QLatin1Char('/'))) return QFileInfo::exists(name) ? QIcon(name) : QIcon();
  return QIcon::fromTheme(name);
}

// Icon n of an icon file: image n of an .ico (or another picture file with several images),
// the icon of a desktop entry or a program, or a theme icon name (n = 0 for the last three).
QPixmap extractIcon(const QString& file, int index, int size) {
  if (index < 0) return QPixmap();
  // Desktop entries are text and skip the image reader. A file the reader cannot handle, such as a
  // program, also goes on to the desktop entry lookup below.
  if (QFileInfo(file).isFile() && !file.endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive)) {
    QImageReader reader(file);
    if (reader.canRead()) {
      // Image 0 is read without a jump, since formats with a single image need not support
      // jumping.
      if (index > 0 && !reader.jumpToImage(index)) return QPixmap();
      const QImage image = reader.read();
      if (image.isNull()) return QPixmap();
      return QPixmap::fromImage(image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
  }
  if (index != 0) return QPixmap();
  // A desktop entry or a program (a file or a name on PATH): the icon of its entry.
  const QString name = GetProgramIconName(file);
  if (!name.isEmpty()) return iconPixmap(iconByName(name), size);
  // A bare name that led to no entry icon is tried as a theme icon name.
  if (!file.contains(QLatin1Char('/'))) return iconPixmap(QIcon::fromTheme(file), size);
  return QPixmap();
}

QIcon iconForFile(const QString& file, bool onlyExt) {
  static QFileIconProvider* provider = new QFileIconProvider;
  if (onlyExt) {
    // A file type by its extension, whether or not such a file exists.
    const QString ext = GetFileExtension(file);
    // The made-up file name only carries the extension, and MatchExtension keeps the lookup from
    // opening a file.
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(QStringLiteral("datei.") + ext, QMimeDatabase::MatchExtension);
    QIcon icon = QIcon::fromTheme(mime.iconName());
    // Goes from the exact type's icon to the generic one and last to the plain file icon, so an
    // unknown extension still has a fallback.
    if (icon.isNull()) icon = QIcon::fromTheme(mime.genericIconName());
    if (icon.isNull()) icon = provider->icon(QAbstractFileIconProvider::File);
    return icon;
  }
  const QFileInfo info(file);
  // Without onlyExt the file must exist; a missing one gets no icon, not a generic one.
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
  // This is a plain text comparison, so it also holds when no file of that name exists.
  return !ExeName.isEmpty() && file == AppPath + ExeName;
}

}  // namespace

QPixmap IconPixmap(IconHandle handle, int size) {
  if (handle == 0) return QPixmap();
  const QPixmap pm = table().pictures.value(handle);
  // A size of 0 or less asks for the stored picture unchanged. Unknown handles arrive here as a
  // null picture.
  if (pm.isNull() || size <= 0 || pm.size() == QSize(size, size)) return pm;
  return pm.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QIcon IconOfHandle(IconHandle handle) {
  const QPixmap pm = IconPixmap(handle);
  return pm.isNull() ? QIcon() : QIcon(pm);
}

void DestroyIcon(IconHandle handle) { table().pictures.remove(handle); }

IconHandle MakeIconHandle(const QPixmap& picture) { return newHandle(picture); }

bool IsOwnProgramFile(const QString& File) { return File.trimmed().isEmpty() || isOwnProgram(File.trimmed()); }

int IconCount(const QString& File) {
  if (IsOwnProgramFile(File)) return kProgramIconCount;
  const QString file = File.trimmed();
  if (QFileInfo(file).isFile() && !file.endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive)) {
    QImageReader reader(file);
    // imageCount can be 0 for formats that do not report a count, yet a readable file holds at
    // least one image.
    if (reader.canRead()) return qMax(1, reader.imageCount());
  }
  // Extracting the icon is itself the test, so the count agrees with what IconFromFile returns for
  // index 0.
  return extractIcon(file, 0, kSmallIconSize).isNull() ? 0 : 1;
}

QPixmap IconFromFile(const QString& File, int Index, int Size) {
  if (IsOwnProgramFile(File)) return ProgramIcon(Index, Size);
  return extractIcon(File.trimmed(), Index, Size);
}

IconCollection::~IconCollection() {
  for (IconHandle h : std::as_const(cache_)) DestroyIcon(h);
}

IconHandle IconCollection::GetIcon(const QString& IconString) {
  const IconRef iconRef = ParseIconRef(IconString);
  if (iconRef.kind == IconRef::Kind::None) return 0;
  const QString key = IconString.toLower();
  if (const auto it = cache_.constFind(key); it != cache_.cend()) return *it;
  IconHandle handle = 0;
  const int size = Large ? kLargeIconSize : kSmallIconSize;
  if (iconRef.kind == IconRef::Kind::Indexed) {
    // An index that could not be parsed leaves the handle at 0.
    if (iconRef.IndexOk) handle = newHandle(IconFromFile(iconRef.File, iconRef.Index, size));
  } else {
    handle = IconOfFile(IconString, !Large, iconRef.kind == IconRef::Kind::FileType);
  }
  if (handle != 0) cache_.insert(key, handle);
  return handle;
}

IconHandle IconCollection::IconOfFile(const QString& File, bool Small, bool OnlyExt) {
  return GetFileIcon(File, Small, OnlyExt);
}

IconHandle GetFileIcon(const QString& File, bool Small, bool OnlyExt) {
  QString file = File;
  // Quotes around a path are not part of the file name and would make the existence test fail.
  file.remove(QLatin1Char('"'));
  return newHandle(iconPixmap(iconForFile(file, OnlyExt), Small ? kSmallIconSize : kLargeIconSize));
}

}  // namespace shell
