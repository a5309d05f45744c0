// Broken hub messages: every truncated, flipped or stretched payload is decoded without a
// crash and dropped by the hub, which keeps relaying; and an operation whose message the
// hub would drop does not hold the sender up.
#include "CalendarFixture.h"

#include "calendar_server/NotifierHub.h"
#include "notifier/HubProtocol.h"

#include <QElapsedTimer>
#include <QLocalSocket>
#include <QProcess>
#include <QThread>

#include <functional>
#include <limits>

#include <unistd.h>

using namespace caltest;

namespace {

std::vector<QByteArray> mutations(const QByteArray& base) {
  std::vector<QByteArray> out;
  for (qsizetype n = 0; n < base.size(); ++n) out.push_back(base.left(n));
  for (qsizetype i = 0; i < base.size(); ++i) {
    QByteArray b = base;
    b[i] = char(~quint8(b[i]));
    out.push_back(b);
  }
  const quint32 extremes[] = {0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u, quint32(base.size()) + 1};
  for (qsizetype i = 0; i + 4 <= base.size(); ++i) {
    for (const quint32 v : extremes) {
      QByteArray b = base;
      for (int k = 0; k < 4; ++k) b[i + k] = char((v >> (8 * k)) & 0xFF);
      out.push_back(b);
    }
  }
  return out;
}

// One valid payload of every body shape and of the short kinds.
std::vector<QByteArray> samplePayloads() {
  hub::Body series;
  series.op = hub::Op::Change;
  series.instanceId = 4711;
  series.path = QStringLiteral("/daten");
  series.appointment.title = QStringLiteral("Zahnarzt");
  series.appointment.tagNames = {QStringLiteral("PlannedEnd")};
  series.appointment.tagTypes = {QStringLiteral("TaskData")};
  series.appointment.tagData = {QStringLiteral("38353,5")};
  series.appointment.dateTimeType = 2;
  series.appointment.start = 0.375;
  series.appointment.seriesStart = 46150;
  hub::Body task;
  task.op = hub::Op::AddTask;
  task.path = QStringLiteral("/daten");
  task.task.title = QStringLiteral("Einkaufen");
  task.task.reminderFile = 202605;
  hub::Body month;
  month.op = hub::Op::BeforeLoadFile;
  month.fileLong = 202605;
  month.path = QStringLiteral("/daten");
  std::vector<QByteArray> out;
  for (const hub::Body& b : {series, task, month}) out.push_back(hub::frameSend(9, b).mid(4));
  out.push_back(hub::frameEvent(3, hub::Op::Saved, hub::encodeBody(month)).mid(4));
  out.push_back(hub::frameAck(3).mid(4));
  out.push_back(hub::frameDone(9).mid(4));
  return out;
}

}  // namespace

// Appointments and tasks travel by value: texts in any alphabet arrive as they were sent,
// from the sender's object through the message to the receiver's copy.
TEST(HubMessages, TextsInAnyAlphabetTravelUnchanged) {
  const QString title = QStringLiteral("Treffen mit Łukasz Dvořák → Büro");
  const QString present = QStringLiteral("Geschenk für Zoë 🎁");
  auto a = std::make_shared<AppointmentReal>();
  a->setDateTime(std::make_shared<DateTimeNormal>(at(2026, 5, 3, 10), at(2026, 5, 3, 11)));
  a->setTitle(title);
  a->setNotes(present);
  a->setCategory(QStringLiteral("Ağaç"));
  a->setProject(QStringLiteral("Ελληνικά"));
  a->AddTag(QStringLiteral("Bild"), QStringLiteral("AppointmentPicture"), QStringLiteral("/home/a/Łódź.png"));
  hub::Body b;
  b.op = hub::Op::Write;
  b.instanceId = 4711;
  b.path = QStringLiteral("/home/zoë/daten");
  b.appointment = NotifierHub::fieldsOf(*a);
  const auto decoded = hub::decodeBody(b.op, hub::encodeBody(b));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->path, b.path);
  const AppointmentRealPtr copy = NotifierHub::appointmentFrom(decoded->appointment);
  EXPECT_EQ(copy->Title(), title);
  EXPECT_EQ(copy->Notes(), present);
  EXPECT_EQ(copy->Category(), QStringLiteral("Ağaç"));
  EXPECT_EQ(copy->Project(), QStringLiteral("Ελληνικά"));
  EXPECT_EQ(copy->TagData(1), QStringLiteral("/home/a/Łódź.png"));

  auto task = std::make_shared<Task>();
  task->setDateTime(std::make_shared<DateTimeNormal>(at(2026, 5, 3), at(2026, 5, 4)));
  task->setTitle(present);
  task->setNotes(title);
  task->setProject(QStringLiteral("Ağaç"));
  hub::Body t;
  t.op = hub::Op::AddTask;
  t.path = b.path;
  t.task = NotifierHub::fieldsOf(*task);
  const auto decodedTask = hub::decodeBody(t.op, hub::encodeBody(t));
  ASSERT_TRUE(decodedTask);
  const TaskPtr taskCopy = NotifierHub::taskFrom(decodedTask->task);
  EXPECT_EQ(taskCopy->Title(), present);
  EXPECT_EQ(taskCopy->Notes(), title);
  EXPECT_EQ(taskCopy->Project(), QStringLiteral("Ağaç"));
}

TEST(HubMessages, BrokenPayloadsAreRejectedWithoutReadingPastTheirEnd) {
  for (const QByteArray& payload : samplePayloads()) {
    ASSERT_TRUE(hub::decodePayload(payload)) << "the sample itself decodes";
    for (const QByteArray& broken : mutations(payload)) {
      // Copied into a buffer of its own size, so a read past the end shows under the
      // address sanitizer.
      const QByteArray exact(broken.constData(), broken.size());
      const auto message = hub::decodePayload(exact);
      if (!message) continue;
      if (message->kind == hub::Kind::Send || message->kind == hub::Kind::Event) {
        // What is accepted is one whole body: encoding it again decodes to the same.
        const auto again = hub::decodeBody(message->body.op, hub::encodeBody(message->body));
        ASSERT_TRUE(again);
        EXPECT_EQ(again->path, message->body.path);
        EXPECT_EQ(again->appointment.title, message->body.appointment.title);
      }
    }
  }
  // Frames: a length beyond the limit breaks the stream; a short one waits for more.
  QByteArray buffer = hub::frameAck(1);
  buffer.chop(1);
  QList<QByteArray> payloads;
  EXPECT_TRUE(hub::takeFrames(buffer, payloads));
  EXPECT_TRUE(payloads.isEmpty());
  QByteArray huge("\xff\xff\xff\xff", 4);
  EXPECT_FALSE(hub::takeFrames(huge, payloads));
}

TEST(HubMessages, TheHubDropsEveryBrokenFrameAndKeepsRelaying) {
  QProcess hubProcess;
  hubProcess.start(testsupport::programDir() + QStringLiteral("/cycalntf"), {});
  ASSERT_TRUE(hubProcess.waitForStarted());
  QLocalSocket client;
  bool connected = false;
  for (int i = 0; i < 100 && !connected; ++i) {
    client.connectToServer(hub::socketPath());
    connected = client.waitForConnected(200);
    if (!connected) QThread::msleep(50);
  }
  ASSERT_TRUE(connected);
  for (const QByteArray& payload : samplePayloads()) {
    for (const QByteArray& broken : mutations(payload)) {
      if (hub::decodePayload(broken)) continue;  // only what the hub must drop
      QByteArray frame;
      const quint32 n = quint32(broken.size());
      for (int k = 0; k < 4; ++k) frame.append(char((n >> (8 * k)) & 0xFF));
      frame.append(broken);
      client.write(frame);
    }
  }
  // A valid operation afterwards is still handled: with nobody else to tell, the sender
  // has its Done.
  hub::Body b;
  b.op = hub::Op::AnythingChanged;
  b.instanceId = qint32(getpid());
  b.path = QStringLiteral("/daten");
  client.write(hub::frameSend(77, b));
  client.flush();
  QByteArray buffer;
  std::optional<hub::Message> done;
  QElapsedTimer clock;
  clock.start();
  while (!done && clock.elapsed() < 10000) {
    client.waitForReadyRead(100);
    buffer.append(client.readAll());
    QList<QByteArray> payloads;
    ASSERT_TRUE(hub::takeFrames(buffer, payloads));
    for (const QByteArray& p : payloads)
      if (auto m = hub::decodePayload(p); m && m->kind == hub::Kind::Done) done = m;
  }
  ASSERT_TRUE(done) << "the hub stopped answering";
  EXPECT_EQ(done->number, 77u);
  EXPECT_EQ(hubProcess.state(), QProcess::Running);
  client.abort();
  hubProcess.waitForFinished(10000);
  hubProcess.kill();
  hubProcess.waitForFinished();
}

class HubLimitTest : public CalendarTest {};

// Fields the hub does not relay (a text beyond its limit, a date outside the calendar's
// range) may come from the user or from a month file. Storing or changing such an
// appointment fails at once for the caller instead of leaving the other calendars without
// the change; removing it still reaches them.
TEST_F(HubLimitTest, AnOperationTheHubCannotRelayFailsForTheSender) {
  const CalendarPtr c = open();
  const QString tooLong(hub::kMaxText + 1, QLatin1Char('x'));
  struct Case {
    const char* what;
    std::function<void(const AppointmentPtr&)> spoil;
  };
  const Case cases[] = {
      {"long notes", [&](const AppointmentPtr& a) { a->setNotes(tooLong); }},
      {"date far out", [](const AppointmentPtr& a) { a->DateTime()->setEndDateTime(5.0e6); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    auto a = c->Appointment(at(2026, 5, 20, 9), at(2026, 5, 20, 10), false, false);
    a->setTitle(QStringLiteral("Termin"));
    QElapsedTimer clock;
    clock.start();
    k.spoil(a);
    EXPECT_THROW(a->AfterDateTimeChange(), CalendarError);
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(a->ID(), 0) << "not stored";
  }
  EXPECT_EQ(c->AllAppointmentsInPeriod(DateTimeNormal(at(2026, 5, 1), at(2026, 6, 1)))->Count(), 0);

  auto stored = c->Appointment(at(2026, 5, 21, 9), at(2026, 5, 21, 10), false, true);
  stored->setNotes(tooLong);
  EXPECT_THROW(stored->NotifyChange(), CalendarError);
  EXPECT_NO_THROW(stored->Remove());
  EXPECT_EQ(c->AllAppointmentsInPeriod(DateTimeNormal(at(2026, 5, 1), at(2026, 6, 1)))->Count(), 0);
}
