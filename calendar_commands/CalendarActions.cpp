#include "calendar_commands/CalendarActions.h"

#include "calendar_commands/CalendarQueries.h"
#include "calendar_commands/CalendarWindows.h"
#include "calendar_commands/TitleCheck.h"
#include "calendar_commands/TypedEntries.h"
#include "engine/ActionRegistry.h"

namespace calendar_commands {

using engine::ActionCall;

namespace {

void add(const char* word, engine::ActionHandler handler) {
  engine::registerAction(QString::fromLatin1(word), std::move(handler));
}

bool wholeNumber(const QString& text, int& value) {
  bool ok = false;
  value = text.trimmed().toInt(&ok);
  return ok;
}

}  // namespace

void registerActions() {
  add("appointment", [](ActionCall& c) {
    return c.has(3) && MakeAppointment(c.A(1), c.A(2), QString(), QString(), c.A(3), false);
  });
  add("appointmentremind", [](ActionCall& c) {
    return c.has(3) && MakeAppointment(c.A(1), c.A(2), QString(), QString(), c.A(3), true);
  });
  add("appointment2", [](ActionCall& c) {
    return c.has(5) && MakeAppointment(c.A(1), c.A(2), c.A(3), c.A(4), c.A(5), false);
  });
  add("appmntseries", [](ActionCall& c) {
    return c.has(6) && MakeAppointmentSeries(c.A(1), c.A(2), c.A(3), c.A(4), c.A(5), c.A(6));
  });
  add("appmntseriesremind", [](ActionCall& c) {
    return c.has(6) && MakeAppointmentSeries(c.A(1), c.A(2), c.A(3), c.A(4), c.A(5), c.A(6), true);
  });
  add("returndate", [](ActionCall& c) { return c.has(1) && ReturnDateText(c.A(1), false, c.out); });
  add("returndatetime", [](ActionCall& c) { return c.has(2) && ReturnDateTimeText(c.A(1), c.A(2), c.out, false); });
  add("returndatetime2", [](ActionCall& c) { return c.has(2) && ReturnDateTimeText(c.A(1), c.A(2), c.out, true); });
  add("returntime", [](ActionCall& c) { return c.has(1) && ReturnDateText(c.A(1), true, c.out); });
  add("timebetween", [](ActionCall& c) {
    return c.has(5) && TimeBetweenText(c.A(1), c.A(2), c.A(3), c.A(4), c.A(5));
  });
  add("showday", [](ActionCall& c) { return c.has(1) && ShowDayOf(c.A(1)); });
  add("showweek", [](ActionCall& c) {
    int offset = 0;
    return c.has(1) && wholeNumber(c.A(1), offset) && ShowWeekNow(offset);
  });
  add("showweekof", [](ActionCall& c) { return c.has(1) && ShowWeekOf(c.A(1)); });
  add("dateofappointmentafter",
      [](ActionCall& c) { return c.has(3) && GetDateOfAppointment(c.A(1), c.A(2), c.A(3), 1, c.out, false); });
  add("dateofappointmentbefore",
      [](ActionCall& c) { return c.has(3) && GetDateOfAppointment(c.A(1), c.A(2), c.A(3), -1, c.out, false); });
  add("dateofappointmentstartbefore",
      [](ActionCall& c) { return c.has(3) && GetDateOfAppointment(c.A(1), c.A(2), c.A(3), -1, c.out, true); });
  add("dateofappointment",
      [](ActionCall& c) { return c.has(3) && GetDateOfAppointment(c.A(1), c.A(2), c.A(3), 0, c.out, false); });
  add("showappointment", [](ActionCall& c) { return c.has(1) && ShowAppointmentByName(c.A(1), 0); });
  add("showappointmentafter", [](ActionCall& c) { return c.has(1) && ShowAppointmentByName(c.A(1), 1); });
  add("showappointmentbefore", [](ActionCall& c) { return c.has(1) && ShowAppointmentByName(c.A(1), -1); });
  add("makeemptyappointment", [](ActionCall&) {
    double start = 0;
    return MakeEmptyAppointment(start, false);
  });
  add("showtasks", [](ActionCall&) { return ShowTasks(); });
  // A check line of the typed-entry commands: the title holds no day, time or length. The
  // role after it: "erinnerung" (a reminder's own text), "heute" (the entry is put on today
  // because the sentence names no day).
  add("cleantitle", [](ActionCall& c) {
    if (!c.has(1)) return false;
    TitleRole role = TitleRole::Entry;
    if (c.has(2)) {
      const QString& r = c.A(2);
      if (r.compare(u"erinnerung", Qt::CaseInsensitive) == 0) role = TitleRole::ReminderText;
      else if (r.compare(u"heute", Qt::CaseInsensitive) == 0) role = TitleRole::Today;
    }
    return IsCleanTitle(c.A(1), role);
  });
  // A check of the typed-entry commands whose title follows the time: the time does not end on a
  // count of what the title names ("14 Uhr 3" of "14 Uhr 3 Säcke Rindenmulch holen"), and the title
  // does not begin with the time's own "Uhr" ("abend, 20" and "Uhr Chor" of "Mittwochabend, 7.1.,
  // 20 Uhr Chor").
  add("timebeforetitle", [](ActionCall& c) {
    if (!c.has(1) || EndsOnACount(c.A(1))) return false;
    const QString time = c.A(1).trimmed();
    if (time.isEmpty() || !time.back().isDigit() || !c.has(2)) return true;
    const QString title = c.A(2).trimmed();
    const qsizetype space = title.indexOf(u' ');
    const QStringView first = QStringView(title).left(space < 0 ? title.size() : space);
    return first.compare(u"uhr", Qt::CaseInsensitive) != 0 && first.compare(u"h", Qt::CaseInsensitive) != 0;
  });
  add("maketask", [](ActionCall& c) { return c.has(3) && MakeTask(c.A(1), c.A(2), c.A(3)); });
  add("makeemptytask", [](ActionCall&) { return MakeEmptyTask(); });
}

}  // namespace calendar_commands
