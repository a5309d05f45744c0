#include "calendar_server/TaskFile.h"

#include <QtEndian>

#include <cstring>

#include "platform/Win1252.h"

namespace cycalendar::taskfile {

namespace {

class Reader {
 public:
  explicit Reader(const QByteArray& bytes) : bytes_(bytes) {}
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
    if (count <= 0) return true;
    if (qint64(count) > bytes_.size() - pos_) return false;
    v = platform::fromWin1252(bytes_.constData() + pos_, count);
    pos_ += count;
    return true;
  }

 private:
  const QByteArray& bytes_;
  qsizetype pos_ = 0;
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
void putText(QByteArray& out, const QString& s) {
  const QByteArray bytes = platform::toWin1252(s);
  putLong(out, qint32(bytes.size()));
  out.append(bytes);
}

}  // namespace

bool decode(const QByteArray& bytes, std::vector<Record>& records) {
  Reader in(bytes);
  qint32 version = 0;
  if (!in.readLong(version)) return false;
  for (;;) {
    Record r;
    if (!in.readLong(r.id)) return false;
    if (r.id == 0) return true;
    const bool ok = in.readText(r.title) && in.readText(r.notes) && in.readText(r.project) &&
                    in.readDouble(r.start) && in.readDouble(r.plannedEnd) &&
                    (version < 10001 || (in.readLong(r.reminderFile) && in.readLong(r.reminderID)));
    records.push_back(r);
    if (!ok) return false;
  }
}

QByteArray encode(const std::vector<Record>& records) {
  QByteArray out;
  putLong(out, kVersion);
  for (const Record& r : records) {
    putLong(out, r.id);
    putText(out, r.title);
    putText(out, r.notes);
    putText(out, r.project);
    putDouble(out, r.start);
    putDouble(out, r.plannedEnd);
    putLong(out, r.reminderFile);
    putLong(out, r.reminderID);
  }
  putLong(out, 0);
  return out;
}

}  // namespace cycalendar::taskfile
