/*
 * Keeps a finished picture of the control in surface_, which Draw rebuilds when a setter, a resize
 * or an input handler changes something; paintEvent only copies it to the screen. The mouse, key
 * and focus handlers set pressed_ and hasFocus_ and redraw, and a completed click or Space ends in
 * setChecked, which tells the owner. The glyph and caption sizes are measured once in the
 * constructor, so BoxRect, FocusRect and Draw agree on where the parts lie.
 */
#include "controls/ctlOBCheckBox.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "controls/ctlButton.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Marlett.h"

ctlOBCheckBox::ctlOBCheckBox(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  TextFont = platform::fontFor(QStringLiteral("MS Sans Serif"), 8);
  // The box is as large as the symbol font at size 10 draws it.
  GlyphHeight = platform::fontFor(QStringLiteral("Marlett"), 10).pixelSize();
  GlyphWidth = GlyphHeight;
  CaptionHeight = QFontMetrics(TextFont).height();
}

void ctlOBCheckBox::setChecked(bool on) {
  checked_ = on;
  // checked_ already holds the new value when Click goes out, and the drawing comes last, so it
  // shows whatever the handlers left. A handler that assigns Checked on the same box raises Click
  // again from inside its own call.
  emit Click();
  Draw();
}

void ctlOBCheckBox::setCaption(const QString& caption) {
  caption_ = caption;
  Draw();
}

void ctlOBCheckBox::setOptionBox(bool on) {
  option_ = on;
  Draw();
}

QRect ctlOBCheckBox::FocusRect() const {
  if (caption_.isEmpty()) return BoxRect().adjusted(-1, -1, 0, 0);
  const int top = (height() - CaptionHeight) / 2 - 1;
  const int w = QFontMetrics(TextFont).horizontalAdvance(caption_) + 3;
  // drawRect covers one pixel more than the rectangle's size, hence the limits: in a control 100
  // wide with a 13 pixel glyph, x is 14 and the width at most 85, so the right line falls on
  // column 99, the last one.
  return QRect(GlyphWidth + 1, qMax(0, top), qMin(w, width() - GlyphWidth - 2), qMin(CaptionHeight + 1, height() - 1));
}

QRect ctlOBCheckBox::BoxRect() const {
  const int y = (height() - GlyphHeight) / 2;
  // The symbol font's box leaves a pixel free on each side of its cell.
  return QRect(1, y + 1, GlyphWidth - 2, GlyphHeight - 2);
}

void ctlOBCheckBox::Draw() {
  if (width() <= 0 || height() <= 0) return;
  const QImage back = ctlButton::ContainerBackground(this);
  if (!back.isNull()) {
    surface_ = back;
  } else if (surface_.size() != size()) {
    surface_ = QImage(size(), QImage::Format_RGB32);
    surface_.fill(palette().color(QPalette::Window));
  }

  const bool enabled = isEnabled();
  QPainter p(&surface_);
  const QRectF box = BoxRect();
  // Half a pixel inwards puts the one-pixel pen on pixel centres, so the smoothed circle of an
  // option box keeps an even line.
  const QRectF outer = box.adjusted(0.5, 0.5, -0.5, -0.5);
  const QRectF inner = outer.adjusted(1, 1, -1, -1);
  auto shape = [&](const QRectF& r, const QBrush& brush, const QPen& pen) {
    p.setBrush(brush);
    p.setPen(pen);
    p.setRenderHint(QPainter::Antialiasing, option_);
    if (option_)
      p.drawEllipse(r);
    else
      p.drawRect(r);
  };

  // Face, and with it the inner frame in the face's colour.
  QColor face;
  // Pressed wins over focused. With neither, face stays invalid and nothing is filled, so the
  // container's background shows inside the frame.
  if (pressed_)
    face = PressedFace();
  else if (hasFocus_ && enabled)
    face = FocusFace();
  if (face.isValid()) {
    if (!enabled) face = Grey();
    const bool innerToo = (pressed_ || hasFocus_) && enabled;
    shape(innerToo ? outer : inner, face, Qt::NoPen);
  }
  // Outer frame.
  shape(outer, Qt::NoBrush, QPen(enabled ? Frame() : Grey(), 1));
  // Mark.
  if (checked_) {
    const QColor mark = enabled ? QColor(Qt::black) : Grey();
    if (option_)
      platform::drawMarlett(p, box.adjusted(-2, -2, 2, 2), platform::MarlettGlyph::Bullet, mark);
    else
      platform::drawMarlett(p, box, platform::MarlettGlyph::Check, mark);
  }
  // Caption.
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setFont(TextFont);
  p.setPen(enabled ? QColor(Qt::black) : Grey());
  const QFontMetrics fm(TextFont);
  // drawText takes the baseline, not the top, so the ascent is added to the centred top of the
  // line.
  p.drawText(GlyphWidth + 3, (height() - CaptionHeight) / 2 + fm.ascent(), caption_);
  // Focus: the white face does not show on a white bubble, so a dotted frame goes round
  // the caption (round the box when there is none).
  if (hasFocus_ && enabled) {
    p.setPen(QPen(ctlButton::FocusFrame(), 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(FocusRect());
  }
  p.end();
  update();
}

void ctlOBCheckBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!surface_.isNull()) painter.drawImage(0, 0, surface_);
}

void ctlOBCheckBox::resizeEvent(QResizeEvent*) { Draw(); }

void ctlOBCheckBox::changeEvent(QEvent* e) {
  // The grey or coloured look is part of the stored picture, so a repaint alone would not show the
  // change.
  if (e->type() == QEvent::EnabledChange) Draw();
  QWidget::changeEvent(e);
}

bool ctlOBCheckBox::inside(const QPointF& p) const {
  return p.x() >= 0 && p.y() >= 0 && p.x() < width() && p.y() < height();
}

// Serves presses and drags alike: dragging out of the control with the left button held lifts the
// box, dragging back in presses it again.
void ctlOBCheckBox::pressAt(const QPointF& pos, Qt::MouseButtons buttons) {
  if (!(buttons & Qt::LeftButton)) return;
  if (!inside(pos)) {
    pressed_ = false;
    Draw();
  } else if (!pressed_) {
    pressed_ = true;
    Draw();
  }
}

void ctlOBCheckBox::mousePressEvent(QMouseEvent* e) { pressAt(e->position(), e->buttons()); }

void ctlOBCheckBox::mouseMoveEvent(QMouseEvent* e) { pressAt(e->position(), e->buttons()); }

void ctlOBCheckBox::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !inside(e->position())) return;
  // Cleared before setChecked, so Click handlers read Pressed() as false and the Draw in there
  // paints the box lifted.
  pressed_ = false;
  setChecked(option_ ? true : !checked_);
}

void ctlOBCheckBox::keyPressEvent(QKeyEvent* e) {
  if (e->key() != Qt::Key_Space) {
    QWidget::keyPressEvent(e);
    return;
  }
  pressed_ = true;
  Draw();
}

void ctlOBCheckBox::keyReleaseEvent(QKeyEvent* e) {
  // A held key also sends repeated releases; without this test they would flip the box again and
  // again.
  if (e->key() != Qt::Key_Space || e->isAutoRepeat()) {
    QWidget::keyReleaseEvent(e);
    return;
  }
  pressed_ = false;
  Draw();
  // Space acts as a click: an option box is chosen, never un-chosen, so a group whose
  // owner keeps it exclusive never ends with none chosen.
  if (hasFocus_) setChecked(option_ ? true : !checked_);
}

void ctlOBCheckBox::focusInEvent(QFocusEvent* e) {
  hasFocus_ = true;
  Draw();
  QWidget::focusInEvent(e);
}

void ctlOBCheckBox::focusOutEvent(QFocusEvent* e) {
  hasFocus_ = false;
  // The release of a Space still held goes to the control that now has the keyboard, so the
  // pressed look must end here.
  pressed_ = false;
  Draw();
  QWidget::focusOutEvent(e);
}
