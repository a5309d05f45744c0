// Gallery rows of the appointment editor and its dialogs: series, repetition, categories,
// calendar settings, rules. Each is filled with long German texts: a long title, long notes,
// many categories with long names, rules with long criteria.
#include <QCoreApplication>
#include <QPointer>
#include <QTest>

#include "FindControl.h"
#include "Gallery.h"
#include "UserInput.h"
#include "calendar_commands/AppmntRules.h"
#include "calendar_commands/CalendarAccess.h"
#include "calendar_commands/CalendarWindows.h"
#include "calendar_commands/ui/frmAppointment.h"
#include "calendar_commands/ui/frmCalSettings.h"
#include "calendar_commands/ui/frmSeries.h"
#include "controls/ctlOBCheckBox.h"
#include "controls/ctlOBCombo.h"
#include "controls/ctlOBList.h"
#include "cycalendar/cycalendar.h"
#include "figure/FigureState.h"
#include "figure/frmFigure.h"
#include "platform/Runtime.h"

namespace gallery {

namespace {

using calendar_commands_ui::frmAppointment;
using calendar_commands_ui::frmCalSettings;
using calendar_commands_ui::frmSeries;

const QString LongTitle =
    QStringLiteral("Jahresgespräch mit der Geschäftsführung der Niederlassung Süddeutschland über die Ziele 2027");
const QString LongCategory = QStringLiteral("Fortbildung und Weiterbildung der Mitarbeiterinnen im Außendienst");

// Many categories with long names and their colours, as a calendar used for years holds them.
void addCategories() {
  const auto calendar = calendar_commands::CommandsCalendar();
  if (!calendar) return;
  const cycalendar::CategoriesPtr categories = calendar->Categories();
  const char* const names[] = {"Arbeit", "Privat", "Familie und Freunde", "Geburtstage", "Gesundheit und Arztbesuche",
                               "Sport und Verein", "Behördengänge und Versicherungen", "Urlaub und Reisen",
                               "Ehrenamt in der Kirchengemeinde", "Elternabende und Schulveranstaltungen"};
  qint32 colour = 255;
  for (const char* name : names) {
    const QString n = QString::fromUtf8(name);
    if (!categories->CategoryExists(n)) categories->Add(n, colour);
    colour = (colour * 7 + 12345) % 16777216;
  }
  if (!categories->CategoryExists(LongCategory)) categories->Add(LongCategory, 32768);
}

// A stored appointment on Tuesday 15 December 2026, 9:30 to 11:00 (or all day), with a long
// title, a category and a reminder 90 minutes before it.
cycalendar::AppointmentPtr storedAppointment(cycalendar::Long Flags = 0, bool AllDay = false) {
  const auto calendar = calendar_commands::CommandsCalendar();
  const platform::Date day = platform::DateSerial(2026, 12, 15);
  auto apm = AllDay ? calendar->Appointment(day, day + 1, true, false)
                    : calendar->Appointment(day + platform::TimeSerial(9, 30, 0),
                                            day + platform::TimeSerial(11, 0, 0), false, false);
  apm->setTitle(LongTitle);
  apm->setCategory(LongCategory);
  apm->setRemind(true);
  apm->setRemindAt(-5400);
  apm->setFlags(Flags);
  apm->setNotes(QStringLiteral(
      "Unterlagen: Quartalszahlen, Personalplanung für das kommende Geschäftsjahr, Übersicht der offenen "
      "Kundenaufträge und die Vorschläge des Betriebsrats zur Arbeitszeitregelung.\n"
      "Vorher mit Frau Müller-Lüdenscheidt die Präsentation durchgehen und die Raumbuchung im "
      "Besprechungszimmer „Zugspitze“ bestätigen lassen.\n"
      "Anschließend gemeinsames Mittagessen im Gasthaus zur Post."));
  apm->AddTag(QString(), QStringLiteral("AppointmentPicture"),
              QStringLiteral("/home/benutzer/Bilder/Präsentationen/Niederlassung Süddeutschland/Jahresgespräch.jpg"));
  apm->AfterDateTimeChange();
  return apm;
}

// The repetitions of a series: daily, weekly, monthly (every first Tuesday) and yearly.
enum class Repeat { Daily = 1, Weekly = 2, Yearly = 4, Monthly = 6 };

// A series from January 2027 to the end of 2028 (or without an end when Eternal), by default
// every first Tuesday of the month at 19:00; all day when AllDay is true.
cycalendar::AppointmentPtr storedSeries(Repeat Mode = Repeat::Monthly, bool AllDay = false, bool Eternal = false) {
  const auto calendar = calendar_commands::CommandsCalendar();
  auto apm = calendar->Appointment(0, 0, AllDay, false);
  auto series = std::make_shared<cycalendar::DateTimeSerial>();
  series->setStartDateTime(AllDay ? 0 : platform::TimeSerial(19, 0, 0));
  series->setEndDateTime(AllDay ? 1 : platform::TimeSerial(21, 30, 0));
  series->setRepetitionMode(int(Mode));
  series->setN(1);
  series->setM(1);
  series->setWeekdays(2);
  // Yearly: every 1 March.
  if (Mode == Repeat::Yearly) series->setInMonth(3);
  series->setSeriesStartDateTime(platform::DateSerial(2027, 1, 1));
  series->setSeriesEndDateTime(Eternal ? 0 : platform::DateSerial(2028, 12, 31));
  series->setEternal(Eternal);
  series->AdjustStartDate();
  apm->setDateTime(series);
  apm->setTitle(QStringLiteral("Chorprobe des Kammerchors der Musikschule im großen Saal des Bürgerhauses"));
  apm->setCategory(LongCategory);
  apm->AfterDateTimeChange();
  return apm;
}

// The editor of an appointment, opened as the program opens it.
void openEditor(const cycalendar::AppointmentPtr& Apm) {
  addCategories();
  calendar_commands::ShowAppointment(Apm, false, false, false, true);
}

// The window of an open state, once it has settled. A window it opens hides it; the program
// stays in front, as it does on a desktop where the figure then takes the keyboard.
template <typename Window>
Window* openedState(GalleryProgram& p, const char* Code) {
  p.Settle(100);
  figure::frmFigure& f = p.Figure();
  const int i = f.GetStateIndex(QString::fromLatin1(Code));
  // Null when the state closed meanwhile.
  QPointer<Window> w = i > 0 ? qobject_cast<Window*>(f.State(i).BubbleForm.data()) : nullptr;
  f.activateWindow();
  p.Settle(50);
  return w;
}

frmAppointment* openedEditor(GalleryProgram& p) { return openedState<frmAppointment>(p, "Appointment"); }

// A click on the open editor's button of that name.
void clickInEditor(GalleryProgram& p, const char* Name) {
  if (frmAppointment* w = openedEditor(p)) testsupport::clickControl(w, QString::fromLatin1(Name));
}

// The series dialog of the series' editor, and the repetition editor from its "...".
void openSeriesDialog(GalleryProgram& p, const cycalendar::AppointmentPtr& Series) {
  openEditor(Series);
  clickInEditor(p, "cmdSeries");
}

void openRepetitionEditor(GalleryProgram& p, Repeat Mode) {
  openSeriesDialog(p, storedSeries(Mode));
  if (auto* s = openedState<frmSeries>(p, "AppmntSeriesEdit"))
    if (auto* field = s->findChild<ctlOBCombo*>(QStringLiteral("txtSeries")))
      if (auto* dots = field->findChild<ctlButton*>(QStringLiteral("btnList"))) QTest::mouseClick(dots, Qt::LeftButton);
}

// A click on a rule row of the open calendar settings.
void clickRule(GalleryProgram& p, int Row) {
  if (auto* w = openedState<frmCalSettings>(p, "CalSettings"))
    if (auto* list = w->findChild<ctlOBList*>(QStringLiteral("List"))) testsupport::clickListRow(list, Row);
}

// Rules with long criteria and every kind of setting, the general rules first.
void setRules() {
  using calendar_commands::CAppmntRule;
  const auto rule = [](int type, const char* text, double duration, bool remindSet, qint32 remindAt,
                       const QString& category) {
    auto r = std::make_shared<CAppmntRule>();
    r->CriterionType = type;
    r->CriterionText = QString::fromUtf8(text);
    r->Duration = duration;
    r->RemindSet = remindSet;
    r->Remind = remindSet;
    r->RemindAt = remindAt;
    r->Category = category;
    return r;
  };
  const QList<calendar_commands::AppmntRulePtr> rules{
      rule(-1, "", 1.0 / 24, true, -900, QStringLiteral("Arbeit")),
      rule(-2, "", 1, false, 0, QString()),
      rule(1, "Besprechung mit der Geschäftsführung der Niederlassung Süddeutschland", 1.5 / 24, true, -5400,
           LongCategory),
      rule(2, "Arzttermin bei Frau Dr. Müller-Lüdenscheidt", 0.5 / 24, true, -86400, QStringLiteral("Gesundheit")),
      rule(4, "Zug", 0, false, 0, QString()),
      rule(3, "Geburtstag", 1, true, 0, QStringLiteral("Geburtstage")),
  };
  calendar_commands::SetAppmntRuleCount(int(rules.size()));
  for (int i = 0; i < rules.size(); ++i) calendar_commands::SetAppmntRule(i + 1, rules[i]);
}

// The fields that hold the long title, category, picture path and criterion show their
// starts only.
const QStringList LongFields{QStringLiteral("txtTitle"), QStringLiteral("cmbCategory"), QStringLiteral("txtPicture"),
                             QStringLiteral("txtCriterion")};

// The dialogs take "OK" with Return and "Abbrechen" with Escape.
GalleryWindow row(const char* name, const char* cls, const char* state, std::function<void(GalleryProgram&)> open) {
  return Keys({QString::fromLatin1(name), QString::fromLatin1(cls), QString::fromLatin1(state), std::move(open), {},
               LongFields},
              QStringLiteral("cmdOK"), QStringLiteral("cmdCancel"));
}

// A stored appointment's editor before a change: "OK" hidden until the first change, Return
// takes "Schließen".
GalleryWindow unchanged(GalleryWindow Row) {
  return Hiding(Keys(std::move(Row), QStringLiteral("cmdCancel"), QStringLiteral("cmdCancel")),
                {QStringLiteral("cmdOK")});
}

// The editor of a stored appointment as it opens: the keyboard in the title.
GalleryWindow editorRow(const char* name, std::function<void(GalleryProgram&)> open) {
  GalleryWindow r = unchanged(row(name, "frmAppointment", "Appointment", std::move(open)));
  r.FirstField = QStringLiteral("txtTitle");
  return r;
}

// The editor changed (or new): Return takes "OK".
GalleryWindow changed(GalleryWindow Row) {
  Row.Hidden.removeAll(QStringLiteral("cmdOK"));
  return Keys(std::move(Row), QStringLiteral("cmdOK"), QStringLiteral("cmdCancel"));
}

// The editor of an appointment that reminds 90 minutes before it, as it opens: the reminder's
// time and its "..." enabled, and the category's "..." (a category is set).
GalleryWindow remindingEditorRow(const char* name, std::function<void(GalleryProgram&)> open) {
  return Enabling(editorRow(name, std::move(open)),
                  {QStringLiteral("cmbRemindTime"), QStringLiteral("cmdRemind"), QStringLiteral("cmdCategory"),
                   QStringLiteral("chkAllDay"), QStringLiteral("cmdSeries"), QStringLiteral("cmdDelete")},
                  {});
}

// The stored appointment's editor with the drop-down (or date picker) of a field open.
GalleryWindow droppingRow(const char* name, const char* field) {
  return Dropping(unchanged(row(name, "frmAppointment", "Appointment", [](GalleryProgram&) { openEditor(storedAppointment()); })),
                  QString::fromLatin1(field));
}

// The series dialog on a series; one without an end keeps its end date field disabled.
GalleryWindow seriesRow(const char* name, Repeat Mode, bool AllDay = false, bool Eternal = false) {
  GalleryWindow r = row(name, "frmSeries", "AppmntSeriesEdit",
                        [=](GalleryProgram& p) { openSeriesDialog(p, storedSeries(Mode, AllDay, Eternal)); });
  if (Eternal) return Enabling(r, {}, {QStringLiteral("cmbEndDate")});
  r = Enabling(r, {QStringLiteral("cmbEndDate")}, {});
  // A daily or weekly series starts on a day; a monthly or yearly one in a month.
  const bool onADay = Mode == Repeat::Daily || Mode == Repeat::Weekly;
  return onADay ? Dated(r, QStringLiteral("cmbStartDate"), QStringLiteral("cmbEndDate")) : r;
}

}  // namespace

std::vector<GalleryWindow> CalendarEditorWindows() {
  return {
      // "Erweitert >" shows the notes and the picture in place of the times. Changed and
      // confirmed, the appointment opened again shows its changes.
      [] {
        auto held = std::make_shared<cycalendar::AppointmentPtr>();
        GalleryWindow r = remindingEditorRow("AppointmentEditor", [held](GalleryProgram&) {
          *held = storedAppointment();
          openEditor(*held);
        });
        r = Opening(Dated(Titled(std::move(r), QStringLiteral("Termin bearbeiten")), QStringLiteral("cmbStartDate"),
                          QStringLiteral("cmbEndDate")),
                    {QStringLiteral("btnMore"), QStringLiteral("btnMore")});
        return Reopening(std::move(r), [held](GalleryProgram&) { openEditor(*held); });
      }(),
      unchanged(row("AppointmentEditorNotes", "frmAppointment", "Appointment",
          [](GalleryProgram& p) {
            openEditor(storedAppointment());
            clickInEditor(p, "btnMore");
          })),
      changed(editorRow("AppointmentEditorChanged",
          [](GalleryProgram& p) {
            openEditor(storedAppointment());
            if (frmAppointment* w = openedEditor(p))
              testsupport::typeOver(w, QStringLiteral("txtTitle"), LongTitle + QStringLiteral(" (verschoben)"));
          })),
      // A new appointment starts as changed, with nothing to delete.
      Titled(Hiding(changed(editorRow("AppointmentEditorNew",
          [](GalleryProgram& p) {
            addCategories();
            p.Type(QStringLiteral("neuer termin"));
          })), {QStringLiteral("cmdDelete")}), QStringLiteral("Neuer Termin")),
      Titled(editorRow("AppointmentEditorSeries", [](GalleryProgram&) { openEditor(storedSeries()); }),
             QStringLiteral("Terminserie bearbeiten")),
      Titled(editorRow("AppointmentEditorReminder",
                [](GalleryProgram&) { openEditor(storedAppointment(cycalendar::calOnlyRemind)); }),
             QStringLiteral("Erinnerungstermin bearbeiten")),
      // A reminder right at the start: no time before it to give.
      Enabling(editorRow("AppointmentEditorReminderOnTime",
                         [](GalleryProgram&) {
                           auto apm = storedAppointment();
                           apm->setRemindAt(0);
                           openEditor(apm);
                         }),
               {QStringLiteral("cmdRemind")}, {QStringLiteral("cmbRemindTime")}),
      // Each kind of drop-down: a short list, the 48 times of a day, the many categories
      // (longer than the field on purpose), and the date picker.
      droppingRow("AppointmentEditorReminderList", "cmbRemind"),
      droppingRow("AppointmentEditorStartTimeList", "cmbStartTime"),
      droppingRow("AppointmentEditorCategoryList", "cmbCategory"),
      droppingRow("AppointmentEditorDatePicker", "cmbStartDate"),
      // The editor's other branches: all day, an all-day series, read only, and all day
      // switched on with a click.
      editorRow("AppointmentEditorAllDay", [](GalleryProgram&) { openEditor(storedAppointment(0, true)); }),
      editorRow("AppointmentEditorAllDaySeries",
                [](GalleryProgram&) { openEditor(storedSeries(Repeat::Monthly, true)); }),
      Enabling(editorRow("AppointmentEditorReadOnly",
                         [](GalleryProgram&) { openEditor(storedAppointment(cycalendar::calNoEdit)); }),
               {}, {QStringLiteral("chkAllDay"), QStringLiteral("cmdSeries"), QStringLiteral("cmdRemind"),
                    QStringLiteral("cmdCategory"), QStringLiteral("cmdDelete")}),
      changed(row("AppointmentEditorAllDayClicked", "frmAppointment", "Appointment",
          [](GalleryProgram& p) {
            openEditor(storedAppointment());
            if (frmAppointment* w = openedEditor(p))
              if (auto* allDay = testsupport::findControl<ctlOBCheckBox>(w, QStringLiteral("chkAllDay")))
                QTest::mouseClick(allDay, Qt::LeftButton, {}, QPoint(8, allDay->height() / 2));
          })),
      row("SeriesDialogSingle", "frmSeries", "AppmntSeriesEdit",
          [](GalleryProgram& p) { openSeriesDialog(p, storedAppointment()); }),
      seriesRow("SeriesDialogMonthly", Repeat::Monthly),
      seriesRow("SeriesDialogDaily", Repeat::Daily),
      seriesRow("SeriesDialogWeekly", Repeat::Weekly),
      seriesRow("SeriesDialogYearly", Repeat::Yearly),
      seriesRow("SeriesDialogAllDay", Repeat::Monthly, true),
      seriesRow("SeriesDialogWithoutEnd", Repeat::Weekly, false, true),
      row("RepetitionEditor", "frmRepetition", "SeriesRepetition",
          [](GalleryProgram& p) { openRepetitionEditor(p, Repeat::Monthly); }),
      row("RepetitionEditorDaily", "frmRepetition", "SeriesRepetition",
          [](GalleryProgram& p) { openRepetitionEditor(p, Repeat::Daily); }),
      row("RepetitionEditorWeekly", "frmRepetition", "SeriesRepetition",
          [](GalleryProgram& p) { openRepetitionEditor(p, Repeat::Weekly); }),
      row("RepetitionEditorYearly", "frmRepetition", "SeriesRepetition",
          [](GalleryProgram& p) { openRepetitionEditor(p, Repeat::Yearly); }),
      row("CategoryEditor", "frmEditCategory", "EditCategory",
          [](GalleryProgram& p) {
            openEditor(storedAppointment());
            clickInEditor(p, "cmdCategory");
          }),
      // Rules with long names and long settings.
      Cutting(row("CalendarSettings", "frmCalSettings", "CalSettings",
                  [](GalleryProgram&) {
                    addCategories();
                    setRules();
                    calendar_commands_ui::ShowCalSettings();
                  }),
              {QStringLiteral("List")}),
      Titled(row("RuleEditor", "frmAppmntRules", "AppmntRule",
          [](GalleryProgram& p) {
            addCategories();
            setRules();
            calendar_commands_ui::ShowCalSettings();
            clickRule(p, 3);
          }), QStringLiteral("Terminregel bearbeiten")),
      row("RuleEditorGeneralRule", "frmAppmntRules", "AppmntRule",
          [](GalleryProgram& p) {
            addCategories();
            setRules();
            calendar_commands_ui::ShowCalSettings();
            clickRule(p, 2);
          }),
  };
}

}  // namespace gallery
