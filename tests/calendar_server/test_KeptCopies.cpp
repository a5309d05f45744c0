// The copy kept at the end, when another program holds the calendar's files (a stopped
// holder of the data folder's lock) while a program ends:
//  - it holds every kind of own change (removed and completed tasks too), and a program with
//    nothing to keep says nothing; the messages count in German and wear the information icon;
//  - the next start takes a change only while the files still hold what the ending program
//    last knew; a later change of another program stays, and the user is told;
//  - a damaged or cut copy: what can be read is taken, the rest is named, the file stays;
//  - links and files that are not the calendar's own are left alone and told once.
#include "CalendarFixture.h"

#include "calendar_server/FolderLock.h"
#include "calendar_server/KeptCopy.h"
#include "cycalendar/Enumerations.h"
#include "cycalendar/SpecialRemindTime.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"

#include <QFileInfo>

#include "StoppedLockHolder.h"

using namespace caltest;

namespace {

using StoppedHolder = testsupport::StoppedLockHolder;

class KeptCopiesTest : public CalendarTest {
 protected:
  void SetUp() override {
    CalendarTest::SetUp();
    FolderLock::SetWaitLimits(300, 100);
    platform::setMessageBoxHandler([this](const platform::MessageBoxRequest& r) {
      messages << r.text;
      icons << r.icon;
      return platform::IdOk;
    });
  }
  void TearDown() override {
    FolderLock::SetWaitLimits(0, 0);
    CalendarTest::TearDown();
  }
  // May with "Eins" and "Zwei", the open tasks "Steuer" and "Rasen".
  void fill() {
    const CalendarPtr c = open();
    make(c, QStringLiteral("Eins"), at(2026, 5, 20, 9), at(2026, 5, 20, 10));
    make(c, QStringLiteral("Zwei"), at(2026, 5, 21, 9), at(2026, 5, 21, 10));
    for (const QString& title : {QStringLiteral("Steuer"), QStringLiteral("Rasen")}) {
      const TaskPtr t = c->Task(false);
      t->setTitle(title);
      t->NotifyChange();
    }
    c->Save();
  }
  // A calendar with May and the tasks read.
  CalendarPtr loaded() {
    const CalendarPtr c = open();
    c->AllAppointmentsInPeriod(may);
    c->IncompleteTasks();
    return c;
  }
  static AppointmentPtr find(const CalendarPtr& c, const QString& title) {
    for (const AppointmentPtr& a : *c->AllAppointmentsInPeriod(DateTimeNormal(at(2026, 1, 1), at(2027, 1, 1))))
      if (a->Title() == title) return a->getAppointment();
    return nullptr;
  }
  static TaskPtr task(const CalendarPtr& c, const QString& title) {
    for (const TaskPtr& t : c->IncompleteTasks())
      if (t->Title() == title) return t;
    return nullptr;
  }
  static QStringList openTasks(const CalendarPtr& c) {
    QStringList out;
    for (const TaskPtr& t : c->IncompleteTasks()) out << t->Title();
    out.sort();
    return out;
  }
  QStringList inMay(const CalendarPtr& c) {
    QStringList out = titles(c->AllAppointmentsInPeriod(may));
    out.sort();
    return out;
  }
  QString keptFolder() const { return keptcopy::folderOf(dataPath); }
  QStringList copies() const { return QDir(keptFolder()).entryList(QDir::Files | QDir::System); }
  // The program ends while the files are held; the messages of its end.
  void endBehindHolder(const CalendarPtr& c) {
    messages.clear();
    icons.clear();
    c->Release();
  }
  QString told() const { return messages.join(u'\n'); }

  const DateTimeNormal may{at(2026, 5, 1), at(2026, 6, 1)};
  QList<int> icons;
};

}  // namespace

// A task removed and one completed behind the held folder come back neither open nor twice;
// a removal alone is kept too. The counts are German and the notices informative.
TEST_F(KeptCopiesTest, RemovedAndCompletedTasksAreKeptAndTakenOnce) {
  fill();
  {
    const CalendarPtr c = loaded();
    StoppedHolder holder(dataPath);
    task(c, QStringLiteral("Steuer"))->Remove();
    task(c, QStringLiteral("Rasen"))->Complete();
    make(c, QStringLiteral("Drei"), at(2026, 5, 22, 9), at(2026, 5, 22, 10));
    c->Save();
    endBehindHolder(c);
    ASSERT_EQ(messages.size(), 1) << told().toStdString();
    EXPECT_TRUE(messages.front().contains(QStringLiteral("(1 Termin und 2 Aufgaben)"))) << told().toStdString();
    EXPECT_EQ(icons.front(), platform::MbInformation);
  }
  messages.clear();
  icons.clear();
  const CalendarPtr next = open();
  EXPECT_TRUE(openTasks(next).isEmpty()) << openTasks(next).join(u',').toStdString();
  const TaskCollection done = next->CompleteTasksInPeriod(DateTimeNormal(at(2026, 1, 1), at(2027, 1, 1)));
  ASSERT_EQ(done.Count(), 1);
  EXPECT_EQ(done.Item(1)->Title(), QStringLiteral("Rasen"));
  EXPECT_EQ(inMay(next), (QStringList{QStringLiteral("Drei"), QStringLiteral("Eins"), QStringLiteral("Zwei")}));
  ASSERT_EQ(messages.size(), 1) << told().toStdString();
  EXPECT_TRUE(messages.front().contains(QStringLiteral("(1 Termin und 2 Aufgaben)"))) << told().toStdString();
  EXPECT_EQ(icons.front(), platform::MbInformation);
  EXPECT_TRUE(copies().isEmpty()) << copies().join(u',').toStdString();

  // Only a removal: kept as well, and told.
  {
    const CalendarPtr c = loaded();
    StoppedHolder holder(dataPath);
    find(c, QStringLiteral("Zwei"))->Remove();
    endBehindHolder(c);
    ASSERT_EQ(messages.size(), 1) << told().toStdString();
    EXPECT_TRUE(messages.front().contains(QStringLiteral("(1 Termin)"))) << told().toStdString();
  }
  EXPECT_EQ(inMay(open()), (QStringList{QStringLiteral("Drei"), QStringLiteral("Eins")}));
}

TEST_F(KeptCopiesTest, AProgramWithNothingToKeepSaysNothing) {
  fill();
  const CalendarPtr c = loaded();
  StoppedHolder holder(dataPath);
  endBehindHolder(c);
  EXPECT_TRUE(messages.isEmpty()) << told().toStdString();
  EXPECT_FALSE(QFileInfo::exists(keptFolder()));
}

// One program ends behind the held folder with a change of "Eins"; another, running since
// before and not hearing it, changes the same appointment later and saves. The next start
// keeps the later change and names the one not taken.
TEST_F(KeptCopiesTest, ALaterChangeOfAnotherProgramStaysAndTheUserIsTold) {
  struct Row {
    const char* what;
    std::function<void(const AppointmentPtr&)> later;
    QStringList expected;  // May after the next start
  };
  const auto move = [](const AppointmentPtr& a) {
    a->BeforeDateTimeChange();
    a->DateTime()->setStartDateTime(at(2026, 5, 25, 14));
    a->DateTime()->setEndDateTime(at(2026, 5, 25, 15));
    a->AfterDateTimeChange();
  };
  const std::vector<Row> rows = {
      {"move", move, {QStringLiteral("Eins"), QStringLiteral("Zwei")}},
      {"notes",
       [](const AppointmentPtr& a) {
         a->setNotes(QStringLiteral("von B"));
         a->NotifyChange();
       },
       {QStringLiteral("Eins"), QStringLiteral("Zwei")}},
      {"retitle",
       [](const AppointmentPtr& a) {
         a->setTitle(QStringLiteral("Eins von B"));
         a->NotifyChange();
       },
       {QStringLiteral("Eins von B"), QStringLiteral("Zwei")}},
      {"removal", [](const AppointmentPtr& a) { a->Remove(); }, {QStringLiteral("Zwei")}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    QDir(dataPath).removeRecursively();
    QDir().mkpath(dataPath);
    fill();
    const CalendarPtr other = loaded();
    {
      const CalendarPtr c = loaded();
      StoppedHolder holder(dataPath);
      const AppointmentPtr eins = find(c, QStringLiteral("Eins"));
      eins->setTitle(QStringLiteral("Eins von A"));
      eins->setNotes(QStringLiteral("von A"));
      eins->NotifyChange();
      endBehindHolder(c);
    }
    row.later(find(other, QStringLiteral("Eins")));
    other->Save();
    messages.clear();
    icons.clear();
    const CalendarPtr next = open();
    EXPECT_EQ(inMay(next), row.expected);
    if (QString::fromLatin1(row.what) == QLatin1String("notes")) {
      EXPECT_EQ(find(next, QStringLiteral("Eins"))->Notes(), QStringLiteral("von B"));
    }
    if (QString::fromLatin1(row.what) == QLatin1String("move")) {
      EXPECT_EQ(find(next, QStringLiteral("Eins"))->DateTime()->StartDateTime(), at(2026, 5, 25, 14));
    }
    ASSERT_EQ(messages.size(), 1) << told().toStdString();
    EXPECT_TRUE(messages.front().contains(QStringLiteral("Nicht übernommen"))) << told().toStdString();
    EXPECT_TRUE(messages.front().contains(QStringLiteral("\"Eins von A\""))) << told().toStdString();
    EXPECT_EQ(icons.front(), platform::MbExclamation);
  }
}

// A change kept while the files hold what the program last knew is taken, also a move into
// another month; taking it twice (a start that ended before the copy went) doubles nothing.
TEST_F(KeptCopiesTest, AKeptChangeIsTakenOverWhatTheFilesStillHoldAndNeverTwice) {
  fill();
  {
    const CalendarPtr c = loaded();
    c->AllAppointmentsInPeriod(DateTimeNormal(at(2026, 6, 1), at(2026, 7, 1)));
    StoppedHolder holder(dataPath);
    const AppointmentPtr eins = find(c, QStringLiteral("Eins"));
    eins->BeforeDateTimeChange();
    eins->DateTime()->setStartDateTime(at(2026, 6, 2, 9));
    eins->DateTime()->setEndDateTime(at(2026, 6, 2, 10));
    eins->AfterDateTimeChange();
    eins->setTitle(QStringLiteral("Eins im Juni"));
    eins->NotifyChange();
    task(c, QStringLiteral("Steuer"))->setNotes(QStringLiteral("bis Juli"));
    task(c, QStringLiteral("Steuer"))->NotifyChange();
    endBehindHolder(c);
  }
  const QStringList kept = copies();
  ASSERT_EQ(kept.size(), 1);
  const QByteArray bytes = readAll(keptFolder() + u'/' + kept.front());
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    if (round == 1) {  // the copy again
      QDir().mkpath(keptFolder());
      writeAll(keptFolder() + u'/' + kept.front(), bytes);
    }
    const CalendarPtr next = open();
    EXPECT_EQ(inMay(next), QStringList{QStringLiteral("Zwei")});
    EXPECT_EQ(titles(next->AllAppointmentsInPeriod(DateTimeNormal(at(2026, 6, 1), at(2026, 7, 1)))),
              QStringList{QStringLiteral("Eins im Juni")});
    ASSERT_TRUE(task(next, QStringLiteral("Steuer")));
    EXPECT_EQ(task(next, QStringLiteral("Steuer"))->Notes(), QStringLiteral("bis Juli"));
    EXPECT_EQ(openTasks(next).size(), 2);
    EXPECT_TRUE(copies().isEmpty());
  }
}

// A damaged and a cut copy: what comes before the damage is taken, the rest is named, and
// the file stays set aside (a second start does not take it or tell it again).
TEST_F(KeptCopiesTest, ADamagedOrCutCopyGivesWhatCanBeReadAndStays) {
  struct Row {
    const char* what;
    std::function<void(QByteArray&)> spoil;
  };
  const std::vector<Row> rows = {
      {"damaged", [](QByteArray& b) { b[b.size() - 30] = char(b[b.size() - 30] ^ 0x55); }},
      {"cut while written", [](QByteArray& b) { b.chop(40); }},
      // The first change damaged in itself: the second, whole, is still taken.
      {"first change damaged", [](QByteArray& b) {
         // (past the first line and the line of the time made and the process)
         const qsizetype first = b.indexOf('\n', b.indexOf('\n') + 1) + 1 + 13 + 5;
         b[first] = char(b[first] ^ 0x55);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    QDir(dataPath).removeRecursively();
    QDir().mkpath(dataPath);
    fill();
    {
      const CalendarPtr c = loaded();
      StoppedHolder holder(dataPath);
      make(c, QStringLiteral("Erst"), at(2026, 5, 5, 9), at(2026, 5, 5, 10));
      make(c, QStringLiteral("Dann"), at(2026, 5, 6, 9), at(2026, 5, 6, 10));
      endBehindHolder(c);
    }
    ASSERT_EQ(copies().size(), 1);
    const QString path = keptFolder() + u'/' + copies().front();
    QByteArray bytes = readAll(path);
    row.spoil(bytes);
    writeAll(path, bytes);
    messages.clear();
    const CalendarPtr next = open();
    const QStringList present = inMay(next);
    EXPECT_EQ(present.size(), 3) << present.join(u',').toStdString();  // Eins, Zwei and the first kept
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.front().contains(QStringLiteral("unvollständig oder beschädigt"))) << told().toStdString();
    EXPECT_TRUE(messages.front().contains(QStringLiteral("1 von 2 Änderungen")) ||
                messages.front().contains(QStringLiteral("beschädigten Stelle")))
        << told().toStdString();
    ASSERT_EQ(copies().size(), 1);
    EXPECT_TRUE(copies().front().endsWith(QStringLiteral(".unvollstaendig")));
    EXPECT_EQ(readAll(keptFolder() + u'/' + copies().front()), bytes) << "nothing unread is lost";
    messages.clear();
    EXPECT_EQ(inMay(open()), present);
    EXPECT_TRUE(messages.isEmpty()) << told().toStdString();
  }
}

// ".nicht-gespeichert" as a link elsewhere, a copy that is a link, a file too large for a
// copy and a user's folder holding "liste": nothing there is read, written or removed, and
// each is told once.
TEST_F(KeptCopiesTest, LinksAndForeignFilesAreLeftAloneAndToldOnce) {
  fill();
  const QString elsewhere = testsupport::sandboxDir() + QStringLiteral("/elsewhere-") +
                            QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
  QDir(elsewhere).removeRecursively();
  QDir().mkpath(elsewhere + QStringLiteral("/projekt"));
  writeAll(elsewhere + QStringLiteral("/projekt/liste"), "meine Liste");
  writeAll(elsewhere + QStringLiteral("/projekt/brief.txt"), "Brief");
  writeAll(elsewhere + QStringLiteral("/000001-1.kopie"), "kein Kalender");
  const auto untouched = [&] {
    EXPECT_EQ(readAll(elsewhere + QStringLiteral("/projekt/liste")), QByteArray("meine Liste"));
    EXPECT_EQ(readAll(elsewhere + QStringLiteral("/projekt/brief.txt")), QByteArray("Brief"));
    EXPECT_EQ(readAll(elsewhere + QStringLiteral("/000001-1.kopie")), QByteArray("kein Kalender"));
    EXPECT_EQ(QDir(elsewhere).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(), 2);
  };

  // The folder itself a link: a start leaves it, an end behind the held folder writes nothing there.
  ASSERT_TRUE(QFile::link(elsewhere, keptFolder()));
  {
    const CalendarPtr c = loaded();
    ASSERT_EQ(messages.size(), 1);  // told at the start
    EXPECT_TRUE(messages.front().contains(QStringLiteral("bleibt unangetastet"))) << told().toStdString();
    messages.clear();
    c->Save();
    EXPECT_TRUE(messages.isEmpty()) << "told once: " << told().toStdString();
    StoppedHolder holder(dataPath);
    make(c, QStringLiteral("Drei"), at(2026, 5, 22, 9), at(2026, 5, 22, 10));
    endBehindHolder(c);
    EXPECT_TRUE(told().contains(QStringLiteral("Verweis"))) << told().toStdString();
  }
  untouched();
  QFile::remove(keptFolder());

  // A copy that is a link, one too large, a user's folder with "liste".
  QDir().mkpath(keptFolder() + QStringLiteral("/alt"));
  writeAll(keptFolder() + QStringLiteral("/alt/liste"), "neu\t202605\t1\t1\tX\n");
  ASSERT_TRUE(QFile::link(elsewhere + QStringLiteral("/000001-1.kopie"), keptFolder() + QStringLiteral("/000001-7.kopie")));
  {
    QFile big(keptFolder() + QStringLiteral("/000002-7.kopie"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(keptcopy::kMaxCopyBytes + 1));
  }
  messages.clear();
  const CalendarPtr c = open();
  EXPECT_EQ(inMay(c), (QStringList{QStringLiteral("Eins"), QStringLiteral("Zwei")}));
  ASSERT_EQ(messages.size(), 1) << told().toStdString();
  EXPECT_TRUE(messages.front().contains(QStringLiteral("000001-7.kopie"))) << told().toStdString();
  EXPECT_TRUE(messages.front().contains(QStringLiteral("000002-7.kopie"))) << told().toStdString();
  untouched();
  EXPECT_EQ(readAll(keptFolder() + QStringLiteral("/alt/liste")), QByteArray("neu\t202605\t1\t1\tX\n"));
  EXPECT_TRUE(QFileInfo(keptFolder() + QStringLiteral("/000001-7.kopie")).isSymLink());
  EXPECT_EQ(QFileInfo(keptFolder() + QStringLiteral("/000002-7.kopie")).size(), keptcopy::kMaxCopyBytes + 1);
  QDir(elsewhere).removeRecursively();
}

// Postponed reminders at an end behind the held folder whose reminders' file cannot be
// written: they are kept in the copy (no warning that they are lost) and the next start takes
// them into the file, unless another program changed that reminder or removed the
// appointment since (then its change stays and the user is told).
TEST_F(KeptCopiesTest, PostponedRemindersTheFileDidNotTakeAreKeptAndTakenOneByOne) {
  struct Row {
    const char* what;
    std::function<void(const CalendarPtr&)> later;  // another program, after the end
    QStringList expected;                          // the postponed reminders then
  };
  const Date mine = platform::Clock::nowOle() + 1, theirs = platform::Clock::nowOle() + 2;
  const auto postpone = [](const CalendarPtr& c, const QString& title, Date when) {
    auto s = std::make_shared<SpecialRemindTime>();
    s->setRemindAt(when);
    s->setAppointment(find(c, title));
    c->SpecialRemindTimes().Add(s);
  };
  const auto reminders = [](const CalendarPtr& c) {
    QStringList out;
    for (const SpecialRemindTimePtr& s : c->SpecialRemindTimes())
      out << QStringLiteral("%1@%2").arg(s->Appointment()->Title()).arg(s->RemindAt(), 0, 'f', 6);
    out.sort();
    return out;
  };
  const QString at1 = QStringLiteral("@%1").arg(mine, 0, 'f', 6), at2 = QStringLiteral("@%1").arg(theirs, 0, 'f', 6);
  const std::vector<Row> rows = {
      {"taken", [](const CalendarPtr&) {}, {QStringLiteral("Eins") + at1, QStringLiteral("Zwei") + at1}},
      {"changed since",
       [&](const CalendarPtr& other) {
         postpone(other, QStringLiteral("Eins"), theirs);
         ASSERT_TRUE(other->SaveSpecialRemindTimes());
       },
       {QStringLiteral("Eins") + at2, QStringLiteral("Zwei") + at1}},
      {"removed since",
       [](const CalendarPtr& other) {
         find(other, QStringLiteral("Eins"))->Remove();
         other->Save();
       },
       {QStringLiteral("Zwei") + at1}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    QDir(dataPath).removeRecursively();
    QDir().mkpath(dataPath);
    fill();
    const CalendarPtr other = loaded();
    {
      const CalendarPtr c = loaded();
      StoppedHolder holder(dataPath);
      postpone(c, QStringLiteral("Eins"), mine);
      postpone(c, QStringLiteral("Zwei"), mine);
      platform::setWriteCheck([](const QString& path) { return path.endsWith(QStringLiteral("SpRmdTim.ini")); });
      endBehindHolder(c);
      platform::setWriteCheck({});
      ASSERT_EQ(messages.size(), 1) << told().toStdString();
      EXPECT_TRUE(messages.front().contains(QStringLiteral("(2 verschobene Erinnerungen)"))) << told().toStdString();
      EXPECT_EQ(icons.front(), platform::MbInformation);
    }
    row.later(other);
    messages.clear();
    icons.clear();
    EXPECT_EQ(reminders(open()), row.expected);
    const bool all = QString::fromLatin1(row.what) == QLatin1String("taken");
    ASSERT_EQ(messages.size(), 1) << told().toStdString();
    EXPECT_EQ(messages.front().contains(QStringLiteral("Verschobene Erinnerung an \"Eins\"")), !all) << told().toStdString();
    EXPECT_EQ(icons.front(), all ? platform::MbInformation : platform::MbExclamation);
    EXPECT_TRUE(copies().isEmpty()) << copies().join(u',').toStdString();
    // In the file: the start after that has them without a copy.
    messages.clear();
    EXPECT_EQ(reminders(open()), row.expected);
    EXPECT_TRUE(messages.isEmpty()) << told().toStdString();
  }
}

// A reminder postponed behind the held folder for an appointment whose number is not in its
// month yet (made there): the file is written without it (its number names nothing there,
// or later another's appointment); the copy keeps it, and the next start puts it on the
// kept appointment once that is in.
TEST_F(KeptCopiesTest, AReminderOfAnAppointmentNotInItsMonthYetGoesWithTheCopy) {
  fill();
  const Date when = platform::Clock::nowOle() + 1;
  {
    const CalendarPtr c = loaded();
    StoppedHolder holder(dataPath);
    make(c, QStringLiteral("Drei"), at(2026, 5, 22, 9), at(2026, 5, 22, 10));
    auto s = std::make_shared<SpecialRemindTime>();
    s->setRemindAt(when);
    s->setAppointment(find(c, QStringLiteral("Drei")));
    c->SpecialRemindTimes().Add(s);
    ASSERT_TRUE(c->SaveSpecialRemindTimes());
    endBehindHolder(c);
    ASSERT_EQ(messages.size(), 1) << told().toStdString();
    EXPECT_TRUE(messages.front().contains(QStringLiteral("(1 Termin und 1 verschobene Erinnerung)"))) << told().toStdString();
  }
  const CalendarPtr next = open();
  QStringList reminded;
  for (const SpecialRemindTimePtr& r : next->SpecialRemindTimes()) reminded << r->Appointment()->Title();
  EXPECT_EQ(reminded, QStringList{QStringLiteral("Drei")});
  EXPECT_EQ(inMay(next), (QStringList{QStringLiteral("Drei"), QStringLiteral("Eins"), QStringLiteral("Zwei")}));
  // Written: the start after that has it from the file.
  reminded.clear();
  for (const SpecialRemindTimePtr& r : open()->SpecialRemindTimes()) reminded << r->Appointment()->Title();
  EXPECT_EQ(reminded, QStringList{QStringLiteral("Drei")});
}

// The copy's records, read back; a copy cut or damaged anywhere gives the changes before
// the damage and never says it is whole.
TEST(KeptCopyFormat, EveryCutAndEveryDamagedByteIsRecognised) {
  std::vector<keptcopy::Change> changes(3);
  for (size_t i = 0; i < changes.size(); ++i) {
    keptcopy::Item item;
    hub::AppointmentFields f;
    f.title = QStringLiteral("Termin %1").arg(i);
    f.start = 46160 + double(i);
    f.end = f.start + 0.1;
    item.apmKept = f;
    if (i == 1) item.apmBase = f;
    changes[i].items.push_back(item);
  }
  // A postponed reminder, and a task known from another program with what its file holds.
  keptcopy::Item reminder;
  reminder.reminder = keptcopy::Reminder{*changes[0].items.front().apmKept, true, 46160.375, std::nullopt, 46170.5};
  changes.push_back({{reminder}});
  keptcopy::Item task;
  task.taskBase = hub::TaskFields{};
  task.taskBase->title = QStringLiteral("Aufgabe 4");
  task.taskKept = task.taskOnDisk = task.taskBase;
  changes.push_back({{task}});
  const auto title = [](const keptcopy::Change& c) {
    const keptcopy::Item& i = c.items.front();
    return i.reminder ? i.reminder->appointment.title : i.taskKept ? i.taskKept->title : i.apmKept->title;
  };
  const QByteArray whole = keptcopy::encode(changes, 1, 2);
  const keptcopy::Copy read = keptcopy::decode(whole);
  ASSERT_TRUE(read.complete);
  ASSERT_EQ(read.changes.size(), 5u);
  EXPECT_EQ(read.changes[2].items.front().apmKept->title, QStringLiteral("Termin 2"));
  EXPECT_TRUE(read.changes[1].items.front().apmBase.has_value());
  const keptcopy::Reminder& r = *read.changes[3].items.front().reminder;
  EXPECT_TRUE(r.hasOccurrence && r.occurrence == 46160.375 && !r.base && r.kept == 46170.5 &&
              r.appointment.title == QStringLiteral("Termin 0"));
  EXPECT_EQ(read.changes[4].items.front().taskOnDisk->title, QStringLiteral("Aufgabe 4"));
  EXPECT_EQ(title(read.changes[4]), QStringLiteral("Aufgabe 4"));
  for (qsizetype cut = 0; cut < whole.size(); ++cut) {
    const keptcopy::Copy part = keptcopy::decode(whole.left(cut));
    ASSERT_FALSE(part.complete) << cut;
    QByteArray spoilt = whole;
    spoilt[cut] = char(spoilt[cut] ^ 0x20);
    const keptcopy::Copy damaged = keptcopy::decode(spoilt);
    ASSERT_FALSE(damaged.complete) << "damage at " << cut << " went unnoticed";
    // What is read of it is the copy's own, in its order (a change damaged in itself is
    // passed over, the ones after it read).
    size_t next = 0;
    for (const keptcopy::Change& c : damaged.changes) {
      while (next < changes.size() && title(changes[next]) != title(c)) ++next;
      ASSERT_LT(next, changes.size()) << cut;
      ++next;
    }
  }
}
