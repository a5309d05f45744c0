/*
 * Windows for trying out the calendar by hand. The buttons of one form work on a single calendar,
 * created at the first use, and answer through message boxes or a separate list window, which is
 * also created on demand and then reused. Handlers reach both through their accessors, since
 * neither exists when the form opens.
 */
#include "calendar_server/frmCalendarTest.h"

#include "calendar_server/modCalendar.h"
#include "cycalendar/Appointment.h"
#include "cycalendar/AppointmentReal.h"
#include "cycalendar/Appointments.h"
#include "cycalendar/Calendar.h"
#include "cycalendar/CalendarMain.h"
#include "cycalendar/DateTimeNormal.h"
#include "cycalendar/DateTimeSerial.h"
#include "platform/MessageBox.h"
#include "platform/Runtime.h"

#include <QGridLayout>
#include <QInputDialog>
#include <QListWidget>
#include <QPushButton>

namespace cycalendar {

namespace {

// A date with its time; a value below one day is a time of day alone.
QString dateText(Date d) {
  // Dates are day counts with the time as fraction, so 0.5 prints as 12:00:00 without a date.
  // Series rules hold such bare times. In the pattern nn stands for minutes, as mm is the month.
  if (d >= 0 && d < 1) return platform::FormatDate(d, QStringLiteral("hh:nn:ss"));
  return platform::FormatDate(d, QStringLiteral("dd.mm.yyyy hh:nn:ss"));
}

}  // namespace

frmTestList::frmTestList(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("frmTestList"));
  List1 = new QListWidget(this);
  List1->setObjectName(QStringLiteral("List1"));
  resize(400, 300);
}

void frmTestList::Init(Appointments& appointments) {
  List1->clear();
  // Sorts the caller's collection itself, not a copy, which is why the parameter is not const.
  appointments.Sort();
  for (const AppointmentPtr& apm : appointments) {
    List1->addItem(apm->Title() + QStringLiteral(" - ") + apm->Notes());
    List1->addItem(QStringLiteral("ID:") + QString::number(apm->ID()) + QStringLiteral(" - von ") +
                   dateText(apm->DateTime()->StartDateTime()) + QStringLiteral(" bis ") +
                   dateText(apm->DateTime()->EndDateTime()));
    // A blank row as separator: each appointment takes three rows, so a row number is not an
    // appointment index.
    List1->addItem(QString());
  }
}

void frmTestList::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The window has no layout, so the list is fitted to it by hand whenever the size changes.
  List1->setGeometry(rect());
}

frmTest::frmTest(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("frmTest"));
  setWindowTitle(QStringLiteral("Calyra Calendar"));
  auto* layout = new QGridLayout(this);
  // Stores the new button in the member passed by reference and places it in a grid of three
  // columns: index 5 lands in row 1, column 2, counted from 0. The connects below need the members
  // filled, so they come after these calls.
  const auto button = [&](QPushButton*& slot, const char* name, const QString& caption, int index) {
    slot = new QPushButton(caption, this);
    slot->setObjectName(QString::fromLatin1(name));
    layout->addWidget(slot, index / 3, index % 3);
  };
  button(Command1, "Command1", QStringLiteral("Verschieben"), 0);
  button(Command2, "Command2", QStringLiteral("Neues Element"), 1);
  button(Command3, "Command3", QStringLiteral("Zeigen"), 2);
  button(Command4, "Command4", QStringLiteral("Save"), 3);
  button(Command5, "Command5", QStringLiteral("Löschen"), 4);
  button(Command6, "Command6", QStringLiteral("Serie"), 5);
  button(Command7, "Command7", QStringLiteral("Add"), 6);
  button(Command8, "Command8", QStringLiteral("Suche"), 7);
  button(Command9, "Command9", QStringLiteral("Command9"), 8);
  connect(Command2, &QPushButton::clicked, this, &frmTest::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &frmTest::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &frmTest::Command4_Click);
  connect(Command6, &QPushButton::clicked, this, &frmTest::Command6_Click);
  connect(Command8, &QPushButton::clicked, this, &frmTest::Command8_Click);
  connect(Command9, &QPushButton::clicked, this, &frmTest::Command9_Click);
}

// The list window is created without a parent, so Qt does not delete it with this form. If it was
// never opened the pointer is null and the delete does nothing.
frmTest::~frmTest() { delete m_List; }

CalendarMain& frmTest::main() {
  // Handlers must call main() and not use m_Main directly, which is empty until the first call.
  if (!m_Main) m_Main = std::make_unique<CalendarMain>();
  return *m_Main;
}

frmTestList* frmTest::testList() {
  if (!m_List) m_List = new frmTestList();
  return m_List;
}

void frmTest::Command2_Click() {
  // The entry runs from 30 July to 2 August 2004 and so crosses a month boundary as well as
  // several midnights.
  const Date start = platform::DateSerial(2004, 7, 30) + platform::TimeSerial(10, 10, 0);
  const Date end = platform::DateSerial(2004, 8, 2) + platform::TimeSerial(16, 23, 0);
  const AppointmentPtr apm = main().Appointment(start, end, false, true);
  // Cancelling the input gives an empty string; the handler goes on all the same and the title
  // becomes empty.
  apm->setTitle(QInputDialog::getText(this, QStringLiteral("Calyra Calendar"), QStringLiteral("Titel?")));
  platform::messageBox(dateText(apm->DateTime()->StartDateTime()) + QLatin1Char(';') +
                           dateText(apm->DateTime()->EndDateTime()),
                       kMessageTitle);
  // Follows the title and the message box, so the change is announced with the title set and only
  // after the box is closed.
  apm->NotifyChange();
}

void frmTest::Command3_Click() {
  const QString startText = QInputDialog::getText(this, QStringLiteral("Calyra Calendar"), QStringLiteral("Start"));
  const QString endText = QInputDialog::getText(this, QStringLiteral("Calyra Calendar"), QStringLiteral("Ende"));
  bool startOk = false;
  bool endOk = false;
  const Date start = platform::CDateGerman(startText, &startOk);
  const Date end = platform::CDateGerman(endText, &endOk);
  // Both texts are converted before either result is tested, so one message covers a mistake in
  // the start, the end or both.
  if (!startOk || !endOk) {
    platform::messageBox(QStringLiteral("Bitte geben Sie Start und Ende als Datum ein, zum Beispiel 1.5.2024."),
                         kMessageTitle, platform::MbOk, platform::MbExclamation);
    return;
  }
  const DateTimeNormal period(start, end);
  const AppointmentsPtr found = main().Calendar()->AllAppointmentsInPeriod(period);
  // Without a result the list window is left as it was, with the rows of an earlier search if
  // there was one.
  if (!found) return;
  testList()->Init(*found);
  testList()->show();
}

void frmTest::Command4_Click() { main().Calendar()->Save(); }

void frmTest::Command6_Click() {
  auto apm = std::make_shared<AppointmentReal>();
  auto rule = std::make_shared<DateTimeSerial>();
  rule->setRepetitionMode(calYearly);
  rule->setInMonth(3);
  rule->setM(3);
  rule->setN(1);
  rule->setSeriesStartDateTime(platform::DateSerial(2000, 3, 3));
  // Start and end are times of day only; the date part of the rule comes from the month, the day
  // and the series start above.
  rule->setStartDateTime(platform::TimeSerial(10, 0, 0));
  rule->setEndDateTime(platform::TimeSerial(11, 0, 0));
  rule->setEternal(true);
  apm->setDateTime(rule);
  apm->setTitle(QStringLiteral("Test - am 3.3. alle 1 Jahre"));
  apm->setParentCalendar(main().Calendar());
  // Called once the rule, title and calendar are set, the same order of setup as in the series
  // benchmark.
  apm->AfterDateTimeChange();
  platform::messageBox(dateText(rule->StartDateTime()), kMessageTitle);
}

void frmTest::Command8_Click() {
  const AppointmentPtr found = main().Calendar()->FindAppointment(QStringLiteral("Test"));
  // A search without a match gives a null pointer, so it is tested before title and date are read.
  if (!found)
    platform::messageBox(QStringLiteral("RIEN"), kMessageTitle);
  else
    platform::messageBox(found->Title() + QStringLiteral(" - ") + dateText(found->DateTime()->StartDateTime()),
                         kMessageTitle);
}

void frmTest::Command9_Click() {
  AppointmentCollection due;
  main().Calendar()->GetRemindAppointments(due);
}

}  // namespace cycalendar
