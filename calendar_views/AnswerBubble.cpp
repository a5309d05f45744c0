#include "calendar_views/AnswerBubble.h"

#include "engine/Answer.h"
#include "engine/EngineHost.h"

namespace calendar_views {

void ShowAnswerBubble() {
  if (engine::AnswerText.isEmpty()) return;
  engine::engineHost().ShowMessage(engine::GetApology() + engine::AnswerText, QStringLiteral("|"), engine::AnswerIcon,
                                   0, true, false);
  engine::ClearAnswer();
}

}  // namespace calendar_views
