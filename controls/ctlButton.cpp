/*
 * Composes the button's whole look into an off-screen image and turns mouse, keyboard, shortcut
 * and drag input into signals. Input handlers change a few flags (pressed, hovered, focused) and
 * call Draw, which rebuilds surface_ from them; paintEvent just copies that image. Click comes
 * from a left release inside the button, from Enter, from the release of Space or from a window
 * shortcut. Two timers also redraw: one ends the hover look, the other the green flash.
 */
#include "controls/ctlButton.h"

#include <QCursor>
#include <QDragEnterEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "controls/BubbleWindow.h"
#include "controls/ListIcons.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Marlett.h"
#include "shell/ui/frmEmpty.h"
#include "shell/ui/modBlend.h"

namespace {

// The glyph character of a glyph caption; a null character for any other caption.
QChar glyphOf(const QString& caption) {
  static const struct {
    const char* code;
    char glyph;
  } table[] = {{"\\C", 'r'}, {"\\L", '3'}, {"\\R", '4'}, {"\\T", '5'}, {"\\B", '6'}, {"\\S", 'g'}, {"\\M", '0'}};
  // The whole caption must match, case included: "\C" gives a glyph, "\Close" stays text.
  for (const auto& row : table)
    if (caption == QLatin1String(row.code)) return QLatin1Char(row.glyph);
  return QChar();
}

// A symbol of the symbol font in a square cell.
void drawGlyph(QPainter& p, const QRectF& cell, QChar glyph, const QColor& color) {
  if (glyph == QLatin1Char('g')) {  // filled square
    const qreal d = cell.width() * 0.3;
    p.fillRect(QRectF(cell.center().x() - d, cell.center().y() - d, 2 * d, 2 * d), color);
  } else if (glyph == QLatin1Char('0')) {  // minimize bar near the bottom
    const qreal w = cell.width() * 0.5;
    p.fillRect(QRectF(cell.center().x() - w / 2, cell.bottom() - cell.height() * 0.35, w, 2), color);
  } else {
    platform::drawMarlett(p, cell, platform::marlettGlyph(glyph), color);
  }
}

constexpr int kGlyphPixels = 15;  // the symbol font at size 11

}  // namespace

ctlButton::ctlButton(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  // Without tracking, moves arrive only while a button is held, and hover would miss the rest.
  setMouseTracking(true);
  setAcceptDrops(true);
  setFont(platform::dialogFont());
  tmrOut.setInterval(20);
  tmrFlash.setInterval(300);
  connect(&tmrOut, &QTimer::timeout, this, &ctlButton::tmrOut_Timer);
  connect(&tmrFlash, &QTimer::timeout, this, &ctlButton::tmrFlash_Timer);
}

ctlButton::~ctlButton() = default;

void ctlButton::setCaption(const QString& caption) {
  caption_ = caption;
  Draw();
}

void ctlButton::setDefault(bool on) {
  default_ = on;
  daD_ = on;
  // Clears any earlier shortcuts, which is all that switching off needs. Return and the keypad's
  // Enter are separate keys, hence two shortcuts.
  returnKey_.reset();
  enterKey_.reset();
  if (on) {
    returnKey_ = std::make_unique<QShortcut>(QKeySequence(Qt::Key_Return), this);
    enterKey_ = std::make_unique<QShortcut>(QKeySequence(Qt::Key_Enter), this);
    for (QShortcut* s : {returnKey_.get(), enterKey_.get()}) {
      s->setContext(Qt::WindowShortcut);
      connect(s, &QShortcut::activated, this, &ctlButton::accessKey);
    }
  }
  Draw();
}

void ctlButton::setCancel(bool on) {
  cancel_ = on;
  escapeKey_.reset();
  if (on) {
    escapeKey_ = std::make_unique<QShortcut>(QKeySequence(Qt::Key_Escape), this);
    escapeKey_->setContext(Qt::WindowShortcut);
    connect(escapeKey_.get(), &QShortcut::activated, this, &ctlButton::accessKey);
  }
}

void ctlButton::accessKey() {
  // A shortcut gives Click alone, with no ClickDown and no pressed look.
  if (isEnabled() && isVisible()) emit Click();
}

void ctlButton::ResetFont() {
  // Takes back the font or font name that Draw sets for "..." and glyph captions, which Draw
  // itself does not undo; it shows at the next Draw.
  fontName_ = QStringLiteral("MS Sans Serif");
  setFont(platform::dialogFont());
}

QImage ctlButton::ContainerBackground(const QWidget* control) { return controls::BackgroundUnder(control); }

void ctlButton::Draw() {
  const int W = width(), H = height();
  if (W <= 0 || H <= 0) return;
  if (surface_.size() != size()) surface_ = QImage(size(), QImage::Format_RGB32);

  const QColor textColor = isEnabled() ? QColor(Qt::black) : QColor(0x80, 0x80, 0x80);
  const QChar glyph = glyphOf(caption_);
  const bool glyphButton = !glyph.isNull();
  const QString text = glyphButton ? QString(glyph) : caption_;
  if (glyphButton) {
    fontName_ = QStringLiteral("Marlett");
  } else if (caption_ == QLatin1String("...")) {
    fontName_ = QStringLiteral("System");
    setFont(platform::fontFor(QStringLiteral("System"), 8, true));
  }

  // Background: the first look that applies.
  const QImage& strip = shell::frmEmpty::instance().picButtons();
  // y picks the cell in steps of 30: 30 is pressed, 120 is hover with focus. The white fill is
  // what shows when there is no strip.
  auto cell = [&](int y, int top, int bottom) {
    surface_.fill(Qt::white);
    if (!strip.isNull())
      shell::StretchBorderBlt(surface_, 0, 0, W, H, strip, 0, y, 76, 30, 6, top, 6, bottom, shell::SRCCOPY, true);
  };
  // Pressed beats focused and focused beats hovered, so a plain button shows its container only
  // when at rest. Glyph buttons skip the focused look.
  if (down_) {
    cell(30, 8, 6);
  } else if ((hasFocus_ || daD_) && !glyphButton) {
    cell(mouseOver_ ? 120 : 60, 6, 8);
  } else if (mouseOver_) {
    cell(0, 6, 8);
  } else if (plain_) {
    const QImage back = ContainerBackground(this);
    if (!back.isNull()) surface_ = back;
  } else {
    cell(90, 6, 8);
  }

  const int p = down_ ? 1 : 0;
  QPainter painter(&surface_);
  if (hasFocus_ && isEnabled()) {
    // The keyboard's button: a dotted frame inside the skin's border, so that it stands
    // out from the default button (which shares the focused look), glyph buttons too.
    const int inset = qMin(W, H) >= 16 ? 3 : 1;
    painter.setPen(QPen(FocusFrame(), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    // drawRect covers one pixel more than the width given: with W 80 and inset 3, width 73 spans 3
    // to 76 and leaves three pixels on either side.
    painter.drawRect(QRect(inset, inset, W - 2 * inset - 1, H - 2 * inset - 1));
  }
  painter.setFont(font());
  const QFontMetrics fm(font());
  const int w = glyphButton ? kGlyphPixels : fm.horizontalAdvance(text);
  const int th = glyphButton ? kGlyphPixels : fm.height();
  const QPixmap icon = icon_ ? controls::listIconPixmap(icon_, 16) : QPixmap();
  int tx;
  if (!icon.isNull() && !text.isEmpty()) {
    // Icon (16) and gap (4) count as 20 with the text: W 100 and w 40 put the text at 40 and the
    // icon at 20, with 20 pixels free on the right.
    tx = (W - 20 - w) / 2 + 20 + p;
    painter.drawPixmap(tx - 20, H / 2 - 8 + p, 16, 16, icon);
  } else if (!icon.isNull()) {
    painter.drawPixmap(W / 2 - 8 + p, H / 2 - 8 + p, 16, 16, icon);
    tx = 0;
  } else {
    tx = (W - w) / 2 + p;
  }
  if (!text.isEmpty()) {
    const int ty = (H - th) / 2 + p;
    if (glyphButton) {
      drawGlyph(painter, QRectF(tx, ty, kGlyphPixels, kGlyphPixels), glyph, textColor);
    } else {
      painter.setPen(textColor);
      painter.drawText(tx, ty + fm.ascent(), text);
    }
  }
  painter.end();
  update();
}

void ctlButton::FlashGreen() {
  if (surface_.isNull()) return;
  // Tints the finished image in place, so a Draw in the meantime ends the flash early; a second
  // call tints on top and restarts the 300 ms.
  shell::MixBltAlpha(surface_, 0, 0, surface_.width(), surface_.height(), surface_, 0, 0, 0x00FF00, 200);
  update();
  tmrFlash.start();
}

void ctlButton::tmrFlash_Timer() {
  tmrFlash.stop();
  Draw();
}

bool ctlButton::inside(const QPointF& p) const {
  return p.x() >= 0 && p.y() >= 0 && p.x() < width() && p.y() < height();
}

void ctlButton::hover(const QPoint& pos, Qt::MouseButtons buttons) {
  if (!(buttons & Qt::LeftButton)) {
    if (!mouseOver_ && inside(pos)) {
      mouseOver_ = true;
      Draw();
      tmrOut.start();
    }
    return;
  }
  // Only a press that began here counts. Dragging out lifts the button and dragging back presses
  // it again.
  if (!mouseHeld_) return;
  const bool in = inside(pos);
  if (in && !down_) {
    down_ = true;
    Draw();
  } else if (!in && down_) {
    down_ = false;
    Draw();
  }
}

void ctlButton::tmrOut_Timer() {
  const QPoint pos = mapFromGlobal(QCursor::pos());
  // event() ignores Leave while the mouse is held, so after a release outside it is this poll that
  // takes the hover look away.
  if (!underMouse() && !inside(pos)) {
    mouseOver_ = false;
    tmrOut.stop();
    Draw();
  }
}

bool ctlButton::event(QEvent* e) {
  if (e->type() == QEvent::ShortcutOverride) {
    // Enter on a focused button presses that button, not the window's default one.
    const auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      // Accepting makes Qt deliver the key as an ordinary key press, which keyPressEvent turns
      // into Click, instead of trying the shortcuts.
      e->accept();
      return true;
    }
  } else if (e->type() == QEvent::Leave) {
    if (mouseOver_ && !mouseHeld_) {
      mouseOver_ = false;
      tmrOut.stop();
      Draw();
    }
  }
  return QWidget::event(e);
}

void ctlButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!surface_.isNull()) painter.drawImage(0, 0, surface_);
}

void ctlButton::resizeEvent(QResizeEvent*) { Draw(); }

void ctlButton::showEvent(QShowEvent*) { Draw(); }

void ctlButton::changeEvent(QEvent* e) {
  if (e->type() == QEvent::EnabledChange) Draw();
  QWidget::changeEvent(e);
}

void ctlButton::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) {
    // Set before hover, which ignores the left button without it and so would not show the press.
    mouseHeld_ = true;
    hover(e->position().toPoint(), e->buttons());
    emit ClickDown();
  } else {
    hover(e->position().toPoint(), Qt::NoButton);
  }
}

void ctlButton::mouseMoveEvent(QMouseEvent* e) { hover(e->position().toPoint(), e->buttons()); }

void ctlButton::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  // Flags and picture are reset first, so a Click handler finds the button already up.
  down_ = false;
  mouseHeld_ = false;
  Draw();
  if (inside(e->position())) emit Click();
}

void ctlButton::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    emit Click();
  } else if (e->key() == Qt::Key_Space) {
    down_ = true;
    Draw();
    emit ClickDown();
  } else {
    QWidget::keyPressEvent(e);
  }
}

void ctlButton::keyReleaseEvent(QKeyEvent* e) {
  // Auto-repeat of a held key can send releases too; they must not click.
  if (e->key() != Qt::Key_Space || e->isAutoRepeat()) {
    QWidget::keyReleaseEvent(e);
    return;
  }
  down_ = false;
  Draw();
  if (hasFocus_) emit Click();
}

void ctlButton::focusInEvent(QFocusEvent* e) {
  hasFocus_ = true;
  Draw();
  QWidget::focusInEvent(e);
}

void ctlButton::focusOutEvent(QFocusEvent* e) {
  hasFocus_ = false;
  // The release of a held Space goes to whichever widget has the focus by then, so without this
  // the button would keep its pressed look.
  down_ = false;
  Draw();
  QWidget::focusOutEvent(e);
}

// Both events raise OLEDragOver, so a receiver is already asked on entry.
void ctlButton::dragEnterEvent(QDragEnterEvent* e) { dragMoveEvent(e); }

void ctlButton::dragMoveEvent(QDragMoveEvent* e) {
  if (!canDrop_) {
    e->setDropAction(Qt::IgnoreAction);
    e->ignore();
    return;
  }
  Qt::DropAction effect = e->proposedAction();
  emit OLEDragOver(e->mimeData(), effect, e->buttons(), e->modifiers(), e->position());
  // effect starts as the proposed action and the receiver may change it by reference; IgnoreAction
  // refuses the drag. With no receiver connected the proposal stands.
  if (effect == Qt::IgnoreAction) {
    e->ignore();
  } else {
    e->setDropAction(effect);
    e->accept();
  }
}

void ctlButton::dropEvent(QDropEvent* e) {
  if (!canDrop_) {
    e->ignore();
    return;
  }
  // Starts again from the proposed action, not from the last OLEDragOver answer; the receiver's
  // choice becomes the drop action the drag source gets back.
  Qt::DropAction effect = e->proposedAction();
  emit OLEDragDrop(e->mimeData(), effect, e->buttons(), e->modifiers(), e->position());
  e->setDropAction(effect);
  e->accept();
}
