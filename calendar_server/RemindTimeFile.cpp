#include "calendar_server/RemindTimeFile.h"

#include <QLocale>
#include <QStringList>

#include "platform/Runtime.h"
#include "platform/Win1252.h"

namespace cycalendar::remindtimefile {

namespace {

// No number the file holds is longer than this (a full-precision day count has some 25
// characters), nor a line (two day counts and two whole numbers): anything longer is
// damage, refused before it is parsed.
constexpr qsizetype kMaxNumberLength = 64;
constexpr qsizetype kMaxLineLength = 256;

// A day count of the calendar (a number in its range).
bool parseDate(const QString& text, double& value) {
  if (parseNumber(text, value) && platform::InCalendarRange(value)) return true;
  value = 0;
  return false;
}

QString splitAtFirst(const QString& line, QChar at, QString& rest) {
  const qsizetype i = line.indexOf(at);
  if (i < 0) {
    rest.clear();
    return line.trimmed();
  }
  rest = line.mid(i + 1).trimmed();
  return line.left(i).trimmed();
}

bool parseLong(const QString& text, qint32& value) {
  bool ok = false;
  value = text.trimmed().toInt(&ok, 10);
  return ok;
}

}  // namespace

QString formatNumber(double value) {
  // One fixed form, whatever the user's number format: "." before the fraction, no group
  // separators, every digit needed to read the same value back.
  QLocale c = QLocale::c();
  c.setNumberOptions(QLocale::OmitGroupSeparator);
  const QString fixed = c.toString(value, 'f', QLocale::FloatingPointShortest);
  if (fixed.size() <= kMaxNumberLength) return fixed;
  // A value this close to 0 takes more digits than the reader accepts: its exponent form
  // reads back the same.
  return c.toString(value, 'g', QLocale::FloatingPointShortest);
}

bool parseNumber(const QString& text, double& value) {
  const QString t = text.trimmed();
  if (t.isEmpty() || t.size() > kMaxNumberLength) return false;
  bool ok = false;
  QLocale c = QLocale::c();
  c.setNumberOptions(QLocale::RejectGroupSeparator);
  value = c.toDouble(t, &ok);
  if (ok) return true;
  // Older files hold the number in the user's format of the time they were written.
  QLocale locale;
  locale.setNumberOptions(QLocale::RejectGroupSeparator);
  value = locale.toDouble(t, &ok);
  if (ok) return true;
  // Numbers are written without group separators, so a single comma is the decimal
  // separator of a user whose format has changed since.
  if (t.count(QLatin1Char(',')) == 1 && !t.contains(QLatin1Char('.'))) {
    value = c.toDouble(QString(t).replace(QLatin1Char(','), QLatin1Char('.')), &ok);
    if (ok) return true;
  }
  value = 0;
  return false;
}

bool decode(const QByteArray& bytes, Content& content, bool* hasLastCheck, std::vector<qsizetype>* damagedLines) {
  if (hasLastCheck) *hasLastCheck = false;
  const QStringList lines = platform::decodeTextFile(bytes).split(QLatin1Char('\n'));
  bool whole = true;
  const auto damaged = [&](qsizetype i) {
    whole = false;
    if (damagedLines) damagedLines->push_back(i + 1);
  };
  // A line too long for the file is refused before its numbers are parsed.
  const auto lineAt = [&lines](qsizetype i, QString& line) {
    if (lines.at(i).size() > kMaxLineLength) return false;
    line = QString(lines.at(i)).remove(QLatin1Char('\r'));
    return true;
  };
  QString first;
  if (lines.isEmpty() || !lineAt(0, first) || !parseDate(first, content.lastRemindCheck)) {
    content.lastRemindCheck = 0;
    damaged(0);
  } else if (hasLastCheck) {
    *hasLastCheck = true;
  }
  // A damaged line is passed over: the reminders on the lines after it stay.
  for (qsizetype i = 1; i < lines.size(); ++i) {
    QString line;
    if (!lineAt(i, line)) {
      damaged(i);
      continue;
    }
    if (line.trimmed().isEmpty()) continue;
    QString rest, idAndOccurrence, occurrence;
    const QString when = splitAtFirst(line, QLatin1Char('='), rest);
    const QString file = splitAtFirst(rest, QLatin1Char('/'), idAndOccurrence);
    const QString id = splitAtFirst(idAndOccurrence, QLatin1Char('/'), occurrence);
    Entry e;
    e.hasOccurrence = idAndOccurrence.contains(QLatin1Char('/'));
    if (!parseDate(when, e.remindAt) || !parseLong(file, e.file) || !parseLong(id, e.id) ||
        (e.hasOccurrence && !parseDate(occurrence, e.occurrence))) {
      damaged(i);
      continue;
    }
    content.entries.push_back(e);
  }
  return whole;
}

QByteArray encode(const Content& content) {
  const QString first = formatNumber(content.lastRemindCheck);
  QString text = (first.startsWith(QLatin1Char('-')) ? first : QLatin1Char(' ') + first) + QStringLiteral(" \r\n");
  for (const Entry& e : content.entries)
    text += formatNumber(e.remindAt) + QLatin1Char('=') + QString::number(e.file) + QLatin1Char('/') +
            QString::number(e.id) +
            (e.hasOccurrence ? QLatin1Char('/') + formatNumber(e.occurrence) : QString()) + QStringLiteral("\r\n");
  return text.toUtf8();
}

}  // namespace cycalendar::remindtimefile
