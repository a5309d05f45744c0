#pragma once
// The speech-bubble frame drawn into a state window's background. The bubble picture
// ("bubble.obp", or "bubble2.obp" for the simple look) holds, in pixels:
//   frame image (0, 0) and frame mask (108, 0), each 108 × 97;
//   tail left image / mask (216, 0) / (216, 11), 22 × 11;
//   tail right image / mask (216, 22) / (216, 33), 22 × 11;
//   tail down image / mask (216, 44) / (216, 62), 12 × 18.
// The soft picture's mask is white inside the bubble (its blue channel is the blend
// weight); the simple picture's mask is black inside and its image black outside, so it
// is combined with the screen by AND and XOR.
#include <QImage>

namespace figure {

// The work picture: the bubble image in the upper half (sw × sh, white inside), the
// mask in the lower half. ArrowDir 0 down, 1 left, 2 right; NoArrow draws the frame
// without a tail, overhanging the window on the left, right and bottom. BGPic, when not
// null, is painted into the image with its bottom-right corner 30 pixels inside.
QImage DrawBubbleParts(const QImage& picBubble, int sw, int sh, int ArrowPos, int ArrowDir, bool NoArrow,
                       const QImage& BGPic);

// The window's background: the work picture combined with what lies behind the window
// on the screen (a picture of the window's size).
QImage ComposeBubble(const QImage& parts, const QImage& screenBehind, bool simpleGraph);

}  // namespace figure
