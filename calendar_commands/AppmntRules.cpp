/*
 * Keeps the ordered list of appointment rules, reads and writes it as text and applies it to
 * appointments. LoadAppmntRules empties the list and fills it rule by rule; ApplyAppmntRules walks
 * it from first to last; SaveAppmntRules writes what AppmntRulesText builds from it. They share
 * the one list behind rules(), whose positions count from 1 for callers and from 0 inside.
 */
#include "calendar_commands/AppmntRules.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "calendar_commands/DateExpr.h"
#include "cycalendar/Appointment.h"
#include "cycalendar/DateTime.h"
#include "engine/Answer.h"
#include "engine/EngineHost.h"
#include "platform/AtomicFile.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/Runtime.h"
#include "platform/Win1252.h"

namespace calendar_commands {

using platform::Date;

namespace {

const QString kFileName = QStringLiteral("ApmRules.ini");

// count never exceeds items.size(), and the positions from count on hold null pointers.
struct RuleList {
  std::vector<AppmntRulePtr> items;  // capacity
  int count = 0;
};

RuleList& rules() {
  static RuleList list;
  return list;
}

// Error numbers of the messages: the file is missing, a value is no number, writing failed.
constexpr int kFileNotFound = 53;
constexpr int kTypeMismatch = 13;
constexpr int kWriteFailed = 75;

void warn(const QString& text) {
  engine::engineHost().ShowMessage({.Text = engine::GetApology() + text,
                                    .Title = QStringLiteral("|"),
                                    .Icon = platform::IconWarning,
                                    .Buttons = platform::MbOk,
                                    .Critical = true});
}

// A whole number is taken as it is; other text goes through ParseDecimal and is rounded. The range
// is checked before the cast, as a double outside int has no defined conversion. On failure out
// keeps its value, so the rule's field stays at its default.
bool readWhole(const QString& text, int& out) {
  bool ok = false;
  const int v = platform::Trim(text).toInt(&ok);
  if (ok) {
    out = v;
    return true;
  }
  double d = 0;
  if (!ParseDecimal(text, d) || d < -2147483648.0 || d > 2147483647.0) return false;
  out = int(platform::RoundEven(d));
  return true;
}

bool readDecimal(const QString& text, double& out) {
  if (ParseDecimal(text, out)) return true;
  bool ok = false;
  const double v = platform::CDblGerman(text, &ok);
  ok = ok && std::isfinite(v);
  if (ok) out = v;
  return ok;
}

// Durations and reminder offsets beyond ten years are no sensible rule (and would carry an
// appointment out of the calendar): the reader refuses them like a value that is no number.
constexpr double kMaxSpanDays = 3660;

bool readDuration(const QString& text, double& out) {
  double v = 0;
  if (!readDecimal(text, v) || std::fabs(v) > kMaxSpanDays) return false;
  out = v;
  return true;
}

// The limit is 3660 * 86400 = 316224000 seconds either way, which still fits a qint32.
bool readRemindAt(const QString& text, qint32& out) {
  int v = 0;
  if (!readWhole(text, v) || std::fabs(double(v)) > kMaxSpanDays * 86400) return false;
  out = v;
  return true;
}

// Up to 15 significant digits with the German decimal comma.
QString decimalText(double value) {
  if (value == 0) return QStringLiteral("0");
  // One hour, 1/24, becomes "0,0416666666666667"; the digits lost do not matter, as Apply rounds
  // to whole seconds and gets 3600 again.
  QString t = QString::number(value, 'g', 15);
  t.replace(u'.', u',');
  return t;
}

}  // namespace

// Types 2 to 4 ignore blanks around the title, type 1 searches it as it stands; case is ignored
// throughout. The criterion text is not trimmed here, LoadAppmntRules does that for texts from the
// file.
bool CAppmntRule::Fits(const cycalendar::Appointment& Apm) const {
  switch (CriterionType) {
    case -2: return Apm.AllDay();
    case -1: return true;
    case 1: return Apm.Title().contains(CriterionText, Qt::CaseInsensitive);
    case 2: return platform::Trim(Apm.Title()).toLower().startsWith(CriterionText.toLower());
    case 3: return platform::Trim(Apm.Title()).toLower().endsWith(CriterionText.toLower());
    case 4: return platform::Trim(Apm.Title()).toLower() == CriterionText.toLower();
    default: return false;
  }
}

void CAppmntRule::ApplyIfFits(cycalendar::Appointment& Apm, bool UseDuration) const {
  if (Fits(Apm)) Apply(Apm, UseDuration);
}

// A Duration of 0.0625 is 5400 seconds, so a start at 9:00 gets its end at 10:30. Without
// UseDuration, or with an end outside the calendar, the end stays and category and reminder are
// still set.
void CAppmntRule::Apply(cycalendar::Appointment& Apm, bool UseDuration) const {
  if (UseDuration && Duration > 0) {
    const cycalendar::DateTimePtr dt = Apm.DateTime();
    // On the time line (right before 30.12.1899 too); an end past the calendar is not set.
    const qint64 seconds = qint64(platform::RoundEven(std::min(Duration, kMaxSpanDays) * 86400));
    if (dt) {
      const Date end = platform::OleFromSeconds(platform::OleSeconds(dt->StartDateTime()) + seconds);
      if (InCalendar(end)) dt->setEndDateTime(end);
    }
  }
  if (!Category.isEmpty()) Apm.setCategory(Category);
  // RemindSet without Remind switches the reminder off.
  if (RemindSet) {
    Apm.setRemind(Remind);
    Apm.setRemindAt(RemindAt);
  }
}

AppmntRulePtr AppmntRule(int Index) {
  if (Index < 1 || Index > rules().count) return nullptr;
  return rules().items[size_t(Index - 1)];
}

// A position beyond the count is ignored, so the list must be grown before a new rule is put in.
void SetAppmntRule(int Index, const AppmntRulePtr& Rule) {
  if (Index < 1 || Index > rules().count) return;
  rules().items[size_t(Index - 1)] = Rule;
}

int AppmntRuleCount() { return rules().count; }
int AppmntRuleCapacity() { return int(rules().items.size()); }

// Keeps the rules up to n. The capacity goes up in tens: 1 and 10 give 10, 11 gives 20.
void GrowAppmntRules(int n) {
  if (n < 0) n = 0;
  const int capacity = (n + 9) / 10 * 10;
  if (capacity != int(rules().items.size())) rules().items.resize(size_t(capacity));
  // Otherwise shrinking from 8 to 5 would leave three old rules that come back when the list grows
  // again.
  for (int i = n; i < capacity; ++i) rules().items[size_t(i)].reset();
  rules().count = n;
}

// Drops every rule, even when n equals the current count; GrowAppmntRules keeps them.
void SetAppmntRuleCount(int n) {
  if (n < 0) n = 0;
  rules().items.assign(size_t(n), nullptr);
  rules().count = n;
}

// Later rules win: if two fitting rules name a category, the second one's stays. What a later rule
// leaves unset keeps the value of an earlier one.
void ApplyAppmntRules(cycalendar::Appointment& Apm, bool UseDuration) {
  for (int i = 1; i <= rules().count; ++i)
    if (const AppmntRulePtr rule = AppmntRule(i)) rule->ApplyIfFits(Apm, UseDuration);
}

bool LoadAppmntRules() {
  GrowAppmntRules(0);
  const QString path = platform::programFileForRead(kFileName);
  QByteArray bytes;
  if (!platform::readFile(path, bytes)) {
    warn(QStringLiteral("die Datei \"") + path + QStringLiteral("\" konnte nicht geladen werden (Fehler ") +
         QString::number(kFileNotFound) + u')');
    return false;
  }
  const QStringList lines = platform::decodeTextFile(bytes).split(u'\n');
  // A rule is made only once a content line follows, so a "#" at the end or two in a row add no
  // empty rule.
  bool pending = true;
  int badLine = 0;
  AppmntRulePtr rule;
  for (int i = 0; i < lines.size(); ++i) {
    QString line = lines[i];
    if (line.endsWith(u'\r')) line.chop(1);
    line = platform::Trim(line);
    if (line.isEmpty()) continue;
    if (line == u"#") {
      pending = true;
      continue;
    }
    if (pending) {
      rule = std::make_shared<CAppmntRule>();
      GrowAppmntRules(AppmntRuleCount() + 1);
      SetAppmntRule(AppmntRuleCount(), rule);
      pending = false;
    }
    // Split at the first '=' only, so a criterion text may contain more of them. A line without
    // one is all key, which is how the bare flags RemindSet and Remind are read.
    const qsizetype eq = line.indexOf(u'=');
    const QString key = platform::Trim(eq < 0 ? line : line.left(eq)).toLower();
    const QString value = eq < 0 ? QString() : platform::Trim(line.mid(eq + 1));
    bool ok = true;
    if (key == u"criteriontext") rule->CriterionText = value;
    else if (key == u"criteriontype") ok = readWhole(value, rule->CriterionType);
    else if (key == u"duration") ok = readDuration(value, rule->Duration);
    else if (key == u"remindat") ok = readRemindAt(value, rule->RemindAt);
    else if (key == u"category") rule->Category = value;
    else if (key == u"remindset") rule->RemindSet = true;
    else if (key == u"remind") rule->Remind = true;
    // Counted from 1 with blank lines included; only the first bad line is kept for the message.
    if (!ok && badLine == 0) badLine = i + 1;
  }
  if (badLine) {
    // The line that cannot be read keeps its field at the default; every other value stays.
    warn(QStringLiteral("die Datei \"") + path + QStringLiteral("\" konnte nicht vollständig geladen werden (Fehler ") +
         QString::number(kTypeMismatch) + QStringLiteral(" in Zeile ") + QString::number(badLine) + u')');
    return false;
  }
  return true;
}

// The "#" stands only between rules, as the reader opens the first rule without one. The text
// comes from the fields alone, so blank lines and unknown keys of the file read before are not
// kept.
QString AppmntRulesText() {
  QStringList out;
  for (int i = 1; i <= AppmntRuleCount(); ++i) {
    const AppmntRulePtr rule = AppmntRule(i);
    if (!rule) continue;
    if (!out.isEmpty()) out << QStringLiteral("#");
    out << QStringLiteral("CriterionText=") + rule->CriterionText;
    out << QStringLiteral("CriterionType=") + QString::number(rule->CriterionType);
    out << QStringLiteral("Category=") + rule->Category;
    out << QStringLiteral("Duration=") + decimalText(rule->Duration);
    // Each reminder field that was read is written back, also a RemindAt without Remind.
    if (rule->RemindSet) out << QStringLiteral("RemindSet");
    if (rule->Remind) out << QStringLiteral("Remind");
    if (rule->Remind || rule->RemindAt != 0) out << QStringLiteral("RemindAt=") + QString::number(rule->RemindAt);
  }
  if (out.isEmpty()) return QString();
  return out.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

bool SaveAppmntRules() {
  const QString path = platform::programFileForWrite(kFileName);
  QString error;
  if (!platform::writeFileAtomic(path, AppmntRulesText().toUtf8(), &error)) {
    // The old file stays whole, and so do the rules in memory.
    warn(QStringLiteral("die Datei \"") + path + QStringLiteral("\" konnte nicht gespeichert werden (Fehler ") +
         QString::number(kWriteFailed) + u')');
    return false;
  }
  return true;
}

}  // namespace calendar_commands
