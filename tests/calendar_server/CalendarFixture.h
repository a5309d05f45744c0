#pragma once
// Shared pieces of the calendar tests: a calendar on a fresh data folder, captured
// message boxes, a pinned clock, dates, and a builder for month-file bytes.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "cycalendar/cycalendar.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/Runtime.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QStringList>
#include <QThread>

#include "notifier/HubProtocol.h"

#include <cstring>
#include <optional>

namespace caltest {

using namespace cycalendar;

// A bare client that speaks the hub's frames.
struct RawClient {
  QLocalSocket socket;
  QByteArray buffer;
  QList<hub::Message> received;

  bool connectTo() {
    for (int i = 0; i < 100; ++i) {
      socket.connectToServer(hub::socketPath());
      if (socket.waitForConnected(200)) return true;
      QThread::msleep(50);
    }
    return false;
  }
  void send(const QByteArray& frame) {
    socket.write(frame);
    socket.flush();
  }
  // Waits up to ms for the next message.
  std::optional<hub::Message> next(int ms = 3000) {
    QElapsedTimer t;
    t.start();
    while (received.isEmpty() && t.elapsed() < ms) {
      socket.waitForReadyRead(50);
      buffer.append(socket.readAll());
      QList<QByteArray> payloads;
      hub::takeFrames(buffer, payloads);
      for (const QByteArray& p : payloads)
        if (auto m = hub::decodePayload(p)) received << *m;
    }
    if (received.isEmpty()) return std::nullopt;
    return received.takeFirst();
  }
};

// Day and time joined as the runtime joins them (before 30.12.1899 the time counts
// forwards from the day, which a plain sum does not do).
inline Date at(int y, int m, int d, int h = 0, int min = 0) {
  return platform::DatePlusTime(platform::DateSerial(y, m, d), platform::TimeSerial(h, min, 0));
}

// A task of the calendar's, told to the others.
inline TaskPtr makeTask(const CalendarPtr& c, const QString& title, Date start, Date end) {
  const TaskPtr t = c->Task(false);
  t->setTitle(title);
  t->DateTime()->setStartDateTime(start);
  t->DateTime()->setEndDateTime(end);
  t->NotifyChange();
  return t;
}

inline QByteArray readAll(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return QByteArray();
  return f.readAll();
}

inline void writeAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

// Month-file bytes, little-endian, texts as count + Windows-1252 bytes.
struct Bytes {
  QByteArray b;
  Bytes& l(qint32 v) {
    for (int i = 0; i < 4; ++i) b.append(char((quint32(v) >> (8 * i)) & 0xFF));
    return *this;
  }
  Bytes& by(quint8 v) {
    b.append(char(v));
    return *this;
  }
  Bytes& d(double v) {
    quint64 bits;
    std::memcpy(&bits, &v, 8);
    for (int i = 0; i < 8; ++i) b.append(char((bits >> (8 * i)) & 0xFF));
    return *this;
  }
  Bytes& s(const QByteArray& win1252) {
    l(qint32(win1252.size()));
    b.append(win1252);
    return *this;
  }
};

// Runs a hub as a child of the test unless one answers already. A hub the library starts
// itself outlives the test by its idle time and keeps the test's output open meanwhile.
inline void ensureHub(QProcess& hubProcess) {
  QLocalSocket probe;
  probe.connectToServer(hub::socketPath());
  if (probe.waitForConnected(200)) return;
  hubProcess.start(testsupport::programDir() + QStringLiteral("/cycalntf"), {});
  for (int i = 0; i < 100; ++i) {
    probe.connectToServer(hub::socketPath());
    if (probe.waitForConnected(100)) return;
    QThread::msleep(20);
  }
}

class CalendarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureHub(hubProcess);
    dataPath = testsupport::sandboxDir() + QStringLiteral("/data/") +
               QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
    QDir(dataPath).removeRecursively();
    QDir().mkpath(dataPath);
    platform::Clock::setNow(QDateTime(QDate(2026, 5, 15), QTime(12, 0)));
    platform::setMessageBoxHandler([this](const platform::MessageBoxRequest& r) {
      messages << r.text;
      return platform::IdOk;
    });
  }
  void TearDown() override {
    platform::setMessageBoxHandler({});
    platform::Clock::reset();
    if (hubProcess.state() != QProcess::NotRunning) {
      hubProcess.kill();
      hubProcess.waitForFinished();
    }
  }
  // A calendar on the test's data folder (made after the files a test puts there).
  CalendarPtr open() {
    auto c = std::make_shared<Calendar>();
    c->InitCalendarObject(dataPath);
    return c;
  }
  QString monthPath(Long k) const { return dataPath + QLatin1Char('/') + QString::number(k) + QStringLiteral(".kmf"); }
  // A stored plain appointment.
  static AppointmentPtr make(const CalendarPtr& c, const QString& title, Date start, Date end, bool allDay = false,
                             Long flags = 0) {
    auto a = c->Appointment(start, end, allDay, false);
    a->setTitle(title);
    a->setFlags(flags);
    a->AfterDateTimeChange();
    return a;
  }
  static QStringList titles(const AppointmentsPtr& list) {
    QStringList out;
    for (const AppointmentPtr& a : *list) out << a->Title();
    return out;
  }

  QProcess hubProcess;
  QString dataPath;
  QStringList messages;
};

}  // namespace caltest
