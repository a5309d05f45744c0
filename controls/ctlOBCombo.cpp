/*
 * Shows one value in two ways: txt_ holds the text at all times, but it is visible only while the
 * field is focused and not pick-only; otherwise DrawMe paints the text into surface_. Focus events
 * of the field and of txt_ meet in gotFocus and lostFocus, which keep focused_ and redraw. Each
 * way of opening a drop-down ends in btnList_ClickDown, and keys typed into txt_ pass through
 * eventFilter to txtKeyPress first. Text changes come back through TextChanged and CheckMask,
 * which update the colour, the drawing and the mask selection.
 */
#include "controls/ctlOBCombo.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>

#include "controls/ctlButton.h"
#include "controls/frmComboList.h"
#include "controls/frmDTPicker.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/SysColors.h"
#include "shell/ui/frmEmpty.h"
#include "shell/ui/modPopup.h"

ctlOBCombo::ctlOBCombo(QWidget* parent) : QWidget(parent), txt_(new QLineEdit(this)), btnList_(new ctlButton(this)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  // Moves must arrive with no button held, because mouseMoveEvent chooses the pointer from them.
  setMouseTracking(true);
  setFont(platform::dialogFont());
  LineHeight = QFontMetrics(font()).height();
  txt_->setObjectName(QStringLiteral("txt"));
  txt_->setFrame(false);
  txt_->setFont(font());
  txt_->setTextMargins(0, 0, 0, 0);
  txt_->setContentsMargins(0, 0, 0, 0);
  txt_->hide();
  txt_->installEventFilter(this);
  btnList_->setObjectName(QStringLiteral("btnList"));
  // A click on the button must not take the keyboard from the field, or it would count as leaving
  // it.
  btnList_->setFocusPolicy(Qt::NoFocus);
  btnList_->hide();
  connect(txt_, &QLineEdit::textChanged, this, [this] {
    TextChanged();
    CheckMask();
  });
  connect(btnList_, &ctlButton::ClickDown, this, &ctlOBCombo::btnList_ClickDown);
  connect(btnList_, &ctlButton::Click, this, &ctlOBCombo::btnList_Click);
}

ctlOBCombo::~ctlOBCombo() {
  // Both pop-ups hold a reference to this field. The picker is shared and outlives it, so it is
  // closed only when it is serving this field.
  if (list_ && list_->isVisible()) shell::ClosePopupForm(list_.get());
  if (pickerOpen()) shell::ClosePopupForm(&frmDTPicker::Shared());
}

QString ctlOBCombo::Text() const { return txt_->text(); }

// Goes through txt_ even while that is hidden, so Change follows from its textChanged signal and
// only when the text really differs.
void ctlOBCombo::setText(const QString& text) { txt_->setText(text); }

void ctlOBCombo::Add(const QString& Item, qint64 LngData, const QString& StrData) {
  Items.AddItem(StrData, LngData, Item);
}

// Drops the items only; the text and the colour mark stay until the text next changes.
void ctlOBCombo::Clear() { Items = shell::CStringLongStringStack(); }

// The selection is not stored but found from the text. With the items "Red", "Blue" and "red",
// setSelectedItem(3) writes "red" and SelectedItem then returns 1.
int ctlOBCombo::SelectedItem() const {
  const QString t = Text();
  for (int i = 1; i <= Items.Count(); ++i)
    if (Items.ItemText(i).compare(t, Qt::CaseInsensitive) == 0) return i;
  return 0;
}

void ctlOBCombo::setSelectedItem(int index) {
  if (index >= 1 && index <= Items.Count())
    setText(Items.ItemText(index));
  else if (index != 0)
    setText(QString());
}

bool ctlOBCombo::listOpen() const { return list_ && list_->isVisible(); }

bool ctlOBCombo::pickerOpen() const {
  const frmDTPicker& picker = frmDTPicker::Shared();
  return picker.Loaded() && picker.DestinationObject() == this;
}

void ctlOBCombo::DrawMe(bool DoSetFocus) {
  const int W = width(), H = height();
  if (W <= 0 || H <= 0) return;
  // Showing, hiding or focusing txt_ below can send focus events at once. While this flag is set,
  // gotFocus and lostFocus update focused_ but start no second DrawMe on the surface being
  // painted.
  Drawing = true;
  const bool enabled = isEnabled();
  const bool active = focused_;
  const QImage back = ctlButton::ContainerBackground(this);
  surface_ = back.isNull() ? QImage(size(), QImage::Format_RGB32) : back;
  if (back.isNull()) surface_.fill(palette().color(QPalette::Window));
  QPainter p(&surface_);

  // 1. background
  if (active && !locked_ && (hasList_ || editable_)) {
    // The white stops where the frame of a "..." field ends: for W 120 and H 20 it fills columns 0
    // to 96, and the button starts at 100.
    p.fillRect(has3Dots_ ? QRect(0, 0, W - H - 3, H) : QRect(0, 0, W, H), Qt::white);
  } else if (active) {
    p.fillRect(QRect(0, 0, W, H), FieldGrey());
  } else {
    txt_->hide();
  }
  // 2. frame
  p.setPen(enabled ? FrameBlue() : QColor(0x80, 0x80, 0x80));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRect(0, 0, has3Dots_ ? W - H - 4 : W - 1, H - 1));
  // 3. button
  if (hasList_) {
    if (btnList_->Caption() != QLatin1String("\\B")) btnList_->setCaption(QStringLiteral("\\B"));
    btnList_->setGeometry(W - H + 2, 2, H - 4, H - 4);
    btnList_->show();
  } else if (has3Dots_) {
    if (btnList_->Caption() != QLatin1String("...")) btnList_->setCaption(QStringLiteral("..."));
    btnList_->setGeometry(W - H, 0, H, H);
    btnList_->show();
  } else {
    btnList_->hide();
  }
  // 4. text box geometry
  const QRect room = TextRect();
  const int top = room.top(), left = room.left(), width = room.width();
  if (active && (editable_ || !hasList_)) {
    // 5. the real text box
    txt_->setGeometry(left, top, qMax(1, width), qMax(1, H - 1 - top));
    // A field without a list that is not editable still gets a text box, read-only, so its text
    // can be selected and copied.
    const bool readOnly = !editable_ || locked_;
    txt_->setReadOnly(readOnly);
    QPalette pal = txt_->palette();
    pal.setColor(QPalette::Base, readOnly ? FieldGrey() : QColor(Qt::white));
    txt_->setPalette(pal);
    txt_->show();
    // An open drop-down must keep the keyboard, and redraws after a resize or a text change pass
    // false so that they never pull the focus here.
    if (!listOpen() && !pickerOpen() && DoSetFocus) txt_->setFocus(Qt::OtherFocusReason);
  } else {
    // 6. the text drawn onto the field
    txt_->hide();
    p.setFont(font());
    p.setPen(enabled ? QColor(Qt::black) : QColor(0x80, 0x80, 0x80));
    const QFontMetrics fm(font());
    const QString shown = fm.elidedText(Text(), Qt::ElideRight, qMax(0, width));
    p.drawText(QRect(left, top, qMax(0, width), LineHeight), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shown);
    if (active && pickOnly() && enabled) {
      // a pick-only field shows that it has the keyboard by a dotted frame round its text
      p.setPen(QPen(QColor(Qt::black), 1, Qt::DotLine));
      p.drawRect(QRect(left - 2, 2, qMax(1, width + 2), H - 5));
    }
  }
  // 7. colour mark
  if (useColors_ && selectedColor_ >= 0)
    p.fillRect(QRect(1, 1, 6, H - 2), enabled ? platform::colorFromBgr(selectedColor_) : QColor(0x80, 0x80, 0x80));
  p.end();
  // 8. pointer
  if (active) setCursorKind(editable_ ? 0 : hasList_ ? 1 : 0);
  Drawing = false;
  update();
}

// For W 120, H 20 and a 14 pixel line, top and left are 3. The text then takes columns 3 to 100
// before a drop button at 102, or 3 to 95 before the frame line of a "..." field at 96. In a very
// narrow field the width can fall below zero; DrawMe clamps it.
QRect ctlOBCombo::TextRect() const {
  const int W = width(), H = height();
  const int top = (H - LineHeight) / 2;
  // The extra 5 pixels clear the colour mark, which fills columns 1 to 6: a left of 3 becomes 8.
  const int left = top + (useColors_ && selectedColor_ >= 0 ? 5 : 0);
  const int room = hasList_ ? W - (H - 2) - 1 - left : has3Dots_ ? W - H - 4 - left : W - 2 - left;
  return QRect(left, top, room, LineHeight);
}

void ctlOBCombo::setCursorKind(int kind) {
  // Mouse moves call this constantly, so an unchanged kind returns at once. 0 is the inherited
  // pointer, 1 the hand, 2 the text beam.
  if (kind == cursorKind_) return;
  cursorKind_ = kind;
  if (kind == 1)
    setCursor(shell::frmEmpty::instance().curHand());
  else if (kind == 2)
    setCursor(Qt::IBeamCursor);
  else
    unsetCursor();
}

void ctlOBCombo::gotFocus() {
  // DrawMe(true) may pass the keyboard on to txt_, whose own focus event leads back here and stops
  // at this test.
  if (focused_) return;
  focused_ = true;
  if (!Drawing) DrawMe(true);
}

void ctlOBCombo::lostFocus(QFocusEvent* e) {
  // Another window taking the foreground (a drop-down of this field among them) is no
  // loss of focus inside the window.
  if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) return;
  // Qt has already recorded the new focus widget at this point, so a step between the field and
  // its own text box is recognised and ignored.
  QWidget* now = QApplication::focusWidget();
  if (now && (now == this || isAncestorOf(now))) return;
  const bool wasFocused = focused_;
  focused_ = false;
  if (!Drawing) DrawMe(false);
  // Validate is raised only when the focus went to another control of the same window. The field
  // has been redrawn as unfocused by then.
  if (!wasFocused || !now || now->window() != window()) return;
  bool cancel = false;
  emit Validate(cancel);
  if (cancel)
    QTimer::singleShot(0, this, [this] {
      // The timer lets the running focus change finish before the focus is taken back; as the
      // field is its context, it lapses if the field is destroyed first.
      focused_ = true;
      DrawMe(true);
    });
}

void ctlOBCombo::focusInEvent(QFocusEvent* e) {
  // The field and its text box are one stop: Shift+Tab from the text box goes on past the
  // field instead of stopping on it.
  if (e->reason() == Qt::BacktabFocusReason && leftTextBackwards_) {
    // lostFocus took the step from text box to field as staying inside, so focused_ is still true.
    // Moving on makes the field lose the focus itself, and that loss ends the focused state and
    // raises Validate.
    leftTextBackwards_ = false;
    focusNextPrevChild(false);
    return;
  }
  gotFocus();
}

void ctlOBCombo::focusOutEvent(QFocusEvent* e) { lostFocus(e); }

void ctlOBCombo::changeEvent(QEvent* e) {
  if (e->type() == QEvent::EnabledChange) {
    focused_ = false;
    DrawMe(false);
  }
  QWidget::changeEvent(e);
}

void ctlOBCombo::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  if (pickOnly()) {
    // The whole of a pick-only field acts as its drop button, so the button is drawn down while
    // the list is being opened.
    btnList_->setDown(true);
    btnList_->Draw();
    btnList_ClickDown();
    btnList_->setDown(false);
    btnList_->Draw();
  } else if (!focused_) {
    focused_ = true;
    DrawMe(true);
  } else {
    // Clicks on the text go to txt_ itself; this one hit the margin around it.
    txt_->selectAll();
  }
}

void ctlOBCombo::mouseMoveEvent(QMouseEvent* e) {
  // While the field is focused DrawMe decides the pointer.
  if (focused_) return;
  const QPoint p = e->position().toPoint();
  const bool border = p.x() <= 1 || p.y() <= 1 || p.x() >= width() - 2 || p.y() >= height() - 2;
  setCursorKind(border ? 0 : pickOnly() ? 1 : 2);
}

bool ctlOBCombo::IsOpenKey(const QKeyEvent* e) {
  // Arrow keys can carry the keypad flag, which would spoil the exact comparison. Because it is
  // exact, Alt+F4 and Ctrl+F4 do not open anything.
  const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
  if (e->key() == Qt::Key_F4) return mods == Qt::NoModifier;
  return (e->key() == Qt::Key_Down || e->key() == Qt::Key_Up) && mods == Qt::AltModifier;
}

bool ctlOBCombo::openKey(const QKeyEvent* e) const { return hasList_ && isEnabled() && IsOpenKey(e); }

bool ctlOBCombo::OpenDropDown() {
  if (!hasList_ || !isEnabled() || !isVisible()) return false;
  setFocus(Qt::OtherFocusReason);
  btnList_ClickDown();
  return true;
}

void ctlOBCombo::keyPressEvent(QKeyEvent* e) {
  // Space is tested only here because a pick-only field shows no text box and receives its keys
  // itself; with a text box in use, txtKeyPress tests the opening keys.
  if ((e->key() == Qt::Key_Space && pickOnly()) || openKey(e)) {
    btnList_ClickDown();
    return;
  }
  QWidget::keyPressEvent(e);
}

void ctlOBCombo::wheelEvent(QWheelEvent* e) {
  // A closed field keeps its value; the list or bubble behind may scroll.
  e->ignore();
}

void ctlOBCombo::btnList_ClickDown() {
  if (!focused_) {
    focused_ = true;
    DrawMe(false);
  }
  // Lets the focused look reach the screen before the pop-up appears.
  QCoreApplication::processEvents();
  if (isDate_) {
    if (listOpen()) shell::ClosePopupForm(list_.get());
    frmDTPicker& picker = frmDTPicker::Shared();
    picker.setDestinationObject(this);
    int d = 0, m = 0, y = 0;
    // The owner may fill in the day to preselect. The zeros mean none, and unless both day and
    // month are at least 1 the picker keeps what it had.
    emit BeforeDTPickerShow(d, m, y);
    if (d >= 1 && m >= 1) {
      picker.setSelDay(d);
      picker.setSelYear(y);
      picker.setSelMonth(m);
      picker.setCurMonth(m);
      picker.setCurYear(y);
    }
    shell::ShowPopupForm(&picker, this, true, false);
  } else if (!has3Dots_) {
    // Closes this field's own picker first, so that it never has both drop-downs open.
    if (pickerOpen()) shell::ClosePopupForm(&frmDTPicker::Shared());
    if (!list_) list_ = std::make_unique<frmComboList>();
    list_->setLinkedCtl(this);
    // The list is made on first use and then kept; it is resized each time because the field may
    // have changed its width. A field of 120 gets a list of 132.
    list_->resize(width() + 12, list_->height());
    list_->Init(Items, SelectedItem(), useColors_, useIcons_);
    shell::ShowPopupForm(list_.get(), this, true, false);
  }
  QCoreApplication::processEvents();
  // Events handled just above may have cleared focused_. It is set again, and DrawMe(false)
  // redraws without taking the keyboard from the pop-up.
  focused_ = true;
  DrawMe(false);
}

void ctlOBCombo::btnList_Click() {
  // The "..." button acts on this signal; btnList_ClickDown opens nothing for it unless the field
  // is a date field.
  if (has3Dots_ && !hasList_) emit Click3Dots();
}

// Only reports the chosen day; the owner's handler decides what text the field gets.
void ctlOBCombo::DTPickerFinished() {
  const frmDTPicker& picker = frmDTPicker::Shared();
  emit AfterDTPickerShow(picker.SelDay(), picker.SelMonth(), picker.SelYear());
}

void ctlOBCombo::TextChanged() {
  if (useColors_) {
    const int sel = SelectedItem();
    selectedColor_ = sel ? Items.ItemIndex(sel) : -1;
  }
  // A focused text box shows its own typing, so it needs no redraw. A colour field does, since its
  // mark and the left edge of its text depend on the match. Change goes out last, when the colour
  // is up to date.
  if (!focused_ || pickOnly() || useColors_) DrawMe(false);
  emit Change();
}

// Selects the whole run of "_" at the caret, or the one ending just before it. In "__.__" caret 2
// stands before the dot, so the run before it is chosen and setSelection(0, 2) follows; caret 3
// gives setSelection(3, 2). With no placeholder beside the caret, the selection stays as it is.
void ctlOBCombo::SelectPlaceholder() {
  const QString t = txt_->text();
  const int caret = txt_->hasSelectedText() ? txt_->selectionStart() : txt_->cursorPosition();
  int p = caret + 1;  // 1-based
  auto under = [&t](int pos) { return pos >= 1 && pos <= t.size() && t.at(pos - 1) == QLatin1Char('_'); };
  if (!under(p)) p = p >= 2 && under(p - 1) ? p - 1 : 0;
  if (p > 0) {
    int first = p, last = p;
    while (under(first - 1)) --first;
    while (under(last + 1)) ++last;
    txt_->setSelection(first - 1, last - first + 1);
  }
  // Remembers the outcome, so CheckMask does not take the selection made here for a new move of
  // the caret.
  SavedSelStart = txt_->hasSelectedText() ? txt_->selectionStart() : txt_->cursorPosition();
  SavedSelLength = int(txt_->selectedText().size());
}

void ctlOBCombo::CheckMask() {
  if (!formularStyle_) return;
  const int start = txt_->hasSelectedText() ? txt_->selectionStart() : txt_->cursorPosition();
  const int length = int(txt_->selectedText().size());
  // Acts only when caret or selection differ from the last remembered state, so the many callers
  // may call it freely.
  if (start != SavedSelStart || length != SavedSelLength) SelectPlaceholder();
}

// True means the key is used up and txt_ never sees it; false leaves it to the text box. In
// "12.__" with the caret at 2, typing "." moves it to 3 and CheckMask selects the last two
// placeholders.
bool ctlOBCombo::txtKeyPress(QKeyEvent* e) {
  if (openKey(e)) {
    btnList_ClickDown();
    return true;
  }
  const bool shift = e->modifiers() & Qt::ShiftModifier;
  if (formularStyle_ && !shift) {
    const int start = txt_->hasSelectedText() ? txt_->selectionStart() : txt_->cursorPosition();
    const int length = int(txt_->selectedText().size());
    if (e->key() == Qt::Key_Left || e->key() == Qt::Key_Up) {
      // The arrows walk from run to run: in "__.__" with the first run selected, Right goes to 0 +
      // 2 + 1 = 3 and selects the second, and Left from there goes to 2 and selects the first.
      txt_->setCursorPosition(qMax(0, start - 1));
      CheckMask();
      return true;
    }
    if (e->key() == Qt::Key_Right || e->key() == Qt::Key_Down) {
      txt_->setCursorPosition(qMin(int(txt_->text().size()), start + length + 1));
      CheckMask();
      return true;
    }
  }
  const QString typed = e->text();
  if (typed.size() != 1) return false;
  int key = typed.at(0).unicode();
  // The handler gets the code by reference. What is inserted below is made from key, not from the
  // event, so a handler that turns 44 into 46 makes a comma arrive as a full stop.
  emit KeyPress(key);
  if (key == 0) return true;  // the owner cancelled it
  if (key < 32) return false;  // Enter, Backspace and the like act as usual
  const QChar c(key);
  if (formularStyle_ && !txt_->hasSelectedText()) {
    const int pos = txt_->cursorPosition();
    if (pos < txt_->text().size() && txt_->text().at(pos) == c) {
      // typing a separator of the mask steps over it
      txt_->setCursorPosition(pos + 1);
      CheckMask();
      return true;
    }
  }
  // insert() works on a read-only text box too, so the test has to be made here.
  if (txt_->isReadOnly()) return true;
  // Replaces the selection, so the first character typed takes the place of the whole run: "__.__"
  // becomes "1.__".
  txt_->insert(QString(c));
  CheckMask();
  return true;
}

bool ctlOBCombo::eventFilter(QObject* watched, QEvent* e) {
  if (watched != txt_) return QWidget::eventFilter(watched, e);
  switch (e->type()) {
    case QEvent::KeyPress: return txtKeyPress(static_cast<QKeyEvent*>(e));
    case QEvent::KeyRelease: CheckMask(); break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
      // after the text box has placed its caret
      QTimer::singleShot(0, this, [this] { CheckMask(); });
      break;
    case QEvent::FocusIn:
      gotFocus();
      // Coming back from another window (a drop-down among them) keeps the selection.
      if (static_cast<QFocusEvent*>(e)->reason() == Qt::ActiveWindowFocusReason) break;
      // (after the text box has handled the focus; a key typed before then keeps its text)
      QTimer::singleShot(0, this, [this, text = txt_->text()] {
        // By the time the timer runs, the focus may have moved on or a key may have changed the
        // text; selecting then would let the next key wipe it.
        if (!txt_->hasFocus() || txt_->text() != text) return;
        if (formularStyle_)
          SelectPlaceholder();
        else if (!locked_ && editable_)
          txt_->selectAll();
      });
      break;
    case QEvent::FocusOut:
      // Set before the field's own focusInEvent reads it; leaving the text box in any other way
      // resets it.
      leftTextBackwards_ = static_cast<QFocusEvent*>(e)->reason() == Qt::BacktabFocusReason;
      lostFocus(static_cast<QFocusEvent*>(e));
      break;
    default: break;
  }
  return QWidget::eventFilter(watched, e);
}

void ctlOBCombo::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!surface_.isNull()) p.drawImage(0, 0, surface_);
}

// The stored picture has the old size and must be rebuilt; false leaves the keyboard where it is.
void ctlOBCombo::resizeEvent(QResizeEvent*) { DrawMe(false); }
