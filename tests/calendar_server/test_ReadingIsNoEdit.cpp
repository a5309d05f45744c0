// Reading the files is no change of this process's own: a month and the task list read
// from their files hold entries without an edit mark (nothing of them counts as changed
// here), whatever fields the records carry.
#include "CalendarFixture.h"

#include "cycalendar/AppointmentReal.h"

using namespace caltest;

namespace {

class ReadingIsNoEdit : public CalendarTest {};

TEST_F(ReadingIsNoEdit, EntriesReadFromTheFilesHoldNoEditMark) {
  ORBELIN_RUN_IN_A_PROCESS_OF_ITS_OWN();
  {
    const CalendarPtr writer = open();
    const AppointmentPtr plain = make(writer, QStringLiteral("Zahnarzt"), at(2026, 5, 4, 9), at(2026, 5, 4, 10));
    plain->setNotes(QStringLiteral("Bohrer"));
    plain->setCategory(QStringLiteral("Gesundheit"));
    plain->setProject(QStringLiteral("Praxis"));
    plain->setRemind(true);
    plain->setRemindAt(-900);
    plain->AddTag(QStringLiteral("Bild"), QStringLiteral("AppointmentPicture"), QStringLiteral("/tmp/a.png"));
    plain->NotifyChange();
    make(writer, QStringLiteral("Urlaub"), at(2026, 5, 11), at(2026, 5, 13), true);
    auto rule = New<DateTimeSerial>();
    rule->setStartDateTime(10.0 / 24);
    rule->setEndDateTime(11.0 / 24);
    rule->setSeriesStartDateTime(at(2026, 5, 1));
    rule->setSeriesEndDateTime(at(2026, 5, 31));
    rule->setRepetitionMode(calWeekly);
    rule->setN(1);
    rule->setWeekdays(calMonday | calThursday);
    rule->AdjustStartDate();
    auto series = writer->Appointment(0, 0, false, false);
    series->setTitle(QStringLiteral("Kurs"));
    series->setDateTime(rule);
    series->AfterDateTimeChange();
    const TaskPtr task = writer->Task(false);
    task->setTitle(QStringLiteral("Steuer"));
    task->setNotes(QStringLiteral("Belege"));
    task->DateTime()->setEndDateTime(at(2026, 5, 29, 12));
    task->NotifyChange();
    task->setRemindAt(at(2026, 5, 20, 8));
    writer->Save();
    ASSERT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    writer->Release();
  }

  const CalendarPtr reader = open();
  const FilePtr may = reader->GetFileByNumber(202605, false);
  ASSERT_TRUE(may);
  int read = 0;
  for (const AppointmentPtr& entry : may->Appointments()->ConvertToCollection()) {
    if (entry->AppointmentType() != 1) continue;
    ++read;
    const auto& real = static_cast<AppointmentReal&>(*entry);
    EXPECT_EQ(real.LatestEdit(), 0u) << real.Title().toStdString();
    EXPECT_FALSE(real.OwnEdit()) << real.Title().toStdString();
  }
  EXPECT_EQ(read, 4);  // the three appointments and the task's reminder
  ASSERT_EQ(reader->IncompleteTasks().Count(), 1);
  const TaskPtr task = reader->IncompleteTasks().Item(1);
  EXPECT_EQ(task->LatestEdit(), 0u);
  EXPECT_FALSE(task->KeepsOwn(true));
  ASSERT_TRUE(task->RemindAppointment());
  EXPECT_EQ(task->RemindAt(), at(2026, 5, 20, 8));
  // Changed after reading, an entry is this process's own.
  task->setNotes(QStringLiteral("Belege, Quittungen"));
  EXPECT_TRUE(task->KeepsOwn(true));
}

}  // namespace
