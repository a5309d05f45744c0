#include "figure/frmList.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

#include "engine/Interpreter.h"
#include "figure/HelpKey.h"
#include "figure/frmFigure.h"
#include "figure/frmMsg.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Sound.h"

namespace figure {

namespace {
constexpr int kMaxHeight = 300;
}

frmList::frmList(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("frmList"));
  setFont(platform::dialogFont());
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  lblMsg = new QLabel(this);
  lblMsg->setObjectName(QStringLiteral("lblMsg"));
  lblMsg->setWordWrap(true);
  lblMsg->setTextFormat(Qt::PlainText);
  lblMsg->setGeometry(32, 16, 235, 13);
  lblOr = new QLabel(this);
  lblOr->setObjectName(QStringLiteral("lblOr"));
  lblOr->setTextFormat(Qt::PlainText);
  lblOr->setFont(platform::fontFor(QStringLiteral("MS Sans Serif"), 8, true));
  lblOr->setGeometry(32, 56, 257, 16);
  imgIcon = new QLabel(this);
  imgIcon->hide();
  List = new ctlOBList(this);
  List->setObjectName(QStringLiteral("List"));
  List->setGeometry(32, 72, 257, 100);
  cmdClose = new ctlButton(this);
  cmdClose->setObjectName(QStringLiteral("cmdClose"));
  cmdClose->setCaption(QStringLiteral("\\C"));
  cmdClose->resize(23, 23);
  cmdClose->setCancel(true);
  connect(List, &ctlOBList::ItemClick, this, &frmList::List_ItemClick);
  connect(cmdClose, &ctlButton::Click, this, &frmList::cmdClose_Click);
  resize(320, 120);
  // The three dots would offer what this window offers.
  if (frmFigure* f = frmFigure::instance()) f->HideStatusIcon(2);
}

frmList::~frmList() = default;

void frmList::Init(const QString& Text, int Icon, const engine::AlternativesList& Items, const QString& OrText,
                   bool SkipFirst, int Block, const QString& CmdStr) {
  lblOr->setText(OrText);
  lblOr->resize(lblOr->width(), lblOr->sizeHint().height());
  if (Icon != 0) lblMsg->setGeometry(lblMsg->x() + 45, lblMsg->y(), lblMsg->width() - 45, lblMsg->height());
  icon_ = Icon;
  if (!Text.isEmpty()) {
    lblMsg->setText(Text);
    lblMsg->resize(lblMsg->width(), lblMsg->heightForWidth(lblMsg->width()));
    int top = lblMsg->y() + lblMsg->height() + 13;
    if (Icon != 0) top = std::max(top, lblMsg->y() + 45);
    lblOr->move(lblOr->x(), top);
  } else {
    lblMsg->hide();
    lblOr->move(lblOr->x(), lblMsg->y());
  }
  List->move(List->x(), lblOr->y() + lblOr->height());
  if (Items) List->SetItemsStrLngStrStack(*Items, SkipFirst);
  List->CalcSizes();
  const int h = List->ListHeight;
  const int margin = List->x();
  if (List->y() + h + margin > kMaxHeight) {
    List->ShowScrollBar = true;
    List->resize(List->width(), kMaxHeight - List->y() - margin);
    setFixedSize(width(), kMaxHeight);
  } else {
    List->resize(List->width(), std::max(1, h));
    setFixedSize(width(), List->y() + h + margin);
  }
  cmdClose->move(width() - cmdClose->width() - 23, 10);
  cmdClose->setToolTip(QStringLiteral(" Schließen "));
  if (Icon != 0) platform::PlayIconBeep(Icon);
  block_ = Block;
  cmdStr_ = CmdStr;
}

void frmList::Form_Show() {
  if (icon_ != 0) {
    imgIcon->setPixmap(frmMsg::SystemIcon(icon_));
    imgIcon->setGeometry(lblMsg->x() - 45, lblMsg->y(), 32, 32);
    imgIcon->show();
  }
  List->CalcSizes();
  List->DrawList();
  cmdClose->Draw();
}

void frmList::List_ItemClick(int Index) {
  if (Index <= 0) return;
  const int chosenIndex = List->ItemLongTag(Index);
  const QString chosenValues = List->ItemStringTag(Index);
  const QString cmdStr = cmdStr_;
  const int block = block_;
  List->Closed = true;
  QPointer<frmFigure> figure = frmFigure::instance();
  if (!figure) return;
  // This window is unloaded by its state; nothing of it is used after this point.
  figure->CloseStateByIndex(StateIndex, true, true);
  QCoreApplication::processEvents();
  engine::AlternativesList none;
  QString returnText;
  QString title = QStringLiteral("|");
  const bool ok = engine::InterpretInput(cmdStr, block, 1, true, none, returnText, false, false, false, title,
                                         chosenIndex, chosenValues, false, false);
  if (ok && figure) {
    figure->AddLastTyped(cmdStr);
    figure->txtInput()->clear();
  }
}

void frmList::cmdClose_Click() {
  if (frmFigure* f = frmFigure::instance()) f->CloseStateByIndex(StateIndex, true, true);
}

void frmList::keyPressEvent(QKeyEvent* e) {
  if (!HandleHelpKey(e->key(), e->modifiers())) QWidget::keyPressEvent(e);
}

}  // namespace figure
