#pragma once
// The arithmetic and wording behind the appointment editor, the series and repetition
// dialogs, the category dialog and the appointment rule windows. The windows stay thin:
// what a field shows, what a typed value does to a period, and in which order an edit
// reaches the calendar is decided here.
//
// Periods are the calendar's day counts (whole part the day, fraction the time of day).
// An all-day period runs from 00:00 of its first day to 00:00 of the day after its last.
#include <QList>
#include <QString>
#include <QStringList>

#include "calendar_commands/AppmntRules.h"
#include "cycalendar/Types.h"

namespace calendar_commands {

// ---- period fields of the appointment editor ----

// The duration field of a period: all day "1 Tag" / "3 Tage"; else "0 Minuten",
// "1 Minute", "2 Stunden", "1 Stunde 30 Min.". A null string when the end lies before the
// start (the field keeps its text).
QString PeriodDurationText(cycalendar::Date Start, cycalendar::Date End, bool AllDay);
// Puts a value read from a field into the period. Kind 1 date, 2 time of day, 3 duration;
// IsEnd for the end fields and the duration. A new start keeps the duration; a new end
// before the start pulls the start along.
void ApplyDateTimeValue(cycalendar::Date& Start, cycalendar::Date& End, cycalendar::Date Value, int Kind, bool IsEnd,
                        bool AllDay);
// Switching all day on adds the day after the last day to the period; switching it off
// takes it away again (an empty period becomes one hour).
void ApplyAllDaySwitch(cycalendar::Date Start, cycalendar::Date& End, bool On);
// A period whose end is missing or lies before its start gets one hour (all day: one day).
// True when the end was changed.
bool MendPeriodEnd(cycalendar::Date Start, cycalendar::Date& End, bool AllDay);
// The duration list: all day "1 Tag", "2 Tage" .. "100 Tage"; else 21 spans up to 24 hours.
QStringList DurationListItems(bool AllDay);
// The reminder offsets offered beside "Vorher"/"Nachher".
QStringList RemindTimeItems();

// ---- reminder kinds ----

// The kinds of the reminder lists of the editor and the rule editor.
enum RemindKinds { RemindNever = 1, RemindBefore = 2, RemindOnTime = 3, RemindAfter = 4 };
// The kind of a stored reminder (RemindAt: seconds after the start, negative before it).
int RemindKind(bool Remind, qint32 RemindAt);
// Sets the reminder of a kind; Seconds is the offset shown beside "Vorher"/"Nachher".
// "Nie" keeps the offset as it is. False (nothing set) for any other kind.
bool ApplyRemindKind(int Kind, qint32 Seconds, bool& Remind, qint32& RemindAt);

// ---- reminder offset on saving ----

enum RemindCheck { RemindOk = 0, RemindInvalid = 1, RemindTooLong = 2 };
// Reads a reminder offset ("" counts as 0). Below one second it is invalid, above one day
// too long; 86400 seconds is still accepted.
RemindCheck CheckRemindTime(const QString& Text, qint32& Seconds);
// The message texts that follow the apology.
QString RemindInvalidText();
QString RemindTooLongText();

// ---- periods as objects ----

// A new period object with the fields of Source (a plain period or a series).
cycalendar::DateTimePtr CopyPeriod(const cycalendar::DateTime& Source);
// True when the two periods differ in type or in any stored field.
bool PeriodChanged(const cycalendar::DateTime& A, const cycalendar::DateTime& B);
// The weekly series made from a single appointment: every week on its weekday from its day
// on, without end; each occurrence starts at its time of day and keeps its length.
cycalendar::DateTimeSerialPtr SeriesFromSingle(cycalendar::Date Start, cycalendar::Date End);
// The single appointment made from a series: its first occurrence with the series' length.
cycalendar::DateTimeNormalPtr SingleFromSeries(cycalendar::DateTimeSerial& Series);
// Monthly rules start on the 1st of their month, yearly rules on the 1st of January of
// their year; then the calendar moves the start to the first occurrence.
void AlignSeriesStart(cycalendar::DateTimeSerial& Series);
// A repetition sentence read through "Serial.obc", on a second try with "Am " in front;
// Accepted receives the text as it was read. Empty when neither reads.
QString ReadSeriesSentence(const QString& Text, QString* Accepted = nullptr);

// ---- repetition editor ----

// "ersten" .. "fünften", "letzten" .. "fünftletzten", "6.", "7.-letzten", "" for 0.
QString OrdinalEditText(int Number);
// The number at the start of a field's text ("2." gives 2, "abc" 0), halves to even.
int FieldNumber(const QString& Text);

// ---- saving and deleting ----

// The longest notes the calendar stores (and hands to its other instances), in characters.
constexpr int MaxNotesLength = 1048576;

// What the appointment editor writes to the appointment on OK.
struct AppointmentEdit {
  QString Title;
  QString Notes;
  QString Category;
  bool AllDay = false;
  int RemindKind = 0;  // RemindKinds; 0 leaves the reminder as it is
  qint32 RemindSeconds = 0;
  // The picture file: written only when it was changed; an empty name removes it.
  bool PictureChanged = false;
  QString Picture;
  // The editor's period (a plain period or a series); it becomes the appointment's own.
  cycalendar::DateTimePtr Period;
  // False for an appointment that was made but is not stored yet.
  bool Stored = true;
};
// Writes the edit to the appointment and tells the calendar: a category it does not know
// yet is added; a new period takes the stored appointment out and stores it anew, any other
// change is announced as such. Empty when it is done; when the calendar refuses, the text
// for the warning ("der Termin konnte nicht gespeichert werden. " and the calendar's
// message), and the appointment is as before: its fields as they were, a record taken out
// put back where it was.
QString SaveAppointmentEdit(cycalendar::Appointment& Apm, const AppointmentEdit& Edit);
// Deletes the appointment. Empty when it is done; else the text for the warning, and the
// appointment is kept.
QString RemoveAppointment(cycalendar::Appointment& Apm);

// ---- categories ----

// Adds a category the calendar does not know yet (standard colour) and saves the list.
void AddMissingCategory(const QString& Name);

struct CategoryColour {
  QString Name;
  qint32 Colour;  // red + 256 * green + 65536 * blue; -1 the standard colour
};
// The 22 marking colours of the category dialog, "Standard" first.
const QList<CategoryColour>& CategoryColours();

// ---- appointment rules ----

// "1 Tag", "3 Tage", "36 Stunden", "1 Stunde 30 Min.", "5 Minuten", "" below a minute.
QString RuleDurationText(double Days);
// The rows of the settings window: the head ("Alle Termine", "Termine, deren Name ...")
// and, after ":" and a line break, the settings joined by "; ".
QString AppmntRuleDescription(const CAppmntRule& Rule);
// How many rows at the top of the rule list hold the general rules (types below 0); they
// stay in place when rows are dragged.
int FixedRuleRows(const QList<AppmntRulePtr>& Rules);

}  // namespace calendar_commands
