/*
 * Appends one line per event to the file named by ORBELIN_TRACE, opened anew each time; unset or
 * empty disables it.
 */
#include "platform/Trace.h"

#include <QDateTime>
#include <QFile>

namespace platform {

bool traceEnabled() { return !qEnvironmentVariableIsEmpty("ORBELIN_TRACE"); }

void trace(const QString& event, const QString& detail) {
  if (!traceEnabled()) return;
  QFile file(qEnvironmentVariable("ORBELIN_TRACE"));
  // An unopenable file silently drops the event.
  if (!file.open(QIODevice::Append | QIODevice::Text)) return;
  QString line = event;
  // Escaped so multi-line details stay on one line.
  if (!detail.isEmpty()) line += QLatin1Char('\t') + QString(detail).replace(QLatin1Char('\n'), QLatin1String("\\n"));
  file.write(line.toUtf8() + '\n');
}

}  // namespace platform
