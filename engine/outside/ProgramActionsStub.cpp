/*
 * Answers each program, document and test action with a not-available-yet message that names the
 * feature. Arguments are ignored and output texts stay as the caller passed them.
 */
#include "engine/ProgramActionsStub.h"

#include "engine/StubAnswer.h"

namespace engine {

bool CheckApp(const QString&, QString&) {
  return AnswerNotAvailableYet(QStringLiteral("das Nachschlagen von Programmen"));
}
bool PathFromApp(const QString&, QString&) {
  return AnswerNotAvailableYet(QStringLiteral("das Nachschlagen von Programmen"));
}
bool RunProgram(const QString&, const QString&) {
  return AnswerNotAvailableYet(QStringLiteral("das Starten von Programmen"));
}
bool OpenDocument(const QString&, const QString&, bool, bool) {
  return AnswerNotAvailableYet(QStringLiteral("das Öffnen von Dokumenten"));
}
// The result comes from the message call, so it says nothing about the file name.
bool IsValidFileName(const QString&) {
  return AnswerNotAvailableYet(QStringLiteral("die Prüfung von Dateinamen"));
}
bool TestNumberRange(const QString&, const QString&, const QString&) {
  return AnswerNotAvailableYet(QStringLiteral("die Prüfung von Zahlen"));
}

}  // namespace engine
