/*
 * Starts other programs detached and names the three helper programs, whose defaults an
 * environment variable can replace. The variable is read again at each call.
 */
#include "engine/outside/Launcher.h"

#include <QProcess>

#include "platform/Trace.h"

namespace engine {

namespace {

QString fromEnvironment(const char* name, const QString& fallback) {
  // A variable set to empty text counts as unset, so the fallback applies.
  const QString value = qEnvironmentVariable(name);
  return value.isEmpty() ? fallback : value;
}

}  // namespace

bool StartDetached(const QString& Program, const QStringList& Arguments) {
  if (Program.isEmpty()) return false;
  // Traced before the start, so a start that fails leaves its line too.
  platform::trace(QStringLiteral("start"), (QStringList{Program} + Arguments).join(u'\t'));
  return QProcess::startDetached(Program, Arguments);
}

QString OpenProgram() { return fromEnvironment("ORBELIN_OPEN_PROGRAM", QStringLiteral("xdg-open")); }
QString MailProgram() { return fromEnvironment("ORBELIN_MAIL_PROGRAM", QStringLiteral("xdg-email")); }
QString PrintProgram() { return fromEnvironment("ORBELIN_PRINT_PROGRAM", QStringLiteral("lp")); }

}  // namespace engine
