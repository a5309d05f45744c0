// The calendar library's own windows: About, and the developer's test and list windows.
#include "CalendarFixture.h"

#include <QApplication>
#include <QInputDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "calendar_server/frmCalendarAbout.h"
#include "calendar_server/frmCalendarTest.h"

using namespace calendartest;

namespace {
using Windows = CalendarTest;

// The texts in display order, so that a test can check a row by its index.
QStringList rows(const QListWidget* list) {
  QStringList r;
  for (int i = 0; i < list->count(); ++i) r << list->item(i)->text();
  return r;
}
}  // namespace

TEST_F(Windows, AboutIsModalAndClosesWithOk) {
  QString title;
  // ShowAbout() returns only after the window closes, so the click has to be queued before the
  // call; the timer fires once the dialog's own event loop runs. The title is copied before the
  // click ends the dialog.
  QTimer::singleShot(0, [&title] {
    QWidget* about = QApplication::activeModalWidget();
    ASSERT_TRUE(about);
    title = about->windowTitle();
    auto* ok = about->findChild<QPushButton*>(QStringLiteral("Command1"));
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    ok->click();
  });
  calendar->ShowAbout();
  EXPECT_EQ(title, QStringLiteral("Info über Calyra Calendar"));
}

TEST_F(Windows, TestListShowsSortedAppointments) {
  // The later appointment is made first, so the expected order can come only from sorting, not
  // from the order of creation.
  AppointmentPtr late = appointment(at(2024, 5, 3, 14), at(2024, 5, 3, 15), QStringLiteral("Spät"));
  late->setNotes(QStringLiteral("Notiz"));
  appointment(at(2024, 5, 3, 9), at(2024, 5, 3, 10), QStringLiteral("Früh"));
  frmTestList list;
  list.Init(*calendar->AllAppointmentsInPeriod(DateTimeNormal(at(2024, 5, 3), at(2024, 5, 4))));
  const QStringList lines = rows(list.List1);
  // Three rows for each appointment: title and notes, ID and period, then an empty one. Two
  // appointments make 6, and the second starts at row 3.
  ASSERT_EQ(lines.size(), 6);
  // Without notes the separator still stands, with its trailing blank.
  EXPECT_EQ(lines[0], QStringLiteral("Früh - "));
  EXPECT_TRUE(lines[1].startsWith(QStringLiteral("ID:"))) << lines[1].toStdString();
  EXPECT_TRUE(lines[1].contains(QStringLiteral(" - von 03.05.2024 09:00:00 bis 03.05.2024 10:00:00")));
  EXPECT_EQ(lines[2], QString());
  EXPECT_EQ(lines[3], QStringLiteral("Spät - Notiz"));
  // The list has to fill the whole window, so its geometry equals the window's rectangle, here 300
  // by 200 from the corner 0, 0.
  list.resize(300, 200);
  list.show();
  EXPECT_EQ(list.List1->geometry(), list.rect());
}

TEST_F(Windows, TestWindowButtons) {
  frmTest window;
  // No appointment exists yet, so the search reports "RIEN". The messages pile up over the whole
  // test; each later step checks the new count before it reads the newest entry.
  window.Command8->click();
  EXPECT_EQ(messages, QStringList{QStringLiteral("RIEN")});

  window.Command6->click();  // a yearly series on 3 March
  ASSERT_EQ(messages.size(), 2);
  EXPECT_EQ(messages[1], QStringLiteral("10:00:00"));
  const AppointmentsPtr march =
      CalendarMain().Calendar()->AllAppointmentsInPeriod(DateTimeNormal(at(2024, 3, 1), at(2024, 4, 1)));
  // The series has a single occurrence in March 2024. The count is asserted first because Item(1),
  // the first entry, is read next.
  ASSERT_EQ(march->Count(), 1);
  EXPECT_EQ(march->Item(1)->Title(), QStringLiteral("Test - am 3.3. alle 1 Jahre"));
  EXPECT_EQ(text(march->Item(1)->DateTime()->StartDateTime()), QStringLiteral("03.03.2024 10:00"));

  // Command2 asks for the title in a modal dialog, so the answer is queued before the click;
  // accept() closes the dialog and lets click() return.
  QTimer::singleShot(0, [] {
    auto* input = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(input);
    EXPECT_EQ(input->labelText(), QStringLiteral("Titel?"));
    input->setTextValue(QStringLiteral("Test"));
    input->accept();
  });
  window.Command2->click();  // a new appointment 30 July 2004 10:10 to 2 August 2004 16:23
  ASSERT_EQ(messages.size(), 3);
  EXPECT_EQ(messages[2], QStringLiteral("30.07.2004 10:10:00;02.08.2004 16:23:00"));
  // Noon on 1 August 2004 lies between the appointment's start on 30 July and its end on 2 August,
  // so the same button that said "RIEN" now finds it and names its start, not the current time.
  platform::Clock::setNow(when(2004, 8, 1, 12));  // the search starts now
  window.Command8->click();
  ASSERT_EQ(messages.size(), 4);
  EXPECT_EQ(messages[3], QStringLiteral("Test - 30.07.2004 10:10:00"));
}
