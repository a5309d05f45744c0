// This process stored a new appointment under a number, then missed the others' events (the
// notifier went away); meanwhile another program stored an appointment of its own under that
// number in the file. Catching up, this process gives its appointment a free number and tells
// it anew: the programs that heard it under the old number take it away there first, so they
// do not keep it twice (under the old number beside the new one, for good), and what it was
// about to tell under the old number is not told (it would store the appointment over the
// other's there).
#include "TwoOnOneCalendar.h"

#include "calendar_server/NotifierHub.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QThread>

#include <atomic>
#include <mutex>
#include <thread>

using namespace caltest;

namespace {

// The title of the other program's appointment under the number; whether a removal of the
// old number goes out (not where the others could not tell the two apart by it).
struct Case {
  const char* name;
  const char* othersTitle;
  bool oldNumberRemoved;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Another program in a thread of its own (it answers the hub while this one waits): it notes
// the appointments it is told of.
class Other {
 public:
  ~Other() { stop(); }
  void start() {
    m_thread = std::thread([this] { run(); });
    while (!m_listening && !m_stop) QThread::msleep(5);
  }
  void stop() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
  }
  bool listening() const { return m_listening; }
  // Runs this process's events until the other heard what (and this process is idle on a
  // notifier), then stops listening.
  bool hears(const char* what) {
    const bool heardIt = waitUntil([&] {
      const NotifierHub& hub = NotifierHub::GetHubIfAny();
      return m_listening && hub.isConnected() && !hub.InsideOperation() && heard().find(what) != std::string::npos;
    });
    stop();
    return heardIt;
  }
  std::string heard() {
    const std::lock_guard<std::mutex> guard(m_lock);
    return m_heard.join(u',').toStdString();
  }

 private:
  void run() {
    RawClient client;
    if (!client.connectTo()) {
      m_stop = true;
      return;
    }
    client.send(hub::frameHeader(hub::Kind::Hello, 0));
    m_listening = true;
    while (!m_stop) {
      const auto m = client.next(10);
      if (!m || m->kind != hub::Kind::Event) continue;
      client.send(hub::frameAck(m->number));
      if (m->body.op != hub::Op::Write && m->body.op != hub::Op::Delete) continue;
      const std::lock_guard<std::mutex> guard(m_lock);
      m_heard << QStringLiteral("%1 %2 %3")
                     .arg(QLatin1String(hub::opName(m->body.op)), m->body.appointment.title)
                     .arg(m->body.appointment.id);
    }
  }
  std::thread m_thread;
  std::atomic<bool> m_listening{false}, m_stop{false};
  std::mutex m_lock;
  QStringList m_heard;
};

// This process's calendar, and another program's May with one appointment of its own (made
// by a calendar on a folder of its own, to be put in place).
class OthersMay : public OthersByRawClient {
 protected:
  // The number the other program's appointment has in its May.
  Long othersMay(const QString& title) {
    QDir(elsewhere()).removeRecursively();
    auto o = std::make_shared<Calendar>();
    o->InitCalendarObject(elsewhere());
    const AppointmentPtr fremd = make(o, title, at(2026, 5, 21, 9), at(2026, 5, 21, 10));
    o->Save();
    return fremd->ID();
  }
  QString othersMayFile() const { return elsewhere() + QStringLiteral("/202605.kmf"); }
  // In the middle of an operation: the other program's May is the file, and the notifier
  // is gone when this process next looks.
  void othersMayInPlaceAndNotifierGone() {
    QFile::remove(monthPath(202605));
    QFile::copy(othersMayFile(), monthPath(202605));
    killHub();
    QLocalSocket probe;
    for (int i = 0; i < 200; ++i) {
      probe.connectToServer(hub::socketPath());
      if (!probe.waitForConnected(50)) break;
      probe.disconnectFromServer();
      QThread::msleep(10);
    }
  }

 private:
  QString elsewhere() const { return dataPath + QStringLiteral("-anderes"); }
};

class RenumberedToldAsMoved : public OthersMay, public ::testing::WithParamInterface<Case> {};

TEST_P(RenumberedToldAsMoved, TheOldNumberIsTakenAwayBeforeTheNewOneIsTold) {
  ORBELIN_RUN_IN_A_PROCESS_OF_ITS_OWN();
  const Case& p = GetParam();
  const CalendarPtr c = open();
  const AppointmentPtr yoga = make(c, QStringLiteral("Yoga"), at(2026, 5, 20, 9), at(2026, 5, 20, 10));
  const Long told = yoga->ID();

  // The other program's own appointment under that number, in the file.
  ASSERT_EQ(othersMay(QString::fromUtf8(p.othersTitle)), told);
  ASSERT_TRUE(QFile::copy(othersMayFile(), monthPath(202605)));

  // The notifier goes away; the other program is there as this process catches up on a new
  // one.
  Other other;
  setStepHook([&](const QString& step) {
    if (step == QLatin1String("catching up") && !other.listening()) other.start();
  });
  ASSERT_NO_FATAL_FAILURE(killHub());
  const bool toldAnew = other.hears("Write Yoga");
  setStepHook({});
  ASSERT_TRUE(toldAnew) << other.heard();

  ASSERT_NE(yoga->ID(), told);
  const QString written = QStringLiteral("Write Yoga %1").arg(yoga->ID());
  EXPECT_EQ(other.heard(), (p.oldNumberRemoved ? QStringLiteral("Delete Yoga %1,").arg(told) + written : written).toStdString());
}

INSTANTIATE_TEST_SUITE_P(, RenumberedToldAsMoved,
                         ::testing::Values(Case{"AndererTitel", "Fremd", true}, Case{"GleicherTitel", "Yoga", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The notifier goes away in the middle of a task's completion, after its appointment was
// stored (under a number that another program's appointment has in the file meanwhile):
// the next step catches up and gives the appointment a free number. What the completion
// held back for its end names the old number; the others never hear the appointment there.
class RenumberedWhileTelling : public OthersMay {};

TEST_F(RenumberedWhileTelling, ACompletionNeverTellsTheOldNumber) {
  ORBELIN_RUN_IN_A_PROCESS_OF_ITS_OWN();
  ASSERT_EQ(othersMay(QStringLiteral("Fremd")), 1);
  const CalendarPtr c = open();
  const TaskPtr steuer = makeTask(c, QStringLiteral("Steuer"), at(2026, 5, 10, 12), at(2026, 5, 20, 12));
  steuer->setRemindAt(at(2026, 6, 3, 8));
  c->Save();

  Other other;
  int held = 0;
  bool storedAtOne = false;
  setStepHook([&](const QString& step) {
    // Its appointment stored, before the reminder and the task go.
    if (step == QLatin1String("order held") && ++held == 3) {
      const AppointmentPtr stored = c->GetAppointment(202605, 1);
      storedAtOne = stored && stored->Title() == QLatin1String("Steuer");
      othersMayInPlaceAndNotifierGone();
    }
    if (step == QLatin1String("catching up") && !other.listening()) other.start();
  });
  steuer->Complete();
  const bool toldAnew = other.hears("Write Steuer");
  setStepHook({});
  ASSERT_TRUE(storedAtOne) << "the change took the order " << held << " times";
  ASSERT_TRUE(toldAnew) << other.heard();

  const AppointmentPtr done = c->GetAppointment(202605, 2);
  ASSERT_TRUE(done && done->Title() == QLatin1String("Steuer"));
  const std::string heard = other.heard();
  EXPECT_EQ(heard.find("Write Steuer 1"), std::string::npos) << heard;
  EXPECT_NE(heard.find("Write Steuer 2"), std::string::npos) << heard;
}

// The notifier goes away as a new appointment is about to be told (the number it was stored
// under is another program's in the file meanwhile): the program catches up first and gives
// it a free number. The event it was about to send names the old one; it is not sent.
TEST_F(RenumberedWhileTelling, ANewAppointmentIsNotToldUnderTheOldNumber) {
  ORBELIN_RUN_IN_A_PROCESS_OF_ITS_OWN();
  ASSERT_EQ(othersMay(QStringLiteral("Fremd")), 1);
  const CalendarPtr c = open();
  Other other;
  bool gone = false;
  setStepHook([&](const QString& step) {
    if (step == QLatin1String("telling") && !gone) {
      gone = true;
      othersMayInPlaceAndNotifierGone();
    }
    if (step == QLatin1String("catching up") && !other.listening()) other.start();
  });
  const AppointmentPtr yoga = make(c, QStringLiteral("Yoga"), at(2026, 5, 20, 9), at(2026, 5, 20, 10));
  const bool toldAnew = other.hears("Write Yoga");
  setStepHook({});
  ASSERT_TRUE(toldAnew) << other.heard();

  ASSERT_EQ(yoga->ID(), 2);
  const std::string heard = other.heard();
  EXPECT_EQ(heard.find("Write Yoga 1"), std::string::npos) << heard;
}

}  // namespace
