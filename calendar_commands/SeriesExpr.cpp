/*
 * Reads the semicolon-separated fields of a series expression into a new calendar rule.
 * SeriesFromExpression fills the rule field by field and collects the weekday items into one mask
 * through WeekdayItemFlags. Weekdays are counted from Sunday in the expression, while the mask
 * starts with Monday, so each item is converted. ImpossibleSeriesDay looks at the same fields
 * separately and builds no rule.
 */
#include "calendar_commands/SeriesExpr.h"

#include <QStringList>

#include "calendar_commands/DateExpr.h"
#include "cycalendar/DateTimeSerial.h"
#include "cycalendar/Factory.h"
#include "platform/Runtime.h"

namespace calendar_commands {

namespace {

// Flag of a weekday counted 1 = Sunday .. 7 = Saturday.
int sundayBasedFlag(int day) {
  if (day < 1 || day > 7) return 0;
  // Sunday (1) is the highest flag, 64; Monday (2) becomes 1 and Saturday (7) becomes 32.
  return day == 1 ? 64 : 1 << (day - 2);
}

// Leaves out untouched on failure, so a caller must test the result before using the value.
bool wholeNumber(const QString& text, int& out) {
  bool ok = false;
  const int v = platform::Trim(text).toInt(&ok);
  if (ok) out = v;
  return ok;
}

}  // namespace

int WeekdayFlag(int Weekday) { return Weekday >= 1 && Weekday <= 7 ? 1 << (Weekday - 1) : 0; }

int WeekdayItemFlags(const QString& Item) {
  if (Item.contains(u'-')) {
    // The first day is the third character after leading blanks, the last day the final character
    // before trailing ones. "wd6-wd2" passes Saturday and wraps: 16 + 32 + 64 + 1 = 113, Friday to
    // Monday.
    const QString left = platform::LTrim(Item), right = platform::RTrim(Item);
    if (left.size() < 3 || right.isEmpty()) return 0;
    const int a = left[2].digitValue(), b = right.back().digitValue();
    if (a < 1 || a > 7) return 0;
    // At most one week: an end that is no weekday stops after seven days.
    int flags = 0, day = a;
    for (int i = 0; i < 7; ++i) {
      flags |= sundayBasedFlag(day);
      if (day == b) break;
      day = day >= 7 ? 1 : day + 1;
    }
    return flags;
  }
  const QString t = platform::Trim(Item).toLower();
  if (t.size() == 3 && t.startsWith(u"wd")) return sundayBasedFlag(t[2].digitValue());
  return 0;
}

// "4;1;31;6" is checked as "6/31/2000". A day of 0 or below, counted from the month's end, and a
// "*" are not checked.
QString ImpossibleSeriesDay(const QString& SeriesExpr) {
  const QStringList fields = SeriesExpr.split(u';');
  int mode = 0, day = 0, month = 0;
  if (fields.size() < 3 || !wholeNumber(fields[0], mode) || !wholeNumber(fields[2], day) || day <= 0) return {};
  // Yearly on a day of a month, checked in a leap year; monthly on a day of the month.
  if (mode == 4 && fields.size() > 3 && wholeNumber(fields[3], month))
    return ImpossibleTypedDate(QStringLiteral("%1/%2/2000").arg(month).arg(day), false);
  if (mode == 3) return ImpossibleTypedDate(QStringLiteral("fm/%1/2000").arg(day), false);
  return {};
}

cycalendar::DateTimeSerialPtr SeriesFromExpression(const QString& SeriesExpr, cycalendar::Date StartDate,
                                                   const cycalendar::DateTimeSerial* Template) {
  auto rule = cycalendar::New<cycalendar::DateTimeSerial>();
  if (Template) {
    rule->setStartDateTime(Template->StartDateTime());
    rule->setEndDateTime(Template->EndDateTime());
    rule->setEternal(Template->Eternal());
    rule->setSeriesStartDateTime(Template->SeriesStartDateTime());
    rule->setSeriesEndDateTime(Template->SeriesEndDateTime());
  }
  const QStringList fields = SeriesExpr.split(u';');
  int v = 0;
  // split returns at least one field even for an empty text, so index 0 exists. A field that is no
  // number leaves the value the new rule came with.
  if (wholeNumber(fields[0], v)) rule->setRepetitionMode(v);
  if (fields.size() > 1 && !fields[1].isEmpty() && wholeNumber(fields[1], v)) rule->setN(v);
  if (fields.size() > 2) {
    const QString f = platform::Trim(fields[2]);
    // "*" takes its value from the start date: 5 March 2024 gives m = 5 here and InMonth = 3 in
    // the next field.
    if (f == u"*") {
      if (StartDate == 0) return nullptr;
      rule->setM(platform::Day(StartDate));
    } else if (!f.isEmpty() && wholeNumber(f, v)) {
      rule->setM(v);
    }
  }
  if (fields.size() > 3) {
    const QString f = platform::Trim(fields[3]);
    if (f == u"*") {
      if (StartDate == 0) return nullptr;
      rule->setInMonth(platform::Month(StartDate));
    } else if (!f.isEmpty() && wholeNumber(f, v)) {
      rule->setInMonth(v);
    }
  }
  if (fields.size() > 4) {
    QString f = fields[4];
    if (f.contains(u'*')) {
      if (StartDate == 0) return nullptr;
      // The inserted item must use the expression's count from Sunday = 1. Its capitals do no
      // harm, as WeekdayItemFlags lowers the case.
      f.replace(QStringLiteral("*"), QStringLiteral("WD") + QString::number(platform::Weekday(StartDate)));
    }
    int flags = rule->Weekdays();
    // Items add up: "wd2/wd6" gives 1 | 16 = 17, Monday and Friday. An unreadable item adds 0.
    for (const QString& item : f.split(u'/')) flags |= WeekdayItemFlags(item);
    rule->setWeekdays(flags);
  }
  return rule;
}

}  // namespace calendar_commands
