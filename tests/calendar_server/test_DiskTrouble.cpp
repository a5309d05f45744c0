// The calendar's files on a disk that fails its flush, with special files (FIFOs) in their
// place, and a postponed-reminder file with damaged lines.
#include "CalendarFixture.h"

#include "calendar_server/RemindTimeFile.h"
#include "cycalendar/SpecialRemindTime.h"
#include "tests/platform/FailingFlush.h"
#include "tests/platform/FifoGuard.h"

#include <QElapsedTimer>
#include <QFileInfo>

#include <functional>

using namespace caltest;

class DiskTroubleTest : public CalendarTest {
 protected:
  QString file(const QString& name) const { return dataPath + QLatin1Char('/') + name; }
  QStringList folder() const { return QDir(dataPath).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name); }
  static void postpone(const CalendarPtr& c, const AppointmentPtr& a, Date when) {
    auto s = std::make_shared<SpecialRemindTime>();
    s->setRemindAt(when);
    s->setAppointment(a);
    c->SpecialRemindTimes().Add(s);
  }
};

// Each file is written once, then changed while the disk fails its flush: the old file
// stays as it was, nothing is left beside it, the user is told, and the next save writes
// the change.
TEST_F(DiskTroubleTest, ASaveWhoseFlushFailsKeepsTheOldFileAndIsTold) {
  const CalendarPtr c = open();
  const AppointmentPtr may = make(c, QStringLiteral("Mai"), at(2026, 5, 20, 9), at(2026, 5, 20, 10));
  const TaskPtr task = c->Task();
  struct Row {
    const char* file;
    std::function<void(int)> change;  // the n-th change, which only this file holds
    std::function<void()> save;
  };
  const Row rows[] = {
      {"202605.kmf",
       [&](int n) {
         may->setTitle(QStringLiteral("Mai %1").arg(n));
         may->NotifyChange();
       },
       [&] { c->Save(); }},
      {"tasks.ktf",
       [&](int n) {
         task->setTitle(QStringLiteral("Aufgabe %1").arg(n));
         task->NotifyChange();
       },
       [&] { c->Save(); }},
      {"categor.ini", [&](int n) { c->Categories()->setColor(QStringLiteral("Arbeit"), n); },
       [&] { c->Categories()->Save(); }},
      // The save at the end, which tells about this file itself.
      {"SpRmdTim.ini", [&](int n) { postpone(c, may, at(2026, 5, 20 + n, 9)); }, [&] { c->Release(); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    const QString path = file(QString::fromLatin1(row.file));
    row.change(1);
    row.save();
    const QByteArray before = readAll(path);
    ASSERT_FALSE(before.isEmpty());
    const QStringList files = folder();
    messages.clear();
    {
      const FailingFlush failing((dataPath + QLatin1Char('/')).toStdString());
      row.change(2);
      row.save();
    }
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(path)) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral("konnte nicht gespeichert werden"))) << messages[0].toStdString();
    EXPECT_EQ(readAll(path), before);
    EXPECT_EQ(folder(), files);
    messages.clear();
    row.save();
    EXPECT_EQ(messages, QStringList());
    EXPECT_NE(readAll(path), before) << "the change is written once the disk works again";
  }
}

// A FIFO named like a calendar file is refused at once and told; the calendar does not
// write its own data over it.
TEST_F(DiskTroubleTest, AFifoInPlaceOfAFileIsAnsweredAtOnce) {
  const struct {
    const char* file;
    std::function<void(const CalendarPtr&)> use;
  } rows[] = {
      {"202605.kmf", [](const CalendarPtr& c) { EXPECT_FALSE(c->GetAppointment(202605, 1)); }},
      {"tasks.ktf", [](const CalendarPtr& c) { EXPECT_EQ(c->IncompleteTasks().Count(), 0); }},
      {"SpRmdTim.ini", [](const CalendarPtr& c) { EXPECT_EQ(c->SpecialRemindTimes().Count(), 0); }},
      {"categor.ini", [](const CalendarPtr& c) { EXPECT_EQ(c->Categories()->Count(), 0); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.file);
    QDir(dataPath).removeRecursively();
    QDir().mkpath(dataPath);
    messages.clear();
    const QString path = file(QString::fromLatin1(row.file));
    const FifoGuard fifo(path);
    ASSERT_TRUE(fifo.Made());
    QElapsedTimer clock;
    clock.start();
    const CalendarPtr c = open();
    row.use(c);
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_FALSE(fifo.Blocked());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(path)) << messages[0].toStdString();
    if (QString::fromLatin1(row.file).endsWith(QStringLiteral(".kmf"))) {
      make(c, QStringLiteral("Mai"), at(2026, 5, 20, 9), at(2026, 5, 20, 10));
      c->Save();
      EXPECT_FALSE(QFileInfo(path).isFile()) << "the month that could not be read is not written over";
    }
  }
}

// Damaged lines of the postponed-reminder file are passed over and told; the reminders
// after them stay, and the next write leaves them out.
TEST_F(DiskTroubleTest, DamagedPostponedReminderLinesArePassedOver) {
  {
    const CalendarPtr c = open();
    for (const char* title : {"Eins", "Zwei", "Drei"}) make(c, QString::fromLatin1(title), at(2026, 5, 20, 9), at(2026, 5, 20, 10));
    c->Save();
  }
  writeAll(file(QStringLiteral("SpRmdTim.ini")), " 46157.5 \r\n"
                                                 "46160.5=202605/1\r\n"
                                                 "99999999=202605/2\r\n"  // after the year 9999
                                                 "46160.5=202605/2\r\n" +
                                                     QByteArray(300, '4') + "=202605/1\r\n" +
                                                     "46161.5=202605/3\r\n");
  messages.clear();
  const CalendarPtr c = open();
  QStringList titles;
  for (const SpecialRemindTimePtr& s : c->SpecialRemindTimes()) titles << s->Appointment()->Title();
  EXPECT_EQ(titles, (QStringList{QStringLiteral("Eins"), QStringLiteral("Zwei"), QStringLiteral("Drei")}));
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].contains(QStringLiteral("sind die Zeilen 3, 5 beschädigt"))) << messages[0].toStdString();
  ASSERT_TRUE(c->SaveSpecialRemindTimes());
  messages.clear();
  EXPECT_EQ(open()->SpecialRemindTimes().Count(), 3);
  EXPECT_EQ(messages, QStringList());
}

// Every day count is written in a form the reader takes back, the same value: one close
// to 0 ("17E-63") would take 66 digits in the fixed form.
TEST_F(DiskTroubleTest, EveryDayCountIsWrittenReadably) {
  for (const double value : {1.7e-62, -2.5e-40, 0.0, 46157.5, 1.0 / 3, 2958465.9999884, -657434.0}) {
    SCOPED_TRACE(value);
    const QString text = remindtimefile::formatNumber(value);
    double back = -1;
    EXPECT_TRUE(remindtimefile::parseNumber(text, back)) << text.toStdString();
    EXPECT_EQ(back, value);
    remindtimefile::Content content;
    content.lastRemindCheck = value;
    content.entries.push_back({46160.5, 202605, 1, true, value});
    remindtimefile::Content read;
    std::vector<qsizetype> damaged;
    EXPECT_TRUE(remindtimefile::decode(remindtimefile::encode(content), read, nullptr, &damaged));
    EXPECT_TRUE(damaged.empty());
  }
  // Through the calendar: without a month file the last check stays as read.
  writeAll(file(QStringLiteral("SpRmdTim.ini")), " 17E-63 \r\n");
  const CalendarPtr c = open();
  ASSERT_TRUE(c->SaveSpecialRemindTimes());
  EXPECT_LE(readAll(file(QStringLiteral("SpRmdTim.ini"))).size(), 16);
  (void)open();
  EXPECT_EQ(messages, QStringList());
}
