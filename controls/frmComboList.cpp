#include "controls/frmComboList.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "shell/ui/modPopup.h"

namespace {
// the size the window is laid out with before it fits itself to its items
constexpr int kDesignWidth = 150;
constexpr int kDesignHeight = 200;
}  // namespace

frmComboList::frmComboList(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), List(new ctlOBList(this)) {
  setObjectName(QStringLiteral("frmComboList"));
  List->setObjectName(QStringLiteral("List"));
  setAttribute(Qt::WA_TranslucentBackground, true);
  resize(kDesignWidth, kDesignHeight);
  Timer1.setInterval(1);
  connect(&Timer1, &QTimer::timeout, this, [this] { shell::CheckPopupFocus(this); });
  connect(List, &ctlOBList::ItemClick, this, &frmComboList::List_ItemClick);
  // The selection follows a press and the keys; the owner hears of it only at the pick.
  connect(List, &ctlOBList::ItemMouseDown, this, [this](int Index, int Button) {
    if (Button != 1 || Index < 1) return;
    List->setSelectedItem(Index);
  });
  getMinWidth_ = 50;
  loaded_ = true;
}

frmComboList::~frmComboList() = default;

void frmComboList::prepareInit(bool UseColors, bool UseIcons) {
  // Each use starts from the window as it was laid out, like a freshly loaded one.
  resize(kDesignWidth, kDesignHeight);
  List->setClosed(false);
  List->setListPos(0);
  loaded_ = true;
  if (UseColors) {
    List->setListStyle(2);
  } else if (UseIcons) {
    List->setListStyle(4);
  } else {
    List->setListStyle(3);
  }
  // Icon lists are one and a half times as wide. The widening happens here, before the
  // popup is placed, so the placement centres the wide list and keeps it on the screen.
  iconWidth_ = !UseColors && UseIcons ? width() * 3 / 2 : 0;
  if (iconWidth_) resize(iconWidth_, height());
}

int frmComboList::placementMinWidth() const { return qMax(getMinWidth_, iconWidth_); }

void frmComboList::Form_BeforeShow() {
  List->setGeometry(5, 5, qMax(1, width() - 12), List->height());
  List->CalcSizes();
  const int b = qAbs(border_);
  if (height() < List->ListHeight() + 10) {
    List->resize(List->width(), qMax(1, height() - 5 - b));
  } else {
    List->resize(List->width(), qMax(1, List->ListHeight()));
    resize(width(), List->ListHeight() + 5 + b);
  }
  List->CalcSizes();
  List->EnsureVisible(List->SelectedItem());
}

void frmComboList::Form_Show() {
  Timer1.start();
  List->move(5, border_ >= 0 ? border_ : 5);
  List->resize(qMax(1, width() - 12), List->height());
  List->CalcSizes();
  List->EnsureVisible(List->SelectedItem());
  List->DrawList();
  List->setFocus(Qt::PopupFocusReason);
}

void frmComboList::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  loaded_ = true;
}

void frmComboList::List_ItemClick(int Index) {
  if (!linkedCtl_) {
    if (linkedForm_) QMetaObject::invokeMethod(linkedForm_, "ListClicked", Qt::DirectConnection, Q_ARG(int, Index));
  } else {
    linkedCtl_->setProperty("SelectedItem", Index);
    QMetaObject::invokeMethod(linkedCtl_, "RaiseClick", Qt::DirectConnection);
  }
  List->setClosed(true);
  closeAndReturn();
}

void frmComboList::closeAndReturn() {
  QPointer<QWidget> owner = qobject_cast<QWidget*>(linkedCtl_ ? linkedCtl_.data() : linkedForm_.data());
  // The keyboard goes back to the field's window before the list goes: it moves from one
  // window of the program to the other, never to none in between.
  if (owner && owner->isVisible()) owner->window()->activateWindow();
  shell::ClosePopupForm(this);
}

void frmComboList::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    closeAndReturn();
    return;
  }
  // F1 asks for the help of the window the list drops from.
  if (event->key() == Qt::Key_F1) {
    if (auto* owner = qobject_cast<QWidget*>(linkedCtl_ ? linkedCtl_.data() : linkedForm_.data())) {
      QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text());
      QCoreApplication::sendEvent(owner, &copy);
      return;
    }
  }
  QWidget::keyPressEvent(event);
}

void frmComboList::mousePressEvent(QMouseEvent* event) {
  const int y = int(event->position().y());
  if ((border_ >= 0 && y < border_) || (border_ < 0 && y > height() + border_)) shell::ClosePopupForm(this);
}

void frmComboList::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, true);
  // a small bubble without arrow
  QPainterPath bubble;
  bubble.addRoundedRect(QRectF(0.5, 0.5, width() - 1, height() - 1), 6, 6);
  p.fillPath(bubble, QColor(255, 255, 255));
  p.setPen(QPen(QColor(120, 140, 170), 1));
  p.drawPath(bubble);
  const QVariant anchor = property("AnchorPicture");
  if (anchor.isValid()) {
    const QPixmap pm = anchor.value<QPixmap>();
    p.drawPixmap(property("AnchorPos").toPoint(), pm);
  }
}

void frmComboList::closeEvent(QCloseEvent* event) {
  Timer1.stop();
  linkedCtl_ = nullptr;
  linkedForm_ = nullptr;
  loaded_ = false;
  QWidget::closeEvent(event);
}
