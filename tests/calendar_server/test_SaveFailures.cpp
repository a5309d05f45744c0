// Every save of the calendar whose write fails, through the platform layer's write seam
// (as on a full disk, or with an exception): the user is told with the file's message, the
// data stays marked in memory, and the next save writes what failed. The files of one save
// are written all or none.
#include "TestSupport.h"
#include "CalendarFixture.h"
#include "platform/OwnFile.h"

#include "cycalendar/SpecialRemindTime.h"
#include "calendar_server/modCalendar.h"
#include "platform/AtomicFile.h"

#include <QFileInfo>

#include <stdexcept>

#include <signal.h>

using namespace caltest;

namespace {

enum class Failure { Fails, Throws };

// Every write of a file whose path ends in Name fails (or throws) while the object lives.
class FailingWrite {
 public:
  FailingWrite(Failure how, const QString& name) {
    platform::setWriteCheck([how, name](const QString& path) {
      if (!path.endsWith(name)) return false;
      if (how == Failure::Throws) throw std::runtime_error("Schreibfehler");
      return true;
    });
  }
  ~FailingWrite() { platform::setWriteCheck({}); }
  FailingWrite(const FailingWrite&) = delete;
  FailingWrite& operator=(const FailingWrite&) = delete;
};

const Failure kFailures[] = {Failure::Fails, Failure::Throws};
// The notifier identity of another calendar instance (this process's is its process ID,
// or 0 before the start-up).
constexpr Long kOtherInstance = 1;
const char* nameOf(Failure how) { return how == Failure::Fails ? "write fails" : "write throws"; }

}  // namespace

class SaveFailureTest : public CalendarTest {
 protected:
  QString monthMessage(Long k) const {
    return QStringLiteral("Die Monatsdatei \"%1\" konnte nicht gespeichert werden. Es besteht die Gefahr, dass Daten "
                          "verloren gehen.")
        .arg(monthPath(k));
  }
  QString remindMessage() const {
    return QStringLiteral("Die Datei der verschobenen Erinnerungen \"%1/SpRmdTim.ini\" konnte nicht gespeichert "
                          "werden. Es besteht die Gefahr, dass Daten verloren gehen.")
        .arg(dataPath);
  }
  void freshFolder() {
    QDir(dataPath).removeRecursively();
    QDir().mkpath(dataPath);
    messages.clear();
  }
  void postpone(const CalendarPtr& c, const AppointmentPtr& a) {
    auto s = std::make_shared<SpecialRemindTime>();
    s->setRemindAt(at(2026, 5, 16, 9));
    s->setAppointment(a);
    c->SpecialRemindTimes().Add(s);
  }
};

// One save writes its files all or none: a change may span them (an appointment moved
// from one month to another), and half of it on disk would lose or double it.
TEST_F(SaveFailureTest, AMonthThatCannotBeWrittenIsToldAndNothingOfTheSaveIsWritten) {
  for (const Failure how : kFailures) {
    SCOPED_TRACE(nameOf(how));
    freshFolder();
    const CalendarPtr c = open();
    const AppointmentPtr may = make(c, QStringLiteral("Mai"), at(2026, 5, 20, 9), at(2026, 5, 20, 10));
    const AppointmentPtr june = make(c, QStringLiteral("Juni"), at(2026, 6, 20, 9), at(2026, 6, 20, 10));
    const AppointmentPtr july = make(c, QStringLiteral("Juli"), at(2026, 7, 20, 9), at(2026, 7, 20, 10));
    {
      FailingWrite failing(how, QStringLiteral("/202606.kmf"));
      EXPECT_NO_THROW(c->Save());
    }
    EXPECT_EQ(messages, QStringList{monthMessage(202606)});
    for (const AppointmentPtr& a : {may, june, july}) EXPECT_TRUE(a->Changed());
    for (const Long k : {202605, 202606, 202607}) EXPECT_FALSE(QFileInfo::exists(monthPath(k)));
    EXPECT_FALSE(QFileInfo::exists(dataPath + QStringLiteral("/.speichern"))) << "nothing left behind";
    c->Save();
    for (const AppointmentPtr& a : {may, june, july}) EXPECT_FALSE(a->Changed());
    EXPECT_EQ(open()->GetAppointment(202606, 1)->Title(), QStringLiteral("Juni"));

    // Moved to another month while that month cannot be written: the old month keeps it.
    {
      FailingWrite failing(how, QStringLiteral("/202607.kmf"));
      may->BeforeDateTimeChange();
      may->DateTime()->setStartDateTime(at(2026, 7, 21, 9));
      may->DateTime()->setEndDateTime(at(2026, 7, 21, 10));
      may->AfterDateTimeChange();
      c->Save();
    }
    EXPECT_EQ(titles(open()->AllAppointmentsInPeriod(DateTimeNormal(at(2026, 5, 1), at(2026, 8, 1)))),
              (QStringList{QStringLiteral("Mai"), QStringLiteral("Juni"), QStringLiteral("Juli")}));
    c->Save();
    EXPECT_EQ(open()->GetAppointment(202605, 1), nullptr);
    for (const AppointmentPtr& a : {may, june, july}) a->Remove();
    c->Save();
  }
}

TEST_F(SaveFailureTest, ATaskListThatCannotBeWrittenIsToldAndKept) {
  for (const Failure how : kFailures) {
    SCOPED_TRACE(nameOf(how));
    freshFolder();
    const CalendarPtr c = open();
    const TaskPtr task = c->Task();
    task->setTitle(QStringLiteral("Steuererklärung"));
    task->NotifyChange();
    {
      FailingWrite failing(how, QStringLiteral("/tasks.ktf"));
      EXPECT_NO_THROW(c->Save());
    }
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].endsWith(QStringLiteral("konnte nicht gespeichert werden. Es besteht die Gefahr, dass "
                                                    "Daten verloren gehen.")));
    EXPECT_TRUE(task->Changed());
    c->Save();
    EXPECT_FALSE(task->Changed());
    EXPECT_EQ(open()->IncompleteTasks().Count(), 1);
    task->Remove();
    c->Save();
  }
}

TEST_F(SaveFailureTest, PostponedRemindersThatCannotBeWrittenAreToldAndKept) {
  for (const Failure how : kFailures) {
    SCOPED_TRACE(nameOf(how));
    freshFolder();
    const CalendarPtr c = open();
    postpone(c, make(c, QStringLiteral("Tee"), at(2026, 5, 20, 9), at(2026, 5, 20, 10)));
    {
      // The save at the end.
      FailingWrite failing(how, QStringLiteral("/SpRmdTim.ini"));
      EXPECT_NO_THROW(c->Release());
    }
    EXPECT_EQ(messages, QStringList{remindMessage()});
    EXPECT_EQ(c->SpecialRemindTimes().Count(), 1);
    // A starting instance makes the others write theirs; a month without a file goes too.
    messages.clear();
    const AppointmentPtr june = make(c, QStringLiteral("Juni"), at(2026, 6, 20, 9), at(2026, 6, 20, 10));
    {
      FailingWrite failing(how, QStringLiteral("/SpRmdTim.ini"));
      c->Hub_NewLoaded(kOtherInstance, dataPath);
    }
    EXPECT_EQ(messages, QStringList{remindMessage()});
    EXPECT_FALSE(june->Changed()) << "the new month is written all the same";
    EXPECT_TRUE(c->SaveSpecialRemindTimes());
    EXPECT_EQ(open()->SpecialRemindTimes().Count(), 1);
    june->Remove();
    c->Save();
  }
}

// Another instance is about to read a month that this one changed: a failing write is
// told, and the month stays changed here.
TEST_F(SaveFailureTest, AMonthAnotherInstanceWaitsForIsToldWhenItCannotBeWritten) {
  for (const Failure how : kFailures) {
    SCOPED_TRACE(nameOf(how));
    freshFolder();
    const CalendarPtr c = open();
    const AppointmentPtr may = make(c, QStringLiteral("Mai"), at(2026, 5, 20, 9), at(2026, 5, 20, 10));
    {
      FailingWrite failing(how, QStringLiteral("/202605.kmf"));
      EXPECT_NO_THROW(c->Hub_BeforeLoadFile(kOtherInstance, 202605, dataPath));
    }
    EXPECT_EQ(messages, QStringList{monthMessage(202605)});
    EXPECT_TRUE(may->Changed());
    may->Remove();
    c->Save();
  }
}

// Without a notifier hub that can run, nothing is written: no other instance could be
// kept out or told. That is told once; the changes stay and go with the first save that
// has a hub again.
TEST_F(SaveFailureTest, WithoutAHubNothingIsWrittenAndThatIsToldOnce) {
  ORBELIN_RUN_IN_A_PROCESS_OF_ITS_OWN();
  const CalendarPtr c = open();
  const AppointmentPtr may = make(c, QStringLiteral("Mai"), at(2026, 5, 20, 9), at(2026, 5, 20, 10));
  QFile lock(hub::lockPath());
  ASSERT_TRUE(lock.open(QIODevice::ReadOnly));
  const qint64 hubPid = lock.readLine().trimmed().toLongLong();
  ASSERT_GT(hubPid, 0);
  ASSERT_EQ(::kill(pid_t(hubPid), SIGKILL), 0);
  hubProcess.waitForFinished(1000);
  const QString serverPath = cycalendar::ServerPath;
  cycalendar::ServerPath = dataPath + QStringLiteral("/kein-programm/");  // no hub can start
  c->Save();
  c->Save();
  cycalendar::ServerPath = serverPath;
  ASSERT_EQ(messages.size(), 1) << messages.join(u'\n').toStdString();
  EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Der Benachrichtiger des Kalenders (cycalntf) konnte nicht gestartet")));
  EXPECT_FALSE(QFileInfo::exists(monthPath(202605)));
  EXPECT_TRUE(may->Changed());
  ensureHub(hubProcess);
  c->Save();
  EXPECT_EQ(messages.size(), 1);
  EXPECT_FALSE(may->Changed());
  EXPECT_EQ(open()->GetAppointment(202605, 1)->Title(), QStringLiteral("Mai"));
}

// On a full disk every write fails: a move between two months, saved with a month that
// only holds another instance's change, is told once, for what the user changed (not for
// the other's month); everything is written once the disk has room.
TEST_F(SaveFailureTest, AFailedSaveIsToldOnceForWhatTheUserChanged) {
  const CalendarPtr c = open();
  const AppointmentPtr may = make(c, QStringLiteral("Mai"), at(2026, 5, 20, 9), at(2026, 5, 20, 10));
  const AppointmentPtr june = make(c, QStringLiteral("Juni"), at(2026, 6, 20, 9), at(2026, 6, 20, 10));
  make(c, QStringLiteral("Juli"), at(2026, 7, 20, 9), at(2026, 7, 20, 10));
  c->Task(false)->NotifyChange();
  c->Save();
  auto others = std::make_shared<AppointmentReal>();
  others->CopyFrom(*june);
  others->setTitle(QStringLiteral("Juni anders"));
  c->Hub_DoChange(kOtherInstance, others, dataPath);
  ASSERT_TRUE(june->Changed());
  {
    FailingWrite full(Failure::Fails, QString());
    may->BeforeDateTimeChange();
    may->DateTime()->setStartDateTime(at(2026, 7, 21, 9));
    may->DateTime()->setEndDateTime(at(2026, 7, 21, 10));
    may->AfterDateTimeChange();
    c->Save();
    ASSERT_EQ(messages.size(), 1) << messages.join(u'\n').toStdString();
    EXPECT_TRUE(messages.front().contains(monthPath(202605))) << messages.front().toStdString();
    EXPECT_TRUE(messages.front().contains(monthPath(202607))) << messages.front().toStdString();
    EXPECT_FALSE(messages.front().contains(monthPath(202606))) << messages.front().toStdString();
  }
  c->Save();
  EXPECT_FALSE(c->LeftUnsaved());
  const CalendarPtr fresh = open();
  EXPECT_EQ(titles(fresh->AllAppointmentsInPeriod(DateTimeNormal(at(2026, 5, 1), at(2026, 8, 1)))),
            (QStringList{QStringLiteral("Juni anders"), QStringLiteral("Juli"), QStringLiteral("Mai")}));
  EXPECT_EQ(messages.size(), 1) << messages.join(u'\n').toStdString();
}

// A one-file save killed just before its rename leaves its whole new file beside the month
// under a temporary name of the program's own: the next save, of any month, removes every
// such copy; numbered backups and other files stay for their own rules, and a name a user
// may give a copy (an older version's temporary names among them) is not the program's.
TEST_F(SaveFailureTest, CopiesThatCutOffSavesLeftGoWithTheNextSave) {
  const CalendarPtr c = open();
  make(c, QStringLiteral("Mai"), at(2026, 5, 20, 9), at(2026, 5, 20, 10));
  c->Save();
  QStringList leftovers;
  for (const char* name : {"202610.kmf", "202605.kmf", "tasks.ktf", "0.kmf"})
    leftovers << platform::temporaryName(QString::fromLatin1(name));
  const QStringList staying{QStringLiteral("202605.kmf.1"), QStringLiteral("notizen.txt.abcdef"),
                            QStringLiteral("202605.kmf.defekt.1"), QStringLiteral("202610.kmf.knjnoM"),
                            QStringLiteral("tasks.ktf.Xy12Zq")};
  for (const QString& name : leftovers + staying) writeAll(dataPath + u'/' + name, QByteArrayLiteral("x"));
  make(c, QStringLiteral("Juni"), at(2026, 6, 20, 9), at(2026, 6, 20, 10));
  c->Save();
  for (const QString& name : leftovers)
    EXPECT_FALSE(QFileInfo::exists(dataPath + u'/' + name)) << name.toStdString();
  for (const QString& name : staying) EXPECT_TRUE(QFileInfo::exists(dataPath + u'/' + name)) << name.toStdString();
  EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}
