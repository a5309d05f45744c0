#include "figure/frmList.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>

#include "controls/DialogParts.h"
#include "engine/Interpreter.h"
#include "figure/OwnState.h"
#include "figure/frmFigure.h"
#include "figure/frmMsg.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Sound.h"

namespace figure {

namespace {

// The list's width inside the bubble's frame: the window is 320 pixels wide.
constexpr int kBodyWidth = 320 - BubbleWindow::FrameMargins().left() - BubbleWindow::FrameMargins().right();

}  // namespace

frmList::frmList(QWidget* parent) : BubbleWindow("frmList", parent) {
  cmdClose = AddCloseButton();
  lblMsg = DialogLabel(Body(), "lblMsg", QString(), QRect());
  lblMsg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblOr = DialogLabel(Body(), "lblOr", QString(), QRect(), false);
  lblOr->setFont(DialogBoldFont());
  List = new ctlOBList(Body());
  List->setObjectName(QStringLiteral("List"));
  List->setGeometry(0, 0, kBodyWidth, 100);
  connect(List, &ctlOBList::ItemClick, this, &frmList::List_ItemClick);
  connect(cmdClose, &ctlButton::Click, this, &frmList::cmdClose_Click);
  // The three dots would offer what this window offers.
  if (frmFigure* f = frmFigure::instance()) f->HideStatusIcon(2);
}

frmList::~frmList() = default;

void frmList::Init(const QString& Text, platform::AnswerIcon Icon, const engine::AlternativesList& Items,
                   const QString& OrText, bool SkipFirst, int Block, const QString& CmdStr) {
  if (Icon != platform::IconNone) SetIconPicture(frmMsg::SystemIcon(Icon));
  lblOr->setText(OrText);
  lblOr->resize(std::min(lblOr->sizeHint().width(), kBodyWidth), lblOr->sizeHint().height());
  // The message stands at the top, beside the close button; without one the list's title
  // takes its place.
  QLabel* top = lblOr;
  if (!Text.isEmpty()) {
    lblMsg->setText(Text);
    lblMsg->resize(kBodyWidth - 2 * RowGap - cmdClose->width(), 0);
    FitLabelHeight(lblMsg);
    top = lblMsg;
  } else {
    lblMsg->hide();
  }
  AddTitleWidget(top);
  top->show();  // a widget handed to another parent is hidden until shown again
  int y = 0;
  if (top != lblOr) {
    lblOr->move(0, 0);
    y = lblOr->height();
  }
  List->move(0, y);
  if (Items) List->SetItemsStrLngStrStack(*Items, SkipFirst);
  List->CalcSizes();
  List->resize(kBodyWidth, std::max(1, List->ListHeight()));
  SetBodySize(QSize(kBodyWidth, List->y() + List->height()));
  if (height() > kMaxHeight) {
    List->setShowScrollBar(true);
    List->resize(kBodyWidth, std::max(1, List->height() - (height() - kMaxHeight)));
    SetBodySize(QSize(kBodyWidth, List->y() + List->height()));
  }
  if (Icon != 0) platform::PlayIconBeep(Icon);
  block_ = Block;
  cmdStr_ = CmdStr;
}

void frmList::Form_Show() {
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
  List->setClosed(true);
  QPointer<frmFigure> figure = frmFigure::instance();
  if (!figure) return;
  // This window is unloaded by its state; nothing of it is used after this point.
  CloseOwnState(this, true);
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

void frmList::cmdClose_Click() { CloseOwnState(this, true); }

}  // namespace figure
