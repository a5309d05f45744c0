// Gallery rows of the calendar views: follow-up bubbles, day and week views, tasks,
// reminders, welcome screen.
#include <QSet>
#include <QTest>

#include "Gallery.h"
#include "calendar_commands/CalendarAccess.h"
#include "calendar_commands/CalendarWindows.h"
#include "calendar_views/frmTasks.h"
#include "cycalendar/Appointment.h"
#include "cycalendar/Calendar.h"
#include "cycalendar/DateTime.h"
#include "cycalendar/DateTimeNormal.h"
#include "cycalendar/Task.h"
#include "figure/FigureSettings.h"
#include "figure/frmFigure.h"
#include "platform/Clock.h"
#include "platform/Runtime.h"
#include "shell/modRegTools.h"

namespace gallery {

namespace {

using cycalendar::Date;

GalleryWindow typed(const char* name, const char* cls, const char* state, const char* sentence) {
  return Keys({QString::fromLatin1(name), QString::fromLatin1(cls), QString::fromLatin1(state),
               [s = QString::fromUtf8(sentence)](GalleryProgram& p) { p.Type(s); }},
              {}, QStringLiteral("cmdClose"));
}

// The program's day is Monday 14 December 2026.
Date day(int d, int month = 12) { return platform::DateSerial(2026, month, d); }
Date at(int d, int h, int m = 0) { return day(d) + platform::TimeSerial(h, m, 0); }

cycalendar::CalendarPtr calendar() { return calendar_commands::CommandsCalendar(); }

// Fills the calendar once per process, whichever row asks first.
bool firstTime(const char* what) {
  static QSet<QString> done;
  const QString key = QString::fromLatin1(what);
  if (done.contains(key)) return false;
  done << key;
  return true;
}

cycalendar::AppointmentPtr appointment(Date start, Date end, const char* title, bool allDay = false) {
  cycalendar::AppointmentPtr a = calendar()->Appointment(start, end, allDay, false);
  a->setTitle(QString::fromUtf8(title));
  a->AfterDateTimeChange();
  return a;
}

cycalendar::TaskPtr task(Date start, Date end, const char* title, const char* notes = "") {
  cycalendar::TaskPtr t = calendar()->Task(false);
  t->DateTime()->setStartDateTime(start);
  t->DateTime()->setEndDateTime(end);
  t->setTitle(QString::fromUtf8(title));
  t->setNotes(QString::fromUtf8(notes));
  t->NotifyChange();
  return t;
}

// Tuesday 15 December: a full schedule with all-day appointments above it.
void fillTomorrow() {
  if (!firstTime("tomorrow")) return;
  const char* timed[] = {"Frühbesprechung mit der Abteilungsleitung Vertrieb und Marketing",
                         "Telefonkonferenz mit den Niederlassungen in Süddeutschland",
                         "Vorstellungsgespräch für die ausgeschriebene Stelle in der Buchhaltung",
                         "Mittagessen mit der Geschäftsführung der Niederlassung Süddeutschland",
                         "Zahnärztliche Kontrolluntersuchung bei Dr. Müller-Lüdenscheidt",
                         "Abstimmung über die Jahresplanung des kommenden Geschäftsjahres",
                         "Schulung zur neuen Datenschutz-Grundverordnung im großen Sitzungssaal",
                         "Weihnachtsfeier der Abteilung im Restaurant „Zum goldenen Löwen“",
                         "Abholung der Weihnachtsgeschenke im Einkaufszentrum",
                         "Elternabend in der Grundschule am Marktplatz",
                         "Chorprobe für das Weihnachtskonzert in der Stadtkirche"};
  int hour = 8;
  for (const char* title : timed) {
    appointment(at(15, hour), at(15, hour, 45), title);
    ++hour;
  }
  appointment(day(15), day(15), "Geburtstag von Großmutter Hildegard Schäfer-Oberländer", true);
  appointment(day(15), day(17), "Messe für Bürokommunikation und Geschäftsausstattung in Düsseldorf", true);
  appointment(day(15), day(15), "Abgabefrist für die Umsatzsteuervoranmeldung des Vormonats", true);
  appointment(day(15), day(15), "Tag der offenen Tür im Kindergarten Sonnenschein", true);
}

// The week of 21 December: every day with appointments, some of them all day.
void fillNextWeek() {
  if (!firstTime("next week")) return;
  appointment(at(21, 9), at(21, 10, 30), "Jahresabschlussgespräch mit der Geschäftsführung der Niederlassung");
  appointment(at(21, 14), at(21, 15), "Zahnärztliche Kontrolluntersuchung bei Dr. Müller-Lüdenscheidt");
  appointment(day(22), day(23), "Betriebsferien der Buchhaltung und der Personalabteilung", true);
  appointment(at(22, 18, 30), at(22, 20), "Elternabend in der Grundschule am Marktplatz");
  appointment(day(24), day(24), "Heiligabend bei der Familie Schäfer-Oberländer in Großenhain", true);
  appointment(at(24, 16), at(24, 17), "Christvesper in der Stadtkirche mit dem Kinderchor");
  appointment(day(25), day(25), "Erster Weihnachtsfeiertag", true);
  appointment(at(25, 12), at(25, 14), "Festessen mit der ganzen Verwandtschaft im Gasthof zur Post");
  appointment(day(26), day(26), "Zweiter Weihnachtsfeiertag", true);
  appointment(at(26, 15), at(26, 17), "Kaffeetrinken bei Tante Gertrud und Onkel Friedhelm");
  appointment(at(27, 10), at(27, 12), "Wanderung zum Aussichtsturm mit dem Heimatverein");
}

// The tasks of the list; the first is overdue, the last one completed today.
cycalendar::TaskPtr overdueTask, completedTask;

void fillTasks() {
  if (!firstTime("tasks")) return;
  overdueTask = task(day(1), day(10), "Steuererklärung für das vergangene Jahr beim Finanzamt abgeben",
       "Belege aus dem Ordner im Arbeitszimmer, Spendenquittungen und Handwerkerrechnungen beilegen.");
  task(day(7), day(14), "Weihnachtskarten an alle Verwandten und Geschäftspartner schreiben");
  task(day(10), day(18), "Winterreifen beim Autohaus Schneider-Großmann wechseln lassen");
  task(day(12), day(23), "Geschenke für die ganze Familie besorgen und hübsch einpacken");
  task(day(14), day(31), "Jahresabschluss der Vereinskasse des Heimatvereins vorbereiten");
  completedTask = task(day(2), day(14), "Angebot für die Renovierung des Badezimmers einholen");
  completedTask->Complete();
}

void fillToday() {
  if (!firstTime("today")) return;
  appointment(day(14), day(14), "Geburtstag von Großmutter Hildegard Schäfer-Oberländer", true);
  appointment(at(14, 10), at(14, 11, 30), "Besprechung der Jahresplanung mit der Abteilungsleitung Vertrieb");
  appointment(at(14, 12, 30), at(14, 13, 30), "Mittagessen mit der Geschäftsführung der Niederlassung Süddeutschland");
  appointment(at(14, 17), at(14, 18), "Abholung der Weihnachtsgeschenke im Einkaufszentrum am Stadtrand");
  fillTasks();
}

// The task editor as it opens: the keyboard in the title, which may be longer on purpose
// than the field.
// A stored task's editor shows "OK" only after a change: until then Return takes "Schließen".
GalleryWindow taskEditor(const char* name, std::function<void(GalleryProgram&)> open, bool longTitle = false) {
  return Hiding(Keys({QString::fromLatin1(name), QStringLiteral("frmTask"), QStringLiteral("Task"), std::move(open), {},
                      longTitle ? QStringList{QStringLiteral("txtTitle")} : QStringList{}, QStringLiteral("txtTitle")},
                     QStringLiteral("cmdCancel"), QStringLiteral("cmdCancel")),
                {QStringLiteral("cmdOK")});
}

// A new task starts as changed ("OK" shown, Return takes it), with nothing to delete.
GalleryWindow newTaskEditor(const char* name, std::function<void(GalleryProgram&)> open) {
  return Hiding(Keys(taskEditor(name, std::move(open)), QStringLiteral("cmdOK"), QStringLiteral("cmdCancel")),
                {QStringLiteral("cmdDelete")});
}

// A window closed with the close button of its title row, Escape too.
GalleryWindow closing(GalleryWindow Row) { return Keys(std::move(Row), {}, QStringLiteral("cmdClose")); }

// A dialog: "OK" takes Return, "Abbrechen" Escape.
GalleryWindow dialog(GalleryWindow Row) {
  return Keys(std::move(Row), QStringLiteral("cmdOK"), QStringLiteral("cmdCancel"));
}

void openWelcome(GalleryProgram& p) {
  fillToday();
  figure::Settings().WelcomeHelp = true;
  p.Figure().ShowWelcome();
}

void openTaskList(GalleryProgram& p) {
  fillTasks();
  p.Type(QStringLiteral("aufgaben"));
}

// Two reminders at once: the window shows the first of two.
void openReminders(GalleryProgram& p) {
  figure::Settings().RemindMessage = true;
  figure::Settings().RemindAnimation = false;
  figure::Settings().RemindScreenCenter = false;
  figure::Settings().RemindSound = 0;
  figure::Settings().RemindSysSound = false;
  cycalendar::AppointmentCollection due;
  due.Add(appointment(at(14, 9, 10), at(14, 10),
                      "Telefonkonferenz mit den Niederlassungen in Süddeutschland und Österreich über die "
                      "Jahresplanung"));
  due.Add(appointment(at(14, 8, 30), at(14, 8, 30), "Medikamente einnehmen"));
  p.Figure().ShowReminder(due, true);
}

// The reminder settings opened on these settings of the reminders.
GalleryWindow remindSettings(const char* name, bool Message, bool Animation, long Sound) {
  return dialog({QString::fromLatin1(name), QStringLiteral("frmRemindSettings"), QStringLiteral("RemindSettings"),
          [=](GalleryProgram&) {
            figure::FigureSettings& s = figure::Settings();
            s.RemindMessage = Message;
            s.RemindAnimation = Animation;
            s.RemindScreenCenter = true;
            s.RemindSound = Sound;
            calendar_commands::calendarWindows().ShowRemindSettings(true);
          }});
}

}  // namespace

std::vector<GalleryWindow> CalendarViewWindows() {
  // The date picker's anchor, an empty frame, lies on the caption.
  const QList<Overlap> caption = {{QStringLiteral("lblDay"), QStringLiteral("fraPickerPos")},
                                  {QStringLiteral("lblWeek"), QStringLiteral("fraPickerPos")}};
  return {
      typed("FollowUpAppointment", "frmNewAppmnt", "NewAppointment",
            "morgen 12:00 Mittagessen mit der Geschäftsführung der Niederlassung Süddeutschland"),
      typed("FollowUpSeries", "frmNewAppmnt", "NewAppointment", "jeden ersten Dienstag im Monat um 19 Uhr Chorprobe"),
      typed("FollowUpTask", "frmNewTask", "NewTask", "neue Aufgabe Steuererklärung für das vergangene Jahr abgeben"),
      // Appointments with titles longer than a row of the day.
      Cutting(closing({QStringLiteral("DayView"), QStringLiteral("frmDay"), QStringLiteral("CalendarDay"),
       [](GalleryProgram& p) {
         fillTomorrow();
         // The rows before may have filled tomorrow so far that the stress advice would
         // stand in front of the view.
         shell::SaveRegString(QStringLiteral("Software\\Calyra\\Orbelin\\DontShowAgain"), QStringLiteral("Stress"),
                              QStringLiteral("1"));
         p.Type(QStringLiteral("kalender morgen"));
       },
       caption}),
              {QStringLiteral("List"), QStringLiteral("AllDayList")}),
      closing({QStringLiteral("WeekView"), QStringLiteral("frmWeek"), QStringLiteral("CalendarWeek"),
       [](GalleryProgram& p) {
         fillNextWeek();
         p.Type(QStringLiteral("nächste woche"));
       },
       caption}),
      // Tasks with titles longer than a row.
      Cutting(closing({QStringLiteral("TaskList"), QStringLiteral("frmTasks"), QStringLiteral("Tasks"), openTaskList}),
              {QStringLiteral("List")}),
      dialog({QStringLiteral("TaskCriteria"), QStringLiteral("frmTasksSelect"), QStringLiteral("TasksSelect"),
       [](GalleryProgram& p) {
         // The task list as its opener shows it (typing first would take the time the row
         // has to open), once it is on screen.
         fillTasks();
         calendar_commands::ShowTasks();
         for (int waited = 0; waited < 3000; waited += 20) {
           const calendar_views::frmTasks* list = calendar_views::frmTasks::Existing();
           if (list && list->isVisible()) break;
           p.Settle(20);
         }
         p.Settle(50);
         // The click on "..." as the program sees it: the figure's side is in front.
         p.Figure().activateWindow();
         p.Settle(20);
         if (calendar_views::frmTasks* list = calendar_views::frmTasks::Existing())
           if (auto* select = list->findChild<ctlButton*>(QStringLiteral("cmdSelect")))
             QTest::mouseClick(select, Qt::LeftButton);
       }}),
      newTaskEditor("TaskEditorNew", [](GalleryProgram& p) { p.Type(QStringLiteral("neue aufgabe")); }),
      // An open task's dates can be changed, a completed task's not.
      Enabling(taskEditor(
                   "TaskEditor",
                   [](GalleryProgram&) {
                     fillTasks();
                     calendar_commands::ShowTask(overdueTask, false, false, false);
                   },
                   true),
               {QStringLiteral("cmbDate0"), QStringLiteral("cmbDate1")}, {}),
      Enabling(taskEditor(
                   "TaskEditorCompleted",
                   [](GalleryProgram&) {
                     fillTasks();
                     calendar_commands::ShowTask(completedTask, false, false, false);
                   },
                   true),
               {}, {QStringLiteral("cmbDate0"), QStringLiteral("cmbDate1")}),
      // The date picker of the end day.
      Dropping(Hiding(Keys({QStringLiteral("TaskEditorDatePicker"), QStringLiteral("frmTask"), QStringLiteral("Task"),
                            [](GalleryProgram&) {
                              fillTasks();
                              calendar_commands::ShowTask(overdueTask, false, false, false);
                            },
                            {},
                            {QStringLiteral("txtTitle")}},
                           QStringLiteral("cmdCancel"), QStringLiteral("cmdCancel")),
                      {QStringLiteral("cmdOK")}),
               QStringLiteral("cmbDate1")),
      // Several reminders due: PageUp and PageDown step from one to the next.
      OwningKeys(closing({QStringLiteral("Reminder"), QStringLiteral("frmRemind"), QStringLiteral("Remind"), openReminders,
       {{QStringLiteral("List"), QStringLiteral("cmbRemindAgain")}}}), {QStringLiteral("PageUp"), QStringLiteral("PageDown")}),
      // A message shown, no sound: the window may go to the middle of the screen, the sound
      // box waits for "Klang abspielen:".
      Enabling(remindSettings("ReminderSettings", true, false, 0), {QStringLiteral("chkScreenCenter")},
               {QStringLiteral("cmbSound")}),
      // The animation alone still goes to the middle; a sound chosen.
      Enabling(remindSettings("ReminderSettingsAnimation", false, true, 48),
               {QStringLiteral("chkScreenCenter"), QStringLiteral("cmbSound")}, {}),
      // Neither message nor animation: nothing to move to the middle.
      Enabling(remindSettings("ReminderSettingsSilent", false, false, 0), {},
               {QStringLiteral("chkScreenCenter"), QStringLiteral("cmbSound")}),
      // Today's appointments of the rows before (the reminders') have titles longer than a row.
      Cutting(closing({QStringLiteral("Welcome"), QStringLiteral("frmWelcome"), QStringLiteral("Welcome"), openWelcome}),
              {QStringLiteral("lstAppmnts")}),
      // The task editor's other branches: due today (its end in bold) and due later. After
      // the rows that show today's tasks, which these would join.
      taskEditor("TaskEditorDueToday",
                 [](GalleryProgram&) {
                   calendar_commands::ShowTask(task(day(9), day(14), "Adventskalender für die Nichte füllen"), false,
                                               false, false);
                 }),
      taskEditor("TaskEditorDueLater",
                 [](GalleryProgram&) {
                   const auto later = task(day(20), platform::DateSerial(2027, 1, 12), "Fotobuch bestellen");
                   calendar_commands::ShowTask(later, false, false, false);
                 }),
  };
}

}  // namespace gallery
