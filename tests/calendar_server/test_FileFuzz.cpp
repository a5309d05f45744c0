// Damaged and hostile data files: every truncation, every flipped byte and every Long set
// to an extreme value must load without a crash or a hang, and a month that could not be
// read completely is never written back over the file on disk.
#include "CalendarFixture.h"

#include "calendar_server/CategoryFile.h"
#include "calendar_server/RemindTimeFile.h"
#include "calendar_server/TaskFile.h"

#include <QElapsedTimer>

#include <time.h>
#include <QFileInfo>

#include <functional>
#include <limits>

using namespace caltest;

namespace {

// A variant of `base` and what was done to it, for the failure message.
struct Variant {
  QString what;
  QByteArray bytes;
};

// Every prefix, every byte inverted, and at every offset a Long of each extreme value.
std::vector<Variant> mutations(const QByteArray& base) {
  std::vector<Variant> out;
  for (qsizetype n = 0; n < base.size(); ++n) out.push_back({QStringLiteral("cut at %1").arg(n), base.left(n)});
  for (qsizetype i = 0; i < base.size(); ++i) {
    QByteArray b = base;
    b[i] = char(~quint8(b[i]));
    out.push_back({QStringLiteral("byte %1 inverted").arg(i), b});
  }
  const qint32 extremes[] = {std::numeric_limits<qint32>::max(), std::numeric_limits<qint32>::min(), -1,
                             qint32(base.size()) + 1};
  for (qsizetype i = 0; i + 4 <= base.size(); ++i) {
    for (const qint32 v : extremes) {
      QByteArray b = base;
      for (int k = 0; k < 4; ++k) b[i + k] = char((quint32(v) >> (8 * k)) & 0xFF);
      out.push_back({QStringLiteral("Long %1 at %2").arg(v).arg(i), b});
    }
  }
  return out;
}

// A month of May 2026: a weekly series, a plain appointment with tags and a link to June.
QByteArray mayBytes() {
  Bytes b;
  b.l(10003);
  b.by(1).l(1).s("Serie").s("Notiz").s("Arbeit").by(0).by(255).l(-900).l(0).l(0).s("");
  b.by(2).d(0.375).d(0.4375).d(at(2026, 5, 4)).d(at(2026, 5, 25)).by(0).l(calWeekly).l(1).l(0).l(calMonday).l(0);
  b.by(1).l(2).s("Termin").s("").s("").by(0).by(0).l(0).l(0).l(1).s("Art").s("Typ").s("Daten").s("Projekt");
  b.by(1).d(at(2026, 5, 3, 10)).d(at(2026, 5, 3, 11));
  b.by(2).l(3).l(202606).l(1);
  b.by(0);
  return b.b;
}

// June holds the record that the May link stands for.
QByteArray juneBytes() {
  Bytes b;
  b.l(10003);
  b.by(1).l(1).s("Lang").s("").s("").by(0).by(0).l(0).l(0).l(0).s("");
  b.by(1).d(at(2026, 5, 30, 9)).d(at(2026, 6, 2, 9));
  b.by(0);
  return b.b;
}

// Touches what the views and the reminder check touch on every entry of a month.
void useEntries(const CalendarPtr& c) {
  const DateTimeNormal may(at(2026, 5, 1), at(2026, 6, 1));
  const AppointmentsPtr found = c->AllAppointmentsInPeriod(may, true, true, false, true, 0, 0);
  for (const AppointmentPtr& a : *found) {
    (void)a->Title();
    if (const DateTimePtr dt = a->DateTime()) (void)dt->StartDateTime();
  }
  AppointmentCollection due;
  c->GetRemindAppointments(due);
}

class FileFuzzTest : public CalendarTest {
 protected:
  // Runs `check` for every variant; a variant that takes longer than a few seconds counts
  // as a hang.
  void forEach(const std::vector<Variant>& variants, const std::function<void(const Variant&)>& check) {
    for (const Variant& v : variants) {
      SCOPED_TRACE(v.what.toStdString());
      QElapsedTimer clock;
      clock.start();
      check(v);
      ASSERT_LT(clock.elapsed(), 5000) << "hangs on " << v.what.toStdString();
      if (HasFatalFailure()) return;
    }
  }
};

}  // namespace

TEST_F(FileFuzzTest, DamagedMonthFilesLoadSafelyAndAreNeverWrittenBack) {
  const QByteArray june = juneBytes();
  forEach(mutations(mayBytes()), [&](const Variant& v) {
    QDir(dataPath).removeRecursively();
    QDir().mkpath(dataPath);
    writeAll(monthPath(202605), v.bytes);
    writeAll(monthPath(202606), june);
    messages.clear();
    const CalendarPtr c = open();
    const FilePtr may = c->GetFileByNumber(202605, true);
    ASSERT_TRUE(may);
    useEntries(c);
    const bool failed = may->LoadFailed();
    EXPECT_EQ(failed, !messages.isEmpty());

    // A change in May makes the month worth saving.
    make(c, QStringLiteral("Neu"), at(2026, 5, 20, 9), at(2026, 5, 20, 10));
    c->Save();
    const QByteArray onDisk = readAll(monthPath(202605));
    if (failed) {
      EXPECT_EQ(onDisk, v.bytes) << "a month read only in part replaced the file";
    } else {
      // What was written reads back completely and writes the same bytes again.
      File again;
      again.setFileLong(202605);
      ASSERT_NO_THROW(again.fromBytes(onDisk));
      EXPECT_EQ(again.toBytes(), onDisk);
    }
    EXPECT_EQ(readAll(monthPath(202606)), june);

    // Removing what was read walks every month the entries claim to touch.
    const AppointmentCollection entries = may->Appointments()->ConvertToCollection();  // a copy
    for (const AppointmentPtr& a : entries)
      if (a->AppointmentType() == 1) a->Remove();
    c->Save();
    if (failed) {
      EXPECT_EQ(readAll(monthPath(202605)), v.bytes);
    }
    c->Release();
  });
}

// References to a month that cannot exist (a damaged link, task or reminder line) find
// nothing at once instead of asking the hub about that month.
TEST_F(FileFuzzTest, ReferencesToImpossibleMonthsFindNothingAtOnce) {
  const qint32 impossible[] = {-5, 99, 202613, 202600, 1000001, std::numeric_limits<qint32>::max(),
                               std::numeric_limits<qint32>::min()};
  for (const qint32 k : impossible) {
    SCOPED_TRACE(k);
    QDir(dataPath).removeRecursively();
    QDir().mkpath(dataPath);
    writeAll(monthPath(202605), Bytes().l(10003).by(2).l(1).l(k).l(1).by(0).b);
    writeAll(dataPath + QStringLiteral("/tasks.ktf"),
             Bytes().l(10001).l(7).s("Aufgabe").s("").s("").d(at(2026, 5, 3)).d(at(2026, 5, 4)).l(k).l(1).l(0).b);
    writeAll(dataPath + QStringLiteral("/SpRmdTim.ini"), " 46157,5 \r\n46157,6=" + QByteArray::number(k) + "/1\r\n");
    QElapsedTimer clock;
    clock.start();
    const CalendarPtr c = open();
    EXPECT_EQ(c->SpecialRemindTimes().Count(), 0);
    EXPECT_FALSE(c->GetAppointment(k, 1));
    const FilePtr may = c->GetFileByNumber(202605, true);
    ASSERT_EQ(may->Appointments()->Count(), 1);
    EXPECT_FALSE(may->Appointments()->Item(1)->getAppointment());
    ASSERT_EQ(c->IncompleteTasks().Count(), 1);
    EXPECT_FALSE(c->IncompleteTasks().Item(1)->RemindAppointment());
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_FALSE(QFileInfo::exists(monthPath(k)));
    c->Release();
  }
}

// The task list of a damaged file holds only the tasks before the damage; the next save
// writes that list but keeps the old file aside, so the tasks after the damage are not lost.
// So it is when the list is saved alone and when a month goes in the same save.
TEST_F(FileFuzzTest, ADamagedTaskFileIsKeptAsideAtTheNextSave) {
  for (const bool withMonth : {false, true}) {
    SCOPED_TRACE(withMonth ? "with a month" : "alone");
    QDir(dataPath).removeRecursively();
    QDir().mkpath(dataPath);
    messages.clear();
    Bytes b;
    b.l(10001);
    b.l(7).s("Vorher").s("").s("").d(at(2026, 5, 3, 9)).d(at(2026, 5, 5, 17)).l(0).l(0);
    b.l(8).l(1 << 20);  // a title longer than the file: the damage
    b.b.append("Danach, nicht lesbar");
    b.l(9).s("Auch danach").s("").s("").d(at(2026, 5, 3, 9)).d(at(2026, 5, 5, 17)).l(0).l(0).l(0);
    const QString path = dataPath + QStringLiteral("/tasks.ktf");
    writeAll(path, b.b);
    const CalendarPtr c = open();
    ASSERT_GE(c->IncompleteTasks().Count(), 1);
    EXPECT_EQ(c->IncompleteTasks().Item(1)->Title(), QStringLiteral("Vorher"));
    ASSERT_EQ(messages.size(), 1);

    auto t = c->Task();
    t->setTitle(QStringLiteral("Neu"));
    if (withMonth) make(c, QStringLiteral("Mai"), at(2026, 5, 20, 9), at(2026, 5, 20, 10));
    c->Save();
    EXPECT_EQ(readAll(path + QStringLiteral(".defekt.1")), b.b) << "the damaged file is kept";
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[1], QStringLiteral("Die Aufgabendatei \"%1\" konnte beim Laden nicht vollständig gelesen werden. "
                                          "Die alte Datei bleibt als \"%1.defekt.1\" erhalten.")
                               .arg(path));
    std::vector<taskfile::Record> saved;
    ASSERT_TRUE(taskfile::decode(readAll(path), saved));
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved.front().title, QStringLiteral("Vorher"));
    if (withMonth) {
      EXPECT_TRUE(QFileInfo::exists(monthPath(202605)));
    }

    // Later saves replace the new file as usual and leave no further copies.
    t->setTitle(QStringLiteral("Neu, geändert"));
    c->Save();
    EXPECT_EQ(readAll(path + QStringLiteral(".defekt.1")), b.b);
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".1")));
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".defekt.2")));
    EXPECT_EQ(messages.size(), 2);
    c->Release();
  }
}

TEST_F(FileFuzzTest, DamagedTaskFilesStopAtTheDamage) {
  Bytes b;
  b.l(10001);
  b.l(7).s("Einkaufen").s("Milch").s("Haus").d(at(2026, 5, 3, 9)).d(at(2026, 5, 5, 17)).l(0).l(0);
  b.l(8).s("Steuer").s("").s("").d(at(2026, 5, 10)).d(at(2026, 5, 31)).l(202605).l(1);
  b.l(0);
  const QByteArray base = b.b;
  forEach(mutations(base), [&](const Variant& v) {
    std::vector<taskfile::Record> records;
    const bool complete = taskfile::decode(v.bytes, records);
    // At most the two records and a damaged one after them.
    EXPECT_LE(records.size(), complete ? 2u : 3u);
    if (complete) {
      // A file read completely is written back with the same records.
      std::vector<taskfile::Record> again;
      ASSERT_TRUE(taskfile::decode(taskfile::encode(records), again));
      ASSERT_EQ(again.size(), records.size());
      for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(again[i].id, records[i].id);
        EXPECT_EQ(again[i].title, records[i].title);
      }
    }
  });

  // The whole calendar: the task list loads, reminders pointing anywhere included.
  forEach(mutations(base), [&](const Variant& v) {
    QDir(dataPath).removeRecursively();
    QDir().mkpath(dataPath);
    writeAll(dataPath + QStringLiteral("/tasks.ktf"), v.bytes);
    writeAll(monthPath(202605), mayBytes());
    const CalendarPtr c = open();
    for (const TaskPtr& t : c->IncompleteTasks()) {
      (void)t->Title();
      (void)t->PlannedEnd();
    }
    c->Release();
  });
}

TEST_F(FileFuzzTest, DamagedReminderAndCategoryFilesLoadSafely) {
  const QByteArray remind = " 46157,5 \r\n46157,6=202605/2\r\n46157,7=202606/1\r\n";
  const QByteArray categories = "255=Arbeit\r\n-1=Privat\r\n16711680=Gesundheit\r\n";
  for (const Variant& v : mutations(remind)) {
    remindtimefile::Content content;
    remindtimefile::decode(v.bytes, content);
    EXPECT_LE(content.entries.size(), 3u) << v.what.toStdString();
  }
  for (const Variant& v : mutations(categories)) {
    std::vector<categoryfile::Entry> entries;
    categoryfile::decode(v.bytes, entries);
    EXPECT_LE(entries.size(), 3u) << v.what.toStdString();
  }
  // Through the calendar, which looks up every reminder's appointment.
  forEach(mutations(remind), [&](const Variant& v) {
    QDir(dataPath).removeRecursively();
    QDir().mkpath(dataPath);
    writeAll(dataPath + QStringLiteral("/SpRmdTim.ini"), v.bytes);
    writeAll(monthPath(202605), mayBytes());
    writeAll(monthPath(202606), juneBytes());
    const CalendarPtr c = open();
    useEntries(c);
    c->Release();
  });
}

// The processor time this thread has used, in milliseconds: what a decoding costs, however
// busy the machine is with other work.
static qint64 threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// A line longer than any the postponed-reminder file holds (10 MB of digits) is damage,
// refused before its number is parsed: the start does not stall on it.
TEST_F(FileFuzzTest, AnOverlongReminderLineIsRefusedAtOnce) {
  const QByteArray digits(10 * 1024 * 1024, '4');
  const struct {
    const char* what;
    QByteArray bytes;
    size_t entries;
  } cases[] = {
      {"first line", " " + digits + " \r\n46157.6=202605/2\r\n", 1},
      {"reminder line", " 46157.5 \r\n46157.6=202605/2\r\n" + digits + "=202605/1\r\n", 1},
      {"number of a reminder line", " 46157.5 \r\n46157.6=202605/2\r\n46157.7=" + digits + "/1\r\n", 1},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    const qint64 started = threadCpuMs();
    remindtimefile::Content content;
    EXPECT_FALSE(remindtimefile::decode(k.bytes, content));
    EXPECT_EQ(content.entries.size(), k.entries);
    // Parsing the line took seconds; refusing it takes the reading of the file.
    EXPECT_LT(threadCpuMs() - started, 1500);
  }
  writeAll(dataPath + QStringLiteral("/SpRmdTim.ini"), cases[0].bytes);
  writeAll(monthPath(202605), mayBytes());
  const qint64 opening = threadCpuMs();
  const CalendarPtr c = open();
  EXPECT_EQ(c->SpecialRemindTimes().Count(), 1) << "the reminder after the damaged line stays";
  EXPECT_LT(threadCpuMs() - opening, 3000);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].contains(QStringLiteral("ist Zeile 1 beschädigt"))) << messages[0].toStdString();
}

// A link that stands for itself or for another link (a damaged month file) gets no
// destination: following it would never reach an appointment.
TEST_F(FileFuzzTest, LinksThatLeadToLinksStayWithoutDestination) {
  struct Case {
    const char* what;
    QByteArray may, june;
  };
  const QByteArray emptyJune = Bytes().l(10003).by(0).b;
  const Case cases[] = {
      {"itself", Bytes().l(10003).by(2).l(3).l(202605).l(3).by(0).b, emptyJune},
      {"a link back", Bytes().l(10003).by(2).l(3).l(202606).l(1).by(0).b,
       Bytes().l(10003).by(2).l(1).l(202605).l(3).by(0).b},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    QDir(dataPath).removeRecursively();
    QDir().mkpath(dataPath);
    writeAll(monthPath(202605), k.may);
    writeAll(monthPath(202606), k.june);
    const CalendarPtr c = open();
    const FilePtr may = c->GetFileByNumber(202605, true);
    ASSERT_EQ(may->Appointments()->Count(), 1);
    EXPECT_FALSE(may->Appointments()->Item(1)->getAppointment());
    useEntries(c);
    c->Release();
  }
}
