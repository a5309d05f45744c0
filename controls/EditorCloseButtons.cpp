/*
 * Holds a two-button row in one of two states, unchanged or changed, and moves the default button
 * to suit the state and the keyboard focus. MarkChanged may be called on every change; the row is
 * rearranged only when "OK" was hidden.
 */
#include "controls/EditorCloseButtons.h"

#include <QEvent>

namespace {

const QString kClose = QStringLiteral("Schließen");
const QString kCancel = QStringLiteral("Abbrechen");

}  // namespace

EditorCloseButtons::EditorCloseButtons(BubbleWindow* Window) : QObject(Window), window_(Window) {
  ok_ = Window->AddButton("cmdOK", QStringLiteral("OK"));
  ok_->hide();
  // Made with the wider caption, so that the button keeps its size when the caption changes.
  const QFontMetrics metrics = Window->fontMetrics();
  const QString wider = metrics.horizontalAdvance(kCancel) > metrics.horizontalAdvance(kClose) ? kCancel : kClose;
  cancel_ = Window->AddButton("cmdCancel", wider, BubbleWindow::ButtonRole::Cancel);
  cancel_->setCaption(kClose);
  cancel_->setDefault(true);
}

bool EditorCloseButtons::MarkChanged() {
  changed_ = true;
  cancel_->setCaption(kCancel);
  // While a watched text has the focus neither button is the default, and that must stay so;
  // eventFilter gives it to "OK" on FocusOut.
  if (cancel_->Default()) {
    cancel_->setDefault(false);
    ok_->setDefault(true);
  }
  // isHidden reports the button's own hide, even while the window itself is not yet shown.
  const bool appeared = ok_->isHidden();
  if (appeared) {
    ok_->show();
    window_->Arrange();
  }
  cancel_->Draw();
  ok_->Draw();
  return appeared;
}

void EditorCloseButtons::KeepEnterIn(QWidget* Text) { Text->installEventFilter(this); }

bool EditorCloseButtons::eventFilter(QObject* Watched, QEvent* Event) {
  if (Event->type() == QEvent::FocusIn) {
    ok_->setDefault(false);
    cancel_->setDefault(false);
  } else if (Event->type() == QEvent::FocusOut) {
    (ok_->isHidden() ? cancel_ : ok_)->setDefault(true);
  }
  return QObject::eventFilter(Watched, Event);
}
