#include "controls/BubbleWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>
#include <QPalette>
#include <algorithm>

#include "controls/DialogParts.h"
#include "controls/ctlOBCombo.h"
#include "platform/ui/Fonts.h"
#include "shell/ui/frmEmpty.h"

namespace {

constexpr int kTitleButtonGap = 5;
constexpr int kButtonGap = 6;
constexpr int kButtonHeight = 24;
constexpr int kButtonMinWidth = 76;
constexpr int kTitleRowMin = 23;
constexpr int kIconGap = 10;
const char* const kProgramName = "Calyra Orbelin";

// The width of a text's widest line.
int textWidth(const QWidget* w, const QString& text) {
  int widest = 0;
  for (const QString& line : text.split(u'\n')) widest = std::max(widest, w->fontMetrics().horizontalAdvance(line));
  return widest;
}

bool shown(const QWidget* w) { return w && !w->isHidden(); }

BubbleKeyHost* installedKeyHost = nullptr;

BubbleKeyHost& quietKeyHost() {
  static BubbleKeyHost host;
  return host;
}

bool plainKey(const QKeyEvent* e) { return (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier; }
bool isEscape(const QKeyEvent* e) { return e->key() == Qt::Key_Escape && plainKey(e); }
bool isEnter(const QKeyEvent* e) {
  return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && plainKey(e);
}

bool usable(const QWidget* w, const QWidget* window) { return w && w->isEnabled() && w->isVisibleTo(window); }

}  // namespace

BubbleKeyHost::~BubbleKeyHost() = default;

bool BubbleKeyHost::HelpKey(int, Qt::KeyboardModifiers) { return false; }

void BubbleKeyHost::CloseWindow(QWidget* Window) {
  if (Window) Window->hide();
}

bool BubbleKeyHost::TypedKey(QWidget*, const QString&) { return false; }

BubbleKeyHost& bubbleKeyHost() { return installedKeyHost ? *installedKeyHost : quietKeyHost(); }

void setBubbleKeyHost(BubbleKeyHost* Host) { installedKeyHost = Host; }

BubbleWindow::BubbleWindow(const char* name, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QString::fromLatin1(name));
  setFont(platform::dialogFont());
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  pal.setColor(QPalette::WindowText, Qt::black);
  setPalette(pal);
  setAutoFillBackground(true);
  body_ = new QWidget(this);
  body_->setObjectName(QStringLiteral("Body"));
  Arrange();
}

BubbleWindow::~BubbleWindow() = default;

void BubbleWindow::SetBodySize(const QSize& size) {
  bodySize_ = size.expandedTo(QSize(0, 0));
  Arrange();
}

void BubbleWindow::FitBody() {
  QRect box;
  for (QWidget* child : body_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!child->isHidden()) box = box.united(child->geometry());
  SetBodySize(QSize(std::max(0, box.right() + 1), std::max(0, box.bottom() + 1)));
}

void BubbleWindow::SetBodyBelowIcon(bool BelowIcon) {
  bodyBelowIcon_ = BelowIcon;
  Arrange();
}

void BubbleWindow::SetIcon(int LargeIcon) {
  SetIconPicture(LargeIcon > 0 ? shell::frmEmpty::instance().LgIconPixmap(LargeIcon) : QPixmap());
}

void BubbleWindow::SetIconPicture(const QPixmap& Picture) {
  if (!icon_) {
    icon_ = new QLabel(this);
    icon_->setObjectName(QStringLiteral("imgIcon"));
    icon_->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  icon_->setPixmap(Picture);
  icon_->setVisible(!Picture.isNull());
  icon_->resize(Picture.isNull() ? QSize(0, 0) : Picture.deviceIndependentSize().toSize());
  Arrange();
}

QLabel* BubbleWindow::SetTitle(const QString& Text, const char* LabelName) {
  if (!title_) {
    title_ = DialogLabel(this, LabelName, QString(), QRect(), false);
    title_->setFont(DialogBoldFont());
  }
  title_->setText(Text);
  title_->setVisible(!Text.isEmpty());
  Arrange();
  return title_;
}

ctlButton* BubbleWindow::AddCloseButton(const char* Name) {
  if (!close_) {
    close_ = new ctlButton(this);
    close_->setObjectName(QString::fromLatin1(Name));
    close_->setCaption(QStringLiteral("\\C"));
    close_->setToolTip(QStringLiteral(" Schließen "));
    close_->setCancel(true);
    close_->resize(kTitleRowMin, kTitleRowMin);
  }
  Arrange();
  return close_;
}

void BubbleWindow::AddTitleButton(ctlButton* Button) {
  Button->setParent(this);
  titleButtons_.push_back(Button);
  Arrange();
}

void BubbleWindow::SetTitleLead(QWidget* Widget) {
  Widget->setParent(this);
  titleLead_ = Widget;
  Arrange();
}

void BubbleWindow::AddTitleWidget(QWidget* Widget) {
  Widget->setParent(this);
  titleWidgets_.push_back(Widget);
  Arrange();
}

ctlButton* BubbleWindow::AddButton(const char* Name, const QString& Caption, ButtonRole Role) {
  auto* b = new ctlButton(this);
  b->setObjectName(QString::fromLatin1(Name));
  b->setCaption(Caption);
  b->resize(std::max(kButtonMinWidth, textWidth(b, Caption) + 20), kButtonHeight);
  if (Role == ButtonRole::Default) b->setDefault(true);
  if (Role == ButtonRole::Cancel) b->setCancel(true);
  buttons_.push_back(b);
  Arrange();
  return b;
}

void BubbleWindow::AddButtonRowWidget(QWidget* Widget) {
  Widget->setParent(this);
  buttonRowWidgets_.push_back(Widget);
  Arrange();
}

void BubbleWindow::ShowFooter() {
  if (!footerHelp_) {
    footerHelp_ = DialogLabel(this, "lblHelpKey", QStringLiteral("Hilfe mit F1"), QRect(), false);
    footerName_ = DialogLabel(this, "lblProgramName", QString::fromLatin1(kProgramName), QRect(), false);
    footerName_->setAlignment(Qt::AlignRight | Qt::AlignTop);
  }
  Arrange();
}

QRect BubbleWindow::InnerRect() const { return rect().marginsRemoved(FrameMargins()); }

int BubbleWindow::titleRowHeight() const {
  int h = 0;
  if (shown(title_)) h = std::max(h, title_->sizeHint().height());
  if (shown(titleLead_)) h = std::max(h, titleLead_->height());
  if (shown(close_)) h = std::max(h, close_->height());
  for (const ctlButton* b : titleButtons_)
    if (shown(b)) h = std::max(h, b->height());
  for (const QWidget* w : titleWidgets_)
    if (shown(w)) h = std::max(h, w->height());
  return h == 0 ? 0 : std::max(h, kTitleRowMin);
}

int BubbleWindow::buttonRowWidth() const {
  int w = 0;
  for (const ctlButton* b : buttons_)
    if (shown(b)) w += (w ? kButtonGap : 0) + b->width();
  for (const QWidget* x : buttonRowWidgets_)
    if (shown(x)) w += x->width() + kButtonGap * 2;
  return w;
}

void BubbleWindow::Arrange() {
  if (arranging_) return;
  arranging_ = true;
  const QMargins m = FrameMargins();
  const bool hasIcon = shown(icon_);
  const int iconW = hasIcon ? icon_->width() + kIconGap : 0;
  const int iconH = hasIcon ? icon_->height() : 0;
  const int titleH = titleRowHeight();

  const int bodyOffsetX = bodyBelowIcon_ ? 0 : iconW;
  int footerNeed = 0;
  if (footerHelp_)
    footerNeed = textWidth(footerHelp_, footerHelp_->text()) + RowGap * 2 + textWidth(footerName_, footerName_->text());
  const int innerW =
      std::max({bodyOffsetX + bodySize_.width(), iconW + titleRowNeed(), buttonRowWidth(), footerNeed});
  const int width = m.left() + innerW + m.right();
  const int innerRight = m.left() + innerW;  // one past the inner area

  // Title row.
  const int top = m.top();
  if (hasIcon) icon_->move(m.left(), top);
  arrangeTitleRow(m.left() + iconW, innerRight, top, titleH);

  // Body.
  int bodyTop = top;
  if (titleH > 0) bodyTop = top + titleH + RowGap;
  if (bodyBelowIcon_ && hasIcon) bodyTop = std::max(bodyTop, top + iconH + RowGap);
  body_->setGeometry(m.left() + bodyOffsetX, bodyTop, innerW - bodyOffsetX, bodySize_.height());
  int bottom = body_->geometry().bottom() + 1;
  if (hasIcon) bottom = std::max(bottom, top + iconH);

  bottom = arrangeButtonRow(innerRight, bottom);
  bottom = arrangeFooter(innerW, bottom);
  resize(width, bottom + m.bottom());
  arranging_ = false;
  // A part shown or moved since the window showed (the "OK" a first change brings in) takes
  // its place in the Tab order: from the title down to the button row.
  if (isVisible()) orderTabChain();
}

int BubbleWindow::titleRowNeed() const {
  // The title on one line, its widgets, its buttons.
  int need = 0;
  if (shown(titleLead_)) need += titleLead_->width() + RowGap;
  if (shown(title_)) need += textWidth(title_, title_->text()) + 2;
  for (const QWidget* w : titleWidgets_)
    if (shown(w)) need += RowGap + w->width();
  int buttonsW = 0;
  if (shown(close_)) buttonsW += close_->width();
  for (const ctlButton* b : titleButtons_)
    if (shown(b)) buttonsW += (buttonsW ? kTitleButtonGap : 0) + b->width();
  if (buttonsW) need += RowGap + buttonsW;
  return need;
}

void BubbleWindow::arrangeTitleRow(int left, int innerRight, int top, int titleH) {
  // The buttons from the right edge leftwards, the close button outermost.
  int buttonsLeft = innerRight;
  if (shown(close_)) {
    close_->move(innerRight - close_->width(), top + (titleH - close_->height()) / 2);
    buttonsLeft = close_->x();
  }
  for (ctlButton* b : titleButtons_) {
    if (!shown(b)) continue;
    if (buttonsLeft < innerRight) buttonsLeft -= kTitleButtonGap;
    b->move(buttonsLeft - b->width(), top + (titleH - b->height()) / 2);
    buttonsLeft = b->x();
  }
  // The lead, the title and its widgets from the left.
  int x = left;
  if (shown(titleLead_)) {
    titleLead_->move(x, top + (titleH - titleLead_->height()) / 2);
    x += titleLead_->width() + RowGap;
  }
  if (shown(title_)) {
    const int h = title_->sizeHint().height();
    const int free = buttonsLeft - (buttonsLeft < innerRight ? RowGap : 0) - x;
    int w = free;
    if (!titleWidgets_.empty()) w = std::min(free, textWidth(title_, title_->text()) + 2);
    title_->setGeometry(x, top + (titleH - h) / 2, std::max(0, w), h);
    x += w + RowGap;
  }
  for (QWidget* w : titleWidgets_) {
    if (!shown(w)) continue;
    w->move(x, top + (titleH - w->height()) / 2);
    x += w->width() + RowGap;
  }
}

int BubbleWindow::arrangeButtonRow(int innerRight, int bottom) {
  if (buttonRowWidth() <= 0) return bottom;
  const int rowTop = bottom + RowGap;
  int right = innerRight;
  for (auto it = buttons_.rbegin(); it != buttons_.rend(); ++it) {
    if (!shown(*it)) continue;
    (*it)->move(right - (*it)->width(), rowTop);
    right = (*it)->x() - kButtonGap;
  }
  int left = FrameMargins().left();
  for (QWidget* w : buttonRowWidgets_) {
    if (!shown(w)) continue;
    w->move(left, rowTop + (kButtonHeight - w->height()) / 2);
    left += w->width() + kButtonGap * 2;
  }
  return rowTop + kButtonHeight;
}

int BubbleWindow::arrangeFooter(int innerW, int bottom) {
  if (!footerHelp_) return bottom;
  const int h = footerHelp_->sizeHint().height();
  const int rowTop = bottom + RowGap;
  const int left = FrameMargins().left();
  const int nameW = textWidth(footerName_, footerName_->text()) + 2;
  footerHelp_->setGeometry(left, rowTop, innerW - nameW - RowGap, h);
  footerName_->setGeometry(left + innerW - nameW, rowTop, nameW, h);
  return rowTop + h;
}

void BubbleWindow::FitLabelHeight(QLabel* Label) {
  if (!Label) return;
  const int h = Label->wordWrap() ? Label->heightForWidth(Label->width()) : Label->sizeHint().height();
  if (h > 0) Label->resize(Label->width(), h);
}

void BubbleWindow::SetFirstField(QWidget* Field) { firstField_ = Field; }

namespace {
// Selects the whole text with the caret at its start: a long text stays scrolled to its top,
// and the caret shows in sight that the field has the keyboard.
template <typename Edit>
void selectFromTheTop(Edit& edit) {
  edit.moveCursor(QTextCursor::End);
  edit.moveCursor(QTextCursor::Start, QTextCursor::KeepAnchor);
}
}  // namespace

void BubbleWindow::FocusFirstField() {
  QWidget* field = firstField_.data();
  if (!field || !field->isEnabled()) return;
  // Done: the window's first activation does not select it again.
  focusPending_ = false;
  if (auto* edit = qobject_cast<QTextEdit*>(field)) {
    edit->setFocus(Qt::OtherFocusReason);
    selectFromTheTop(*edit);
    return;
  }
  if (auto* plain = qobject_cast<QPlainTextEdit*>(field)) {
    plain->setFocus(Qt::OtherFocusReason);
    selectFromTheTop(*plain);
    return;
  }
  QLineEdit* line = qobject_cast<QLineEdit*>(field);
  if (!line) line = field->findChild<QLineEdit*>();
  // A composite field (a combo box) takes the focus itself: it shows its text box, which may
  // be hidden until then, and hands the focus on to it.
  field->setFocus(Qt::OtherFocusReason);
  if (line && line != field && !line->hasFocus() && line->isVisible()) line->setFocus(Qt::OtherFocusReason);
  if (line) line->selectAll();
}

bool BubbleWindow::event(QEvent* e) {
  if (e->type() == QEvent::ShortcutOverride) {
    // Escape and Enter are the frame's: no button's shortcut takes them first (a window may
    // hold several cancel buttons, and a focused list or button answers Enter itself).
    const auto* k = static_cast<QKeyEvent*>(e);
    if (isEscape(k) || isEnter(k)) {
      e->accept();
      return true;
    }
  } else if (e->type() == QEvent::KeyPress) {
    // The window's own keys first, then the frame's.
    auto* k = static_cast<QKeyEvent*>(e);
    QWidget::event(e);
    if (!k->isAccepted() && frameKey(k)) k->accept();
    return true;
  }
  return QWidget::event(e);
}

bool BubbleWindow::frameKey(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) return bubbleKeyHost().HelpKey(e->key(), e->modifiers());
  if (isEscape(e)) {
    if (ctlButton* cancel = buttonWithRole(true))
      emit cancel->Click();
    else
      CloseByEscape();
    return true;
  }
  if (isEnter(e)) {
    ctlButton* button = buttonWithRole(false);
    if (!button) return false;
    emit button->Click();
    return true;
  }
  // Ctrl+Tab moves on as Tab does (out of a multi-line text too), Ctrl+Shift+Tab back.
  const Qt::KeyboardModifiers mods = e->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
  if ((e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) && mods == Qt::ControlModifier)
    return focusNextPrevChild(e->key() == Qt::Key_Tab && !(e->modifiers() & Qt::ShiftModifier));
  if (controls::TypesCharacter(e) && !hasTextField()) return bubbleKeyHost().TypedKey(this, e->text());
  return false;
}

void BubbleWindow::CloseByEscape() { bubbleKeyHost().CloseWindow(this); }

ctlButton* BubbleWindow::buttonWithRole(bool cancel) const {
  const auto hasRole = [&](const ctlButton* b) {
    return usable(b, this) && (cancel ? b->Cancel() : b->Default());
  };
  // The button row first, then the window's other buttons, the close button last.
  for (ctlButton* b : buttons_)
    if (hasRole(b)) return b;
  for (ctlButton* b : findChildren<ctlButton*>())
    if (b != close_ && hasRole(b)) return b;
  return hasRole(close_) ? close_ : nullptr;
}

bool BubbleWindow::hasTextField() const {
  for (const QLineEdit* line : findChildren<QLineEdit*>()) {
    if (line->isReadOnly() || !line->isEnabled()) continue;
    // A combo's text box shows only while the combo has the focus.
    if (const auto* combo = qobject_cast<const ctlOBCombo*>(line->parentWidget())) {
      if (usable(combo, this) && (combo->Editable() || !combo->HasList())) return true;
    } else if (usable(line, this)) {
      return true;
    }
  }
  for (const QTextEdit* edit : findChildren<QTextEdit*>())
    if (!edit->isReadOnly() && usable(edit, this)) return true;
  for (const QPlainTextEdit* edit : findChildren<QPlainTextEdit*>())
    if (!edit->isReadOnly() && usable(edit, this)) return true;
  return false;
}

void BubbleWindow::orderTabChain() {
  // The controls Tab reaches: a composite control (a combo and its text box) counts once.
  std::vector<QWidget*> units;
  for (QWidget* w : findChildren<QWidget*>()) {
    if (!(w->focusPolicy() & Qt::TabFocus)) continue;
    bool inner = false;
    for (QWidget* p = w->parentWidget(); p && p != this && !inner; p = p->parentWidget())
      inner = (p->focusPolicy() & Qt::TabFocus) != 0;
    if (!inner) units.push_back(w);
  }
  // The title row's buttons come last, after the button row.
  const auto inTitleRow = [&](const QWidget* w) {
    if (w == close_) return true;
    for (const ctlButton* b : titleButtons_)
      if (w == b) return true;
    for (const QWidget* t : titleWidgets_)
      if (w == t || t->isAncestorOf(w)) return true;
    return w == titleLead_;
  };
  std::vector<QWidget*> title;
  std::vector<std::pair<QPoint, QWidget*>> placed;
  for (QWidget* w : units) {
    if (inTitleRow(w))
      title.push_back(w);
    else
      placed.push_back({w->mapTo(this, QPoint(0, 0)), w});
  }
  // Rows from top to bottom (controls whose tops lie close together share a row), each
  // from left to right.
  constexpr int kRowTolerance = 8;
  std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first.y() < b.first.y(); });
  for (size_t start = 0; start < placed.size();) {
    size_t end = start + 1;
    while (end < placed.size() && placed[end].first.y() - placed[start].first.y() <= kRowTolerance) ++end;
    std::stable_sort(placed.begin() + long(start), placed.begin() + long(end),
                     [](const auto& a, const auto& b) { return a.first.x() < b.first.x(); });
    start = end;
  }
  std::vector<QWidget*> ordered;
  for (const auto& p : placed) ordered.push_back(p.second);
  ordered.insert(ordered.end(), title.begin(), title.end());
  tabUnits_.assign(ordered.begin(), ordered.end());
  // A composite control's own parts follow it.
  std::vector<QWidget*> chain;
  for (QWidget* unit : ordered) {
    chain.push_back(unit);
    for (QWidget* part : unit->findChildren<QWidget*>())
      if (part->focusPolicy() & Qt::TabFocus) chain.push_back(part);
  }
  if (chain.empty()) return;
  // The chain starts right after the window: the toolkit gives an activated window's
  // keyboard to the first control after it.
  const Qt::FocusPolicy own = focusPolicy();
  setFocusPolicy(Qt::TabFocus);
  QWidget::setTabOrder(this, chain.front());
  setFocusPolicy(own);
  for (size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

bool BubbleWindow::focusNextPrevChild(bool next) {
  // From the window itself (nothing inside has the keyboard yet) Tab goes to the first
  // control, Shift+Tab to the last.
  const QWidget* at = focusWidget();
  if (!at || at == this) {
    for (size_t k = 0; k < tabUnits_.size(); ++k) {
      QWidget* w = tabUnits_[next ? k : tabUnits_.size() - 1 - k];
      if (usable(w, this)) {
        w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
      }
    }
  }
  return QWidget::focusNextPrevChild(next);
}

void BubbleWindow::FocusFirstControl() {
  QWidget* had = focusWidget();
  if (had && had != this && isAncestorOf(had) && usable(had, this)) {
    // Back where it was: a text keeps its caret and selection.
    had->setFocus(Qt::ActiveWindowFocusReason);
    return;
  }
  if (firstField_ && usable(firstField_, this)) {
    FocusFirstField();
    return;
  }
  if (tabUnits_.empty()) orderTabChain();
  for (QWidget* w : tabUnits_) {
    if (usable(w, this)) {
      w->setFocus(Qt::OtherFocusReason);
      return;
    }
  }
  setFocus(Qt::OtherFocusReason);
}

void BubbleWindow::showEvent(QShowEvent* e) {
  Arrange();
  orderTabChain();
  QWidget::showEvent(e);
  if (!firstField_) return;
  // The field gets the keyboard once the window is active; the window asks for that only
  // while the program is in front (a window shown over another program's keeps its hands off).
  // Only the first showing selects its text: a window shown again (a bubble over it closed)
  // keeps its caret and selection as the user left them.
  if (!shownOnce_) {
    focusPending_ = true;
    textAtFirstShow_ = firstFieldText();
  }
  shownOnce_ = true;
  // A window shown beside the input line leaves it the keyboard until the user moves over.
  if (QApplication::activeWindow() && !testAttribute(Qt::WA_ShowWithoutActivating)) activateWindow();
  if (focusPending_ && isActiveWindow()) QTimer::singleShot(0, this, [this] { takeFocusNow(); });
}

void BubbleWindow::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() != QEvent::ActivationChange || !isActiveWindow()) return;
  if (focusPending_) {
    QTimer::singleShot(0, this, [this] { takeFocusNow(); });
    return;
  }
  // The keyboard reaches a control the user sees, not the window's background.
  QTimer::singleShot(0, this, [this] {
    const QWidget* at = focusWidget();
    if (isActiveWindow() && (!at || at == this)) FocusFirstControl();
  });
}

void BubbleWindow::takeFocusNow() {
  if (!focusPending_ || !isVisible()) return;
  focusPending_ = false;
  // A key typed as the window got the keyboard reached the field already: selecting its text
  // now would let the next key replace what was typed.
  if (firstFieldText() != textAtFirstShow_) return;
  FocusFirstField();
}

QString BubbleWindow::firstFieldText() const {
  QWidget* field = firstField_.data();
  if (!field) return QString();
  if (auto* edit = qobject_cast<QTextEdit*>(field)) return edit->toPlainText();
  if (auto* plain = qobject_cast<QPlainTextEdit*>(field)) return plain->toPlainText();
  QLineEdit* line = qobject_cast<QLineEdit*>(field);
  if (!line) line = field->findChild<QLineEdit*>();
  return line ? line->text() : QString();
}

namespace controls {

bool TypesCharacter(const QKeyEvent* e) {
  if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const QString text = e->text();
  return !text.isEmpty() && text.at(0).isPrint();
}

QImage BackgroundUnder(const QWidget* Control) {
  if (!Control || Control->width() <= 0 || Control->height() <= 0) return QImage();
  const QWidget* window = Control->window();
  if (!window || window == Control) return QImage();
  QImage out(Control->size(), QImage::Format_RGB32);
  QPainter painter(&out);
  painter.setBrushOrigin(-Control->mapTo(window, QPoint(0, 0)));
  painter.fillRect(out.rect(), window->palette().brush(window->backgroundRole()));
  return out;
}

void SetBubbleBackground(QWidget* Window, const QImage& Background) {
  QPalette pal = Window->palette();
  pal.setBrush(QPalette::Window, QBrush(QColor(Qt::white), QPixmap::fromImage(Background)));
  Window->setPalette(pal);
  Window->setAutoFillBackground(true);
  Window->setProperty("BubbleBackground", Background);
  Window->update();
}

}  // namespace controls
