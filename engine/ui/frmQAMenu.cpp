#include "engine/ui/frmQAMenu.h"

#include <QEvent>
#include <QPointer>
#include <algorithm>

#include "controls/DialogParts.h"
#include "controls/frmComboList.h"
#include "engine/QAMenu.h"
#include "engine/ui/CommandEditorParts.h"
#include "engine/ui/MenuParts.h"
#include "engine/ui/frmIA.h"
#include "engine/ui/frmIcons.h"
#include "figure/FigureState.h"
#include "figure/OwnState.h"
#include "figure/frmFigure.h"
#include "shell/CStringLongStringStack.h"
#include "shell/ui/modPopup.h"

namespace engine {

namespace {

// The list with its buttons at the left, the selected entry's fields at the right.
constexpr int kListWidth = 220;
constexpr int kListHeight = 200;
constexpr int kFieldsLeft = kListWidth + 16;
constexpr int kFieldsWidth = 250;
constexpr int kBodyWidth = kFieldsLeft + kFieldsWidth;
constexpr int kGap = 6;
// Above a field's label, and between the label and its field.
constexpr int kLabelGap = 10;
constexpr int kFieldGap = 2;

const QString kEmptyHint =
    QStringLiteral("Klicken Sie auf \"Neu\", um einen Eintrag für das Schnellzugriffsmenü zu erstellen.");
const QString kChooseHint = QStringLiteral("Wählen Sie einen Eintrag aus der Liste aus oder klicken Sie auf \"Neu\".");

// A row's tag holds the entry's command and icon as the menu file's line holds them
// (the line without its leading text; the text is the row's own).
QString rowTag(const QString& Command, const QString& Icon) {
  return QAMenuLine(QAMenuItem{QString(), Command, Icon}).mid(1);
}
QAMenuItem rowItem(const ctlOBList* List, int Row) {
  QAMenuItem item;
  ParseQAMenuLine(u'\t' + List->ItemStringTag(Row), item);
  item.Text = List->ItemText(Row);
  return item;
}

}  // namespace

frmQAMenu::frmQAMenu(QWidget* parent) : BubbleWindow("frmQAMenu", parent) {
  Label1 = SetTitle(QStringLiteral("Schnellzugriffsmenü bearbeiten"), "Label1");

  lblTitle = EditorHint(Body(), {kChooseHint, kEmptyHint}, kBodyWidth);
  const int top = lblTitle->height() + kGap;

  List = new ctlOBList(Body());
  List->setObjectName(QStringLiteral("List"));
  List->setGeometry(0, top, kListWidth, kListHeight);
  const int buttonsTop = top + kListHeight + kGap;
  fraNew = new QWidget(Body());
  fraNew->setObjectName(QStringLiteral("fraNew"));
  fraNew->setGeometry(0, buttonsTop, 96, 24);
  cmdNew = DialogButton(fraNew, "cmdNew", QStringLiteral("Neu"), QRect(0, 0, 76, 24));
  btnNewMore = DialogButton(fraNew, "btnNewMore", QStringLiteral("\\B"), QRect(76, 0, 20, 24));
  cmdDelete = DialogButton(Body(), "cmdDelete", QStringLiteral("Löschen"), QRect(kListWidth - 76, buttonsTop, 76, 24));

  lblDesc = EditorLabel(Body(), "lblDesc", QStringLiteral("Legen Sie hier die Eigenschaften für den gewählten Eintrag fest."), kFieldsLeft, top, kFieldsWidth);
  int y = lblDesc->geometry().bottom() + 1 + kLabelGap;
  lblCmd = EditorLabel(Body(), "lblCmd", QStringLiteral("Text:"), kFieldsLeft, y, kFieldsWidth);
  y = lblCmd->geometry().bottom() + 1 + kFieldGap;
  txtName = EditorField(Body(), "txtName", kFieldsLeft, y, kFieldsWidth);
  y = txtName->geometry().bottom() + 1 + kLabelGap;
  lblAction = EditorLabel(Body(), "lblAction", QStringLiteral("Befehl:"), kFieldsLeft, y, kFieldsWidth);
  y = lblAction->geometry().bottom() + 1 + kFieldGap;
  txtAction = EditorField(Body(), "txtAction", kFieldsLeft, y, kFieldsWidth);
  y = txtAction->geometry().bottom() + 1 + kGap;
  cmdSelect = DialogButton(Body(), "cmdSelect", QStringLiteral("Befehl..."), QRect(kBodyWidth - 2 * 96 - 8, y, 96, 24));
  cmdSelIcon = DialogButton(Body(), "cmdSelIcon", QStringLiteral("Symbol..."), QRect(kBodyWidth - 96, y, 96, 24));
  SetBodySize(QSize(kBodyWidth, std::max(fraNew->geometry().bottom(), cmdSelect->geometry().bottom()) + 1));

  cmdOK = AddButton("cmdOK", QStringLiteral("OK"), ButtonRole::Default);
  cmdCancel = AddButton("cmdCancel", QStringLiteral("Abbrechen"), ButtonRole::Cancel);
  ShowFooter();

  cmdSelect->setIcon(SmallIcon(QStringLiteral("|4")));
  List->LineLikeItem = true;
  List->ListStyle = 4;
  List->ShowScrollBar = true;
  shell::CStringLongStringStack rows;
  for (int i = 1; i <= QAMenuCount(); ++i) {
    const QAMenuItem& item = QAMenuItems[i];
    rows.AddItem(rowTag(item.Command, item.Icon), SmallIcon(item.Icon), item.Text, false);
  }
  List->SetItemsStrLngStrStack(rows, false, true, 0, true);
  UpdateControls();
  List->Dragable = true;

  for (ctlOBCombo* e : {txtName, txtAction}) e->txt()->installEventFilter(this);
  connect(List, &ctlOBList::ItemMouseDown, this, [this](int Index, int) {
    if (Index > 0) SelectItem(Index);
  });
  Reorder = new controls::ListDropReorder(List);
  connect(List, &ctlOBList::StartDrag, Reorder, &controls::ListDropReorder::Start);
  connect(cmdNew, &ctlButton::Click, this, &frmQAMenu::cmdNew_Click);
  connect(btnNewMore, &ctlButton::ClickDown, this, &frmQAMenu::btnNewMore_ClickDown);
  connect(cmdDelete, &ctlButton::Click, this, &frmQAMenu::cmdDelete_Click);
  connect(cmdSelect, &ctlButton::Click, this, &frmQAMenu::cmdSelect_Click);
  connect(cmdSelIcon, &ctlButton::Click, this, &frmQAMenu::cmdSelIcon_Click);
  connect(cmdOK, &ctlButton::Click, this, &frmQAMenu::cmdOK_Click);
  connect(cmdCancel, &ctlButton::Click, this, &frmQAMenu::cmdCancel_Click);
}

frmQAMenu::~frmQAMenu() = default;

frmQAMenu* frmQAMenu::Open() {
  figure::frmFigure* f = figure::frmFigure::instance();
  if (!f) return nullptr;
  frmQAMenu* form = Instance();
  f->NewState(QStringLiteral("QAMenu"), f->Animations().MessageAnimation, figure::WindowArgs(form, true, false));
  return form;
}

void frmQAMenu::Form_Show() {
  List->CalcSizes();
  List->DrawList();
  for (ctlOBCombo* c : {txtName, txtAction}) c->DrawMe(false);
  for (ctlButton* b : {cmdNew, btnNewMore, cmdDelete, cmdSelect, cmdSelIcon, cmdOK, cmdCancel}) b->Draw();
}

void frmQAMenu::UpdateControls() {
  const int sel = List->SelectedItem;
  const bool selected = sel >= 1 && sel <= List->ListCount;
  cmdDelete->setEnabled(selected);
  const bool details = selected && List->ItemType(sel) != 3;
  for (QWidget* w : std::initializer_list<QWidget*>{lblCmd, txtName, lblAction, txtAction, cmdSelect, cmdSelIcon, lblDesc})
    w->setVisible(details);
  lblTitle->setText(List->ListCount == 0 ? kEmptyHint : kChooseHint);
}

void frmQAMenu::ShowSelectedItem() {
  const int sel = List->SelectedItem;
  if (sel >= 1 && sel <= List->ListCount) {
    txtName->setText(List->ItemText(sel));
    const QAMenuItem item = rowItem(List, sel);
    txtAction->setText(item.Command);
    CurIcon = item.Icon;
  }
  UpdateControls();
}

void frmQAMenu::SelectItem(int Index) {
  if (Index < 1 || Index > List->ListCount) return;
  CommitName();
  CommitAction();
  List->SelectedItem = Index;
  List->DrawList();
  ShowSelectedItem();
}

void frmQAMenu::CommitName() {
  const int sel = List->SelectedItem;
  if (sel < 1 || sel > List->ListCount || !txtName->isVisibleTo(this)) return;
  List->setItemText(sel, txtName->Text());
  List->setItemType(sel, txtName->Text().isEmpty() ? 3 : 0);
  List->CalcSizes();
  List->DrawList();
}

void frmQAMenu::CommitAction() {
  const int sel = List->SelectedItem;
  if (sel < 1 || sel > List->ListCount || !txtAction->isVisibleTo(this)) return;
  List->setItemStringTag(sel, rowTag(txtAction->Text(), CurIcon));
}

void frmQAMenu::showNewRow() {
  SelectLastRow(List);
  ShowSelectedItem();
}

void frmQAMenu::AddItem(const QString& Action, const QString& Caption, const QString& Icon) {
  CommitName();
  CommitAction();
  const int row = List->AddItem(Caption);
  List->setItemStringTag(row, rowTag(Action, Icon));
  if (Caption.isEmpty() && Action.isEmpty()) List->setItemType(row, 3);
  List->setItemIcon(row, SmallIcon(Icon));
  showNewRow();
  txtName->setFocus();
}

void frmQAMenu::SelectLast() {
  if (List->ListCount < 1) return;
  CommitName();
  CommitAction();
  showNewRow();
  txtName->setFocus();
}

void frmQAMenu::cmdNew_Click() { ListClicked(1); }

void frmQAMenu::btnNewMore_ClickDown() {
  auto* popup = new frmComboList;
  shell::CStringLongStringStack choices;
  choices.AddItem(QString(), 0, QStringLiteral("Neuer Menüeintrag"));
  choices.AddItem(QString(), 0, QStringLiteral("Neue Trennlinie"));
  popup->LinkedForm = this;
  popup->GetMinWidth = 120;
  popup->Init(choices, 0, false, false);
  popup->resize(132, popup->height());
  popup->setAttribute(Qt::WA_DeleteOnClose);
  shell::ShowPopupForm(popup, fraNew, true, true);
}

void frmQAMenu::ListClicked(int Index) {
  CommitName();
  CommitAction();
  if (Index == 1) {
    const int row = List->AddItem(QStringLiteral("(Neuer Menüeintrag)"));
    List->setItemStringTag(row, QString());
    showNewRow();
    txtName->setFocus();
  } else if (Index == 2) {
    const int row = List->AddItem(QString());
    List->setItemStringTag(row, QString());
    List->setItemType(row, 3);
    showNewRow();
  }
}

void frmQAMenu::cmdDelete_Click() {
  const int at = List->SelectedItem;
  if (at < 1 || at > List->ListCount) return;
  RemoveRow(List, at);
  ShowSelectedItem();
}

void frmQAMenu::cmdSelect_Click() { frmIA::OpenFor(txtAction, QStringLiteral("Open"), QStringLiteral("FileFlds")); }

void frmQAMenu::cmdSelIcon_Click() {
  QPointer<frmQAMenu> self(this);
  const QString chosen = frmIcons::Choose(CurIcon);
  if (self) ApplyIcon(chosen);
}

void frmQAMenu::ApplyIcon(const QString& Icon) {
  if (Icon.isEmpty()) return;
  CurIcon = Icon;
  CommitAction();
  const int sel = List->SelectedItem;
  if (sel >= 1 && sel <= List->ListCount) List->setItemIcon(sel, SmallIcon(CurIcon));
  List->DrawList();
}

void frmQAMenu::cmdOK_Click() {
  CommitName();
  CommitAction();
  SetQAMenuCount(List->ListCount);
  for (int i = 1; i <= List->ListCount; ++i) QAMenuItems[i] = rowItem(List, i);
  SaveQAMenu();
  CloseWindow();
}

void frmQAMenu::cmdCancel_Click() { CloseWindow(); }

void frmQAMenu::CloseWindow() { figure::CloseOwnState(this, true, true); }

void frmQAMenu::DropRow(int From, int X, int Y) {
  Reorder->Start(From);
  Reorder->Drop(X, Y);
}

bool frmQAMenu::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    if (watched == txtName->txt()) CommitName();
    if (watched == txtAction->txt()) CommitAction();
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace engine
