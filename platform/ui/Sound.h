#pragma once
// The program's sounds: the sound of a message icon, the reminder's alarm tones and the
// configurable system sound. They play through the desktop's sound theme (freedesktop
// names "dialog-error", "dialog-question", "dialog-warning", "dialog-information",
// "bell"); the alarm tones are generated and played the same way. Every call returns at
// once; where no sound device exists nothing is heard.
#include <QString>
#include <functional>

namespace platform {

// The sound of an icon kind (AnswerIcon: error, question, warning, information); any
// other value the default sound.
void PlayIconBeep(long Icon);
// Five tones of 100 ms each: 450, 500, 550, 600 and 650 Hz.
void PlayAlarmTones();
// n < 0 the default sound, n > 0 the system sound of that type (16 error, 32 question,
// 48 warning, 64 information, others the default), 0 nothing.
void PlaySystemSound(long n);

// The theme name of a system sound type.
QString SoundNameOfType(long type);

// Tests: every request goes to the recorder instead of the sound device ("dialog-error",
// "bell", "tones 450,500,550,600,650"). An empty function plays again.
void setSoundRecorder(std::function<void(const QString&)> recorder);

}  // namespace platform
