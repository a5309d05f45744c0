#pragma once
// Several data files of the calendar replaced as one: a save that changes two months, or a
// month and the task list, lands whole or not at all, whenever the process dies.
//
// Every new file is first written complete beside the data, into the folder ".speichern"
// of the data folder, under its own name. Then the journal ("journal" in that folder)
// names them all; from the moment it exists the save counts as made. The new files then
// replace the old ones one after the other, and the journal goes. A process that finds a
// journal finishes those replacements; new files without a journal belong to a save that
// never counted and are removed, the old files staying as they are.
#include <QByteArray>
#include <QString>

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

  explicit SaveJournal(const QString& folder);

  // Replaces every item's file with its bytes, all or none. False when anything failed:
  // the files whose new content could not be written have `failed` set (every item when
  // the save failed as a whole); the old files then stay, or an interrupted replacement is
  // finished by the next recover().
  bool commit(std::vector<Item>& items);

  // Finishes the replacements of a save whose journal exists and removes what a save
  // without journal left. Called under the write order before the data files are read.
  // False when a counted save could not be finished (its journal stays for the next try).
  static bool recover(const QString& folder);

 private:
  QString m_folder;
};

}  // namespace cycalendar
