#pragma once
// The engine's answer: what a command handler leaves when it cannot do what was asked.
// Only the interpreter reads it; everybody else writes it through SetAnswer.
#include <QString>

#include "platform/MessageBox.h"

namespace engine {

// Icon kinds of an answer: the message icons of platform/MessageBox.h.
using platform::IconError;
using platform::IconInformation;
using platform::IconQuestion;
using platform::IconNone;
using platform::IconWarning;

// Empty when there is none; "|" asks for the remaining matches as a plain choice.
extern QString AnswerText;
extern platform::AnswerIcon AnswerIcon;

void SetAnswer(const QString& Text, platform::AnswerIcon Icon);
void ClearAnswer();

// One of four apology prefixes ("Es tut mir leid, aber " ...), chosen at random; every
// prefix ends with a space and is joined directly to the answer that follows.
QString GetApology();

}  // namespace engine
