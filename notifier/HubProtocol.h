#pragma once
// Messages between the calendar library and the notifier hub cycalntf.
//
// Every message travels as a frame: a 4-byte little-endian length, then that many bytes of
// payload. A payload starts with its kind:
//   Send  (library -> hub)  sequence number, operation, body
//   Event (hub -> library)  event number, time sent, operation, body   (the relayed Send)
//   Ack   (library -> hub)  event number                       (the event was handled)
//   Done  (hub -> library)  sequence number                    (every receiver handled it)
//   Hello (library -> hub)  0                                  (events wanted from now on)
//   Order (library -> hub)  sequence number                    (asks for the write order)
//   Granted (hub -> library) sequence number of the Order     (the order is the asker's)
//   Release (library -> hub) 0                                 (gives the order back)
// A connection receives events only after it sent a valid message. The write order is
// held by one connection at a time: what a calendar changes under it (new IDs, loaded
// months) is relayed to everyone before anyone else gets it.
// The body holds the sender's instance ID, the operation's own arguments and the sender's
// data folder. Appointments and tasks travel as their stored fields. Everything read from
// the socket is decoded and checked completely before it is used; a payload that does not
// decode exactly is rejected.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

namespace hub {

constexpr quint32 kMaxFrame = 16u * 1024u * 1024u;

// Time limits of the hub: a receiver acknowledges an event within kAckTimeoutMs or is
// dropped; the holder of the write order says something at least every kHoldTimeoutMs.
// Short enough that a stopped process delays a calendar operation only once and briefly.
constexpr int kAckTimeoutMs = 500;
constexpr int kHoldTimeoutMs = 1000;

// Milliseconds of the system's monotonic clock, the same in every process. An event whose
// time sent lies kAckTimeoutMs or more back has been given up on by the hub: the receiver
// was dropped and must not act on it.
qint64 monotonicMs();
constexpr int kMaxText = 1024 * 1024;  // characters of one text field
constexpr int kMaxTags = 100000;

// The socket of the hub in the user's runtime folder.
QString socketPath();
QString lockPath();

enum class Kind : quint8 { Send = 1, Event = 2, Ack = 3, Done = 4, Hello = 5, Order = 6, Granted = 7, Release = 8 };

// Operations of the hub, each relayed as the event of the same name.
enum class Op : quint8 {
  BeforeLoadFile = 1,
  BeforeLoadTasks,
  Delete,
  Change,
  AnythingChanged,
  Write,
  Saved,
  SRTChanged,
  CategoriesChanged,
  NewLoaded,
  TasksSaved,
  DeleteTask,
  ChangeTask,
  AddTask,
};
constexpr quint8 kFirstOp = 1;
constexpr quint8 kLastOp = 14;

// What an operation carries between instance ID and path.
enum class ArgKind { None, FileLong, Appointment, Task };
ArgKind argKindOf(Op op);
const char* opName(Op op);

struct AppointmentFields {
  qint32 id = 0;
  qint32 file = 0;
  QString title, notes, category, project;
  bool allDay = false;
  bool remind = false;
  qint32 remindAt = 0;
  qint32 flags = 0;
  qint32 color = -1;
  QStringList tagNames, tagTypes, tagData;
  quint8 dateTimeType = 1;  // 1 plain period, 2 series
  double start = 0, end = 0;
  // series only
  double seriesStart = 0, seriesEnd = 0;
  bool eternal = false;
  qint32 repetitionMode = 0, n = 0, m = 0, weekdays = 0, inMonth = 0;
};

struct TaskFields {
  qint32 id = 0;
  bool completed = false;
  QString title, notes, project;
  double start = 0, end = 0;
  bool changed = false;
  // reminder appointment (open task): home month file and ID; 0 = none
  qint32 reminderFile = 0;
  qint32 reminderId = 0;
};

struct Body {
  Op op = Op::AnythingChanged;
  qint32 instanceId = 0;
  qint32 fileLong = 0;
  AppointmentFields appointment;
  TaskFields task;
  QString path;
};

struct Message {
  Kind kind = Kind::Ack;
  quint64 number = 0;  // sequence or event number
  qint64 sentAt = 0;   // Event only: monotonicMs() when the hub relayed it
  Body body;           // Send and Event only
  QByteArray rawBody;  // the body's bytes as received (relayed unchanged by the hub)
};

QByteArray encodeBody(const Body& body);
// Throws nothing: std::nullopt when the bytes are not exactly one valid body of op.
std::optional<Body> decodeBody(Op op, const QByteArray& bytes);

QByteArray frameSend(quint64 seq, const Body& body);
QByteArray frameEvent(quint64 eventId, Op op, const QByteArray& rawBody, qint64 sentAt = monotonicMs());
QByteArray frameAck(quint64 eventId);
QByteArray frameDone(quint64 seq);
// The frames that carry nothing but their kind and number.
QByteArray frameHeader(Kind kind, quint64 number);

// Takes complete frames off the front of buffer. Returns false when the stream is broken
// (a frame longer than kMaxFrame): the connection is then to be dropped.
bool takeFrames(QByteArray& buffer, QList<QByteArray>& payloads);
// Decodes one payload; std::nullopt when malformed.
std::optional<Message> decodePayload(const QByteArray& payload);

}  // namespace hub
