/*
 * Answers for the figure's outer windows while none are installed: some requests raise a warning
 * bubble through the engine host, while the clock, the reminder queries and the completion stay
 * silent. figureWindows chooses between the installed object and a static default on each call, so
 * setFigureWindows takes effect at the next call.
 */
#include "figure/FigureWindows.h"

#include "cycalendar/Appointment.h"
#include "engine/EngineHost.h"
#include "platform/MessageBox.h"
#include "platform/Trace.h"

namespace figure {

FigureWindows::~FigureWindows() = default;

QWidget* FigureWindows::WelcomeWindow() {
  TellNotAvailable(QStringLiteral("Der Begrüßungsbildschirm"));
  return nullptr;
}

bool FigureWindows::RemindLoaded() { return false; }

// Null entries are skipped and the titles traced with tabs between them. The second argument has
// no effect, as no list is kept here.
QWidget* FigureWindows::RemindInit(const cycalendar::AppointmentCollection& Appmnts, bool) {
  QStringList titles;
  for (const cycalendar::AppointmentPtr& a : Appmnts)
    if (a) titles << a->Title();
  platform::trace(QStringLiteral("reminders"), titles.join(QLatin1Char('\t')));
  TellNotAvailable(QStringLiteral("Das Erinnerungsfenster"));
  return nullptr;
}

QWidget* FigureWindows::RemindWindow() { return nullptr; }

QWidget* FigureWindows::ClockWindow() { return nullptr; }

void FigureWindows::ClockSetDateTime() {}

QWidget* FigureWindows::StopWatchWindow() {
  TellNotAvailable(QStringLiteral("Die Stoppuhr"));
  return nullptr;
}

QWidget* FigureWindows::InputAssistantWindow() {
  TellNotAvailable(QStringLiteral("Der Eingabeassistent"));
  return nullptr;
}

QWidget* FigureWindows::MenuWindow(int MenuType) {
  TellNotAvailable(MenuType == 1 ? QStringLiteral("Das Schnellzugriffsmenü") : QStringLiteral("Das Einstellungsmenü"));
  return nullptr;
}

engine::CICWordList FigureWindows::BuildCompletionList(const QString&) { return {}; }

void FigureWindows::ShowCompletion(QWidget*, const engine::CICWordList&, int, const QString&) {}

void FigureWindows::CloseCompletion() {}

namespace {
// Not owned: the installed object must outlive its use here, or be replaced through
// setFigureWindows before it is destroyed.
FigureWindows* installed = nullptr;
}

FigureWindows& figureWindows() {
  static FigureWindows quiet;
  return installed ? *installed : quiet;
}

void setFigureWindows(FigureWindows* windows) { installed = windows; }

// The argument opens the sentence, so it needs its article and a capital: "Die Stoppuhr" gives
// "Die Stoppuhr ist hier nicht verfügbar."
void TellNotAvailable(const QString& what) {
  engine::engineHost().ShowMessage({.Text = what + QStringLiteral(" ist hier nicht verfügbar."),
                                    .Title = QStringLiteral("|"),
                                    .Icon = platform::IconWarning,
                                    .Buttons = platform::MbOk});
}

}  // namespace figure
