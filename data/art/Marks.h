#pragma once
// Pixel-exact small marks that the figure draws as overlays: the four desktop-layer
// bubbles and the mark of a waiting hidden window. Their shapes are shared by the
// overlay pictures and by the frames that give the overlays their window shape.
#include <QImage>

namespace art {

constexpr int kLayerBubbleSize = 17;
constexpr int kMarkWidth = 18;
constexpr int kMarkHeight = 22;

// Where the layer bubbles sit on the figure (top-left corners, layers 1 to 4).
constexpr int kLayerBubbleX[4] = {22, 41, 62, 81};
constexpr int kLayerBubbleY[4] = {68, 72, 73, 68};
// Where the hidden-window mark sits on the figure.
constexpr int kMarkX = 27;
constexpr int kMarkY = 8;

// True for the pixels inside a layer bubble (a disc, the box corners outside).
bool insideLayerBubble(int x, int y);
// The bubble of a layer, transparent outside its disc; marked = the current layer.
QImage layerBubblePicture(int layer, bool marked);

// True for the pixels inside the hidden-window mark.
bool insideHiddenMark(int x, int y);
// The mark, transparent outside its shape.
QImage hiddenMarkPicture();

}  // namespace art
