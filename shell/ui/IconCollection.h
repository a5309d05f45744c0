#pragma once
// Icons by icon text, cached per text:
//   ""            no icon (handle 0)
//   "|n"          the program's own icon n (0 = program icon, 1 to 34 the menu icons)
//   "file|n"      icon n of an icon file (.ico; a .desktop entry or a theme icon name gives
//                 its one icon for n = 0)
//   a path        the desktop's icon for that file or folder
//   ".ext"        the desktop's icon for the file type, whether or not such a file exists
// Icons are handed out as numbers (handles); 0 means none. A handle turns into a picture
// through IconPixmap / IconOfHandle.
#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace shell {

using IconHandle = qint64;

// Sizes of the two caches.
inline constexpr int kSmallIconSize = 16;
inline constexpr int kLargeIconSize = 32;

// The picture of a handle: at its own size (size 0) or scaled to size x size; null for
// 0 or an unknown handle.
QPixmap IconPixmap(IconHandle handle, int size = 0);
QIcon IconOfHandle(IconHandle handle);
// Frees a handle handed out by GetFileIcon / IconOfFile.
void DestroyIcon(IconHandle handle);

class IconCollection {
 public:
  IconCollection() = default;
  ~IconCollection();
  IconCollection(const IconCollection&) = delete;
  IconCollection& operator=(const IconCollection&) = delete;

  bool Large = false;

  // The cached handle for an icon text (letter case ignored); 0 when there is no such icon
  // (0 is not cached, so a later call tries again). The cache owns the handle.
  IconHandle GetIcon(const QString& IconString);
  // The desktop's icon of a file (or, with OnlyExt, of its file type); a new handle the
  // caller frees with DestroyIcon.
  IconHandle IconOfFile(const QString& File, bool Small, bool OnlyExt);

 private:
  QHash<QString, IconHandle> cache_;
};

// A new handle for a picture (freed with DestroyIcon); 0 for a null picture.
IconHandle MakeIconHandle(const QPixmap& picture);
// True for "" and for the program's own file, which carries the program's icons.
bool IsOwnProgramFile(const QString& File);
// How many icons a file holds: the program's own icons, the images of an icon file, one
// for a desktop entry, a program or a theme icon name that gives an icon; 0 for none.
int IconCount(const QString& File);
// Icon Index of a file (as IconCount counts them) at Size pixels; null when there is none.
QPixmap IconFromFile(const QString& File, int Index, int Size);

// Exactly IconOfFile, for callers without a cache.
IconHandle GetFileIcon(const QString& File, bool Small, bool OnlyExt);

// The program's own icons, drawn in code: index 0 to 34 at 16 or 32 pixels.
inline constexpr int kProgramIconCount = 35;
QPixmap ProgramIcon(int index, int size);

}  // namespace shell
