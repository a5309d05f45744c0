#include "calendar_server/RemindTimeFile.h"

#include <QLocale>
#include <QStringList>

#include "platform/Win1252.h"

namespace cycalendar::remindtimefile {

namespace {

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
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  return locale.toString(value, 'f', QLocale::FloatingPointShortest);
}

bool parseNumber(const QString& text, double& value) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return false;
  QLocale locale;
  locale.setNumberOptions(QLocale::RejectGroupSeparator);
  bool ok = false;
  value = locale.toDouble(t, &ok);
  if (ok) return true;
  QLocale c = QLocale::c();
  c.setNumberOptions(QLocale::RejectGroupSeparator);
  value = c.toDouble(t, &ok);
  return ok;
}

bool decode(const QByteArray& bytes, Content& content, bool* hasLastCheck) {
  if (hasLastCheck) *hasLastCheck = false;
  QStringList lines = platform::decodeTextFile(bytes).split(QLatin1Char('\n'));
  if (lines.isEmpty() || !parseNumber(QString(lines.first()).remove(QLatin1Char('\r')), content.lastRemindCheck))
    return false;
  if (hasLastCheck) *hasLastCheck = true;
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QString line = QString(lines.at(i)).remove(QLatin1Char('\r'));
    if (line.trimmed().isEmpty()) continue;
    QString rest, id;
    const QString when = splitAtFirst(line, QLatin1Char('='), rest);
    const QString file = splitAtFirst(rest, QLatin1Char('/'), id);
    Entry e;
    if (!parseNumber(when, e.remindAt) || !parseLong(file, e.file) || !parseLong(id, e.id)) return false;
    content.entries.push_back(e);
  }
  return true;
}

QByteArray encode(const Content& content) {
  const QString first = formatNumber(content.lastRemindCheck);
  QString text = (first.startsWith(QLatin1Char('-')) ? first : QLatin1Char(' ') + first) + QStringLiteral(" \r\n");
  for (const Entry& e : content.entries)
    text += formatNumber(e.remindAt) + QLatin1Char('=') + QString::number(e.file) + QLatin1Char('/') +
            QString::number(e.id) + QStringLiteral("\r\n");
  return text.toUtf8();
}

}  // namespace cycalendar::remindtimefile
