#include "calendar_views/AnswerBubble.h"

#include "engine/Answer.h"
#include "engine/EngineHost.h"
#include "platform/MessageBox.h"

namespace calendar_views {

void ShowAnswerBubble() {
  if (engine::AnswerText.isEmpty()) return;
  engine::engineHost().ShowMessage(engine::GetApology() + engine::AnswerText, QStringLiteral("|"), engine::AnswerIcon,
                                   0, true, false);
  engine::ClearAnswer();
}

void ShowCalendarError(const std::exception& Error) {
  engine::engineHost().ShowMessage(engine::GetApology() + QStringLiteral("der Kalender meldet einen Fehler: ") +
                                       QString::fromUtf8(Error.what()),
                                   QStringLiteral("|"), platform::IconWarning, platform::MbOk, true, false);
}

}  // namespace calendar_views
