/*
 * Packs changes into one checksummed byte string and keeps such strings as numbered files in a
 * folder of their own. At the end of a program the path is encode, then write; at a start it is
 * readAll, which runs decode on each file, and then remove or setAside. The file functions open
 * the folder first and reach its entries through that descriptor, so a link put in the folder's
 * place is not followed. The field helpers at the end compare and count what the copies hold.
 */
#include "calendar_server/KeptCopy.h"

#include "cycalendar/AppointmentReal.h"
#include "cycalendar/DateTimeSerial.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QFile>
#include <QRegularExpression>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace cycalendar::keptcopy {
namespace {

// decode compares these bytes exactly; a file that starts otherwise yields no changes and counts
// as incomplete.
const QByteArray kMagic = QByteArrayLiteral("Orbelin: aufbewahrte Kalenderaenderungen 1\n");
constexpr char kRecord = 'R';
constexpr char kEnd = 'E';
// The first 8 of the 32 bytes of the SHA-256, enough to notice damage. The number is part of the
// file layout: encode and decode both build on it.
constexpr int kCheckBytes = 8;
// One change holds a task, its reminder and its completion: a few items.
constexpr quint32 kMaxItems = 16;

QByteArray check(const QByteArray& bytes) {
  return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).left(kCheckBytes);
}

// Call this before the first value goes in or out. The fixed byte order and stream version keep
// the bytes the same whatever Qt the writing and the reading program run with.
QDataStream& prepared(QDataStream& s) {
  s.setByteOrder(QDataStream::LittleEndian);
  s.setVersion(QDataStream::Qt_6_0);
  return s;
}

// The path is only a filler for the hub's encoding: the readers below take the appointment or the
// task from the decoded body and nothing else.
QByteArray bodyOf(const hub::AppointmentFields& f) {
  hub::Body b;
  b.op = hub::Op::Change;
  b.appointment = f;
  b.path = QStringLiteral("-");
  return hub::encodeBody(b);
}

QByteArray bodyOf(const hub::TaskFields& f) {
  hub::Body b;
  b.op = hub::Op::ChangeTask;
  b.task = f;
  b.path = QStringLiteral("-");
  return hub::encodeBody(b);
}

// Layout: kind 3, a mask (1 for base, 2 for kept), the appointment, the occurrence flag and its
// value, then one double per mask bit. A reminder new in this program has mask 2 and one double at
// the end.
void writeReminder(QDataStream& s, const Reminder& r) {
  s << quint8(3) << quint8((r.base ? 1 : 0) | (r.kept ? 2 : 0)) << bodyOf(r.appointment) << quint8(r.hasOccurrence)
    << r.occurrence;
  if (r.base) s << *r.base;
  if (r.kept) s << *r.kept;
}

// Reads what writeReminder wrote after kind and mask, which readItem has consumed already. The
// item is touched only when everything was good.
bool readReminder(QDataStream& s, quint8 mask, Item& item) {
  if (mask > 3) return false;
  QByteArray body;
  quint8 occurrence = 0;
  Reminder r;
  s >> body >> occurrence >> r.occurrence;
  const auto decoded = hub::decodeBody(hub::Op::Change, body);
  // One check covers the three reads above, since a QDataStream keeps its first error.
  if (s.status() != QDataStream::Ok || !decoded || occurrence > 1) return false;
  r.appointment = decoded->appointment;
  r.hasOccurrence = occurrence == 1;
  // Base before kept, the order of writing; the address tells which mask bit belongs to the field.
  for (auto* at : {&r.base, &r.kept}) {
    if (!(mask & (at == &r.base ? 1 : 2))) continue;
    double value = 0;
    s >> value;
    // NaN or infinity makes the whole change count as damaged.
    if (s.status() != QDataStream::Ok || !std::isfinite(value)) return false;
    *at = value;
  }
  item.reminder = std::move(r);
  return true;
}

// An item needs a base or a kept state: readItem refuses a mask that has neither bit 1 nor bit 2.
void writeItem(QDataStream& s, const Item& item) {
  if (item.reminder) {
    writeReminder(s, *item.reminder);
    return;
  }
  const bool task = item.isTask();
  // Bit 1 stands for base, 2 for kept, 4 for the state on disk. An edited task with base and kept
  // gives 3, a new one 2, a removed one 1; with a state on disk 4 is added.
  const quint8 mask = quint8((task ? item.taskBase.has_value() : item.apmBase.has_value()) ? 1 : 0) |
                      quint8((task ? item.taskKept.has_value() : item.apmKept.has_value()) ? 2 : 0) |
                      quint8((task ? item.taskOnDisk.has_value() : item.apmOnDisk.has_value()) ? 4 : 0);
  s << quint8(task ? 2 : 1) << mask;
  if (task) {
    if (item.taskBase) s << bodyOf(*item.taskBase);
    if (item.taskKept) s << bodyOf(*item.taskKept);
    if (item.taskOnDisk) s << bodyOf(*item.taskOnDisk);
  } else {
    if (item.apmBase) s << bodyOf(*item.apmBase);
    if (item.apmKept) s << bodyOf(*item.apmKept);
    if (item.apmOnDisk) s << bodyOf(*item.apmOnDisk);
  }
}

bool readItem(QDataStream& s, Item& item) {
  quint8 kind = 0, mask = 0;
  s >> kind >> mask;
  if (s.status() == QDataStream::Ok && kind == 3 && (mask & 3) != 0) return readReminder(s, mask, item);
  // Kind 3 with an empty mask ends here too, as do unknown kinds and bits above 4.
  if (s.status() != QDataStream::Ok || (kind != 1 && kind != 2) || (mask & 3) == 0 || mask > 7)
    return false;
  // The parts follow in the order writeItem put them, and a missing one takes no bytes.
  for (const quint8 part : {quint8(1), quint8(2), quint8(4)}) {
    if (!(mask & part)) continue;
    QByteArray body;
    s >> body;
    if (s.status() != QDataStream::Ok) return false;
    const auto decoded = hub::decodeBody(kind == 2 ? hub::Op::ChangeTask : hub::Op::Change, body);
    if (!decoded) return false;
    if (kind == 2) (part == 1 ? item.taskBase : part == 2 ? item.taskKept : item.taskOnDisk) = decoded->task;
    else (part == 1 ? item.apmBase : part == 2 ? item.apmKept : item.apmOnDisk) = decoded->appointment;
  }
  return true;
}

// The count comes first. readChange accepts 1 to kMaxItems items, so a change handed to encode has
// to stay within that.
QByteArray changeBytes(const Change& change) {
  QByteArray bytes;
  QDataStream s(&bytes, QIODevice::WriteOnly);
  prepared(s) << quint32(change.items.size());
  for (const Item& item : change.items) writeItem(s, item);
  return bytes;
}

// On false the change may hold some items already; decode throws it away then.
bool readChange(const QByteArray& bytes, Change& change) {
  QDataStream s(bytes);
  quint32 count = 0;
  prepared(s) >> count;
  if (s.status() != QDataStream::Ok || count == 0 || count > kMaxItems) return false;
  for (quint32 i = 0; i < count; ++i) {
    Item item;
    if (!readItem(s, item)) return false;
    change.items.push_back(std::move(item));
  }
  // Bytes left over mean that count and content do not match, so the change is refused.
  return s.atEnd();
}

// Lowest byte first: 300 becomes 2C 01 00 00.
void putLong(QByteArray& out, quint32 v) {
  for (int i = 0; i < 4; ++i) out.append(char((v >> (8 * i)) & 0xFF));
}

quint32 getLong(const QByteArray& in, qsizetype at) {
  quint32 v = 0;
  // The cast to quint8 keeps a byte from 0x80 up from being extended with its sign over the higher
  // bits. The caller makes sure that four bytes are there.
  for (int i = 0; i < 4; ++i) v |= quint32(quint8(in.at(at + i))) << (8 * i);
  return v;
}

// A copy's file name: its number, the process, ".kopie".
const QRegularExpression& copyName() {
  static const QRegularExpression re(QStringLiteral("^(\\d{1,9})-(\\d{1,10})\\.kopie$"));
  return re;
}

// The folder of the copies opened as itself, never through a link; -1 when it is missing
// (errno ENOENT) or is no folder of its own.
int openFolder(const QString& dataPath) {
  return ::open(QFile::encodeName(folderOf(dataPath)).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// A write may take only part of the bytes, so it goes on from where the last one ended. True means
// that fsync succeeded too; on false errno tells the caller why.
bool writeWhole(int fd, const QByteArray& bytes) {
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += n;
  }
  return ::fsync(fd) == 0;
}

// The names of the folder's entries.
QStringList namesIn(int dirFd) {
  QStringList names;
  // closedir closes the descriptor it was given, so it gets a duplicate and the caller keeps its
  // own. Both share one read position: a second listing through the same dirFd would start at the
  // end.
  const int fd = ::dup(dirFd);
  if (fd < 0) return names;
  DIR* dir = ::fdopendir(fd);
  if (!dir) {
    ::close(fd);
    return names;
  }
  while (const dirent* e = ::readdir(dir)) {
    const QString name = QFile::decodeName(e->d_name);
    if (name != QLatin1String(".") && name != QLatin1String("..")) names << name;
  }
  ::closedir(dir);
  return names;
}

}  // namespace

bool Change::isTask() const {
  return std::any_of(items.begin(), items.end(), [](const Item& i) { return i.isTask(); });
}

// After the header each change takes 13 bytes of head plus its content, and the end record is such
// a head alone, with the count in place of the length. No changes at all still give a whole copy
// that announces 0.
QByteArray encode(const std::vector<Change>& changes, qint64 madeAt, qint64 process) {
  QByteArray out = kMagic;
  out.append(QByteArray::number(madeAt)).append(' ').append(QByteArray::number(process)).append('\n');
  const QByteArray head = out;
  for (const Change& change : changes) {
    const QByteArray bytes = changeBytes(change);
    out.append(kRecord);
    putLong(out, quint32(bytes.size()));
    out.append(check(bytes)).append(bytes);
  }
  QByteArray count;
  putLong(count, quint32(changes.size()));
  // The end's checksum covers the header too.
  out.append(kEnd).append(count).append(check(head + count));
  return out;
}

// Each early return hands back what was read so far with complete still false. Without a valid end
// record announced stays -1, which tells a cut-off copy from one with damaged changes.
Copy decode(const QByteArray& bytes) {
  Copy copy;
  if (!bytes.startsWith(kMagic)) return copy;
  qsizetype at = kMagic.size();
  const qsizetype line = bytes.indexOf('\n', at);
  if (line < 0) return copy;
  const QList<QByteArray> head = bytes.mid(at, line - at).split(' ');
  // A damaged header line does not stop the reading: the changes carry their own sums, and the
  // end's sum shows the damage.
  if (head.size() == 2) {
    copy.madeAt = head[0].toLongLong();
    copy.process = head[1].toLongLong();
  }
  at = line + 1;
  constexpr qsizetype kHead = 1 + 4 + kCheckBytes;
  while (at + kHead <= bytes.size()) {
    const char kind = bytes.at(at);
    const quint32 length = getLong(bytes, at + 1);
    const QByteArray sum = bytes.mid(at + 5, kCheckBytes);
    if (kind == kEnd) {
      QByteArray count;
      putLong(count, length);
      // The bytes up to and including the line break are those encode kept as head.
      if (check(bytes.left(line + 1) + count) != sum) return copy;
      copy.announced = int(length);
      // Whole means that nothing follows the end record and every announced change was read: with
      // 3 announced and 1 damaged, 2 are left and the copy is incomplete.
      copy.complete = at + kHead == bytes.size() && copy.announced == int(copy.changes.size());
      return copy;
    }
    // The loop condition keeps the right side from going below 0. A length that reaches past the
    // file's end means a cut-off record, and nothing after it can be found.
    if (kind != kRecord || qsizetype(length) > bytes.size() - at - kHead) return copy;
    const QByteArray payload = bytes.mid(at + kHead, qsizetype(length));
    Change change;
    // A change damaged in itself is passed over by its length: the ones after it carry their
    // own sums (a damaged length leads to nothing that passes its sum).
    if (check(payload) == sum && readChange(payload, change)) copy.changes.push_back(std::move(change));
    else ++copy.damaged;
    at += kHead + qsizetype(length);
  }
  return copy;
}

QString folderOf(const QString& dataPath) { return dataPath + QStringLiteral("/.nicht-gespeichert"); }

bool write(const QString& dataPath, const QByteArray& bytes, QString* path, QString* error) {
  const QByteArray folder = QFile::encodeName(folderOf(dataPath));
  // An existing name is fine at this point; openFolder decides whether it is a real folder.
  if (::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST) {
    *error = QString::fromLocal8Bit(std::strerror(errno));
    return false;
  }
  const int dirFd = openFolder(dataPath);
  if (dirFd < 0) {
    *error = errno == ELOOP || errno == ENOTDIR
                 ? QStringLiteral("\"%1\" ist ein Verweis auf einen anderen Ort oder kein Ordner.").arg(folderOf(dataPath))
                 : QString::fromLocal8Bit(std::strerror(errno));
    return false;
  }
  // Counts on from the highest number in use: with 000004-812.kopie there, the new name starts
  // with 000005. Nine digits at most fit an int.
  int number = 0;
  for (const QString& name : namesIn(dirFd)) {
    const auto m = copyName().match(name);
    if (m.hasMatch()) number = std::max(number, m.captured(1).toInt());
  }
  bool written = false;
  // The next number that no copy has: another program ending now may take one first.
  for (int tries = 0; tries < 100 && !written; ++tries) {
    const QString name = QStringLiteral("%1-%2.kopie").arg(++number, 6, 10, QLatin1Char('0')).arg(qint64(::getpid()));
    // O_EXCL makes the creation fail when the name exists, so no copy is written over.
    const int fd = ::openat(dirFd, QFile::encodeName(name).constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      *error = QString::fromLocal8Bit(std::strerror(errno));
      break;
    }
    // Held while it is written: a start meanwhile leaves the copy for later.
    ::flock(fd, LOCK_EX);
    written = writeWhole(fd, bytes);
    // errno is read before unlinkat can change it, and the partial file goes away so that no start
    // takes it for a copy.
    if (!written) {
      *error = QString::fromLocal8Bit(std::strerror(errno));
      ::unlinkat(dirFd, QFile::encodeName(name).constData(), 0);
    }
    ::close(fd);
    *path = folderOf(dataPath) + u'/' + name;
    // The file's bytes are on disk already; this makes its entry in the folder last through a
    // crash as well.
    if (written) ::fsync(dirFd);
    break;
  }
  ::close(dirFd);
  return written;
}

std::vector<Copy> readAll(const QString& dataPath, Trouble& trouble) {
  std::vector<Copy> copies;
  const QString folder = folderOf(dataPath);
  struct stat st {};
  // A missing folder is the normal case and no trouble.
  if (::lstat(QFile::encodeName(folder).constData(), &st) != 0) return copies;
  if (!S_ISDIR(st.st_mode)) {
    trouble.foreign << folder;
    return copies;
  }
  const int dirFd = openFolder(dataPath);
  if (dirFd < 0) return copies;
  for (const QString& name : namesIn(dirFd)) {
    if (!copyName().match(name).hasMatch()) continue;  // not a copy (another's file): left alone
    // O_NONBLOCK keeps the open from hanging on a pipe that nobody writes to; the check below then
    // sorts it out.
    const int fd = ::openat(dirFd, QFile::encodeName(name).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
      if (errno == ELOOP) trouble.foreign << folder + u'/' + name;
      continue;
    }
    struct stat fs {};
    // Checked on the opened descriptor, so the answer is about the very file that is read, even if
    // the name is replaced meanwhile.
    if (::fstat(fd, &fs) != 0 || !S_ISREG(fs.st_mode) || fs.st_size > kMaxCopyBytes) {
      trouble.foreign << folder + u'/' + name;
      ::close(fd);
      continue;
    }
    // A shared lock lets several starting programs read at once, while the exclusive lock of a
    // writer makes it fail at once instead of waiting.
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0) {
      trouble.busy << folder + u'/' + name;
      ::close(fd);
      continue;
    }
    QByteArray bytes(qsizetype(fs.st_size), Qt::Uninitialized);
    qsizetype got = 0;
    while (got < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += n;
    }
    ::close(fd);
    // A file that gave fewer bytes than its size is cut to what was read, and decode reports it as
    // incomplete.
    bytes.truncate(got);
    Copy copy = decode(bytes);
    copy.name = name;
    copies.push_back(std::move(copy));
  }
  ::close(dirFd);
  // In the order they were made: by their numbers, then by their times.
  std::sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) {
    // Compared as numbers, since as text 1000000 would come before 999999. Two programs that ended
    // together can share a number, and then the time decides.
    const int x = copyName().match(a.name).captured(1).toInt(), y = copyName().match(b.name).captured(1).toInt();
    return x != y ? x < y : a.madeAt < b.madeAt;
  });
  return copies;
}

void remove(const QString& dataPath, const QString& name) {
  const int dirFd = openFolder(dataPath);
  if (dirFd < 0) return;
  struct stat st {};
  const QByteArray file = QFile::encodeName(name);
  if (::fstatat(dirFd, file.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
    ::unlinkat(dirFd, file.constData(), 0);
  ::close(dirFd);
  ::rmdir(QFile::encodeName(folderOf(dataPath)).constData());  // when empty (never through a link)
}

// With the added ending the name no longer matches copyName, so readAll and the numbering in write
// both pass it over. If the renaming fails, the old name comes back and the next start finds the
// copy again.
QString setAside(const QString& dataPath, const QString& name) {
  const QString aside = name + QStringLiteral(".unvollstaendig");
  const int dirFd = openFolder(dataPath);
  if (dirFd < 0) return name;
  const bool moved = ::renameat(dirFd, QFile::encodeName(name).constData(), dirFd, QFile::encodeName(aside).constData()) == 0;
  ::close(dirFd);
  return moved ? aside : name;
}

// The colour is not taken over, and sameFields does not look at it. Without a date and time the
// fields keep their defaults.
hub::AppointmentFields fieldsOf(const AppointmentReal& a) {
  hub::AppointmentFields f;
  f.id = a.ID();
  f.file = a.File();
  f.title = a.Title();
  f.notes = a.Notes();
  f.category = a.Category();
  f.project = a.Project();
  f.allDay = a.AllDay();
  f.remind = a.Remind();
  f.remindAt = a.RemindAt();
  f.flags = a.Flags();
  a.GetTags(f.tagNames, f.tagTypes, f.tagData);
  if (const DateTimePtr dt = a.DateTime()) {
    f.start = dt->StartDateTime();
    f.end = dt->EndDateTime();
    // Type 2 is a series, and the cast relies on that.
    if (dt->DateTimeType() == 2) {
      const auto& s = static_cast<const DateTimeSerial&>(*dt);
      f.dateTimeType = 2;
      f.seriesStart = s.SeriesStartDateTime();
      f.seriesEnd = s.SeriesEndDateTime();
      f.eternal = s.Eternal();
      f.repetitionMode = s.RepetitionMode();
      f.n = s.n();
      f.m = s.m();
      f.weekdays = s.Weekdays();
      f.inMonth = s.InMonth();
    }
  }
  return f;
}

// Times must be equal to the last bit. The series fields count only for type 2, so leftovers in a
// single appointment make no difference.
bool sameFields(const hub::AppointmentFields& a, const hub::AppointmentFields& b) {
  return a.title == b.title && a.notes == b.notes && a.category == b.category && a.project == b.project &&
         a.allDay == b.allDay && a.remind == b.remind && a.remindAt == b.remindAt && a.flags == b.flags &&
         a.tagNames == b.tagNames && a.tagTypes == b.tagTypes && a.tagData == b.tagData &&
         a.dateTimeType == b.dateTimeType && a.start == b.start && a.end == b.end &&
         (a.dateTimeType != 2 || (a.seriesStart == b.seriesStart && a.seriesEnd == b.seriesEnd &&
                                  a.eternal == b.eternal && a.repetitionMode == b.repetitionMode && a.n == b.n &&
                                  a.m == b.m && a.weekdays == b.weekdays && a.inMonth == b.inMonth));
}

// Of the reminder only its presence counts: home months 5 and 7 are the same here, 0 and 7 are
// not.
bool sameFields(const hub::TaskFields& a, const hub::TaskFields& b) {
  return a.title == b.title && a.notes == b.notes && a.project == b.project && a.start == b.start &&
         a.end == b.end && (a.reminderFile != 0) == (b.reminderFile != 0);
}

QString countText(int appointments, int tasks, int reminders) {
  QStringList parts;
  if (appointments > 0)
    parts << (appointments == 1 ? QStringLiteral("1 Termin") : QStringLiteral("%1 Termine").arg(appointments));
  if (tasks > 0) parts << (tasks == 1 ? QStringLiteral("1 Aufgabe") : QStringLiteral("%1 Aufgaben").arg(tasks));
  if (reminders > 0)
    parts << (reminders == 1 ? QStringLiteral("1 verschobene Erinnerung")
                             : QStringLiteral("%1 verschobene Erinnerungen").arg(reminders));
  // The last part is joined with "und", those before it with commas: 2, 1 and 3 give "2 Termine, 1
  // Aufgabe und 3 verschobene Erinnerungen". All zero gives an empty text.
  const QString last = parts.isEmpty() ? QString() : parts.takeLast();
  return parts.isEmpty() ? last : parts.join(QStringLiteral(", ")) + QStringLiteral(" und ") + last;
}

}  // namespace cycalendar::keptcopy
