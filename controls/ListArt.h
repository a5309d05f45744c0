#pragma once
// The host window's shared pictures that the list control draws with: the sprites of the
// dot strip (bullet, scroll marks, tick), the fade mask, the button skins for the scroll
// bar thumb, and the list pointers. Sprites come with their transparency applied (a black
// mask pixel shows the picture, a white one leaves the background).
#include <QCursor>
#include <QImage>

namespace controls::art {

QImage bulletSprite();    // 7 x 7
QImage upMarkSprite();    // 15 x 8
QImage downMarkSprite();  // 15 x 8
QImage tickSprite();      // 15 x 16
QImage fadeStrip();       // 50 x 40 grey: white at top and bottom, darkest in the middle
QImage buttonCell(int y); // 76 x 30 skin cell at y 0, 30, 60, 90 or 120

// Pointer kinds of the list: 1 hand, 2 scroll up, 3 scroll down, 4 new appointment.
QCursor listCursor(int kind);

// Turns a picture and its black-on-white mask into one picture with transparency.
QImage spriteFromMask(const QImage& picture, const QImage& mask);

}  // namespace controls::art
