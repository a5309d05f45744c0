// The window used as a user uses it: the button Return would press is the row's default and
// never a delete button; the controls the row's state hides stay hidden; a click on the
// caption of each check box and option flips it; each text field takes a long text typed
// into it whole (or as many characters as the row names); Return in the first field presses
// the default button; Escape closes the open drop-down or date picker, else presses the
// cancel button or closes the window.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "Gallery.h"
#include "LayoutParts.h"
#include "controls/BubbleWindow.h"
#include "controls/ctlButton.h"
#include "controls/ctlOBCheckBox.h"
#include "controls/ctlOBCombo.h"
#include "controls/ctlOBList.h"
#include "shell/ui/modPopup.h"

namespace gallery {

void layout::typeKeys(QWidget* Field, const QString& Text) {
  for (const QChar c : Text) {
    const auto key = Qt::Key(c.toUpper().unicode());
    QTest::sendKeyEvent(QTest::Press, Field, key, QString(c), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, Field, key, QString(c), Qt::NoModifier);
  }
}

namespace {

using layout::nameOf;

// Longer than any field shows, with the letters a German text has.
const QString kLongText = QStringLiteral(
    "Vorbereitung der Jahresabschlussbesprechung mit Frau Müller-Lüdenscheidt über Größe, Öffnungszeiten "
    "und Äußeres des neuen Büros am Marktplatz 12");

constexpr int kCloseMs = 2000;

bool usable(const QWidget* w, const QWidget* Window) { return w && w->isEnabled() && w->isVisibleTo(Window); }

// A button that deletes: its caption or its name says so.
bool deletes(const ctlButton* b) {
  const QString caption = b->Caption().toLower();
  const QString name = b->objectName();
  return caption.contains(QLatin1String("löschen")) || caption.contains(QLatin1String("entfernen")) ||
         name.contains(QLatin1String("Delete")) || name.contains(QLatin1String("Remove"));
}

// The button Return presses where no control takes it itself: the first usable default
// button of the button row, then of the window, the close button last.
const ctlButton* defaultButton(const QWidget* Window) {
  const auto* bubble = qobject_cast<const BubbleWindow*>(Window);
  if (!bubble) return nullptr;
  const auto isDefault = [Window](const ctlButton* b) { return usable(b, Window) && b->Default(); };
  for (const ctlButton* b : bubble->Buttons())
    if (isDefault(b)) return b;
  for (const ctlButton* b : Window->findChildren<ctlButton*>())
    if (b != bubble->CloseButton() && b->window() == Window && isDefault(b)) return b;
  return isDefault(bubble->CloseButton()) ? bubble->CloseButton() : nullptr;
}

QString buttonText(const ctlButton* b) { return QStringLiteral("%1 (\"%2\")").arg(nameOf(b), b->Caption()); }

QStringList defaultProblems(const QWidget* Window, const QString& Expected) {
  QStringList problems;
  for (const ctlButton* b : Window->findChildren<ctlButton*>())
    if (usable(b, Window) && deletes(b) && (b->Default() || b->DaD()))
      problems << QStringLiteral("%1 is %2 a default button: Return would delete")
                      .arg(buttonText(b), b->Default() ? QStringLiteral("made") : QStringLiteral("drawn as"));
  if (Expected.isEmpty()) return problems;
  const ctlButton* pressed = defaultButton(Window);
  if (!pressed)
    problems << QStringLiteral("no button is the default, Return should press %1").arg(Expected);
  else if (pressed->objectName() != Expected)
    problems << QStringLiteral("Return presses %1, not %2").arg(buttonText(pressed), Expected);
  return problems;
}

QStringList hiddenProblems(const QWidget* Window, const QStringList& Hidden) {
  QStringList problems;
  for (const QString& name : Hidden)
    for (const QWidget* w : Window->findChildren<QWidget*>(name))
      if (w->isVisibleTo(Window) && !w->geometry().isEmpty())
        problems << QStringLiteral("%1 (\"%2\") is shown, its state hides it").arg(name, layout::shownText(w));
  return problems;
}

void settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// A drop-down list, a date picker or another popup a step opened goes again.
void closePopup() {
  if (QWidget* popup = shell::FreeBubbleFrm(); popup && popup->isVisible()) shell::ClosePopupForm(popup);
  settle();
}

// A click on each check box's and option's caption flips it (an option that is already
// chosen stays chosen); each is put back as it was.
QStringList captionClickProblems(QWidget* Window) {
  QStringList problems;
  QList<QPair<QPointer<ctlOBCheckBox>, bool>> before;
  for (ctlOBCheckBox* c : Window->findChildren<ctlOBCheckBox*>())
    if (c->window() == Window) before.append({c, c->Checked()});
  for (const auto& entry : std::as_const(before)) {
    const QPointer<ctlOBCheckBox>& box = entry.first;
    if (!box || !usable(box, Window) || box->Caption().isEmpty()) continue;
    if (box->OptionBox() && box->Checked()) continue;
    const bool checked = box->Checked();
    const QPoint caption = box->FocusRect().center();
    QTest::mouseClick(box, Qt::LeftButton, {}, caption);
    settle();
    closePopup();
    if (!box) continue;
    if (box->Checked() == checked)
      problems << QStringLiteral("a click on the caption of %1 (\"%2\") at (%3, %4) leaves it %5")
                      .arg(nameOf(box), box->Caption())
                      .arg(caption.x())
                      .arg(caption.y())
                      .arg(checked ? QStringLiteral("checked") : QStringLiteral("unchecked"));
    else if (!box->OptionBox())
      box->setChecked(checked);
    settle();
    closePopup();
  }
  // The options chosen before are chosen again.
  for (const auto& [box, was] : std::as_const(before))
    if (box && box->OptionBox() && was && !box->Checked()) box->setChecked(true);
  settle();
  return problems;
}

void typeInto(QWidget* Field, const QString& Text) { layout::typeKeys(Field, Text); }

// A field a user types text into: a line field, or a drop-down that takes typed text (not a
// date, which the picker fills).
struct TextField {
  QWidget* control;
  QLineEdit* line;  // where the keys go
};

QList<TextField> textFields(QWidget* Window) {
  QList<TextField> fields;
  for (QLineEdit* line : Window->findChildren<QLineEdit*>()) {
    if (line->window() != Window || !line->isEnabled() || line->isReadOnly()) continue;
    // A drop-down shows its text box only while it has the keyboard.
    if (auto* combo = qobject_cast<ctlOBCombo*>(line->parentWidget())) {
      if (!usable(combo, Window) || !combo->Editable() || combo->Locked() || combo->IsDate()) continue;
      fields.append(TextField{combo, line});
    } else if (usable(line, Window)) {
      fields.append(TextField{line, line});
    }
  }
  return fields;
}

QString textOf(const TextField& f) {
  if (const auto* combo = qobject_cast<const ctlOBCombo*>(f.control)) return combo->Text();
  return f.line->text();
}

void setTextOf(const TextField& f, const QString& Text) {
  if (auto* combo = qobject_cast<ctlOBCombo*>(f.control))
    combo->setText(Text);
  else
    f.line->setText(Text);
}

// Each text field: the long text typed over its text and read back, then its text put back.
QStringList longTextProblems(QWidget* Window, const QList<QPair<QString, int>>& Lengths) {
  QStringList problems;
  for (const TextField& f : textFields(Window)) {
    QPointer<QWidget> control = f.control;
    QPointer<QLineEdit> line = f.line;
    const QString before = textOf(f);
    int length = int(kLongText.size());
    for (const auto& [name, n] : Lengths)
      if (name == nameOf(f.control)) length = n;
    Window->activateWindow();
    f.control->setFocus(Qt::TabFocusReason);
    settle();
    if (!line || !control) continue;
    line->selectAll();
    typeInto(line, kLongText);
    settle();
    if (!line || !control) continue;
    const QString read = textOf(f);
    const QString expected = kLongText.left(length);
    if (read != expected)
      problems << QStringLiteral("%1 holds \"%2\" (%3 characters) of the %4 typed into it, should hold %5")
                      .arg(nameOf(f.control), read.left(60))
                      .arg(read.size())
                      .arg(kLongText.size())
                      .arg(length);
    closePopup();
    if (line && control) setTextOf(f, before);
    settle();
  }
  return problems;
}

// The control Return or Escape goes to: the first field when the row names one, else the
// control with the keyboard, else the window.
QWidget* keyTarget(QWidget* Window, const QString& FirstField) {
  Window->activateWindow();
  settle();
  if (!FirstField.isEmpty())
    for (QWidget* w : Window->findChildren<QWidget*>(FirstField))
      if (w->isVisibleTo(Window)) {
        w->setFocus(Qt::TabFocusReason);
        settle();
      }
  QWidget* focus = Window->focusWidget();
  return focus ? focus : Window;
}

bool closed(const QPointer<QWidget>& Window) { return !Window || !Window->isVisible(); }

// A key may open a window that waits for an answer (a question, an advice in a bubble): once
// the key had its time, each bubble window it opened is closed, as a user would close it,
// so that the check never waits for a person.
class AnswerForUser : public QObject {
 public:
  AnswerForUser() : before_(layout::shownWindows()) {
    timer_.setInterval(kCloseMs);
    connect(&timer_, &QTimer::timeout, this, [this] { layout::closeBubblesOpenedSince(before_); });
    timer_.start();
  }

 private:
  QList<QPointer<QWidget>> before_;
  QTimer timer_;
};

// Whether an Escape pressed elsewhere reached a control of Window.
class EscapeSeen : public QObject {
 public:
  explicit EscapeSeen(QWidget* Window) : window_(Window) { qApp->installEventFilter(this); }
  ~EscapeSeen() override { qApp->removeEventFilter(this); }
  bool reached = false;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape)
      if (auto* w = qobject_cast<QWidget*>(o); w && window_ && w->window() == window_) reached = true;
    return false;
  }

 private:
  QPointer<QWidget> window_;
};

}  // namespace

QStringList CheckUse(QWidget* Window, const GalleryWindow& Row) {
  // The figure's own window: its input line takes a long sentence whole.
  if (!qobject_cast<BubbleWindow*>(Window)) return longTextProblems(Window, Row.Lengths);
  QStringList problems = defaultProblems(Window, Row.DefaultButton);
  problems << hiddenProblems(Window, Row.Hidden);
  closePopup();
  problems << captionClickProblems(Window);
  problems << longTextProblems(Window, Row.Lengths);
  return problems;
}

QStringList CheckReturn(QWidget* Window, const GalleryWindow& Row) {
  if (!qobject_cast<BubbleWindow*>(Window)) return {};
  QStringList problems = defaultProblems(Window, Row.DefaultButton);
  if (Row.DefaultButton.isEmpty() || Row.FirstField.isEmpty()) return problems;
  closePopup();
  auto* expected = Window->findChild<ctlButton*>(Row.DefaultButton);
  if (!expected) return problems << QStringLiteral("no button is named %1").arg(Row.DefaultButton);
  QSignalSpy pressed(expected, &ctlButton::Click);
  std::vector<std::pair<QString, std::unique_ptr<QSignalSpy>>> deleting;
  for (ctlButton* b : Window->findChildren<ctlButton*>())
    if (b != expected && deletes(b)) deleting.emplace_back(buttonText(b), std::make_unique<QSignalSpy>(b, &ctlButton::Click));
  QWidget* target = keyTarget(Window, Row.FirstField);
  const QString at = nameOf(target);
  QPointer<QWidget> window = Window;
  AnswerForUser answer;
  QTest::keyClick(target, Qt::Key_Return);
  settle();
  for (const auto& [button, spy] : deleting)
    if (!spy->isEmpty()) problems << QStringLiteral("Return in %1 presses %2").arg(at, button);
  // A window the press destroyed ends the press before the spy hears of it: it went, so a
  // button was pressed, and which one Return presses the first check has said.
  if (pressed.isEmpty() && window)
    problems << QStringLiteral("Return in %1 does not press %2").arg(at, Row.DefaultButton);
  return problems;
}

QStringList CheckEscape(QWidget* Window, const GalleryWindow& Row) {
  if (!qobject_cast<BubbleWindow*>(Window)) return {};
  QPointer<QWidget> window = Window;
  if (QPointer<QWidget> popup = shell::FreeBubbleFrm(); popup && popup->isVisible()) {
    // Where the keyboard is: in the popup, or in the field it drops from.
    QWidget* focus = QApplication::focusWidget();
    QWidget* target = focus && (focus->window() == popup || focus->window() == Window) ? focus : popup.data();
    EscapeSeen seen(Window);
    QTest::keyClick(target, Qt::Key_Escape);
    if (!QTest::qWaitFor([&] { return closed(popup); }, kCloseMs))
      return {QStringLiteral("Escape leaves the drop-down %1 of %2 open").arg(nameOf(popup), nameOf(Window))};
    // The window stays: the key ends with the popup. (The window itself may hide for a
    // moment where no window system hands the keyboard back, as offscreen.)
    if (!window) return {QStringLiteral("Escape in the drop-down closes %1 too").arg(Row.WindowClass)};
    if (seen.reached) return {QStringLiteral("Escape in the drop-down reaches %1 too").arg(Row.WindowClass)};
    return {};
  }
  std::unique_ptr<QSignalSpy> cancelled;
  if (!Row.CancelButton.isEmpty()) {
    auto* cancel = Window->findChild<ctlButton*>(Row.CancelButton);
    if (!cancel) return {QStringLiteral("no button is named %1").arg(Row.CancelButton)};
    cancelled = std::make_unique<QSignalSpy>(cancel, &ctlButton::Click);
  }
  QWidget* target = keyTarget(Window, Row.FirstField);
  const QString at = nameOf(target);
  AnswerForUser answer;
  QTest::keyClick(target, Qt::Key_Escape);
  if (QTest::qWaitFor([&] { return closed(window) || (cancelled && !cancelled->isEmpty()); }, kCloseMs)) return {};
  return {Row.CancelButton.isEmpty()
              ? QStringLiteral("Escape in %1 leaves the window open").arg(at)
              : QStringLiteral("Escape in %1 neither presses %2 nor closes the window").arg(at, Row.CancelButton)};
}

namespace layout {

QList<QPointer<QWidget>> shownWindows() {
  QList<QPointer<QWidget>> shown;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) shown << w;
  return shown;
}

void closeBubblesOpenedSince(const QList<QPointer<QWidget>>& Before, const QWidget* Keep) {
  for (const QPointer<QWidget>& w : shownWindows())
    if (w && w != Keep && w->isVisible() && qobject_cast<BubbleWindow*>(w.data()) && !Before.contains(w))
      bubbleKeyHost().CloseWindow(w);
}

}  // namespace layout

}  // namespace gallery
