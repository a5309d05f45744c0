// A note made small: from its small pose the figure hops aside and unfolds a yellow
// note paper (the text is printed into (30, 20)-(97, 86)), then folds it away again.
#include "Frames.h"
#include "Props.h"

#include <algorithm>

namespace art {

namespace {
const QRectF kPaper(26.5, 12.5, 77, 78);

Pose besidePose() {
  Pose a = restPose();
  a.centre = {110, 80};
  a.r = 12;
  a.handL = {(103.0 - 110) / 12, (74.0 - 80) / 12};
  a.handR = {0.95, 0.7};
  a.lookX = -0.8;
  a.lookY = -0.4;
  a.eyes = Eyes::Open;
  a.antennaLength = 0.8;
  return a;
}

QRectF paperAt(double s) {
  // Grows out of the figure's hand at the lower right.
  const QPointF from(101, 88);
  return QRectF(from.x() + (kPaper.left() - from.x()) * s, from.y() + (kPaper.top() - from.y()) * s,
                kPaper.width() * s, kPaper.height() * s);
}

void putNote(FrameSet &frames, int number, const Pose &pose, double paper, int delay) {
  frames.put(number, paintFrame([&](QPainter &p) {
               if (paper > 0.05) drawNotePaper(p, paperAt(paper), paper > 0.6, 5 * std::min(1.0, paper));
               drawFigure(p, pose);
             }), delay);
}
}  // namespace

void drawNoteFrames(FrameSet &frames) {
  const Pose small = minimizedPose(4);
  const Pose beside = besidePose();
  // 212..219: hop aside, unfold the paper.
  const double open[8] = {0, 0, 0.12, 0.3, 0.55, 0.8, 1.04, 1.0};
  for (int k = 0; k < 8; ++k) {
    Pose a = blend(small, beside, ease(std::min(1.0, (k + 1) / 3.0)));
    a.arms = k >= 1;
    if (k == 1) a.footLift = 5;
    if (k >= 1) a.eyes = Eyes::Open;
    putNote(frames, 212 + k, a, open[k], 3);
  }
  // 220: showing the note.
  putNote(frames, 220, beside, 1.0, 10);
  // 221..229: folding it away and back to the small pose.
  const double close[9] = {0.8, 0.55, 0.3, 0.1, 0, 0, 0, 0, 0};
  for (int k = 0; k < 9; ++k) {
    Pose a = k < 4 ? beside : blend(beside, small, ease((k - 3) / 5.0));
    if (k >= 8) a = small;
    putNote(frames, 221 + k, a, close[k], 3);
  }
}

}  // namespace art
