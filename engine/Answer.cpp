#include "engine/Answer.h"

#include <QRandomGenerator>

#include "platform/Clock.h"

namespace engine {

QString AnswerText;
platform::AnswerIcon AnswerIcon = IconNone;

void SetAnswer(const QString& Text, platform::AnswerIcon Icon) {
  AnswerText = Text;
  AnswerIcon = Icon;
}

void ClearAnswer() {
  AnswerText.clear();
  AnswerIcon = IconNone;
}

QString GetApology() {
  static const char* const prefixes[4] = {
      "Es tut mir leid, aber ",
      "Es tut mir schrecklich leid, aber ",
      "Es tut mir wirklich leid, aber ",
      "Es tut mir überaus leid, aber ",
  };
  // Seeded anew from the clock at every call: a test that pins the clock gets a fixed prefix.
  QRandomGenerator gen(quint32(platform::Clock::now().toMSecsSinceEpoch() & 0xffffffff));
  const int n = int(gen.generateDouble() * 4);
  return QString::fromUtf8(prefixes[qBound(0, n, 3)]);
}

}  // namespace engine
