#pragma once
// The copy kept at the end: what a program could not write when it ended (another program
// kept the data folder's files past the wait) goes into one file of the folder
// ".nicht-gespeichert" of the data folder, "<number>-<process>.kopie"; the numbers count up
// in the order the copies are made. The next start takes it in.
//
// A copy holds changes, each of one or more items that belong together (a task completed:
// the task taken out and its appointment added; a task and its reminder). An item is an
// appointment or a task, as the program last knew it from the files and the others ("base",
// missing for a new one) and as it left it ("kept", missing for a removal).
//
// The file: a header (a text line that names the format, the time it was made and the
// process), one record per change, and an end record naming how many came before. Every
// record carries its length and a checksum of its bytes: a copy cut off while it was
// written, or damaged since, is recognised, and what comes before the damage is read.
// Fields travel in the notifier's checked encoding. While a program writes its copy it
// holds a lock on the file: a start meanwhile leaves that copy for later.
#include "notifier/HubProtocol.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace cycalendar {
class AppointmentReal;
}

namespace cycalendar::keptcopy {

// A postponed reminder of an appointment: the appointment as the copy leaves it (found by
// its fields once the copy's changes are in), the occurrence of a series it is of, and the
// moment as the reminder file last held it (base; none: no reminder there) and as this
// program left it (kept; none: taken out).
struct Reminder {
  hub::AppointmentFields appointment;
  bool hasOccurrence = false;
  double occurrence = 0;
  std::optional<double> base, kept;
};

struct Item {
  std::optional<hub::AppointmentFields> apmBase, apmKept;
  // What the month file held when the base was heard from another program and not written.
  std::optional<hub::AppointmentFields> apmOnDisk;
  std::optional<hub::TaskFields> taskBase, taskKept;
  // What the task file held when the base was heard from another program and not written.
  std::optional<hub::TaskFields> taskOnDisk;
  // A postponed reminder (a change of its own; copies made before it had none).
  std::optional<Reminder> reminder;
  bool isTask() const { return taskBase.has_value() || taskKept.has_value(); }
};

struct Change {
  std::vector<Item> items;
  // A change of a task (and what goes with it) counts as a task, any other as an appointment.
  bool isTask() const;
  bool isReminder() const { return !items.empty() && items.front().reminder.has_value(); }
};

// The copy as read: the changes that could be read whole, and whether the file was whole.
struct Copy {
  QString name;  // the file's name in the folder
  qint64 madeAt = 0;
  qint64 process = 0;
  std::vector<Change> changes;
  bool complete = false;
  // Changes the end record named (-1 when it could not be read).
  int announced = -1;
  // Changes passed over because they were damaged in themselves.
  int damaged = 0;
};

QByteArray encode(const std::vector<Change>& changes, qint64 madeAt, qint64 process);
// Reads what can be read; complete tells whether nothing is missing.
Copy decode(const QByteArray& bytes);

// A copy file is never larger than this: anything larger is not one of ours.
constexpr qint64 kMaxCopyBytes = 64 * 1024 * 1024;

// The folder of the copies in a data folder.
QString folderOf(const QString& dataPath);

// What went wrong with the folder or a file in it, for the user (empty: nothing).
struct Trouble {
  QStringList foreign;  // links and files too large: left alone
  QStringList busy;     // being written right now by another program
};

// Writes a new copy into the folder (made when missing; never through a link). False when
// it could not be written (why in *error); the file's path in *path.
bool write(const QString& dataPath, const QByteArray& bytes, QString* path, QString* error);

// The copies in the folder in the order they were made, each read with its limit; copies
// another program is writing now, links and files too large are left alone (in trouble).
std::vector<Copy> readAll(const QString& dataPath, Trouble& trouble);

// Removes a copy that was taken in (only a regular file of that name), and the folder
// when it is empty then.
void remove(const QString& dataPath, const QString& name);
// Puts a copy that could not be read whole aside under a name no start takes in again;
// the name it has then.
QString setAside(const QString& dataPath, const QString& name);

// The stored fields of an appointment, and whether two records hold the same stored fields
// (its place, home month and number, aside).
hub::AppointmentFields fieldsOf(const AppointmentReal& appointment);
bool sameFields(const hub::AppointmentFields& a, const hub::AppointmentFields& b);
bool sameFields(const hub::TaskFields& a, const hub::TaskFields& b);

// "1 Termin", "2 Termine und 1 Aufgabe", "1 Aufgabe und 2 verschobene Erinnerungen".
QString countText(int appointments, int tasks, int reminders = 0);

}  // namespace cycalendar::keptcopy
