// The clapperboard: the figure lands from its hop with a clapperboard, claps it
// ("action!") and puts it away.
#include "Frames.h"
#include "Props.h"

namespace art {

namespace {
const QPointF kBoard(94, 50);
constexpr double kBoardSize = 30;

void putClap(FrameSet &frames, int number, const Pose &pose, double size, double open, bool burst,
             int delay) {
  frames.put(number, paintFrame([&](QPainter &p) {
               drawFigureBody(p, pose);
               if (size > 0.05) drawClapper(p, kBoard, kBoardSize * size, open);
               if (burst) drawBurstLines(p, kBoard + QPointF(kBoardSize / 2, -8), 5, 11, -10, 100, 4, ink::goldDark);
               drawFigureHands(p, pose);
             }), delay);
}
}  // namespace

void drawFilmFrames(FrameSet &frames) {
  const Pose rest = restPose();
  const Pose air = hopTopPose();
  Pose hold = rest;
  hold.handR = {(100.0 - 62) / 27, (63.0 - 58) / 27};
  hold.lookX = 0.7;
  hold.lookY = -0.3;
  // 141..143: landing, the board appears.
  putClap(frames, 141, blend(air, hold, 0.4), 0.3, 0, false, 3);
  putClap(frames, 142, blend(air, hold, 0.8), 0.7, 0, false, 3);
  putClap(frames, 143, hold, 1.0, 0, false, 3);
  // 144..149: open, clap, ring out.
  const double open[6] = {18, 34, 34, 0, 0, 0};
  for (int k = 0; k < 6; ++k) {
    Pose a = hold;
    if (k == 3 || k == 4) {
      a.eyes = Eyes::Closed;
      a.mouth = Mouth::Grin;
    }
    putClap(frames, 144 + k, a, 1.0, open[k], k == 3 || k == 4, k == 2 ? 5 : 3);
  }
  // 150..155: the board goes, back to rest.
  const double size[6] = {0.8, 0.5, 0.2, 0, 0, 0};
  for (int k = 0; k < 6; ++k) {
    Pose a = blend(hold, rest, (k + 1) / 6.0);
    if (k < 3) a.eyes = Eyes::Happy;
    if (k == 5) a = rest;
    putClap(frames, 150 + k, a, size[k], 0, false, 3);
  }
}

}  // namespace art
