// Tasks: the task file, IDs, reminders, completing and reopening, queries and order.
#include "CalendarFixture.h"

#include <QtEndian>

#include "calendar_server/TaskFile.h"
#include "calendar_server/TaskIds.h"

using namespace calendartest;
using namespace cycalendar;

namespace {

using Tasks = CalendarTest;

// The fields are set first and NotifyChange comes last, because that call puts the task into the
// calendar's list. A test counting TasksChange sees one signal for this whole helper, not one per
// field.
TaskPtr newTask(const CalendarPtr& calendar, const QString& title, Date start, Date plannedEnd) {
  TaskPtr t = calendar->Task(false);
  t->setTitle(title);
  t->DateTime()->setStartDateTime(start);
  t->DateTime()->setEndDateTime(plannedEnd);
  t->NotifyChange();
  return t;
}

// Keeps the collection's order, so one comparison checks both the members and their sequence. A
// task without a title still takes a place, as an empty string.
QStringList titles(const TaskCollection& tasks) {
  QStringList list;
  for (const TaskPtr& t : tasks) list << t->Title();
  return list;
}

// Numbers in the task file are four bytes, low byte first, whatever the machine: 10001 is 0x2711
// and becomes 11 27 00 00.
void putLong(QByteArray& b, qint32 v) {
  char c[4];
  qToLittleEndian(v, c);
  b.append(c, 4);
}
// A date is stored as the eight raw bytes of its double. The memcpy takes over the bit pattern
// unchanged, where a cast would round to a whole number.
void putDate(QByteArray& b, double v) {
  quint64 raw;
  std::memcpy(&raw, &v, 8);
  char c[8];
  qToLittleEndian(raw, c);
  b.append(c, 8);
}
// The length counts bytes, not characters: "Büro" has length 4 in Windows-1252 but 5 in UTF-8. An
// empty text is four zero bytes and nothing more.
void putText(QByteArray& b, const QByteArray& s) {
  putLong(b, qint32(s.size()));
  b.append(s);
}

}  // namespace

// Reading a missing file must not mark the list as changed, otherwise Save would leave an empty
// tasks.ktf behind.
TEST_F(Tasks, WithoutTaskFileTheListIsEmptyAndNothingIsWritten) {
  EXPECT_EQ(calendar->IncompleteTasks().Count(), 0);
  calendar->Save();
  EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/tasks.ktf")));
}

TEST_F(Tasks, TasksRoundTripThroughTheTaskFile) {
  TaskPtr a = newTask(calendar, QStringLiteral("Steuererklärung"), at(2024, 5, 3, 9), at(2024, 5, 31, 17));
  a->setNotes(QStringLiteral("Belege\r\nsammeln"));
  a->setProject(QStringLiteral("Haushalt"));
  a->NotifyChange();
  // The second task has neither title nor reminder, so the empty forms of these fields go through
  // the file next to the filled ones.
  TaskPtr b = newTask(calendar, QString(), at(2024, 5, 4), at(2024, 5, 5));
  // The reminder is set after the last NotifyChange, so setRemindAt itself has to get it into the
  // saved state.
  a->setRemindAt(at(2024, 5, 6, 8, 0));
  EXPECT_NE(a->ID(), 0);
  EXPECT_NE(a->ID(), b->ID());
  calendar->Save();
  EXPECT_FALSE(a->Changed());

  // A second calendar on the same folder has only the files to go by, so what it returns was
  // really written and read.
  const CalendarPtr again = open();
  const TaskCollection& list = again->IncompleteTasks();
  ASSERT_EQ(list.Count(), 2);
  const TaskPtr ra = list.Item(1), rb = list.Item(2);
  EXPECT_EQ(ra->ID(), a->ID());
  EXPECT_EQ(ra->Title(), QStringLiteral("Steuererklärung"));
  EXPECT_EQ(ra->Notes(), QStringLiteral("Belege\r\nsammeln"));
  EXPECT_EQ(ra->Project(), QStringLiteral("Haushalt"));
  EXPECT_EQ(text(ra->DateTime()->StartDateTime()), QStringLiteral("03.05.2024 09:00"));
  EXPECT_EQ(text(ra->PlannedEnd()), QStringLiteral("31.05.2024 17:00"));
  EXPECT_EQ(text(ra->RemindAt()), QStringLiteral("06.05.2024 08:00"));
  ASSERT_TRUE(ra->RemindAppointment());
  // The reminder's title is made from the task's title, here with quotation marks around it.
  EXPECT_EQ(ra->RemindAppointment()->Title(), QStringLiteral("Erinnerung an Aufgabe \"Steuererklärung\""));
  EXPECT_FALSE(ra->Changed());
  EXPECT_EQ(rb->ID(), b->ID());
  EXPECT_EQ(rb->Title(), QString());
  EXPECT_FALSE(rb->RemindAppointment());
  // The lookup by ID returns the very object in the list, and a null pointer for an ID that no
  // task has.
  EXPECT_EQ(again->IncompleteTaskFromID(b->ID()), rb);
  EXPECT_FALSE(again->IncompleteTaskFromID(12345));
}

TEST_F(Tasks, OlderTaskFileIsReadAndWrittenAnew) {
  // A version 10000 record is ID, title, notes, project, start and end, without the two reminder
  // numbers of version 10001. The zero after the title is the length of empty notes; the last zero
  // stands where the next ID would be and ends the list.
  QByteArray bytes;
  putLong(bytes, 10000);
  putLong(bytes, 77);
  putText(bytes, "Alt");
  putLong(bytes, 0);
  putText(bytes, "Projekt");
  putDate(bytes, at(2024, 5, 1));
  putDate(bytes, at(2024, 5, 2));
  putLong(bytes, 0);
  const QString path = folder + QStringLiteral("/tasks.ktf");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  f.close();

  // The file is put in place after the fixture made the calendar. This works because the task list
  // is read on first use.
  ASSERT_EQ(calendar->IncompleteTasks().Count(), 1);
  const TaskPtr t = calendar->IncompleteTasks().Item(1);
  EXPECT_EQ(t->ID(), 77);
  EXPECT_EQ(t->Title(), QStringLiteral("Alt"));
  EXPECT_EQ(t->Notes(), QString());
  EXPECT_EQ(t->Project(), QStringLiteral("Projekt"));
  EXPECT_FALSE(t->RemindAppointment());
  // Marks the task as changed so that Save writes the list; nothing else in it has been altered.
  t->NotifyChange();
  calendar->Save();

  QByteArray expected;
  putLong(expected, 10001);
  putLong(expected, 77);
  putText(expected, "Alt");
  putText(expected, "");
  putText(expected, "Projekt");
  putDate(expected, at(2024, 5, 1));
  putDate(expected, at(2024, 5, 2));
  // The first two zeros say that the task has no reminder (month file and number), the third ends
  // the list.
  putLong(expected, 0);
  putLong(expected, 0);
  putLong(expected, 0);
  EXPECT_EQ(readAll(path), expected);
}

// Texts outside Windows-1252 keep the task file in a version of its own with UTF-8 texts
// behind a barrier that readers of version 10001 take for damage; plain texts keep it in
// version 10001, byte for byte.
TEST_F(Tasks, TextsOutsideWindows1252AreKeptInUtf8) {
  const QString path = folder + QStringLiteral("/tasks.ktf");
  TaskPtr t = newTask(calendar, QStringLiteral("Büro"), at(2024, 5, 3, 9), at(2024, 5, 31, 17));
  // Builds the whole expected file for the one task in either version. The callers pass texts
  // already encoded, since only they know whether UTF-8 or Windows-1252 applies.
  const auto file = [&](qint32 version, const QByteArray& title, const QByteArray& notes, const QByteArray& project) {
    QByteArray b;
    putLong(b, version);
    if (version == 10002) {
      // An older reader takes -1 for the first task's ID and 0x7FFFFFFF for the length of its
      // title. No file here holds that many bytes, so it fails before it reaches a real text.
      putLong(b, -1);
      putLong(b, 0x7FFFFFFF);
    }
    putLong(b, t->ID());
    putText(b, title);
    putText(b, notes);
    putText(b, project);
    putDate(b, at(2024, 5, 3, 9));
    putDate(b, at(2024, 5, 31, 17));
    putLong(b, 0);
    putLong(b, 0);
    putLong(b, 0);
    return b;
  };
  // Each case has a foreign character in one field only: title, notes, then project. One such
  // field is enough to switch the whole file, so the "Büro" beside it is expected in UTF-8 too.
  const struct {
    QString title, notes, project;
  } cases[] = {
      {QStringLiteral("Geschenk für Zoë 🎁 kaufen"), QString(), QString()},
      {QStringLiteral("Büro"), QStringLiteral("Treffen mit Łukasz Dvořák → Büro"), QString()},
      {QStringLiteral("Büro"), QString(), QStringLiteral("Ağaç işleri")},
  };
  // The same task is changed and saved over the same file in each round, so its ID stays and every
  // save replaces the file before it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title.toStdString() + c.notes.toStdString() + c.project.toStdString());
    t->setTitle(c.title);
    t->setNotes(c.notes);
    t->setProject(c.project);
    t->NotifyChange();
    calendar->Save();
    const QByteArray written = readAll(path);
    EXPECT_EQ(written, file(10002, c.title.toUtf8(), c.notes.toUtf8(), c.project.toUtf8()));
    const auto reopened = open();  // the list lives in the calendar: keep it while reading
    const TaskCollection& list = reopened->IncompleteTasks();
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Item(1)->Title(), c.title);
    EXPECT_EQ(list.Item(1)->Notes(), c.notes);
    EXPECT_EQ(list.Item(1)->Project(), c.project);

    // A reader of version 10001 reads past the version: it meets the barrier and stops
    // as on a damaged file instead of taking the UTF-8 bytes for Windows-1252.
    QByteArray asOld = written;
    // Turns version 10002 (12 27 00 00) into 10001 (11 27 00 00) and leaves the rest alone. The
    // length 4 is given because the literal contains zero bytes, at which a plain C string would
    // end.
    asOld.replace(0, 4, QByteArray("\x11\x27\0\0", 4));
    std::vector<taskfile::Record> records;
    EXPECT_FALSE(taskfile::decode(asOld, records));
    // A record that was begun may remain in the result, so the check is that none carries a title,
    // not that there are none.
    for (const taskfile::Record& r : records) EXPECT_TRUE(r.title.isEmpty());
  }
  // With plain texts again, the same task must bring the file back to version 10001; the higher
  // version does not stick.
  t->setTitle(QStringLiteral("Büro"));
  t->setNotes(QString());
  t->setProject(QStringLiteral("Haus"));
  t->NotifyChange();
  calendar->Save();
  // In Windows-1252 the ü is the single byte FC, so this title is four bytes long.
  EXPECT_EQ(readAll(path), file(10001, "B\xfcro", "", "Haus"));
  EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();

  // A later version than this one knows is refused.
  QByteArray newer = file(10002, "x", "", "");
  // 13 27 00 00 is 10003, one above the highest version written here. Decoding has to stop at the
  // version and return no records.
  newer.replace(0, 4, QByteArray("\x13\x27\0\0", 4));
  std::vector<taskfile::Record> records;
  EXPECT_FALSE(taskfile::decode(newer, records));
  EXPECT_TRUE(records.empty());
}

TEST_F(Tasks, DamagedTaskFileIsReportedAndKeepsWhatWasRead) {
  // The first record is complete with its two reminder numbers. The second has ID 6 and a title,
  // and then the data ends where the length of its notes should follow.
  QByteArray bytes;
  putLong(bytes, 10001);
  putLong(bytes, 5);
  putText(bytes, "Ganz");
  putText(bytes, "");
  putText(bytes, "");
  putDate(bytes, at(2024, 5, 1));
  putDate(bytes, at(2024, 5, 2));
  putLong(bytes, 0);
  putLong(bytes, 0);
  putLong(bytes, 6);
  putText(bytes, "Halb");  // the file ends here
  const QString path = folder + QStringLiteral("/tasks.ktf");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  f.close();

  // The broken record is kept with the title it had got so far; reading does not fall back to the
  // last complete task.
  EXPECT_EQ(titles(calendar->IncompleteTasks()), (QStringList{QStringLiteral("Ganz"), QStringLiteral("Halb")}));
  EXPECT_EQ(messages, QStringList{QStringLiteral("Schwerwiegender Fehler:\r\nDie Aufgabendatei \"") + path +
                                  QStringLiteral("\" konnte nicht geladen werden.")});
}

TEST_F(Tasks, TaskFileIsReplacedAtomically) {
  newTask(calendar, QStringLiteral("Eins"), at(2024, 5, 3), at(2024, 5, 4));
  calendar->Save();
  const QString path = folder + QStringLiteral("/tasks.ktf");
  // This occupies the name tasks.ktf.1 before the second save, which must neither fail on it nor
  // overwrite it.
  QFile leftover(path + QStringLiteral(".1"));  // from an earlier failure
  ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
  leftover.write("alt");
  leftover.close();
  newTask(calendar, QStringLiteral("Zwei"), at(2024, 5, 3), at(2024, 5, 4));
  calendar->Save();
  EXPECT_EQ(readAll(path + QStringLiteral(".1")), QByteArray("alt"));
  // Lists everything that begins with "tasks", so a temporary file left by the save would show up
  // as a third entry.
  QStringList files = QDir(folder).entryList({QStringLiteral("tasks*")}, QDir::Files | QDir::Hidden);
  EXPECT_EQ(files, (QStringList{QStringLiteral("tasks.ktf"), QStringLiteral("tasks.ktf.1")}));
  EXPECT_EQ(titles(open()->IncompleteTasks()), (QStringList{QStringLiteral("Eins"), QStringLiteral("Zwei")}));
}

TEST_F(Tasks, FailedSaveIsReportedAndTriedAgain) {
  // A data folder below a plain file cannot be written.
  QFile blocker(folder + QStringLiteral("/datei"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  auto broken = std::make_shared<Calendar>();
  // The folder would have to lie inside "datei", which is a file, so it cannot be created and
  // every save there fails.
  broken->InitCalendarObject(folder + QStringLiteral("/datei/kalender"));
  newTask(broken, QStringLiteral("Eins"), at(2024, 5, 3), at(2024, 5, 4));
  broken->SaveTasksIfChanged();
  const QString saveFailed = QStringLiteral("Die Aufgabendatei \"") + broken->TaskFilePath() +
                             QStringLiteral("\" konnte nicht gespeichert werden. Es besteht die Gefahr, dass Daten "
                                            "verloren gehen.");
  EXPECT_EQ(messages, QStringList{saveFailed});
  // The failed save must leave the changed mark in place. If it were cleared, this call would do
  // nothing and the second message would be missing.
  broken->SaveTasksIfChanged();  // still marked changed
  EXPECT_EQ(messages, (QStringList{saveFailed, saveFailed}));
}

TEST_F(Tasks, NewIdsSkipTheTakenOnes) {
  // The search starts at the drawn number and counts up past taken ones: 500 with 500 and 501
  // taken gives 502. Zero is skipped, as it means "no ID" and ends the list in the file. Above
  // kTaskIDLimit it goes on at -kTaskIDLimit, so the last case passes three taken numbers, one of
  // them behind the wrap.
  struct Case {
    Long drawn;
    QList<Long> taken;
    Long expected;
  } cases[] = {
      {500, {}, 500},
      {500, {500, 501}, 502},
      {0, {}, 1},
      {kTaskIDLimit, {kTaskIDLimit}, -kTaskIDLimit},
      {kTaskIDLimit - 1, {kTaskIDLimit - 1, kTaskIDLimit, -kTaskIDLimit}, -kTaskIDLimit + 1},
  };
  for (const Case& c : cases) {
    TaskCollection list;
    for (Long id : c.taken) {
      auto t = std::make_shared<Task>();
      t->setID(id);
      list.Add(t);
    }
    EXPECT_EQ(freeTaskID(c.drawn, list), c.expected) << c.drawn;
  }
  // The argument is a random fraction between 0 and 1. A fraction just below 1 must reach the
  // limit and not go beyond it.
  EXPECT_EQ(drawTaskID(0.5), 1073741800);
  EXPECT_EQ(drawTaskID(0.9999999999), kTaskIDLimit);
}

TEST_F(Tasks, ReminderAppointmentFollowsRemindAt) {
  TaskPtr t = newTask(calendar, QStringLiteral("Bericht"), at(2024, 5, 3, 9), at(2024, 5, 5, 17));
  EXPECT_EQ(t->RemindAt(), 0);
  // Setting a time on a task without a reminder creates the appointment; its start and end are the
  // same moment.
  t->setRemindAt(at(2024, 5, 6, 8, 0));
  const AppointmentPtr r = t->RemindAppointment();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->DateTime()->StartDateTime(), at(2024, 5, 6, 8, 0));
  EXPECT_EQ(r->DateTime()->EndDateTime(), at(2024, 5, 6, 8, 0));
  // 31 has all five low bits set. The appointment of a completed task has 23, which is the same
  // without the bit 8.
  EXPECT_EQ(r->Flags(), 31);
  EXPECT_TRUE(r->Remind());
  EXPECT_EQ(r->RemindAt(), 0);
  ASSERT_EQ(r->TagsCount(), 1);
  EXPECT_EQ(r->TagName(1), QStringLiteral("TaskData"));
  EXPECT_EQ(r->TagType(1), QStringLiteral("TaskID"));
  // The tag holds the task's ID as decimal text and so ties the appointment to its task, beyond
  // the month and number that the task file stores.
  EXPECT_EQ(r->TagData(1), QString::number(t->ID()));
  EXPECT_TRUE(r->Exists());
  EXPECT_EQ(text(t->RemindAt()), QStringLiteral("06.05.2024 08:00"));

  // A later time moves the existing appointment, start and end together, instead of making a
  // second one.
  t->setRemindAt(at(2024, 5, 7, 9, 30));
  EXPECT_EQ(t->RemindAppointment(), r);
  EXPECT_EQ(text(r->DateTime()->EndDateTime()), QStringLiteral("07.05.2024 09:30"));

  // Zero means no reminder: the task lets go of the appointment, and the appointment itself is
  // deleted from the calendar.
  t->setRemindAt(0);
  EXPECT_FALSE(t->RemindAppointment());
  EXPECT_FALSE(r->Exists());
}

TEST_F(Tasks, CompletingAndReopening) {
  TaskPtr t = newTask(calendar, QStringLiteral("Umzug"), at(2024, 5, 3, 9), at(2024, 5, 5, 17));
  t->setNotes(QStringLiteral("Kisten"));
  t->setRemindAt(at(2024, 5, 4, 8));
  const AppointmentPtr reminder = t->RemindAppointment();
  // Kept now because Complete sets the ID to 0; it is needed at the end to show that reopening
  // gives a new one.
  const Long firstId = t->ID();
  // Complete takes the current time as the end of the finished task, so the clock must be set
  // before the call.
  platform::Clock::setNow(when(2024, 5, 4, 10, 0));
  t->Complete();

  EXPECT_TRUE(t->Completed());
  EXPECT_EQ(t->ID(), 0);
  EXPECT_EQ(calendar->IncompleteTasks().Count(), 0);
  EXPECT_FALSE(reminder->Exists());
  const AppointmentPtr done = t->ConnectedAppointment();
  ASSERT_TRUE(done);
  EXPECT_TRUE(done->Exists());
  EXPECT_EQ(done->Flags(), 23);
  EXPECT_EQ(text(done->DateTime()->StartDateTime()), QStringLiteral("03.05.2024 09:00"));
  EXPECT_EQ(text(done->DateTime()->EndDateTime()), QStringLiteral("04.05.2024 10:00"));
  // The appointment ends at the real completion, 4 May 10:00, so the planned end of 5 May 17:00
  // survives only in this tag. Here TaskData is the tag's type, while in a reminder's tag it is
  // the name.
  EXPECT_EQ(done->TagName(1), QStringLiteral("PlannedEnd"));
  EXPECT_EQ(done->TagType(1), QStringLiteral("TaskData"));
  EXPECT_EQ(text(t->PlannedEnd()), QStringLiteral("05.05.2024 17:00"));
  EXPECT_EQ(t->Title(), QStringLiteral("Umzug"));

  // The completed task is found although its appointment is invisible; its planned end
  // comes from the tag.
  const TaskCollection completed = calendar->CompleteTasksInPeriod(DateTimeNormal(at(2024, 5, 1), at(2024, 6, 1)));
  ASSERT_EQ(completed.Count(), 1);
  EXPECT_EQ(completed.Item(1)->ConnectedAppointment(), done);
  EXPECT_EQ(text(completed.Item(1)->PlannedEnd()), QStringLiteral("05.05.2024 17:00"));
  // The same period asked for ordinary appointments gives none, as the entry is invisible.
  EXPECT_EQ(calendar->AllAppointmentsInPeriod(DateTimeNormal(at(2024, 5, 1), at(2024, 6, 1)))->Count(), 0);

  // Reopening the task found in the period lists it in this calendar again.
  const TaskPtr found = completed.Item(1);
  // found is a task object of its own for the same entry as t, and it must know its calendar well
  // enough to return to the list.
  found->InComplete();
  EXPECT_EQ(titles(calendar->IncompleteTasks()), QStringList{QStringLiteral("Umzug")});
  found->Complete();
  EXPECT_EQ(calendar->IncompleteTasks().Count(), 0);
  // found was reopened and completed again in the meantime, so t is given the appointment that
  // found has now before t is reopened from it.
  t->setConnectedAppointment(found->ConnectedAppointment());

  t->InComplete();
  EXPECT_FALSE(t->Completed());
  EXPECT_FALSE(done->Exists());
  EXPECT_EQ(text(t->DateTime()->StartDateTime()), QStringLiteral("03.05.2024 09:00"));
  // Reopening restores the planned end, not the completion time at which the appointment ended.
  EXPECT_EQ(text(t->PlannedEnd()), QStringLiteral("05.05.2024 17:00"));
  EXPECT_EQ(t->Notes(), QStringLiteral("Kisten"));
  EXPECT_NE(t->ID(), 0);
  EXPECT_NE(t->ID(), firstId);
  EXPECT_EQ(titles(calendar->IncompleteTasks()), QStringList{QStringLiteral("Umzug")});
}

TEST_F(Tasks, PeriodQueriesAndOrder) {
  newTask(calendar, QStringLiteral("über Mitternacht"), at(2024, 5, 5, 9), at(2024, 5, 7, 17));
  newTask(calendar, QStringLiteral("spät"), at(2024, 5, 6, 23), at(2024, 5, 8));
  newTask(calendar, QStringLiteral("endet davor"), at(2024, 5, 4), at(2024, 5, 6));
  newTask(calendar, QStringLiteral("beginnt danach"), at(2024, 5, 7), at(2024, 5, 9));
  // A task counts when it overlaps the period, and touching an edge is not enough. The one ending
  // exactly at the start of 6 May and the one beginning exactly at the start of 7 May are both
  // left out.
  EXPECT_EQ(titles(calendar->IncompleteTasksInPeriod(DateTimeNormal(at(2024, 5, 6), at(2024, 5, 7)))),
            (QStringList{QStringLiteral("über Mitternacht"), QStringLiteral("spät")}));
  // The start decides, and strictly: the task that begins on 5 May at 9:00 is not before that
  // moment, while the one from 4 May is, although it ends later.
  EXPECT_EQ(titles(calendar->IncompleteTasksBefore(at(2024, 5, 5, 9))), QStringList{QStringLiteral("endet davor")});

  // A copy is sorted, so the calendar's own list keeps its order. The expected order rises by
  // start (4, 5, 6, 7 May) and equally by planned end (6, 7, 8, 9 May).
  TaskCollection open = calendar->IncompleteTasks();
  calendar->SortTasks(open);
  EXPECT_EQ(titles(open), (QStringList{QStringLiteral("endet davor"), QStringLiteral("über Mitternacht"),
                                       QStringLiteral("spät"), QStringLiteral("beginnt danach")}));

  // Completed tasks: latest completion first.
  TaskCollection done;
  // The days are out of order on purpose, so neither the order of adding nor its reverse would
  // pass for the sorted result 3, 2, 1.
  for (int day : {1, 3, 2}) {
    TaskPtr t = newTask(calendar, QStringLiteral("erledigt am %1.").arg(day), at(2024, 4, 1), at(2024, 4, 30));
    platform::Clock::setNow(when(2024, 5, day, 12));
    t->Complete();
    done.Add(t);
  }
  calendar->SortTasks(done);
  EXPECT_EQ(titles(done), (QStringList{QStringLiteral("erledigt am 3."), QStringLiteral("erledigt am 2."),
                                       QStringLiteral("erledigt am 1.")}));
  TaskCollection empty;
  calendar->SortTasks(empty);
  EXPECT_EQ(empty.Count(), 0);

  // A task without a period fails the sort; the collection keeps its order.
  TaskCollection withoutPeriod;
  // The later task stands before the earlier one, so a sort that had moved anything before it
  // failed would be noticed.
  withoutPeriod.Add(newTask(calendar, QStringLiteral("spät"), at(2024, 5, 1), at(2024, 5, 9)));
  // A task made without a calendar has no period to compare by, and its empty title marks its
  // place in the list.
  withoutPeriod.Add(std::make_shared<Task>());
  withoutPeriod.Add(newTask(calendar, QStringLiteral("früh"), at(2024, 5, 1), at(2024, 5, 2)));
  EXPECT_THROW(calendar->SortTasks(withoutPeriod), CalendarError);
  EXPECT_EQ(titles(withoutPeriod), (QStringList{QStringLiteral("spät"), QString(), QStringLiteral("früh")}));
}

TEST_F(Tasks, AddingAndRemovingRaiseTasksChange) {
  int changes = 0;
  // Connected before the task is created, because adding it already has to raise the signal.
  QObject::connect(calendar->Notificator().get(), &Notificator::TasksChange, [&changes] { ++changes; });
  TaskPtr t = newTask(calendar, QStringLiteral("Eins"), at(2024, 5, 3), at(2024, 5, 4));
  EXPECT_EQ(changes, 1);
  t->Remove();
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(calendar->IncompleteTasks().Count(), 0);
}

// A reminder set on a stored task, moved to another month and then cleared, or its task
// completed or removed: each step is in the files after a save, and the appointment that
// took the reminder's old number in its old month stays untouched.
TEST_F(Tasks, AReminderFollowsItsTaskThroughTheFilesAndNeverReachesAnotherAppointment) {
  enum class End { Clear, Complete, Remove };
  for (const End end : {End::Clear, End::Complete, End::Remove}) {
    SCOPED_TRACE(int(end));
    // The suffix grows each round (-x, -x-x, -x-x-x), so every ending starts in an empty folder.
    // Otherwise tasks and appointment numbers of the round before would carry over.
    folder += QStringLiteral("-x");
    QDir().mkpath(folder);
    calendar = open();
    newTask(calendar, QStringLiteral("Bericht"), at(2024, 5, 3, 9), at(2024, 6, 20, 17));
    calendar->Save();

    // Set on the stored task.
    calendar->IncompleteTasks().Item(1)->setRemindAt(at(2024, 5, 10, 8));
    calendar->Save();
    TaskPtr t = open()->IncompleteTasks().Item(1);
    ASSERT_TRUE(t->RemindAppointment());
    EXPECT_EQ(t->RemindAppointment()->File(), 202405);
    const Long oldNumber = t->RemindAppointment()->ID();

    // Moved to June; a new appointment in May takes the old number.
    calendar->IncompleteTasks().Item(1)->setRemindAt(at(2024, 6, 12, 8));
    calendar->Save();
    const AppointmentPtr other = appointment(at(2024, 5, 11, 9), at(2024, 5, 11, 10), QStringLiteral("Friseur"));
    // The rest of the round depends on this: only if the new appointment really has the old number
    // could a stale reference reach it.
    ASSERT_EQ(other->ID(), oldNumber);
    calendar->Save();
    // The ending is carried out on a freshly loaded calendar, so it relies on the month and number
    // in the file and not on objects still in memory.
    const CalendarPtr later = open();
    t = later->IncompleteTasks().Item(1);
    ASSERT_TRUE(t->RemindAppointment());
    EXPECT_EQ(t->RemindAppointment()->File(), 202406);
    EXPECT_EQ(t->RemindAt(), at(2024, 6, 12, 8));

    if (end == End::Clear) t->setRemindAt(0);
    if (end == End::Complete) {
      platform::Clock::setNow(when(2024, 6, 21, 10, 0));
      t->Complete();
    }
    if (end == End::Remove) t->Remove();
    later->Save();
    const CalendarPtr last = open();
    // Had the task still pointed to May, deleting its reminder would have deleted this
    // appointment.
    ASSERT_TRUE(last->GetAppointment(202405, oldNumber));
    EXPECT_EQ(last->GetAppointment(202405, oldNumber)->Title(), QStringLiteral("Friseur"));
    // The query asks for reminders only. After Complete, the finished task's own entry runs from 3
    // May to 21 June and thus reaches into June, yet it must not be counted.
    const AppointmentsPtr june = last->AllAppointmentsInPeriod(DateTimeNormal(at(2024, 6, 1), at(2024, 7, 1)), true,
                                                               true, false, false, calOnlyRemind, 0);
    EXPECT_EQ(june->Count(), 0) << "no reminder is left behind";
    if (end == End::Clear) {
      ASSERT_EQ(last->IncompleteTasks().Count(), 1);
      EXPECT_FALSE(last->IncompleteTasks().Item(1)->RemindAppointment());
    } else {
      EXPECT_EQ(last->IncompleteTasks().Count(), 0);
    }
  }
  EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}

// A task file that names a month and number which now belong to an unrelated appointment
// (as older saves left it) gives the task no reminder; removing the task leaves that
// appointment alone.
TEST_F(Tasks, ATaskFileNamingAnotherAppointmentGivesNoReminder) {
  const AppointmentPtr other = appointment(at(2024, 5, 11, 9), at(2024, 5, 11, 10), QStringLiteral("Friseur"));
  // Saved first, so that the month file for May exists and the number written into the task file
  // below refers to a stored appointment.
  calendar->Save();
  QByteArray bytes;
  putLong(bytes, 10001);
  putLong(bytes, 77);
  putText(bytes, "Bericht");
  putText(bytes, "");
  putText(bytes, "");
  putDate(bytes, at(2024, 5, 3));
  putDate(bytes, at(2024, 5, 20));
  // These two numbers name the reminder's month file and its number there; the zero after them
  // ends the list.
  putLong(bytes, 202405);
  putLong(bytes, qint32(other->ID()));
  putLong(bytes, 0);
  QFile f(folder + QStringLiteral("/tasks.ktf"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  f.close();

  const CalendarPtr c = open();
  ASSERT_EQ(c->IncompleteTasks().Count(), 1);
  const TaskPtr t = c->IncompleteTasks().Item(1);
  // The appointment exists but carries no tag with task ID 77, so month and number alone do not
  // make it this task's reminder.
  EXPECT_FALSE(t->RemindAppointment());
  t->Remove();
  c->Save();
  // Looked up in a new calendar, so that a deletion written to the month file would be seen too.
  ASSERT_TRUE(open()->GetAppointment(202405, other->ID()));
}

// The completed tasks of a period are the completed ones only: an open task's reminder in
// the period is no completed task.
TEST_F(Tasks, AnOpenTasksReminderIsNoCompletedTask) {
  TaskPtr open = newTask(calendar, QStringLiteral("Bericht"), at(2024, 5, 3, 9), at(2024, 5, 20, 17));
  // This reminder and the completed task's appointment are both invisible entries of May that
  // belong to tasks, so the query has to tell the two kinds apart.
  open->setRemindAt(at(2024, 5, 10, 8));
  TaskPtr done = newTask(calendar, QStringLiteral("Umzug"), at(2024, 5, 3, 9), at(2024, 5, 5, 17));
  done->Complete();
  EXPECT_EQ(titles(calendar->CompleteTasksInPeriod(DateTimeNormal(at(2024, 5, 1), at(2024, 6, 1)))),
            QStringList{QStringLiteral("Umzug")});
}
