// What the data folder holds that the calendar did not make: links to files elsewhere and
// huge files under the names of its small files, and the user's own copies of the data
// files. The calendar reads, writes and removes none of them, and tells once of what it
// leaves alone.
#include "CalendarFixture.h"

#include "calendar_server/StepHook.h"
#include "cycalendar/Categories.h"
#include "cycalendar/SpecialRemindTime.h"
#include "platform/AtomicFile.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>

#include <unistd.h>

#include <functional>
#include <new>

using namespace caltest;

namespace {

class ForeignFilesTest : public CalendarTest {
 protected:
  void SetUp() override {
    CalendarTest::SetUp();
    outside = dataPath + QStringLiteral("-woanders");
    QDir(outside).removeRecursively();
    QDir().mkpath(outside);
    platform::setMessageBoxHandler([this](const platform::MessageBoxRequest& r) {
      messages << r.text;
      icons << r.icon;
      return platform::IdOk;
    });
  }
  void TearDown() override {
    setStepHook({});
    CalendarTest::TearDown();
  }
  QString file(const QString& name) const { return dataPath + QLatin1Char('/') + name; }
  // A file of the user's elsewhere and a link to it in the data folder under `name`.
  QString linkOutside(const QString& name, const QByteArray& content) {
    const QString target = outside + QLatin1Char('/') + name;
    writeAll(target, content);
    EXPECT_TRUE(QFile::link(target, file(name)));
    return target;
  }
  QStringList told(const QString& part) const {
    QStringList found;
    for (const QString& m : messages)
      if (m.contains(part)) found << m;
    return found;
  }

  QString outside;
  QList<platform::MsgIcon> icons;
};

}  // namespace

// Each small file of the calendar as a link to a file elsewhere: the file there is neither
// read nor written, the link stays, and the user is told once however often the calendar
// saves.
TEST_F(ForeignFilesTest, ALinkInPlaceOfASmallFileLeadsNowhere) {
  const struct {
    const char* name;
    QByteArray content;  // what the file elsewhere holds: readable as the calendar's own
    std::function<void(const CalendarPtr&, int)> change;
    std::function<void(const CalendarPtr&)> save;
  } rows[] = {
      {".notifier", "/run/user/0/fremd/socket",
       [](const CalendarPtr& c, int n) { make(c, QStringLiteral("Termin %1").arg(n), at(2026, 5, 20, 9), at(2026, 5, 20, 10)); },
       [](const CalendarPtr& c) { c->Save(); }},
      {"SpRmdTim.ini", " 46157,5 \r\n",
       [](const CalendarPtr& c, int n) {
         auto s = std::make_shared<SpecialRemindTime>();
         s->setRemindAt(at(2026, 5, 20 + n, 9));
         s->setAppointment(make(c, QStringLiteral("Tee"), at(2026, 5, 20, 9), at(2026, 5, 20, 10)));
         c->SpecialRemindTimes().Add(s);
       },
       [](const CalendarPtr& c) { c->SaveSpecialRemindTimes(); }},
      {"categor.ini", "Fremd=255\r\n",
       [](const CalendarPtr& c, int n) { c->Categories()->setColor(QStringLiteral("Arbeit"), n); },
       [](const CalendarPtr& c) { c->Categories()->Save(); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QDir(dataPath).removeRecursively();
    QDir().mkpath(dataPath);
    messages.clear();
    const QString target = linkOutside(QString::fromLatin1(row.name), row.content);
    const CalendarPtr c = open();
    EXPECT_EQ(c->Categories()->Count(), 0) << "nothing is read through the link";
    for (int n = 1; n <= 2; ++n) {
      row.change(c, n);
      row.save(c);
    }
    EXPECT_EQ(readAll(target), row.content);
    EXPECT_TRUE(QFileInfo(file(QString::fromLatin1(row.name))).isSymLink());
    const QStringList foreign = told(QStringLiteral("\"%1\" ist eine Verknüpfung").arg(file(QString::fromLatin1(row.name))));
    EXPECT_EQ(foreign.size(), 1) << messages.join(u'\n').toStdString();
  }
}

// A month file and the task list as links to files elsewhere: their loads fail and are told,
// and no start, change or save writes through them; the files there stay as they were and
// the links stay links.
TEST_F(ForeignFilesTest, AMonthFileOrTaskListThatIsALinkIsLeftAlone) {
  const QByteArray month = "fremder Monat\r\n", tasks = "fremde Aufgaben\r\n";
  const QString monthThere = linkOutside(QStringLiteral("202605.kmf"), month);
  const QString tasksThere = linkOutside(QStringLiteral("tasks.ktf"), tasks);
  // A link that leads nowhere yet is no month to make anew either.
  const QString juneThere = outside + QStringLiteral("/202606.kmf");
  ASSERT_TRUE(QFile::link(juneThere, file(QStringLiteral("202606.kmf"))));
  {
    const CalendarPtr c = open();
    EXPECT_EQ(c->IncompleteTasks().Count(), 0);
    make(c, QStringLiteral("Mai"), at(2026, 5, 20, 9), at(2026, 5, 20, 10));
    make(c, QStringLiteral("Juni"), at(2026, 6, 20, 9), at(2026, 6, 20, 10));
    const TaskPtr task = c->Task();
    task->setTitle(QStringLiteral("Steuer"));
    task->NotifyChange();
    c->Save();
    c->SaveTasks();
    c->Save();
  }
  EXPECT_EQ(readAll(monthThere), month);
  EXPECT_EQ(readAll(tasksThere), tasks);
  EXPECT_FALSE(QFileInfo::exists(juneThere));
  for (const char* name : {"202605.kmf", "tasks.ktf", "202606.kmf"}) {
    const QString path = file(QString::fromLatin1(name));
    EXPECT_TRUE(QFileInfo(path).isSymLink()) << name;
    EXPECT_EQ(told(QStringLiteral("\"%1\" ist eine Verknüpfung").arg(path)).size(), 1)
        << name << "\n" << messages.join(u'\n').toStdString();
  }
}

// A ".notifier" of 3 GiB (sparse: it takes no room) is not read: the save is quick, writes
// the appointment and leaves the file as it is.
TEST_F(ForeignFilesTest, AHugeNotifierFileIsNotRead) {
  const QString huge = file(QStringLiteral(".notifier"));
  writeAll(huge, QByteArray());
  ASSERT_EQ(::truncate(QFile::encodeName(huge).constData(), 3LL << 30), 0);
  const CalendarPtr c = open();
  make(c, QStringLiteral("Zahnarzt"), at(2026, 5, 20, 9), at(2026, 5, 20, 10));
  QElapsedTimer clock;
  clock.start();
  c->Save();
  EXPECT_LT(clock.elapsed(), 3000);
  EXPECT_EQ(QFileInfo(huge).size(), 3LL << 30);
  EXPECT_EQ(titles(open()->AllAppointmentsInPeriod(DateTimeNormal(at(2026, 5, 1), at(2026, 6, 1)))),
            QStringList{QStringLiteral("Zahnarzt")});
  EXPECT_EQ(told(QStringLiteral("ist viel größer, als sie sein kann")).size(), 1) << messages.join(u'\n').toStdString();
}

// A month file or task list far beyond any calendar's size (sparse: it takes no room) is
// not loaded: its load fails at once and is told, and nothing is written over it.
TEST_F(ForeignFilesTest, AHugeDataFileIsNotLoaded) {
  const qint64 size = 300LL << 20;
  for (const char* name : {"202605.kmf", "tasks.ktf"}) {
    SCOPED_TRACE(name);
    QDir(dataPath).removeRecursively();
    QDir().mkpath(dataPath);
    messages.clear();
    const QString path = file(QString::fromLatin1(name));
    writeAll(path, QByteArray());
    ASSERT_EQ(::truncate(QFile::encodeName(path).constData(), size), 0);
    QElapsedTimer clock;
    clock.start();
    const CalendarPtr c = open();
    EXPECT_FALSE(c->GetAppointment(202605, 1));
    EXPECT_EQ(c->IncompleteTasks().Count(), 0);
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_EQ(told(QStringLiteral("konnte nicht geladen werden")).size(), 1) << messages.join(u'\n').toStdString();
    make(c, QStringLiteral("Mai"), at(2026, 5, 20, 9), at(2026, 5, 20, 10));
    c->Save();
    EXPECT_EQ(QFileInfo(path).size(), size);
  }
}

// The user's own copies beside the data files stay through every save, whatever their
// name and age, and so do the files of an older version's interrupted save.
TEST_F(ForeignFilesTest, TheUsersCopiesStayThroughEverySave) {
  const QStringList copies{QStringLiteral("tasks.ktf.backup"), QStringLiteral("202605.kmf.backup"),
                           QStringLiteral("202612.kmf.kopie1"), QStringLiteral("tasks.ktf.Sicher"),
                           QStringLiteral("202605.kmf.knjnoM")};
  const QDateTime old = QDateTime::currentDateTime().addYears(-1);
  for (const QString& name : copies) {
    writeAll(file(name), "Kopie des Benutzers");
    QFile f(file(name));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
  }
  const CalendarPtr c = open();
  const AppointmentPtr may = make(c, QStringLiteral("Mai"), at(2026, 5, 20, 9), at(2026, 5, 20, 10));
  c->Save();  // one file alone
  const TaskPtr task = c->Task();
  task->setTitle(QStringLiteral("Steuer"));
  task->NotifyChange();
  make(c, QStringLiteral("Dezember"), at(2026, 12, 20, 9), at(2026, 12, 20, 10));
  may->setTitle(QStringLiteral("Mai!"));
  may->NotifyChange();
  c->Save();  // several files together
  c->Release();
  open()->IncompleteTasks();  // a load that reads the task list whole
  for (const QString& name : copies) EXPECT_EQ(readAll(file(name)), QByteArray("Kopie des Benutzers")) << name.toStdString();
}

// Whatever fails inside a save (here: memory runs out while the new files are written)
// does not leave it: the user is told once, the changes stay and the next save writes them.
TEST_F(ForeignFilesTest, NoFailureLeavesTheSave) {
  const CalendarPtr c = open();
  const AppointmentPtr may = make(c, QStringLiteral("Mai"), at(2026, 5, 20, 9), at(2026, 5, 20, 10));
  const AppointmentPtr june = make(c, QStringLiteral("Juni"), at(2026, 6, 20, 9), at(2026, 6, 20, 10));
  setStepHook([](const QString& step) {
    if (step == QLatin1String("staged")) throw std::bad_alloc();
  });
  EXPECT_NO_THROW(c->Save());
  EXPECT_NO_THROW(c->Save());
  setStepHook({});
  EXPECT_EQ(told(QStringLiteral("nicht genug Arbeitsspeicher")).size(), 1) << messages.join(u'\n').toStdString();
  EXPECT_TRUE(may->Changed());
  EXPECT_TRUE(june->Changed());
  c->Save();
  EXPECT_FALSE(may->Changed());
  EXPECT_EQ(titles(open()->AllAppointmentsInPeriod(DateTimeNormal(at(2026, 5, 1), at(2026, 7, 1)))),
            (QStringList{QStringLiteral("Mai"), QStringLiteral("Juni")}));
}

// Another program that wrote a month without a common notifier is a notice, no error.
TEST_F(ForeignFilesTest, AnotherProgramWithoutACommonNotifierIsToldAsANotice) {
  const CalendarPtr c = open();
  const AppointmentPtr may = make(c, QStringLiteral("Mai"), at(2026, 5, 20, 9), at(2026, 5, 20, 10));
  c->Save();
  // The other program wrote May and named its own notifier.
  ASSERT_TRUE(platform::writeFileAtomic(monthPath(202605), readAll(monthPath(202605))));
  writeAll(file(QStringLiteral(".notifier")), "/run/user/0/anderer/notifier");
  may->setTitle(QStringLiteral("Mai!"));
  may->NotifyChange();
  c->Save();
  const QStringList notice = told(QStringLiteral("ohne Abgleich mit diesem Programm"));
  ASSERT_EQ(notice.size(), 1) << messages.join(u'\n').toStdString();
  EXPECT_EQ(icons[messages.indexOf(notice.front())], platform::MbInformation);
}
