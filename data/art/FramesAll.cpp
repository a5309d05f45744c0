#include "Frames.h"

namespace art {

FrameSet drawAllFrames() {
  FrameSet frames;
  drawBasicFrames(frames);
  drawInputFrames(frames);
  drawGoodbyeFrames(frames);
  drawMessageFrames(frames);
  drawClockFrames(frames);
  drawMinimizeFrames(frames);
  drawIconFrames(frames);
  drawTurnFrames(frames);
  drawFilmFrames(frames);
  drawRemindFrames(frames);
  drawMenuFrames(frames);
  drawStopWatchFrames(frames);
  drawNoteFrames(frames);
  drawWorldFrames(frames);
  // Frames that no animation plays keep the figure at rest, so the numbering stays
  // continuous.
  const QImage rest = paintFrame([](QPainter &p) { drawFigure(p, restPose()); });
  for (int n = 1; n <= 260; ++n)
    if (!frames.has(n)) frames.put(n, rest, 10);
  return frames;
}

}  // namespace art
