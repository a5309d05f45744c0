/*
 * Puts failures of the calendar windows into the figure's message bubble, with the apology in
 * front and an OK button. ShowAnswerBubble takes the text and icon the engine left behind,
 * ShowCalendarError the reason held by the exception.
 */
#include "calendar_views/AnswerBubble.h"

#include "engine/Answer.h"
#include "engine/EngineHost.h"
#include "platform/MessageBox.h"

namespace calendar_views {

void ShowAnswerBubble() {
  if (engine::AnswerText.isEmpty()) return;
  engine::engineHost().ShowMessage({.Text = engine::GetApology() + engine::AnswerText,
                                    .Title = QStringLiteral("|"),
                                    .Icon = engine::AnswerIcon,
                                    .Buttons = platform::MbOk,
                                    .Critical = true});
  // Comes after the message, which reads its text and icon from the engine's own variables.
  engine::ClearAnswer();
}

void ShowCalendarError(const std::exception& Error) {
  engine::engineHost().ShowMessage({.Text = engine::GetApology() +
                                            QStringLiteral("der Kalender meldet einen Fehler: ") +
                                            QString::fromUtf8(Error.what()),
                                    .Title = QStringLiteral("|"),
                                    .Icon = platform::IconWarning,
                                    .Buttons = platform::MbOk,
                                    .Critical = true});
}

}  // namespace calendar_views
