#pragma once
// A name of the data folder under which the calendar keeps a small file of its own
// (".notifier", "SpRmdTim.ini", "categor.ini") may hold something else: a link to a file
// elsewhere, a folder, a file far larger than its content can be. Such a file is foreign:
// it is neither read nor written nor removed, and the user is told once.
#include "platform/OwnFile.h"

#include <QString>

namespace cycalendar {

// The largest file each of them can be.
constexpr qint64 kMaxNotifierFileBytes = 4096;
// A month file or the task list larger than this is not read (its load fails and is told;
// the file is never written over).
constexpr qint64 kMaxDataFileBytes = 256LL * 1024 * 1024;
constexpr qint64 kMaxRemindFileBytes = 16 * 1024 * 1024;
constexpr qint64 kMaxCategoryFileBytes = 1024 * 1024;

// Whether what a read found is foreign (a link, no regular file, too large).
bool isForeign(platform::OwnRead found);
bool isForeign(platform::OwnWrite found);

// Tells once per process that the file at path is foreign (as found) and left alone;
// `what` names it ("Die Datei der verschobenen Erinnerungen"), `consequence` says what the
// program goes without ("Verschobene Erinnerungen werden nicht gespeichert.").
void tellForeignFile(const QString& folder, const QString& path, platform::OwnRead found, const QString& what,
                     const QString& consequence);
void tellForeignFile(const QString& folder, const QString& path, platform::OwnWrite found, const QString& what,
                     const QString& consequence);

}  // namespace cycalendar
