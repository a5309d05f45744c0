#pragma once
// Several data files of the calendar replaced as one: a save that changes two months, or a
// month and the task list, lands whole or not at all, whenever the process dies.
//
// Every new file is first written complete beside the data, into the folder ".speichern"
// of the data folder, under its own name. Then the journal ("journal" in that folder)
// names them all, each with its length and SHA-256 checksum; from the moment it exists the
// save counts as made. The new files then replace the old ones one after the other, and
// the journal goes. Whoever finds a journal finishes those replacements; new files
// without a journal belong to a save that never counted and are removed, the old files
// staying as they are. All of it happens under the data folder's lock (FolderLock), so
// what is found in ".speichern" always belongs to a writer that has gone.
//
// Nothing found there is trusted: every name in it is opened without following links and
// must be the regular file it should be, a name in the journal must be one of the
// calendar's data files, the journal has a size limit, and a new file must have the length
// and checksum its journal names. Anything else is refused: the staging folder is set aside
// whole under ".speichern.defekt.<n>", the data files stay as they were, and the user is
// told once. A journal of the first version (names only, written by older versions of
// the library) is finished when every new file it names that is still there is a regular
// file that reads whole, and those missing are the first ones it names (moved before).
// A data file that is a symbolic link is written where the link leads, by a save and by
// finishing one, as a save of a single file does (data/README.md).
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace cycalendar {

class SaveJournal {
 public:
  struct Item {
    QString path;  // a file directly in the data folder
    QByteArray bytes;
    // The old file stays for good beside the new one (under a ".defekt.<n>" name).
    bool keepOld = false;
    // Set by commit: the name the old file was kept under, and whether this file failed.
    QString kept;
    bool failed = false;
  };
  enum class Outcome { Saved, Failed, OrderLost };

  explicit SaveJournal(const QString& folder);

  // Replaces every item's file with its bytes, all or none; recover() has run before,
  // under the same lock. Failed: the files whose new content could not be written have
  // `failed` set (every item when the save failed as a whole); the old files then stay, or
  // an interrupted replacement is finished by the next recover(). OrderLost: mayWrite()
  // said no once the new files were ready, and nothing was written.
  Outcome commit(std::vector<Item>& items, const std::function<bool()>& mayWrite);

  struct Recovery {
    QStringList replaced;  // names of the data files the finished save put in place
    // A save that counts could not be finished (it stays for the next try): nothing of
    // the calendar may be written until it is.
    bool blocked = false;
  };
  // Finishes the replacements of a save whose journal exists and removes what a save
  // without journal left; refuses and sets aside what is not as it should be. Called
  // under the data folder's lock before data files are read or written; what it has to
  // tell goes to FolderLock::tellAfterwards.
  static Recovery recover(const QString& folder);

  static constexpr qint64 kMaxJournalBytes = 1024 * 1024;

 private:
  QString m_folder;
};

}  // namespace cycalendar
