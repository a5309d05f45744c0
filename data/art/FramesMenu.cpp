// The menu: four bubbles pop up around the figure (quick access, settings, help,
// quit). The bubbles sit where the figure's mouse handling expects them.
#include "Frames.h"
#include "Props.h"

#include <cmath>

namespace art {

namespace {
const QPointF kBubble[4] = {{33, 15.5}, {87, 15.5}, {28, 41}, {93, 42.5}};
constexpr double kBubbleRadius = 9.3;

Pose menuPose() {
  Pose a = restPose();
  a.centre = {61, 62};
  a.r = 24;
  a.handL = {-1.3, 0.35};
  a.handR = {1.3, 0.35};
  a.lookY = -0.8;
  a.eyes = Eyes::Open;
  a.mouth = Mouth::Grin;
  return a;
}

// scale per bubble (0 = not shown); lit = the bubble of the open menu (0 = none)
void putMenu(FrameSet &frames, int number, const Pose &pose, const double scale[4], int lit,
             int delay) {
  frames.put(number, paintFrame([&](QPainter &p) {
               drawFigure(p, pose);
               for (int b = 0; b < 4; ++b)
                 if (scale[b] > 0.05) drawMenuBubble(p, kBubble[b], kBubbleRadius * scale[b], b + 1, lit == b + 1);
             }), delay);
}
}  // namespace

void drawMenuFrames(FrameSet &frames) {
  const Pose rest = restPose();
  const Pose menu = menuPose();
  const double none[4] = {0, 0, 0, 0};
  const double all[4] = {1, 1, 1, 1};
  // 172..173: looking up, the arms open.
  Pose look = rest;
  look.lookY = -0.8;
  putMenu(frames, 172, look, none, 0, 3);
  putMenu(frames, 173, blend(rest, menu, 0.5), none, 0, 3);
  // 174..185: the bubbles pop in one after another.
  const double pop[3] = {0.4, 1.15, 1.0};
  for (int k = 0; k < 12; ++k) {
    double scale[4];
    for (int b = 0; b < 4; ++b) {
      const int step = k - b * 2;
      scale[b] = step < 0 ? 0 : (step >= 3 ? 1.0 : pop[step]);
    }
    Pose a = blend(rest, menu, std::min(1.0, 0.5 + k / 6.0));
    if (k >= 9) a.eyes = Eyes::Happy;
    if (k == 11) a = menu;
    putMenu(frames, 174 + k, a, scale, 0, 2);
  }
  // 186..188: the quick-access menu is open (bubble 1 lit, the figure looks at it).
  Pose qa = menu;
  qa.lookX = -0.8;
  qa.lookY = -0.8;
  qa.handL = {-1.25, -0.35};
  putMenu(frames, 186, blend(menu, qa, 0.5), all, 1, 3);
  putMenu(frames, 187, qa, all, 1, 3);
  putMenu(frames, 188, qa, all, 1, 20);
  // 189..191: the settings menu is open (bubble 2 lit).
  Pose set = menu;
  set.lookX = 0.8;
  set.lookY = -0.8;
  set.handR = {1.25, -0.35};
  putMenu(frames, 189, blend(menu, set, 0.5), all, 2, 3);
  putMenu(frames, 190, set, all, 2, 3);
  putMenu(frames, 191, set, all, 2, 20);
  // 192..196: the bubbles go and the figure comes back to rest (played backwards,
  // the same frames open the menu quickly).
  putMenu(frames, 192, menu, all, 0, 3);
  const double shrink[4] = {0.65, 0.65, 0.65, 0.65};
  putMenu(frames, 193, blend(menu, rest, 0.3), shrink, 0, 3);
  const double tiny[4] = {0.3, 0.3, 0.3, 0.3};
  putMenu(frames, 194, blend(menu, rest, 0.6), tiny, 0, 3);
  putMenu(frames, 195, blend(menu, rest, 0.85), none, 0, 3);
  putMenu(frames, 196, rest, none, 0, 3);
}

}  // namespace art
