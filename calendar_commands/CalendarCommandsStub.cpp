/*
 * Answers each calendar request with a German phrase naming the feature that is not available yet,
 * and does nothing else. Every function passes its phrase to AnswerNotAvailableYet and returns
 * that call's result, so callers handle it like the bool of a working command. The parameters are
 * unnamed because none is read. CalendarQueries.cpp defines several of these functions with the
 * same signatures in the same namespace, so a program can link only one of the two definitions.
 */
#include "calendar_commands/CalendarCommandsStub.h"

#include "engine/StubAnswer.h"

namespace calendar_commands {

using engine::AnswerNotAvailableYet;

bool MakeAppointment(const QString&, const QString&, const QString&, const QString&, const QString&, bool) {
  return AnswerNotAvailableYet(QStringLiteral("das Eintragen von Terminen"));
}
bool MakeAppointmentSeries(const QString&, const QString&, const QString&, const QString&, const QString&,
                           const QString&) {
  return AnswerNotAvailableYet(QStringLiteral("das Eintragen von Terminserien"));
}
// Start keeps the value the caller gave it, since nothing is written back through the reference.
bool MakeEmptyAppointment(double&, bool) {
  return AnswerNotAvailableYet(QStringLiteral("das Bearbeiten neuer Termine"));
}
bool MakeTask(const QString&, const QString&, const QString&) {
  return AnswerNotAvailableYet(QStringLiteral("das Eintragen von Aufgaben"));
}
bool MakeEmptyTask() { return AnswerNotAvailableYet(QStringLiteral("das Bearbeiten neuer Aufgaben")); }
// OutText stays untouched here and in the other functions with such a parameter, so it holds no
// computed date afterwards.
bool ReturnDateText(const QString&, bool, QString&) {
  return AnswerNotAvailableYet(QStringLiteral("das Ausrechnen von Daten"));
}
bool ReturnDateTimeText(const QString&, const QString&, QString&, bool) {
  return AnswerNotAvailableYet(QStringLiteral("das Ausrechnen von Daten"));
}
bool TimeBetweenText(const QString&, const QString&, const QString&, const QString&, const QString&) {
  return AnswerNotAvailableYet(QStringLiteral("das Ausrechnen von Zeitspannen"));
}
bool ShowDayOf(const QString&) { return AnswerNotAvailableYet(QStringLiteral("die Tagesansicht")); }
bool ShowWeekNow(int) { return AnswerNotAvailableYet(QStringLiteral("die Wochenansicht")); }
bool ShowWeekOf(const QString&) { return AnswerNotAvailableYet(QStringLiteral("die Wochenansicht")); }
bool ShowTasks() { return AnswerNotAvailableYet(QStringLiteral("die Aufgabenliste")); }
bool GetDateOfAppointment(const QString&, const QString&, const QString&, int, QString&, bool) {
  return AnswerNotAvailableYet(QStringLiteral("die Terminsuche"));
}
bool ShowAppointmentByName(const QString&, int) {
  return AnswerNotAvailableYet(QStringLiteral("die Terminsuche"));
}

}  // namespace calendar_commands
