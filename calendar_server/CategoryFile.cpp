/*
 * Converts between the category file's text and pairs of name and colour, without touching the
 * disk.
 */
#include "calendar_server/CategoryFile.h"

#include <QStringList>

#include "platform/Win1252.h"

namespace cycalendar::categoryfile {

bool decode(const QByteArray& bytes, std::vector<Entry>& entries, qsizetype* failedLine) {
  const QStringList lines = platform::decodeTextFile(bytes).split(QLatin1Char('\n'));
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QString line = QString(lines.at(i)).remove(QLatin1Char('\r'));
    if (line.trimmed().isEmpty()) continue;
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    // Only the first '=' separates: "255=a=b" gives colour 255 and name "a=b". Without one the
    // whole line is the colour and the name is empty.
    const QString colour = (eq < 0 ? line : line.left(eq)).trimmed();
    const QString name = eq < 0 ? QString() : line.mid(eq + 1).trimmed();
    bool ok = false;
    const qint32 value = colour.toInt(&ok, 10);
    if (!ok) {
      // Counted from 1, with blank lines included.
      if (failedLine) *failedLine = i + 1;
      return false;
    }
    entries.emplace_back(name, value);
  }
  return true;
}

QByteArray encode(const std::vector<Entry>& entries) {
  QString text;
  for (const Entry& e : entries) text += QString::number(e.second) + QLatin1Char('=') + e.first + QStringLiteral("\r\n");
  return text.toUtf8();
}

}  // namespace cycalendar::categoryfile
