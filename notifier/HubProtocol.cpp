/*
 * Turns hub messages into length-prefixed frames and back, working on its arguments without shared
 * state. On the way out, a header and, for Send and Event, the operation and body are joined and
 * wrapped by frame. On the way in, takeFrames cuts payloads off a receive buffer, and
 * decodePayload reads the header and hands body bytes to decodeBody. Writers and readers come in
 * pairs that must keep the same field order, because the stream carries no field names.
 */
#include "notifier/HubProtocol.h"

#include "platform/Paths.h"
#include "platform/Runtime.h"

#include <QDataStream>
#include <QIODevice>

#include <cmath>
#include <ctime>

namespace hub {
namespace {

// Fixed, so that both ends lay out their fields alike even when they run with different Qt
// releases.
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_0;

// Must run before the first field on both sides; QDataStream would otherwise use big-endian order.
QDataStream& prepare(QDataStream& s) {
  s.setVersion(kStreamVersion);
  s.setByteOrder(QDataStream::LittleEndian);
  return s;
}

bool textOk(const QString& t) { return t.size() <= kMaxText; }
bool dateOk(double d) { return platform::InCalendarRange(d); }

void writeAppointment(QDataStream& s, const AppointmentFields& a) {
  s << a.id << a.file << a.title << a.notes << a.category << a.project << a.allDay << a.remind << a.remindAt
    << a.flags << a.color;
  s << qint32(a.tagNames.size());
  // tagNames sets the count; value(i) yields an empty string where another list is shorter, so
  // each tag is three strings on the wire.
  for (int i = 0; i < a.tagNames.size(); ++i)
    s << a.tagNames.value(i) << a.tagTypes.value(i) << a.tagData.value(i);
  s << a.dateTimeType << a.start << a.end;
  if (a.dateTimeType == 2)
    s << a.seriesStart << a.seriesEnd << a.eternal << a.repetitionMode << a.n << a.m << a.weekdays << a.inMonth;
}

bool readAppointment(QDataStream& s, AppointmentFields& a) {
  s >> a.id >> a.file >> a.title >> a.notes >> a.category >> a.project >> a.allDay >> a.remind >> a.remindAt >>
      a.flags >> a.color;
  qint32 tags = 0;
  s >> tags;
  // Checked before the loop, so that a damaged count cannot drive it.
  if (s.status() != QDataStream::Ok || tags < 0 || tags > kMaxTags) return false;
  for (qint32 i = 0; i < tags; ++i) {
    QString n, t, d;
    s >> n >> t >> d;
    if (s.status() != QDataStream::Ok || !textOk(n) || !textOk(t) || !textOk(d)) return false;
    a.tagNames << n;
    a.tagTypes << t;
    a.tagData << d;
  }
  s >> a.dateTimeType >> a.start >> a.end;
  if (a.dateTimeType == 2)
    s >> a.seriesStart >> a.seriesEnd >> a.eternal >> a.repetitionMode >> a.n >> a.m >> a.weekdays >> a.inMonth;
  else if (a.dateTimeType != 1)
    return false;
  // For a plain period the series dates keep their default 0 and are tested as well, so
  // InCalendarRange has to accept 0.
  return s.status() == QDataStream::Ok && textOk(a.title) && textOk(a.notes) && textOk(a.category) &&
         textOk(a.project) && dateOk(a.start) && dateOk(a.end) && dateOk(a.seriesStart) && dateOk(a.seriesEnd);
}

void writeTask(QDataStream& s, const TaskFields& t) {
  s << t.id << t.completed << t.title << t.notes << t.project << t.start << t.end << t.changed << t.reminderFile
    << t.reminderId;
}

bool readTask(QDataStream& s, TaskFields& t) {
  s >> t.id >> t.completed >> t.title >> t.notes >> t.project >> t.start >> t.end >> t.changed >> t.reminderFile >>
      t.reminderId;
  return s.status() == QDataStream::Ok && textOk(t.title) && textOk(t.notes) && textOk(t.project) &&
         dateOk(t.start) && dateOk(t.end);
}

// The length leaves out its own four bytes: a payload of 300 bytes is preceded by 2C 01 00 00.
QByteArray frame(const QByteArray& payload) {
  QByteArray out;
  out.reserve(payload.size() + 4);
  const quint32 n = quint32(payload.size());
  for (int i = 0; i < 4; ++i) out.append(char((n >> (8 * i)) & 0xFF));
  out.append(payload);
  return out;
}

// Nine bytes, the size decodePayload counts on: Ack with number 5 is 03, 05 and seven zero bytes.
QByteArray header(Kind kind, quint64 number) {
  QByteArray bytes;
  QDataStream s(&bytes, QIODevice::WriteOnly);
  prepare(s) << quint8(kind) << number;
  return bytes;
}

}  // namespace

QString socketPath() { return platform::runtimeFolder() + QStringLiteral("/cycalntf.socket"); }
QString lockPath() { return platform::runtimeFolder() + QStringLiteral("/cycalntf.lock"); }

// Both encodeBody and decodeBody choose by this, so a new operation with arguments needs its case
// here; the default carries none.
ArgKind argKindOf(Op op) {
  switch (op) {
    case Op::BeforeLoadFile:
    case Op::Saved:
      return ArgKind::FileLong;
    case Op::Delete:
    case Op::Change:
    case Op::Write:
      return ArgKind::Appointment;
    case Op::DeleteTask:
    case Op::ChangeTask:
    case Op::AddTask:
      return ArgKind::Task;
    default:
      return ArgKind::None;
  }
}

// Indexed by numeric value, so the order must follow Op; the first entry fills index 0, which no
// operation has.
const char* opName(Op op) {
  static const char* const names[] = {"?",         "BeforeLoadFile",    "BeforeLoadTasks", "Delete",     "Change",
                                      "AnythingChanged", "Write",     "Saved",           "SRTChanged", "CategoriesChanged",
                                      "NewLoaded", "TasksSaved",        "DeleteTask",      "ChangeTask", "AddTask"};
  const quint8 i = quint8(op);
  return i <= kLastOp ? names[i] : "?";
}

// The operation is not part of these bytes: the framing functions put it in front, and decodeBody
// gets it as an argument.
QByteArray encodeBody(const Body& body) {
  QByteArray bytes;
  QDataStream s(&bytes, QIODevice::WriteOnly);
  prepare(s) << body.instanceId;
  switch (argKindOf(body.op)) {
    case ArgKind::FileLong: s << body.fileLong; break;
    case ArgKind::Appointment: writeAppointment(s, body.appointment); break;
    case ArgKind::Task: writeTask(s, body.task); break;
    case ArgKind::None: break;
  }
  s << body.path;
  return bytes;
}

std::optional<Body> decodeBody(Op op, const QByteArray& bytes) {
  if (quint8(op) < kFirstOp || quint8(op) > kLastOp) return std::nullopt;
  QDataStream s(bytes);
  prepare(s);
  Body body;
  body.op = op;
  s >> body.instanceId;
  bool ok = s.status() == QDataStream::Ok;
  if (ok) {
    switch (argKindOf(op)) {
      case ArgKind::FileLong:
        s >> body.fileLong;
        ok = s.status() == QDataStream::Ok && body.fileLong >= 0 && body.fileLong <= 999912;
        break;
      case ArgKind::Appointment: ok = readAppointment(s, body.appointment); break;
      case ArgKind::Task: ok = readTask(s, body.task); break;
      case ArgKind::None: break;
    }
  }
  if (ok) {
    s >> body.path;
    // atEnd rejects bytes left over after the path, so a longer body does not pass on the strength
    // of its beginning.
    ok = s.status() == QDataStream::Ok && !body.path.isEmpty() && body.path.size() <= 4096 && s.atEnd();
  }
  if (!ok) return std::nullopt;
  return body;
}

QByteArray frameSend(quint64 seq, const Body& body) {
  QByteArray payload = header(Kind::Send, seq);
  payload.append(char(quint8(body.op)));
  payload.append(encodeBody(body));
  return frame(payload);
}

qint64 monotonicMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  // 12 s and 345678901 ns give 12345; the seconds are widened first, so the product is computed in
  // 64 bits.
  return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

QByteArray frameEvent(quint64 eventId, Op op, const QByteArray& rawBody, qint64 sentAt) {
  QByteArray payload = header(Kind::Event, eventId);
  // The time goes in lowest byte first at offset 9, which puts the operation at 17 and the body at
  // 18, where decodePayload looks for them.
  for (int i = 0; i < 8; ++i) payload.append(char((quint64(sentAt) >> (8 * i)) & 0xFF));
  payload.append(char(quint8(op)));
  payload.append(rawBody);
  return frame(payload);
}

QByteArray frameAck(quint64 eventId) { return frame(header(Kind::Ack, eventId)); }
QByteArray frameHeader(Kind kind, quint64 number) { return frame(header(kind, number)); }
QByteArray frameDone(quint64 seq) { return frame(header(Kind::Done, seq)); }

bool takeFrames(QByteArray& buffer, QList<QByteArray>& payloads) {
  qsizetype pos = 0;
  while (buffer.size() - pos >= 4) {
    const auto* p = reinterpret_cast<const uchar*>(buffer.constData() + pos);
    const quint32 n = quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
    // Tested before waiting for the rest, so a bogus length is reported at once instead of letting
    // the buffer grow. Frames already taken stay in payloads, and buffer is left uncut.
    if (n > kMaxFrame) return false;
    if (buffer.size() - pos - 4 < qsizetype(n)) break;
    payloads.append(buffer.mid(pos + 4, n));
    pos += 4 + n;
  }
  // An unfinished frame stays for the next call: after one frame with a 9-byte payload and 3 more
  // bytes, 13 are removed and 3 remain.
  buffer.remove(0, pos);
  return true;
}

std::optional<Message> decodePayload(const QByteArray& payload) {
  constexpr int headerSize = 1 + 8;
  if (payload.size() < headerSize) return std::nullopt;
  QDataStream s(payload);
  prepare(s);
  quint8 kind = 0;
  Message m;
  s >> kind >> m.number;
  if (s.status() != QDataStream::Ok) return std::nullopt;
  // An unknown kind matches no case and ends at the final return, which rejects it.
  switch (Kind(kind)) {
    case Kind::Ack:
    case Kind::Done:
    case Kind::Hello:
    case Kind::Order:
    case Kind::Granted:
    case Kind::Release:
      if (payload.size() != headerSize) return std::nullopt;
      m.kind = Kind(kind);
      return m;
    case Kind::Send:
    case Kind::Event: {
      // An event carries the time it was relayed between its number and its operation.
      qsizetype at = headerSize;
      if (Kind(kind) == Kind::Event) {
        if (payload.size() < headerSize + 8) return std::nullopt;
        quint64 sent = 0;
        for (int i = 7; i >= 0; --i) sent = (sent << 8) | quint64(uchar(payload.at(headerSize + i)));
        m.sentAt = qint64(sent);
        at += 8;
      }
      if (payload.size() < at + 1) return std::nullopt;
      const quint8 op = quint8(payload.at(at));
      m.kind = Kind(kind);
      m.rawBody = payload.mid(at + 1);
      // The operation byte is still unchecked here; decodeBody tests its range before using it.
      auto body = decodeBody(Op(op), m.rawBody);
      if (!body) return std::nullopt;
      m.body = *body;
      return m;
    }
  }
  return std::nullopt;
}

}  // namespace hub
