/*
 * Places a drop-down window beside its anchor control and closes it once it loses the foreground.
 * ShowPopupForm records the popup, lets it size itself, positions it and shows it;
 * CheckPopupFocus, when called, decides from properties stored on the popup whether ClosePopupForm
 * is due. One popup is on record at a time, and the hook hears of each change.
 */
#include "shell/ui/modPopup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QScreen>
#include <QVariant>

namespace shell {

namespace {

// The QPointer turns null by itself when the popup is destroyed, so no dangling pointer is handed
// out.
QPointer<QWidget>& openPopup() {
  static QPointer<QWidget> p;
  return p;
}
std::function<void(QWidget*)>& freeBubbleHook() {
  static std::function<void(QWidget*)> h;
  return h;
}
std::function<void(QWidget*)>& frameHook() {
  static std::function<void(QWidget*)> h;
  return h;
}

void setFreeBubbleFrm(QWidget* w) {
  openPopup() = w;
  if (freeBubbleHook()) freeBubbleHook()(w);
}

// A popup lacking the member is skipped silently. The direct call finishes before returning, so
// ShowPopupForm can read the new height right after Form_BeforeShow.
void callByName(QWidget* form, const char* member) {
  const int idx = form->metaObject()->indexOfMethod(QMetaObject::normalizedSignature(QByteArray(member) + "()"));
  if (idx >= 0) QMetaObject::invokeMethod(form, member, Qt::DirectConnection);
}

// How long a popup that the window manager has not activated yet is left open.
constexpr qint64 kActivationGraceMs = 1000;

}  // namespace

QWidget* FreeBubbleFrm() { return openPopup().data(); }

void setFreeBubbleFrmHook(std::function<void(QWidget*)> hook) { freeBubbleHook() = std::move(hook); }

void setPopupFrameHook(std::function<void(QWidget*)> hook) { frameHook() = std::move(hook); }

void ShowPopupForm(QWidget* Form, QWidget* Anchor, bool DrawAnchor, bool NoCenter) {
  if (!Form || !Anchor) return;
  setFreeBubbleFrm(Form);
  const QPoint tl = Anchor->mapToGlobal(QPoint(0, 0));
  const int L = tl.x(), T = tl.y(), R = L + Anchor->width(), B = T + Anchor->height();
  Form->setProperty("Border", DrawAnchor ? (B - T) + 7 : 5);
  callByName(Form, "Form_BeforeShow");

  QScreen* screen = Anchor->screen() ? Anchor->screen() : QGuiApplication::primaryScreen();
  const QRect scr = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
  int top;
  // Opens upwards when the bottom edge would leave the screen: with T 700, B 720, height 200 and a
  // 768-pixel screen, 894 is too low, so top becomes 527.
  if ((T - 6) + Form->height() > scr.bottom() + 1) {
    top = (B + 7) - Form->height();
    Form->setProperty("Border", DrawAnchor ? -((B - T) + 7) : -5);
  } else {
    top = T - 6;
    Form->setProperty("Border", DrawAnchor ? (B - T) + 6 : 5);
  }
  int left = L - 5;
  const int w = (R - L) + 12;
  int m = Form->property("GetMinWidth").toInt();
  if (w > m) m = w;
  Form->resize(m, Form->height());
  // A popup wider than its anchor is centred on it: w 112 and m 200 move it 44 pixels left.
  if (!NoCenter) left -= (m - w) / 2;
  // Keep the whole popup on the screen.
  left = qBound(scr.left(), left, qMax(scr.left(), scr.right() + 1 - m));
  top = qBound(scr.top(), top, qMax(scr.top(), scr.bottom() + 1 - Form->height()));
  Form->move(left, top);

  if (frameHook()) frameHook()(Form);
  if (DrawAnchor) {
    Form->setProperty("AnchorPicture", QVariant::fromValue(Anchor->grab()));
    // Taken from the final position, so the picture still covers the anchor after the popup was
    // pushed back onto the screen.
    Form->setProperty("AnchorPos", QPoint(L - left, T - top));
  } else {
    Form->setProperty("AnchorPicture", QVariant());
  }
  Form->setProperty("PopupWasActive", false);
  QElapsedTimer shownAt;
  shownAt.start();
  Form->setProperty("PopupShownAt", shownAt.msecsSinceReference());
  callByName(Form, "Form_Show");
  Form->setWindowFlag(Qt::WindowStaysOnTopHint, true);
  // Changing a window flag can hide the widget, so show() must come after it.
  Form->show();
  Form->raise();
  Form->activateWindow();
}

void CheckPopupFocus(QWidget* Form) {
  if (!Form) return;
  if (QApplication::activeWindow() == Form) {
    Form->setProperty("PopupWasActive", true);
    return;
  }
  // A popup that never got the foreground yet is given a moment: the window manager
  // activates it a little after it was shown.
  if (!Form->property("PopupWasActive").toBool()) {
    QElapsedTimer now;
    now.start();
    const qint64 shown = Form->property("PopupShownAt").toLongLong();
    // Both readings count from the same clock reference, so their difference is the time since
    // showing.
    if (now.msecsSinceReference() - shown < kActivationGraceMs) return;
  }
  ClosePopupForm(Form);
}

void ClosePopupForm(QWidget* Form) {
  // When another popup has opened meanwhile, its record stays untouched.
  if (openPopup() == Form || !openPopup()) setFreeBubbleFrm(nullptr);
  if (Form) Form->close();
}

}  // namespace shell
