/*
 * Sorts the result of opening one of the calendar's own small files into foreign or not, and words
 * the notice to the user. Both tellForeignFile overloads pick the German phrase for the finding
 * and hand it to tell, which leaves the message with FolderLock, so it appears only once the
 * outermost lock is let go.
 */
#include "calendar_server/ForeignFile.h"

#include "calendar_server/FolderLock.h"

#include <QDir>

namespace cycalendar {

bool isForeign(platform::OwnRead found) {
  return found == platform::OwnRead::Link || found == platform::OwnRead::NotRegular ||
         found == platform::OwnRead::TooLarge;
}

bool isForeign(platform::OwnWrite found) {
  return found == platform::OwnWrite::Link || found == platform::OwnWrite::NotRegular;
}

namespace {

void tell(const QString& folder, const QString& path, const QString& found, const QString& what,
          const QString& consequence) {
  // All four texts go into one arg call, so a "%1" inside a path is not replaced in turn. The once
  // flag compares whole texts: the same file found foreign in another way is told again.
  FolderLock::tellAfterwards(folder,
                             QStringLiteral("%1 \"%2\" %3. Das Programm liest und ändert sie nicht. %4")
                                 .arg(what, QDir::toNativeSeparators(path), found, consequence),
                             true, platform::MbExclamation);
}

}  // namespace

void tellForeignFile(const QString& folder, const QString& path, platform::OwnRead found, const QString& what,
                     const QString& consequence) {
  // The last phrase also catches every other finding, so call this only when isForeign said yes.
  tell(folder, path,
       found == platform::OwnRead::Link       ? QStringLiteral("ist eine Verknüpfung auf eine andere Stelle")
       : found == platform::OwnRead::TooLarge ? QStringLiteral("ist viel größer, als sie sein kann")
                                              : QStringLiteral("ist keine gewöhnliche Datei"),
       what, consequence);
}

void tellForeignFile(const QString& folder, const QString& path, platform::OwnWrite found, const QString& what,
                     const QString& consequence) {
  tell(folder, path,
       found == platform::OwnWrite::Link ? QStringLiteral("ist eine Verknüpfung auf eine andere Stelle")
                                         : QStringLiteral("ist keine gewöhnliche Datei"),
       what, consequence);
}

}  // namespace cycalendar
