/*
 * Collects the frames of each animation family in one set and hands it back only once it is
 * complete.
 */
#include "Frames.h"

#include <stdexcept>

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
  // A gap throws here, before a caller can build a table or sheet from the set.
  for (int n = 1; n <= 260; ++n)
    if (!frames.has(n)) throw std::runtime_error("a frame of the figure is not drawn");
  return frames;
}

}  // namespace art
