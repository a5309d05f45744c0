#include "cycalendar/File.h"

#include "calendar_server/BackupWrite.h"
#include "calendar_server/FolderLock.h"
#include "calendar_server/NotifierHub.h"
#include "calendar_server/modCalendar.h"
#include "cycalendar/AppointmentLink.h"
#include "cycalendar/AppointmentReal.h"
#include "cycalendar/Appointments.h"
#include "cycalendar/Calendar.h"
#include "cycalendar/DateTimeNormal.h"
#include "cycalendar/DateTimeSerial.h"
#include "platform/AtomicFile.h"
#include "platform/MessageBox.h"
#include "platform/Runtime.h"
#include "platform/Trace.h"
#include "platform/Win1252.h"

#include <QFile>
#include <QFileInfo>


#include <cstring>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

namespace cycalendar {
namespace {

constexpr qint32 kVersionWritten = 10003;
// The layout of 10003 with every text in UTF-8 (its count then counts bytes). Written only
// when a text holds a character that Windows-1252 lacks; readers of 10003 refuse it as an
// unknown version instead of reading it wrongly.
constexpr qint32 kVersionUtf8 = 10004;

// Whether the bytes hold a code from 0x80 to 0x9F. Plain ASCII is passed over eight
// bytes at a time.
bool hasWindowsOnlyCodes(const char* data, qsizetype size) {
  qsizetype i = 0;
  for (; i + 8 <= size; i += 8) {
    quint64 word;
    std::memcpy(&word, data + i, sizeof word);
    if (word & 0x8080808080808080ULL) break;
  }
  for (; i < size; ++i) {
    const auto b = static_cast<uchar>(data[i]);
    if (b >= 0x80 && b <= 0x9F) return true;
  }
  return false;
}

// Whether every character of the text is below U+0080 or from U+00A0 to U+00FF. Plain
// ASCII is passed over four characters at a time.
bool isPlainLatin1(const QString& text) {
  const QChar* data = text.constData();
  const qsizetype size = text.size();
  qsizetype i = 0;
  for (; i + 4 <= size; i += 4) {
    quint64 word;
    std::memcpy(&word, data + i, sizeof word);
    if (word & 0xFF80FF80FF80FF80ULL) break;
  }
  for (; i < size; ++i) {
    const char16_t u = data[i].unicode();
    if (u > 0xFF || (u >= 0x80 && u <= 0x9F)) return false;
  }
  return true;
}

class Reader {
 public:
  explicit Reader(const QByteArray& bytes) : m_data(bytes.constData()), m_size(bytes.size()) {}
  void setUtf8(bool utf8) { m_utf8 = utf8; }
  void need(qsizetype n) const {
    if (n < 0 || m_size - m_pos < n) throw CalendarError("Die Monatsdatei endet vorzeitig.");
  }
  quint8 byte() {
    need(1);
    return quint8(m_data[m_pos++]);
  }
  qint32 longValue() {
    need(4);
    const auto* p = reinterpret_cast<const uchar*>(m_data + m_pos);
    m_pos += 4;
    return qint32(quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24));
  }
  double date() {
    need(8);
    quint64 bits = 0;
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | quint64(uchar(m_data[m_pos + i]));
    m_pos += 8;
    double d;
    std::memcpy(&d, &bits, sizeof d);
    // The writer never stores a date outside the calendar: such a value is damage.
    if (!platform::InCalendarRange(d)) throw CalendarError("Ein Datum der Monatsdatei liegt außerhalb des Kalenders.");
    return d;
  }
  // A count of characters (0 or less: the empty text), then one byte per character; in a
  // UTF-8 file a count of bytes and the text's UTF-8 bytes.
  QString text() {
    const qint32 count = longValue();
    if (count <= 0) return QString();
    need(count);
    const char* p = m_data + m_pos;
    m_pos += count;
    if (m_utf8) return QString::fromUtf8(p, count);
    // Windows-1252 differs from Latin-1 only in the codes 0x80 to 0x9F; texts without
    // them (nearly all) take Qt's fast Latin-1 conversion.
    return hasWindowsOnlyCodes(p, count) ? platform::fromWin1252(p, count) : QString::fromLatin1(p, count);
  }

 private:
  const char* m_data;
  qsizetype m_size;
  qsizetype m_pos = 0;
  bool m_utf8 = false;
};

class Writer {
 public:
  explicit Writer(bool utf8) : m_utf8(utf8) {}
  void byte(quint8 b) { m_out.append(char(b)); }
  void longValue(qint32 v) {
    const quint32 u = quint32(v);
    char b[4];
    for (int i = 0; i < 4; ++i) b[i] = char((u >> (8 * i)) & 0xFF);
    m_out.append(b, 4);
  }
  void date(double d) {
    quint64 bits;
    std::memcpy(&bits, &d, sizeof bits);
    char b[8];
    for (int i = 0; i < 8; ++i) b[i] = char((bits >> (8 * i)) & 0xFF);
    m_out.append(b, 8);
  }
  void boolean(bool b) { byte(b ? 255 : 0); }
  void text(const QString& s) {
    QByteArray bytes;
    if (m_utf8) {
      bytes = s.toUtf8();
    } else if (isPlainLatin1(s)) {
      // Characters up to U+00FF outside 0x80 to 0x9F are the same byte in Latin-1 and
      // Windows-1252: such texts (nearly all) take Qt's fast Latin-1 conversion.
      bytes = s.toLatin1();
    } else {
      if (!platform::fitsWin1252(s)) m_lossy = true;
      bytes = platform::toWin1252(s);
    }
    longValue(qint32(bytes.size()));
    m_out.append(bytes);
  }
  QByteArray& bytes() { return m_out; }
  // A text was written with a character Windows-1252 lacks: these bytes lose it.
  bool lossy() const { return m_lossy; }

 private:
  QByteArray m_out;
  bool m_utf8;
  bool m_lossy = false;
};

// The entries of a month file after its version, in file order, up to the end mark.
void readEntries(Reader& r, qint32 version, Long fileLong, const CalendarPtr& calendar,
                 std::vector<std::pair<QString, AppointmentPtr>>& read) {
  while (true) {
    const quint8 type = r.byte();
    if (type == 0) break;
    if (type == 1) {
      auto a = std::make_shared<AppointmentReal>();
      const qint32 id = r.longValue();
      a->setOutsideID(id);
      a->setOutsideFile(fileLong);
      QString title = r.text();
      QString notes = r.text();
      QString category = r.text();
      const bool allDay = r.byte() != 0;
      const bool remind = r.byte() != 0;
      const Long remindAt = r.longValue();
      a->setParentCalendar(calendar);
      Long flags = 0;
      if (version >= 10001) {
        flags = r.longValue();
        const qint32 tags = r.longValue();
        if (tags > 0) {
          QStringList names, types, data;
          for (qint32 i = 0; i < tags; ++i) {
            names << r.text();
            types << r.text();
            data << r.text();
          }
          a->SetTags(names, types, data);
        }
      }
      QString project = version >= 10003 ? r.text() : QString();
      // Filled as the file holds it, without the setters: reading is no change of this
      // process's own (EditMarks).
      DateTimePtr period;
      const quint8 kind = r.byte();
      if (kind == 2) {
        auto s = std::make_shared<DateTimeSerial>();
        const Date start = r.date(), end = r.date(), seriesStart = r.date(), seriesEnd = r.date();
        const bool eternal = r.byte() != 0;
        const Long mode = r.longValue(), n = r.longValue(), m = r.longValue(), weekdays = r.longValue();
        const Long inMonth = version >= 10002 ? r.longValue() : 0;
        s->TakeRead(start, end, seriesStart, seriesEnd, eternal, mode, n, m, weekdays, inMonth);
        period = std::move(s);
      } else {
        const Date start = r.date(), end = r.date();
        period = std::make_shared<DateTimeNormal>(start, end);
      }
      a->TakeRead(std::move(title), std::move(notes), std::move(category), std::move(project), allDay, remind, remindAt,
                  flags, std::move(period));
      read.emplace_back(Appointments::KeyOf(id), std::move(a));
    } else if (type == 2) {
      auto link = std::make_shared<AppointmentLink>();
      const qint32 id = r.longValue();
      link->setOutsideID(id);
      link->setOutsideFile(fileLong);
      link->setDestinationFile(r.longValue());
      link->setDestinationID(r.longValue());
      read.emplace_back(Appointments::KeyOf(id), std::move(link));
    } else {
      throw CalendarError("Unbekannter Eintrag in der Monatsdatei.");
    }
  }
}

// The month file of the entries: the version, the records in order, the end mark.
void writeEntries(Writer& w, qint32 version, const AppointmentCollection& entries) {
  w.longValue(version);
  for (const AppointmentPtr& entry : entries) {
    const Integer type = entry->AppointmentType();
    if (type == 1) {
      auto& a = static_cast<AppointmentReal&>(*entry);
      const DateTimePtr dt = a.DateTime();
      if (!dt) throw CalendarError("Ein Termin ohne Datum kann nicht gespeichert werden.");
      w.byte(1);
      w.longValue(a.OutsideID());
      w.text(a.Title());
      w.text(a.Notes());
      w.text(a.Category());
      w.boolean(a.AllDay());
      w.boolean(a.Remind());
      w.longValue(a.RemindAt());
      w.longValue(a.Flags());
      QStringList names, types, data;
      const Long count = a.GetTags(names, types, data);
      w.longValue(count);
      for (Long i = 0; i < count; ++i) {
        w.text(names.value(i));
        w.text(types.value(i));
        w.text(data.value(i));
      }
      w.text(a.Project());
      if (dt->DateTimeType() == 2) {
        const auto& s = static_cast<const DateTimeSerial&>(*dt);
        w.byte(2);
        w.date(s.StartDateTime());
        w.date(s.EndDateTime());
        w.date(s.SeriesStartDateTime());
        w.date(s.SeriesEndDateTime());
        w.boolean(s.Eternal());
        w.longValue(s.RepetitionMode());
        w.longValue(s.n());
        w.longValue(s.m());
        w.longValue(s.Weekdays());
        w.longValue(s.InMonth());
      } else {
        w.byte(1);
        w.date(dt->StartDateTime());
        w.date(dt->EndDateTime());
      }
    } else if (type == 2) {
      const auto& link = static_cast<const AppointmentLink&>(*entry);
      w.byte(2);
      w.longValue(link.OutsideID());
      w.longValue(link.DestinationFile());
      w.longValue(link.DestinationID());
    }
  }
  w.byte(0);
}

void showCritical(const QString& text) {
  platform::messageBox(text, kMessageTitle, platform::MbOk, platform::MbCritical);
}

}  // namespace

File::File() : m_Appointments(std::make_shared<cycalendar::Appointments>()) {}

File::~File() = default;

CalendarPtr File::Calendar() const { return readParent(m_ParentCalendar); }
void File::setParentCalendar(const CalendarPtr& calendar) { storeParent(m_ParentCalendar, calendar); }

void File::ResolveLinks() {
  if (m_LinksResolved) return;
  const CalendarPtr calendar = Calendar();
  // A copy: resolving may load months and handle notifier events that add entries here.
  const AppointmentCollection entries = m_Appointments->ConvertToCollection();
  for (const AppointmentPtr& entry : entries) {
    if (entry->AppointmentType() != 2) continue;
    try {
      auto link = std::static_pointer_cast<AppointmentLink>(entry);
      if (!calendar) continue;
      // A link stands for a stored appointment; one that leads to a link (itself, or back
      // and forth in a damaged month file) stays without destination.
      const AppointmentPtr target = calendar->GetAppointment(link->DestinationFile(), link->DestinationID());
      if (target && target->AppointmentType() == 1) link->setDestinationAppointment(target);
    } catch (const std::exception&) {
      // The link stays without destination: it is only a pointer, and its appointment
      // stays stored in its own month.
    }
  }
  m_LinksResolved = true;
}

Long File::GetEmptyID() {
  if (m_ReservedID != 0) {
    const Long id = m_ReservedID;
    m_ReservedID = 0;
    // The number a removal freed, unless another entry took it meanwhile (one told by
    // another instance, or read from the file).
    if (!m_Appointments->IDExists(id)) return id;
  }
  return FreeID();
}

bool File::ItemExists(Long ID) const { return m_Appointments->IDExists(ID); }

void File::fromBytes(const QByteArray& bytes) {
  Reader r(bytes);
  const qint32 version = r.longValue();
  if (version < 10000 || version > kVersionUtf8) throw CalendarError("Unbekannte Version der Monatsdatei.");
  r.setUtf8(version == kVersionUtf8);
  const CalendarPtr calendar = Calendar();
  // The entries are read first and then added in one go, so the month's list and key
  // index are sized once. What was read before a damage is added all the same.
  std::vector<std::pair<QString, AppointmentPtr>> read;
  std::exception_ptr damage;
  try {
    readEntries(r, version, m_FileLong, calendar, read);
  } catch (...) {
    damage = std::current_exception();
  }
  AppointmentCollection& entries = m_Appointments->ConvertToCollection();
  entries.reserveKeyed(entries.Count() + int(read.size()));
  for (auto& [key, entry] : read) entries.Add(std::move(entry), std::move(key));  // as AddKeyed does
  if (damage) std::rethrow_exception(damage);
}

QByteArray File::toBytes() {
  // Windows-1252 as always; a month with a text that it cannot hold is written again in
  // UTF-8 instead, so no character turns into '?'.
  Writer plain(false);
  writeEntries(plain, kVersionWritten, m_Appointments->ConvertToCollection());
  if (!plain.lossy()) return std::move(plain.bytes());
  Writer utf8(true);
  writeEntries(utf8, kVersionUtf8, m_Appointments->ConvertToCollection());
  return std::move(utf8.bytes());
}

bool File::Load() {
  m_LoadFailed = false;
  try {
    const CalendarPtr calendar = Calendar();
    if (!calendar) throw CalendarError("Der Kalender ist nicht gestartet.");
    // The other instances write their changed copy of this month first.
    NotifierHub::GetHub().SendBeforeLoadFile(InstanceID, m_FileLong, calendar->Path());
    // Only a regular file is read: a FIFO in its place is refused at once.
    QByteArray bytes;
    bool missing = false;
    if (!calendar->ReadDataFile(m_FilePath, bytes, missing)) throw CalendarError("Die Datei kann nicht gelesen werden.");
    fromBytes(bytes);
    traceCalendar(QStringLiteral("calendar load"), traceMonth(*this));
    return true;
  } catch (const FolderBusy&) {
    throw;  // nothing read: the month is not taken as loaded, a later use loads it
  } catch (const std::exception&) {
    m_LoadFailed = true;
    showCritical(QStringLiteral("Schwerwiegender Fehler:\r\nDie Monatsdatei \"%1\" konnte nicht geladen werden.")
                     .arg(m_FilePath));
    return false;
  }
}

void File::ResetChanged() {
  for (const AppointmentPtr& entry : m_Appointments->ConvertToCollection()) {
    entry->setChanged(false);
    if (entry->AppointmentType() == 1) static_cast<AppointmentReal&>(*entry).MarkInStep();
  }
  m_Changed = false;
  clearOwnChanges();
}

void File::NoteOwnAdd(Long outsideId) { m_OwnAdds.insert(outsideId); }
void File::NoteOwnRemoval(const AppointmentPtr& removed, const QString& ofTitle) {
  forgetOwnAdd(removed->OutsideID());
  m_OwnRemovals.push_back(removed);
  m_OwnRemovalTitles.push_back(ofTitle);
}
void File::NoteHeardRemoval(const AppointmentPtr& removed, const QString& ofTitle) {
  m_HeardAdds.remove(removed->OutsideID());
  m_HeardRemovals.push_back(removed);
  m_HeardRemovalTitles.push_back(ofTitle);
}
void File::clearOwnChanges() {
  m_OwnAdds.clear();
  m_OwnAddsTold.clear();
  m_OwnRemovals.clear();
  m_OwnRemovalTitles.clear();
  clearHeard();
}
void File::clearHeard() {
  m_HeardAdds.clear();
  m_HeardRemovals.clear();
  m_HeardRemovalTitles.clear();
}

bool File::HoldsOwnChange(const Appointment& entry) const {
  if (m_OwnAdds.contains(entry.OutsideID())) return true;
  return entry.AppointmentType() == 1 && static_cast<const AppointmentReal&>(entry).OwnEdit();
}

void File::NewLoaded() {
  m_ReservedID = 0;
  if (!WantsSave()) return;
  // Another instance is about to read the month: what changed with it in other files
  // (a move, a completed task) goes in the same save, so the month never shows half of it.
  if (const CalendarPtr calendar = Calendar(); calendar && !m_LoadFailed) {
    traceCalendar(QStringLiteral("calendar writes for a load"), traceMonth(*this));
    calendar->Save();
    return;
  }
  SaveFile();
}

bool File::WantsSave() const {
  if (m_Changed) return true;
  for (const AppointmentPtr& entry : m_Appointments->ConvertToCollection())
    if (entry->AppointmentType() == 1 && entry->Changed()) return true;
  return false;
}

void File::SaveIfChanged() {
  if (WantsSave()) SaveFile();
}

QString File::SaveFailedText() const {
  return QStringLiteral("Die Monatsdatei \"%1\" konnte nicht gespeichert werden. Es besteht die Gefahr, dass Daten "
                        "verloren gehen.")
      .arg(m_FilePath);
}

void File::SaveFile() {
  if (m_LoadFailed) {
    // What is in memory is only the part of the month that could be read: writing it
    // would replace the whole month on disk. The month is kept as it is on disk.
    if (!m_LoadFailedReported) {
      m_LoadFailedReported = true;
      showCritical(QStringLiteral("Die Monatsdatei \"%1\" wird nicht gespeichert, weil sie beim Laden nicht vollständig "
                                  "gelesen werden konnte. Änderungen in diesem Monat gehen sonst verloren; bitte "
                                  "prüfen Sie die Datei.")
                       .arg(m_FilePath));
    }
    return;
  }
  // A month of a started calendar is written as every save is: under the write order
  // and the data folder's lock (Calendar::SaveFiles).
  const CalendarPtr calendar = Calendar();
  const FilePtr self = weak_from_this().lock();
  if (calendar && self && !calendar->Path().isEmpty()) {
    calendar->SaveFiles({self}, false);
    return;
  }
  // A month of no calendar's (a tool's own) is written on its own.
  // The old file keeps a numbered backup name while the new one replaces it in one step.
  // Whatever fails or throws on the way leaves the old file as it was and every change
  // mark set, so the next save writes the month again; the user is told.
  BackupWrite writer;
  bool written = false;
  try {
    written = writer.write(m_FilePath, toBytes());
  } catch (const std::exception&) {
    written = false;
  }
  if (!written) {
    showCritical(SaveFailedText());
    return;
  }
  TakeSaved();
}

void File::TakeSaved() {
  MarkSaved();
  TellSaved();
}

void File::MarkSaved() {
  // The file holds every entry as it is now (nothing runs between making its bytes and
  // this). A change not told yet stays this process's own: the others may write their
  // older copy before they hear of it.
  for (const AppointmentPtr& entry : m_Appointments->ConvertToCollection()) {
    if (entry->AppointmentType() != 1) continue;
    entry->setChanged(false);
    static_cast<AppointmentReal&>(*entry).MarkWritten();
  }
  m_Changed = false;
  clearOwnChanges();
  m_Freed.clear();  // the file holds none of the removed entries now
  platform::trace(QStringLiteral("file saved"), m_FilePath);
}

void File::TellSaved() {
  try {
    if (const CalendarPtr calendar = Calendar()) NotifierHub::GetHub().SendSaved(InstanceID, m_FileLong, calendar->Path());
  } catch (const std::exception&) {
    // The new file is complete. The others only keep their marks and write the same
    // month again at their next save.
  }
}

}  // namespace cycalendar
