/*
 * Reads German date, time and duration phrases in two stages and writes seconds back as German
 * text. ReadPhrase lets a command block turn the phrase into an expression, which
 * ParseDateTimeText evaluates into days; ParseDurationSeconds scales such a span to seconds.
 * During a read, the engine's global cache pointer may be switched and is then put back.
 */
#include "calendar_commands/DateTimeText.h"

#include "calendar_commands/DateExpr.h"
#include "engine/CommandBlocks.h"
#include "engine/Interpreter.h"

namespace calendar_commands {

using platform::Date;

bool ReadPhrase(const QString& BlockName, const QString& Text, QString& Out) {
  if (Text.isEmpty()) return false;
  const int block = engine::GetCommandBlock(BlockName);
  if (block < 0) return false;
  engine::AlternativesList none;
  QString title = QStringLiteral("|");
  // Outside a typed request there is no cache of template results; the phrase gets one of
  // its own, so that its nested blocks read each part once.
  engine::TemplateCache cache;
  // The local cache dies with this call, so the global pointer must be restored before returning
  // or it would dangle.
  engine::TemplateCache* const outer = engine::ResultCache;
  if (!outer) engine::ResultCache = &cache;
  Out.clear();
  const bool matched =
      engine::InterpretInput(Text, block, 2, false, none, Out, false, true, true, title, 0, QString(), false, false);
  engine::ResultCache = outer;
  return matched;
}

Date ParseDateTimeText(const QString& Text, int Kind) {
  static const char* const blocks[] = {"date.obc", "time.obc", "timelen.obc"};
  if (Text.isEmpty() || Kind < 1 || Kind > 3) return -1;
  QString returnText;
  if (!ReadPhrase(QString::fromLatin1(blocks[Kind - 1]), Text, returnText)) return -1;
  Date value = 0;
  int flags = 0;
  QString impossible;
  // The expression holds date steps, a tab, then time steps, both applied to one value: "+1d",
  // tab, "+2h" gives 1 + 7200/86400 = 1.0833 days. An empty part leaves the value unchanged.
  if (Kind == KindDuration) {
    const qsizetype tab = returnText.indexOf(u'\t');
    const QString datePart = platform::Trim(tab < 0 ? returnText : returnText.left(tab));
    const QString timePart = tab < 0 ? QString() : platform::Trim(returnText.mid(tab + 1));
    EvalDateExpr(datePart, false, value, flags);
    EvalDateExpr(timePart, true, value, flags);
  } else {
    // A day or time of day that does not exist is not read as the next one.
    if (EvaluateDateExpr(returnText, Kind == KindTime, value, flags, &impossible) == DateExprResult::Impossible)
      return -1;
  }
  return value;
}

qint32 ParseDurationSeconds(const QString& Text) {
  Date span = ParseDateTimeText(Text, KindDuration);
  // The failure mark must go before scaling, or it would count as -86400 seconds.
  if (span == -1) span = 0;
  const double seconds = platform::RoundEven(span * 86400.0);
  if (seconds > 2147483647.0 || seconds < -2147483648.0) return 0;
  return qint32(seconds);
}

QString DurationText(qint32 Seconds, bool RoundToMinutes) {
  qint64 s = Seconds;
  if (RoundToMinutes) {
    // The double modulo keeps the remainder within 0 to 59 for negative values too; 90 has rest 30
    // and becomes 120.
    const qint64 rest = ((s % 60) + 60) % 60;
    if (rest) s += 60 - rest;
  }
  qint64 h = s / 3600;
  const qint64 r = s - 3600 * h;
  qint64 m = r / 60;
  qint64 sec = r - 60 * m;
  // With all three units present, minutes are folded into the seconds: 3725 gives "1 Stunde 125
  // Sekunden".
  if (h >= 1 && m >= 1 && sec >= 1) {
    m = 0;
    sec = qint64(Seconds) - 3600 * h;
  }
  QString text;
  if (h >= 1) text += QString::number(h) + (h == 1 ? QStringLiteral(" Stunde ") : QStringLiteral(" Stunden "));
  if (m > 0) {
    if (h != 0 || sec != 0) text += QString::number(m) + QStringLiteral(" Min. ");
    else text += QString::number(m) + (m == 1 ? QStringLiteral(" Minute ") : QStringLiteral(" Minuten "));
  }
  if (sec > 0) text += QString::number(sec) + (sec == 1 ? QStringLiteral(" Sekunde ") : QStringLiteral(" Sekunden "));
  return platform::RTrim(text);
}

}  // namespace calendar_commands
