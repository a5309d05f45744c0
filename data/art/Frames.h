#pragma once
// The animation families of the figure. Each function draws the frames of one family
// into the frame set; together they cover frames 1 to 260.
#include "ArtCommon.h"
#include "Figure.h"
#include "FrameTable.h"

#include <QPainter>

namespace art {

// Paints one 124 x 95 frame with the given painting function.
template <class Paint>
QImage paintFrame(Paint paint) {
  QImage image = canvas(kFrameWidth, kFrameHeight);
  QPainter p(&image);
  smooth(p);
  paint(p);
  p.end();
  return image;
}

// One frame showing only the figure in the given pose.
inline void putPose(FrameSet &frames, int number, const Pose &pose, int delay) {
  frames.put(number, paintFrame([&](QPainter &p) { drawFigure(p, pose); }), delay);
}

// The figure at rest: standing in the middle, arms down, smiling.
Pose restPose();
// The rest pose while breathing: phase 0..1 over one breath.
Pose breathingPose(double phase);

// The top of the hop that opens the input, icon and film animations (frame 26).
Pose hopTopPose();
// The figure while it makes itself small: step 0..5 (frames 86 to 91).
Pose minimizedPose(int step);

void drawBasicFrames(FrameSet &frames);    // intro, rest, breathing, small pose, overlay contours
void drawInputFrames(FrameSet &frames);    // getting ready, the input sign
void drawGoodbyeFrames(FrameSet &frames);  // the first good-bye
void drawMessageFrames(FrameSet &frames);  // message and critical message
void drawClockFrames(FrameSet &frames);    // the clock pose
void drawMinimizeFrames(FrameSet &frames); // making itself small
void drawIconFrames(FrameSet &frames);     // showing an icon
void drawTurnFrames(FrameSet &frames);     // turning round, welcome wave
void drawFilmFrames(FrameSet &frames);     // the clapperboard
void drawRemindFrames(FrameSet &frames);   // ringing the reminder bell
void drawMenuFrames(FrameSet &frames);     // the four menu bubbles
void drawStopWatchFrames(FrameSet &frames);// ready hop, second good-bye, the stop watch
void drawNoteFrames(FrameSet &frames);     // the small note
void drawWorldFrames(FrameSet &frames);    // the globe

// Every frame of the figure.
FrameSet drawAllFrames();

}  // namespace art
