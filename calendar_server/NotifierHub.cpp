#include "calendar_server/NotifierHub.h"

#include "calendar_server/CalendarWait.h"
#include "calendar_server/StepHook.h"
#include "calendar_server/modCalendar.h"
#include "cycalendar/AppointmentReal.h"
#include "cycalendar/Calendar.h"
#include "cycalendar/DateTimeNormal.h"
#include "cycalendar/DateTimeSerial.h"
#include "cycalendar/Task.h"
#include "platform/LocalSocket.h"
#include "platform/Paths.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <QTimer>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace cycalendar {
namespace {

void logLine(const QString& text) {
  traceCalendar(QStringLiteral("calendar hub"), text);
  std::fprintf(stderr, "cycalendar[%d]: %s\n", int(::getpid()), qPrintable(text));
  std::fflush(stderr);
}

constexpr int kStartTimeoutMs = 5000;
// The hub answers within its own limits (half a second per receiver, a second per holder
// of the write order); these only guard against a hub that hangs.
constexpr int kReplyTimeoutMs = 30000;
constexpr int kOrderTimeoutMs = 10000;
// While the others write in turn (their events keep coming), the wait for the order goes
// on up to this long: going on without it could give an entry a number another took.
constexpr int kOrderLongestWaitMs = 60000;

}  // namespace

namespace {
NotifierHub* g_hub = nullptr;  // made once, lives as long as the process
}  // namespace

NotifierHub& NotifierHub::GetHub() {
  NotifierHub& hub = GetHubIfAny();
  hub.ensureConnected();
  return hub;
}

NotifierHub& NotifierHub::GetHubIfAny() {
  if (!g_hub) g_hub = new NotifierHub();
  return *g_hub;
}

NotifierHub::NotifierHub() {
  m_socket = new platform::LocalSocket(this);
  connect(m_socket, &platform::LocalSocket::readyRead, this, &NotifierHub::pump);
  connect(m_socket, &platform::LocalSocket::disconnected, this, &NotifierHub::connectionLost);
  m_orderAlive.setInterval(hub::kHoldTimeoutMs / 4);
  connect(&m_orderAlive, &QTimer::timeout, this, &NotifierHub::keepOrderAlive);
}

NotifierHub::~NotifierHub() = default;

bool NotifierHub::isConnected() const { return m_socket->state() == platform::LocalSocket::ConnectedState; }

bool NotifierHub::connectOrStart(int timeoutMs) {
  const QString path = hub::socketPath();
  const QString program = (ServerPath.isEmpty() ? libraryFolder() : ServerPath) + QStringLiteral("cycalntf");
  QElapsedTimer clock;
  clock.start();
  qint64 lastStart = -100000;
  while (true) {
    m_socket->abort();
    m_buffer.clear();
    m_socket->connectToServer(path);
    if (m_socket->waitForConnected(500)) {
      // The hub must run as this user.
      ucred cred{};
      socklen_t len = sizeof(cred);
      const int fd = int(m_socket->socketDescriptor());
      if (fd >= 0 && getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == getuid()) {
        // Events are wanted from now on; an order held on the old connection is gone.
        m_socket->write(hub::frameHeader(hub::Kind::Hello, 0));
        m_socket->flush();
        m_orderHeld = false;
        ++m_connection;
        traceCalendar(QStringLiteral("calendar hub"), QStringLiteral("verbunden mit %1").arg(qint64(cred.pid)));
        return true;
      }
      logLine(QStringLiteral("Der Benachrichtiger läuft unter einem fremden Benutzer."));
      m_socket->abort();
      return false;
    }
    if (clock.elapsed() >= timeoutMs) return false;
    if (clock.elapsed() - lastStart >= 1000) {
      lastStart = clock.elapsed();
      QProcess process;
      process.setProgram(program);
      process.setStandardInputFile(QProcess::nullDevice());
      process.setStandardOutputFile(QProcess::nullDevice());
      // The hub outlives this process: its log goes to a file beside its socket rather
      // than holding this process's error output open.
      process.setStandardErrorFile(platform::runtimeFolder() + QStringLiteral("/cycalntf.log"), QIODevice::Append);
      if (!process.startDetached()) return false;
    }
    QThread::msleep(30);
  }
}

void NotifierHub::ensureConnected() {
  if (isConnected()) return;
  if (!connectOrStart(kStartTimeoutMs))
    throw CalendarError(
        "Der Benachrichtiger des Kalenders (cycalntf) konnte nicht gestartet werden. "
        "Ohne ihn kann der Kalender nicht arbeiten.");
}

void NotifierHub::connectionLost() {
  logLine(QStringLiteral("Die Verbindung zum Benachrichtiger ist abgerissen."));
  if (m_orderHeld && m_orderDepth > 0) m_orderLost = true;
  m_orderHeld = false;
  m_orderAlive.stop();
  for (const auto& w : m_subscribers) m_missed = m_missed || !w.expired();
  scheduleReconnect();
}

bool NotifierHub::MayWrite() {
  // A process that missed events holds less than the files may hold: it catches up first.
  if (!isConnected() || m_missed) return false;
  // A connection the hub closed shows as a hang-up even before what it sent last is read.
  pollfd p{int(m_socket->socketDescriptor()), short(POLLIN | POLLRDHUP), 0};
  if (::poll(&p, 1, 0) < 0 || (p.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)) != 0) return false;
  return m_orderHeld || (m_dispatchDepth > 0 && m_dispatchConnection == m_connection);
}

void NotifierHub::takeInWaiting() {
  // A connection the hub closed shows only when read: this notices it.
  if (isConnected() && m_socket->bytesAvailable() == 0) m_socket->waitForReadyRead(0);
  pump();
}

NotifierHub::Order::Order() {
  // From inside the wait of an operation (an event the wait host lets run): this one would
  // act in the middle of that one, or wait behind it for good.
  if (WaitForOthers::InHost()) throw CalendarError("Der Kalender wartet gerade auf ein anderes Programm.");
  NotifierHub& hub = GetHub();
  hub.acquireOrder();
  m_counted = true;
}

NotifierHub::Order::~Order() {
  if (m_counted) GetHubIfAny().releaseOrder();
}

NotifierHub::ChangeGroup::ChangeGroup() { ++GetHubIfAny().m_groupDepth; }

NotifierHub::ChangeGroup::~ChangeGroup() {
  NotifierHub& hub = GetHubIfAny();
  if (--hub.m_groupDepth > 0) return;
  try {
    hub.sendHeld();
  } catch (const std::exception& e) {
    logLine(QStringLiteral("Änderung nicht weitergegeben: %1").arg(QString::fromUtf8(e.what())));
  }
}

void NotifierHub::acquireOrder() {
  if (m_orderDepth++ > 0) {
    // Held further out: unless the hub dropped this process meanwhile (it sat still too
    // long), in which case another may have written since, and that is caught up with first.
    if (m_dispatchDepth == 0) {
      passStep(QStringLiteral("order held"));
      takeInWaiting();
      if (m_orderLost) regainOrder();
    }
    return;
  }
  m_orderLost = false;
  // An event handler cannot wait: the holder may be waiting for this very handler.
  if (m_dispatchDepth > 0) return;
  try {
    waitForOrder();
  } catch (...) {
    m_waitingSeq = 0;
    --m_orderDepth;
    throw;
  }
  // What was missed while the connection was away is caught up with under the order,
  // before the holder changes anything.
  catchUp();
}

void NotifierHub::waitForOrder() {
  passStep(QStringLiteral("asking for the order"));
  takeInWaiting();
  ensureConnected();
  m_waitingSeq = m_nextSeq++;
  m_socket->write(hub::frameHeader(hub::Kind::Order, m_waitingSeq));
  m_socket->flush();
  QElapsedTimer clock, quiet;
  clock.start();
  quiet.start();
  WaitForOthers wait;
  while (!m_granted.contains(m_waitingSeq)) {
    if (!isConnected()) {
      // Dropped while waiting: ask again on a new connection.
      ensureConnected();
      m_waitingSeq = m_nextSeq++;
      m_socket->write(hub::frameHeader(hub::Kind::Order, m_waitingSeq));
      m_socket->flush();
    }
    if (quiet.elapsed() > kOrderTimeoutMs || clock.elapsed() > kOrderLongestWaitMs) {
      // Goes on without it; should it come later, it is given back at once.
      logLine(QStringLiteral("Der Benachrichtiger hat das Schreibrecht nicht erteilt."));
      break;
    }
    if (!hasWork() && m_socket->bytesAvailable() == 0) m_socket->waitForReadyRead(50);
    // The hub at work for the others (on a busy machine their turns take long) is no hub
    // that hangs.
    if (hasWork() || m_socket->bytesAvailable() > 0) quiet.restart();
    pump();
    wait.Tick();
  }
  if (m_granted.remove(m_waitingSeq)) {
    m_orderHeld = true;
    m_orderAlive.start();
  }
  m_waitingSeq = 0;
}

void NotifierHub::regainOrder() {
  m_orderLost = false;
  logLine(QStringLiteral("Schreibrecht verloren; es wird neu angefordert."));
  try {
    waitForOrder();
  } catch (const std::exception&) {
    return;  // no hub: the operation itself reports it
  }
  catchUp();
}

void NotifierHub::keepOrderAlive() {
  if (!m_orderHeld || !isConnected()) {
    m_orderAlive.stop();
    return;
  }
  m_socket->write(hub::frameHeader(hub::Kind::Hello, 0));
  m_socket->flush();
}

void NotifierHub::CatchUpIfDropped() {
  if (m_dispatchDepth > 0 || m_orderDepth > 0) return;
  takeInWaiting();
  if (!m_missed) return;
  try {
    Order order;
  } catch (const std::exception&) {
    // no hub: the next operation reports it
  }
}

void NotifierHub::releaseOrder() {
  if (m_orderDepth == 0 || --m_orderDepth > 0) return;
  m_orderLost = false;
  m_oldNumbers.clear();
  m_orderAlive.stop();
  if (!m_orderHeld) return;
  m_orderHeld = false;
  if (isConnected()) {
    m_socket->write(hub::frameHeader(hub::Kind::Release, 0));
    m_socket->flush();
  }
}

void NotifierHub::catchUp() {
  if (!m_missed || m_catchingUp || !isConnected()) return;
  m_missed = false;
  m_catchingUp = true;
  const auto subscribers = m_subscribers;
  for (const auto& weak : subscribers) {
    const CalendarPtr c = weak.lock();
    if (!c) continue;
    try {
      c->CatchUp();
    } catch (const std::exception& e) {
      logLine(QStringLiteral("Abgleich nach Verbindungsverlust fehlgeschlagen: %1").arg(QString::fromUtf8(e.what())));
      // Not caught up (another program keeps the files locked): what this process writes
      // does not count until it is.
      m_missed = true;
    }
  }
  m_catchingUp = false;
}

void NotifierHub::scheduleReconnect() {
  if (m_reconnectScheduled) return;
  m_reconnectScheduled = true;
  QTimer::singleShot(100, this, [this] {
    m_reconnectScheduled = false;
    if (isConnected()) return;
    bool anyone = false;
    for (const auto& w : m_subscribers) anyone = anyone || !w.expired();
    if (!anyone) return;
    if (!connectOrStart(kStartTimeoutMs)) {
      scheduleReconnect();
      return;
    }
    CatchUpIfDropped();
  });
}

void NotifierHub::scheduleCatchUp() {
  if (m_catchUpScheduled) return;
  m_catchUpScheduled = true;
  QTimer::singleShot(0, this, [this] {
    m_catchUpScheduled = false;
    CatchUpIfDropped();
  });
}

void NotifierHub::Subscribe(const CalendarPtr& calendar) { m_subscribers.push_back(calendar); }

namespace {

bool relayable(const hub::Body& body) {
  const QByteArray frame = hub::frameSend(0, body);
  return quint32(frame.size() - 4) <= hub::kMaxFrame && hub::decodePayload(frame.mid(4)).has_value();
}

double clampDate(double d) { return platform::ClampToCalendarRange(d); }

// An event of a change of entries (an appointment or a task stored, changed, removed), as
// opposed to a request to write or the notice that a file was written: those come from
// inside the others' handlers, which wait for them.
bool changesData(hub::Op op) {
  const hub::ArgKind kind = hub::argKindOf(op);
  return kind == hub::ArgKind::Appointment || kind == hub::ArgKind::Task;
}

// What a process that missed events takes from the files instead, once it has caught up:
// the others' changes of entries, and their notices that a file was written (which say
// that the file holds what this process changed, so only when it missed nothing; until it
// has caught up it keeps its marks, and its catch-up tells its changes again and writes
// them).
bool takenFromTheFiles(hub::Op op) { return changesData(op) || op == hub::Op::Saved || op == hub::Op::TasksSaved; }

}  // namespace

void NotifierHub::checkRelayable(const hub::Body& body) {
  if (!relayable(body))
    throw CalendarError(
        "Die Änderung kann nicht an die anderen Kalender weitergegeben werden: Ein Text ist länger als "
        "1.048.576 Zeichen oder ein Datum liegt außerhalb des Kalenders.");
}

void NotifierHub::CheckAppointment(Appointment& appointment) {
  hub::Body b;
  b.op = hub::Op::Write;
  b.path = QStringLiteral("/");
  b.appointment = fieldsOf(appointment);
  checkRelayable(b);
}

void NotifierHub::send(const hub::Body& original) {
  // The hub relays only what it can check (texts up to its limit, dates in the calendar's
  // range). A removal needs no texts: it is relayed without them, and with its dates
  // moved into the range. Anything else that does not fit fails here, before it is sent,
  // and the caller reports it.
  hub::Body body = original;
  if (body.op == hub::Op::Delete && !relayable(body)) {
    hub::AppointmentFields& a = body.appointment;
    a.title.clear();
    a.notes.clear();
    a.category.clear();
    a.project.clear();
    a.tagNames.clear();
    a.tagTypes.clear();
    a.tagData.clear();
    for (double* d : {&a.start, &a.end, &a.seriesStart, &a.seriesEnd}) *d = clampDate(*d);
  }
  checkRelayable(body);
  // The events of a change group's steps wait for the group's end; the own calendars have
  // them at once.
  const bool holdBack = m_groupDepth > 0 && m_dispatchDepth == 0 && changesData(body.op);
  quint64 seq = 0;
  if (!holdBack) {
    if (changesData(body.op)) passStep(QStringLiteral("telling"));
    const size_t renumberedBefore = m_oldNumbers.size();
    // Takes in what is waiting, which also notices a hub that went away since the last
    // operation; a new connection is then made before sending, and what was missed in
    // between is caught up with first.
    takeInWaiting();
    if (m_dispatchDepth == 0 && m_orderLost) {
      // The hub went away in the middle of an operation under the write order: what it
      // decided under the old order (a number for a new entry) may be taken meanwhile. It
      // gets the order again and catches up, which gives an own new entry whose number was
      // taken a free one, before the others hear of it.
      regainOrder();
    } else if (m_missed && m_dispatchDepth == 0 && m_orderDepth == 0) {
      Order order;  // catches up first
    }
    // The catch-up told the appointment under the number it gave it.
    if (namesOldNumber(body, renumberedBefore)) return;
    ensureConnected();
    seq = m_nextSeq++;
    m_socket->write(hub::frameSend(seq, body));
    m_socket->flush();
    if (changesData(body.op)) passStep(QStringLiteral("told"));
  }
  // The hub relays the event to the other processes; this process's own calendars have it
  // from here, while the others handle theirs.
  hub::Message own;
  own.kind = hub::Kind::Event;
  own.body = body;
  ++m_dispatchDepth;
  const quint64 outer = std::exchange(m_dispatchConnection, m_connection);
  try {
    dispatch(own);
  } catch (...) {
    m_dispatchConnection = outer;
    --m_dispatchDepth;
    throw;
  }
  m_dispatchConnection = outer;
  --m_dispatchDepth;
  if (holdBack) m_held.push_back(body);
  else waitForDone(seq, body.op);
}

void NotifierHub::ForgetOldNumber(Long FileLong, Long ID) {
  m_oldNumbers.emplace_back(FileLong, ID);
  std::erase_if(m_held, [&](const hub::Body& b) { return namesOldNumber(b, m_oldNumbers.size() - 1); });
}

bool NotifierHub::namesOldNumber(const hub::Body& b, size_t since) const {
  if (b.op != hub::Op::Write && b.op != hub::Op::Change) return false;
  return std::any_of(m_oldNumbers.begin() + qsizetype(since), m_oldNumbers.end(), [&](const auto& old) {
    return b.appointment.file == old.first && b.appointment.id == old.second;
  });
}

void NotifierHub::sendHeld() {
  std::vector<hub::Body> held;
  held.swap(m_held);
  if (held.empty()) return;
  takeInWaiting();
  if (m_orderLost || m_missed) {
    // The hub dropped this process while it changed: under the order asked for again it
    // catches up, which tells the others every own change since the last write, these
    // among them.
    if (m_orderLost) regainOrder();
    else catchUp();
    return;
  }
  ensureConnected();
  // Written in one piece: the hub gets all of them or none.
  QByteArray frames;
  std::vector<std::pair<quint64, hub::Op>> sent;
  for (const hub::Body& body : held) {
    const quint64 seq = m_nextSeq++;
    frames += hub::frameSend(seq, body);
    sent.emplace_back(seq, body.op);
  }
  m_socket->write(frames);
  m_socket->flush();
  passStep(QStringLiteral("told"));
  for (const auto& [seq, op] : sent) waitForDone(seq, op);
}

void NotifierHub::waitForDone(quint64 seq, hub::Op op) {
  QElapsedTimer clock;
  clock.start();
  WaitForOthers wait;
  while (!m_done.contains(seq)) {
    if (!isConnected()) {
      // The hub went away while the others were handling the event; the connection is
      // made again, the operation counts as delivered as far as it got.
      logLine(QStringLiteral("Der Benachrichtiger hat %1 nicht bestätigt.").arg(QLatin1String(hub::opName(op))));
      scheduleReconnect();
      return;
    }
    if (clock.elapsed() > kReplyTimeoutMs) {
      logLine(QStringLiteral("Keine Antwort des Benachrichtigers auf %1.").arg(QLatin1String(hub::opName(op))));
      return;
    }
    if (!hasWork() && m_socket->bytesAvailable() == 0) m_socket->waitForReadyRead(50);
    pump();
    wait.Tick();
  }
  m_done.remove(seq);
}

bool NotifierHub::hasWork() const {
  for (const hub::Message& m : m_incoming)
    if (m_dispatchDepth == 0 || m.kind != hub::Kind::Event || !changesData(m.body.op)) return true;
  return false;
}

void NotifierHub::pump() {
  if (m_socket->bytesAvailable() > 0) {
    m_buffer.append(m_socket->readAll());
    QList<QByteArray> payloads;
    if (!hub::takeFrames(m_buffer, payloads)) {
      logLine(QStringLiteral("Der Benachrichtiger sendet Unlesbares; die Verbindung wird neu aufgebaut."));
      m_socket->abort();
      return;
    }
    for (const QByteArray& payload : payloads) {
      auto message = hub::decodePayload(payload);
      if (!message || (message->kind != hub::Kind::Event && message->kind != hub::Kind::Done &&
                       message->kind != hub::Kind::Granted)) {
        logLine(QStringLiteral("Fehlerhafte Nachricht des Benachrichtigers verworfen."));
        continue;
      }
      m_incoming.append(*message);
    }
  }
  // Handled one at a time in arrival order; a handler that sends continues the queue. Inside
  // a handler (it loads a month and waits for the others to write theirs first) only their
  // requests are handled: an event that changes data waits until the handler has ended, so
  // the events of a change apply in their order.
  // Another instance's change is taken in whole: what its events touch is read first.
  for (qsizetype next = 0; next < m_incoming.size();) {
    const hub::Message& waiting = m_incoming[next];
    const bool change = waiting.kind == hub::Kind::Event && changesData(waiting.body.op);
    if (change && m_dispatchDepth > 0) {
      ++next;
      continue;
    }
    if (change && m_readied == 0 && !m_missed && hub::monotonicMs() - waiting.sentAt < hub::kAckTimeoutMs) {
      readyForChanges(next);
      continue;  // what is next now (the run, or what the reading left)
    }
    const hub::Message message = m_incoming.takeAt(next);
    if (change && m_readied > 0) --m_readied;
    if (message.kind == hub::Kind::Done) {
      m_done.insert(message.number);
      continue;
    }
    if (message.kind == hub::Kind::Granted) {
      if (message.number == m_waitingSeq) {
        m_granted.insert(message.number);
      } else if (isConnected()) {
        m_socket->write(hub::frameHeader(hub::Kind::Release, 0));  // no longer wanted
        m_socket->flush();
      }
      continue;
    }
    if (message.kind != hub::Kind::Event) continue;
    if (hub::monotonicMs() - message.sentAt >= hub::kAckTimeoutMs) {
      // This process was stopped or stuck for longer than the hub waits: the hub has
      // dropped it and the others went on. Acting on old events now (writing a month for a
      // load long over) would overwrite their newer files: the events are left to the
      // catch-up on a new connection.
      logLine(QStringLiteral("Ereignisse verpasst; der Kalender gleicht sich neu ab."));
      m_incoming.clear();
      m_readied = 0;
      m_buffer.clear();
      for (const auto& w : m_subscribers) m_missed = m_missed || !w.expired();
      m_socket->abort();
      scheduleReconnect();
      return;
    }
    if (m_missed && takenFromTheFiles(message.body.op)) {
      // This process missed events: it holds less than the others, and it may hold what
      // they never heard of (a new entry of its own under a number another one then gave
      // its own entry). Their changes, and their word that a file holds what this one
      // changed, it takes from the files when it catches up, which it does next.
      scheduleCatchUp();
    } else {
      ++m_dispatchDepth;
      const quint64 outer = std::exchange(m_dispatchConnection, m_connection);
      dispatch(message);
      m_dispatchConnection = outer;
      --m_dispatchDepth;
    }
    if (isConnected()) {
      m_socket->write(hub::frameAck(message.number));
      m_socket->flush();
    }
  }
}

qsizetype NotifierHub::changeRunLength(qsizetype from) const {
  qsizetype length = 0;
  const hub::Message* first = nullptr;
  for (qsizetype i = from; i < m_incoming.size(); ++i) {
    const hub::Message& m = m_incoming[i];
    if (m.kind != hub::Kind::Event) continue;  // a Done or Granted between them
    if (!changesData(m.body.op)) break;
    if (first && (m.body.instanceId != first->body.instanceId || m.body.path != first->body.path)) break;
    if (!first) first = &m;
    ++length;
  }
  return length;
}

void NotifierHub::readyForChanges(qsizetype from) {
  ++m_dispatchDepth;
  const quint64 outer = std::exchange(m_dispatchConnection, m_connection);
  // What is read may wait for the others; their requests are answered meanwhile, and more
  // of the run may arrive: it is readied too.
  qsizetype readied = 0;
  while (true) {
    const qsizetype length = from < m_incoming.size() ? changeRunLength(from) : 0;
    if (length <= readied) {
      m_readied = length;
      break;
    }
    std::vector<hub::Body> steps;
    for (qsizetype i = from, n = 0; i < m_incoming.size() && n < length; ++i) {
      const hub::Message& m = m_incoming[i];
      if (m.kind != hub::Kind::Event) continue;
      if (n++ >= readied) steps.push_back(m.body);
    }
    readied = length;
    for (const hub::Body& body : steps) readyFor(body);
  }
  m_dispatchConnection = outer;
  --m_dispatchDepth;
}

void NotifierHub::readyFor(const hub::Body& b) {
  AppointmentPtr appointment;
  TaskPtr task;
  switch (b.op) {
    case hub::Op::Write:
    case hub::Op::Delete: appointment = appointmentFrom(b.appointment); break;
    case hub::Op::AddTask:
    case hub::Op::DeleteTask:
    case hub::Op::ChangeTask: task = taskFrom(b.task); break;
    default: return;  // a change of fields takes in only what is read already
  }
  const auto subscribers = m_subscribers;
  for (const auto& weak : subscribers) {
    const CalendarPtr c = weak.lock();
    if (!c) continue;
    try {
      if (b.op == hub::Op::Write) c->Hub_ReadyForWrite(b.instanceId, appointment, b.path);
      else if (b.op == hub::Op::Delete) c->Hub_ReadyForDelete(b.instanceId, appointment, b.path);
      else c->Hub_ReadyForTask(b.instanceId, task, b.path);
    } catch (const std::exception& e) {
      // What could not be read is tried again by the event itself, which tells its failure.
      logLine(QStringLiteral("Vorbereitung von %1 fehlgeschlagen: %2")
                  .arg(QLatin1String(hub::opName(b.op)), QString::fromUtf8(e.what())));
    }
  }
}

void NotifierHub::dispatch(const hub::Message& message) {
  const hub::Body& b = message.body;
  AppointmentPtr appointment;
  TaskPtr task;
  if (hub::argKindOf(b.op) == hub::ArgKind::Appointment) appointment = appointmentFrom(b.appointment);
  if (hub::argKindOf(b.op) == hub::ArgKind::Task) task = taskFrom(b.task);
  const auto subscribers = m_subscribers;
  for (const auto& weak : subscribers) {
    const CalendarPtr c = weak.lock();
    if (!c) continue;
    try {
      switch (b.op) {
        case hub::Op::BeforeLoadFile: c->Hub_BeforeLoadFile(b.instanceId, b.fileLong, b.path); break;
        case hub::Op::BeforeLoadTasks: c->Hub_BeforeLoadTasks(b.instanceId, b.path); break;
        case hub::Op::Delete: c->Hub_DoDelete(b.instanceId, appointment, b.path); break;
        case hub::Op::Change: c->Hub_DoChange(b.instanceId, appointment, b.path); break;
        case hub::Op::AnythingChanged: c->Hub_AnythingChanged(b.instanceId, b.path); break;
        case hub::Op::Write: c->Hub_DoWrite(b.instanceId, appointment, b.path); break;
        case hub::Op::Saved: c->Hub_Saved(b.instanceId, b.fileLong, b.path); break;
        case hub::Op::SRTChanged: c->Hub_SRTChanged(b.instanceId, b.path); break;
        case hub::Op::CategoriesChanged: c->Hub_CategoriesChanged(b.instanceId, b.path); break;
        case hub::Op::NewLoaded: c->Hub_NewLoaded(b.instanceId, b.path); break;
        case hub::Op::TasksSaved: c->Hub_TasksSaved(b.instanceId, b.path); break;
        case hub::Op::DeleteTask: c->Hub_DoDeleteTask(b.instanceId, task, b.path); break;
        case hub::Op::ChangeTask: c->Hub_DoChangeTask(b.instanceId, task, b.path); break;
        case hub::Op::AddTask: c->Hub_DoAddTask(b.instanceId, task, b.path); break;
      }
    } catch (const std::exception& e) {
      logLine(QStringLiteral("Ereignis %1 fehlgeschlagen: %2")
                  .arg(QLatin1String(hub::opName(b.op)), QString::fromUtf8(e.what())));
      // A change of entries this process could not take in (a month another program keeps
      // locked): it holds less than the others now, and catches up before it writes.
      if (changesData(b.op)) m_missed = true;
    }
  }
}

namespace {

hub::Body body(hub::Op op, Long instanceId, const QString& path) {
  hub::Body b;
  b.op = op;
  b.instanceId = instanceId;
  b.path = path;
  return b;
}

}  // namespace

void NotifierHub::SendBeforeLoadFile(Long InstanceID, Long FileLong, const QString& Path) {
  auto b = body(hub::Op::BeforeLoadFile, InstanceID, Path);
  b.fileLong = FileLong;
  send(b);
}
void NotifierHub::SendBeforeLoadTasks(Long InstanceID, const QString& Path) {
  send(body(hub::Op::BeforeLoadTasks, InstanceID, Path));
}
void NotifierHub::SendDelete(Long InstanceID, Appointment& Appointment, const QString& Path) {
  auto b = body(hub::Op::Delete, InstanceID, Path);
  b.appointment = fieldsOf(Appointment);
  send(b);
}
void NotifierHub::SendChange(Long InstanceID, Appointment& Appointment, const QString& Path) {
  auto b = body(hub::Op::Change, InstanceID, Path);
  b.appointment = fieldsOf(Appointment);
  send(b);
}
void NotifierHub::SendAnythingChanged(Long InstanceID, const QString& Path) {
  send(body(hub::Op::AnythingChanged, InstanceID, Path));
}
void NotifierHub::SendWrite(Long InstanceID, Appointment& Appointment, const QString& Path) {
  auto b = body(hub::Op::Write, InstanceID, Path);
  b.appointment = fieldsOf(Appointment);
  send(b);
}
void NotifierHub::SendSaved(Long InstanceID, Long FileLong, const QString& Path) {
  auto b = body(hub::Op::Saved, InstanceID, Path);
  b.fileLong = FileLong;
  send(b);
}
void NotifierHub::SendSRTChanged(Long InstanceID, const QString& Path) { send(body(hub::Op::SRTChanged, InstanceID, Path)); }
void NotifierHub::SendCategoriesChanged(Long InstanceID, const QString& Path) {
  send(body(hub::Op::CategoriesChanged, InstanceID, Path));
}
void NotifierHub::SendNewLoaded(Long InstanceID, const QString& Path) { send(body(hub::Op::NewLoaded, InstanceID, Path)); }
void NotifierHub::SendTasksSaved(Long InstanceID, const QString& Path) { send(body(hub::Op::TasksSaved, InstanceID, Path)); }
void NotifierHub::SendDeleteTask(Long InstanceID, Task& Task, const QString& Path) {
  auto b = body(hub::Op::DeleteTask, InstanceID, Path);
  b.task = fieldsOf(Task);
  send(b);
}
void NotifierHub::SendChangeTask(Long InstanceID, Task& Task, const QString& Path) {
  auto b = body(hub::Op::ChangeTask, InstanceID, Path);
  b.task = fieldsOf(Task);
  send(b);
}
void NotifierHub::SendAddTask(Long InstanceID, Task& Task, const QString& Path) {
  auto b = body(hub::Op::AddTask, InstanceID, Path);
  b.task = fieldsOf(Task);
  send(b);
}

hub::AppointmentFields NotifierHub::fieldsOf(Appointment& a) {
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
  try {
    f.color = a.Color();
  } catch (const std::exception&) {
    f.color = -2;  // not worked out: the receivers work it out themselves
  }
  for (Long i = 1; i <= a.TagsCount(); ++i) {
    f.tagNames << a.TagName(i);
    f.tagTypes << a.TagType(i);
    f.tagData << a.TagData(i);
  }
  const DateTimePtr dt = a.DateTime();
  if (dt) {
    f.start = dt->StartDateTime();
    f.end = dt->EndDateTime();
    if (dt->DateTimeType() == 2) {
      const auto s = std::static_pointer_cast<DateTimeSerial>(dt);
      f.dateTimeType = 2;
      f.seriesStart = s->SeriesStartDateTime();
      f.seriesEnd = s->SeriesEndDateTime();
      f.eternal = s->Eternal();
      f.repetitionMode = s->RepetitionMode();
      f.n = s->n();
      f.m = s->m();
      f.weekdays = s->Weekdays();
      f.inMonth = s->InMonth();
    }
  }
  return f;
}

AppointmentRealPtr NotifierHub::appointmentFrom(const hub::AppointmentFields& f) {
  auto a = std::make_shared<AppointmentReal>();
  a->setID(f.id);
  a->setFile(f.file);
  a->setTitle(f.title);
  a->setNotes(f.notes);
  a->setCategory(f.category);
  a->setProject(f.project);
  a->setAllDay(f.allDay);
  a->setRemind(f.remind);
  a->setRemindAt(f.remindAt);
  a->setFlags(f.flags);
  if (!f.tagNames.isEmpty()) a->SetTags(f.tagNames, f.tagTypes, f.tagData);
  a->setColorCache(f.color);
  if (f.dateTimeType == 2) {
    auto s = std::make_shared<DateTimeSerial>();
    s->setStartDateTime(f.start);
    s->setEndDateTime(f.end);
    s->setSeriesStartDateTime(f.seriesStart);
    s->setSeriesEndDateTime(f.seriesEnd);
    s->setEternal(f.eternal);
    s->setRepetitionMode(f.repetitionMode);
    s->setN(f.n);
    s->setM(f.m);
    s->setWeekdays(f.weekdays);
    s->setInMonth(f.inMonth);
    a->setDateTime(s);
  } else {
    a->setDateTime(std::make_shared<DateTimeNormal>(f.start, f.end));
  }
  return a;
}

hub::TaskFields NotifierHub::fieldsOf(Task& t) {
  hub::TaskFields f;
  f.id = t.ID();
  f.completed = t.Completed();
  f.title = t.Title();
  f.notes = t.Notes();
  f.project = t.Project();
  if (const auto dt = t.DateTime()) {
    f.start = dt->StartDateTime();
    f.end = dt->EndDateTime();
  }
  f.changed = t.Changed();
  if (!t.Completed()) {
    if (const AppointmentPtr r = t.RemindAppointment()) {
      f.reminderFile = r->File();
      f.reminderId = r->ID();
    }
  }
  return f;
}

TaskPtr NotifierHub::taskFrom(const hub::TaskFields& f) {
  // An open task as the sender holds it; its reminder appointment is a stand-in that
  // carries the reminder's home month and ID, for the receiver to look up its own copy.
  auto t = std::make_shared<Task>();
  t->setID(f.id);
  t->setTitle(f.title);
  t->setNotes(f.notes);
  t->setProject(f.project);
  t->setDateTime(std::make_shared<DateTimeNormal>(f.start, f.end));
  if (f.reminderFile != 0 || f.reminderId != 0) {
    auto r = std::make_shared<AppointmentReal>();
    r->setFile(f.reminderFile);
    r->setID(f.reminderId);
    t->setRemindAppointment(r);
  }
  t->setChanged(f.changed);
  return t;
}

}  // namespace cycalendar
