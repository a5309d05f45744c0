/*
 * Turns the bytes of a task file into records and back. Decoding moves one cursor through the
 * bytes and gives up at the first read that does not fit, so fields must be read in exactly the
 * order in which encoding writes them. The text encoding is settled once per file, before the
 * first record, and then holds for all its texts.
 */
#include "calendar_server/TaskFile.h"

#include <QtEndian>

#include <cstring>

#include "platform/Runtime.h"
#include "platform/Win1252.h"

namespace cycalendar::taskfile {

namespace {

// The barrier after the version of a UTF-8 task file (see the header).
constexpr qint32 kBarrierID = -1;
constexpr qint32 kBarrierCount = 0x7FFFFFFF;

class Reader {
 public:
  explicit Reader(const QByteArray& bytes) : bytes_(bytes) {}
  void setUtf8(bool utf8) { utf8_ = utf8; }
  bool readLong(qint32& v) {
    if (pos_ + 4 > bytes_.size()) return false;
    v = qFromLittleEndian<qint32>(bytes_.constData() + pos_);
    pos_ += 4;
    return true;
  }
  bool readDouble(double& v) {
    if (pos_ + 8 > bytes_.size()) return false;
    const quint64 raw = qFromLittleEndian<quint64>(bytes_.constData() + pos_);
    std::memcpy(&v, &raw, sizeof v);
    pos_ += 8;
    return true;
  }
  bool readText(QString& v) {
    qint32 count = 0;
    if (!readLong(count)) return false;
    // A count of zero or below is an empty text, not damage: only the four count bytes are
    // consumed and v keeps its value.
    if (count <= 0) return true;
    // Compared in 64 bits with what is left, so a count of 0x7FFFFFFF fails here before any
    // pointer or position is moved by it.
    if (qint64(count) > bytes_.size() - pos_) return false;
    const char* p = bytes_.constData() + pos_;
    v = utf8_ ? QString::fromUtf8(p, count) : platform::fromWin1252(p, count);
    pos_ += count;
    return true;
  }

 private:
  // Held by reference: the byte array has to outlive the reader.
  const QByteArray& bytes_;
  qsizetype pos_ = 0;
  bool utf8_ = false;
};

void putLong(QByteArray& out, qint32 v) {
  char b[4];
  qToLittleEndian<qint32>(v, b);
  out.append(b, 4);
}
void putDouble(QByteArray& out, double v) {
  quint64 raw;
  std::memcpy(&raw, &v, sizeof raw);
  char b[8];
  qToLittleEndian<quint64>(raw, b);
  out.append(b, 8);
}
void putText(QByteArray& out, const QString& s, bool utf8) {
  const QByteArray bytes = utf8 ? s.toUtf8() : platform::toWin1252(s);
  // The count is taken after encoding, because "ü" is one character but two bytes in UTF-8.
  putLong(out, qint32(bytes.size()));
  out.append(bytes);
}

}  // namespace

bool decode(const QByteArray& bytes, std::vector<Record>& records) {
  Reader in(bytes);
  qint32 version = 0;
  if (!in.readLong(version) || version > kVersionUtf8) return false;
  if (version == kVersionUtf8) {
    qint32 id = 0, count = 0;
    if (!in.readLong(id) || !in.readLong(count) || id != kBarrierID || count != kBarrierCount) return false;
    in.setUtf8(true);
  }
  for (;;) {
    Record r;
    if (!in.readLong(r.id)) return false;
    if (r.id == 0) return true;
    const bool ok = in.readText(r.title) && in.readText(r.notes) && in.readText(r.project) &&
                    in.readDouble(r.start) && in.readDouble(r.plannedEnd) &&
                    (version < 10001 || (in.readLong(r.reminderFile) && in.readLong(r.reminderID)));
    // A date outside the calendar is damage: the record is not taken.
    if (ok && (!platform::InCalendarRange(r.start) || !platform::InCalendarRange(r.plannedEnd))) return false;
    // Stored before ok is tested, so a record cut off by the end of the bytes is kept with the
    // fields read so far and defaults for the rest.
    records.push_back(r);
    if (!ok) return false;
  }
}

QByteArray encode(const std::vector<Record>& records) {
  // One text outside Windows-1252 switches the whole file to UTF-8, since the reader knows a
  // single encoding per file.
  bool utf8 = false;
  for (const Record& r : records)
    utf8 = utf8 || !platform::fitsWin1252(r.title) || !platform::fitsWin1252(r.notes) ||
           !platform::fitsWin1252(r.project);
  QByteArray out;
  putLong(out, utf8 ? kVersionUtf8 : kVersion);
  if (utf8) {
    putLong(out, kBarrierID);
    putLong(out, kBarrierCount);
  }
  for (const Record& r : records) {
    putLong(out, r.id);
    putText(out, r.title, utf8);
    putText(out, r.notes, utf8);
    putText(out, r.project, utf8);
    putDouble(out, r.start);
    putDouble(out, r.plannedEnd);
    putLong(out, r.reminderFile);
    putLong(out, r.reminderID);
  }
  // The end marker; a record with ID 0 would end the reading early.
  putLong(out, 0);
  return out;
}

}  // namespace cycalendar::taskfile
