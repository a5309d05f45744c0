#include "engine/ui/frmQACmds.h"

#include <QEvent>
#include <algorithm>

#include "controls/DialogParts.h"
#include "engine/outside/UserCommands.h"
#include "engine/ui/CommandEditorParts.h"
#include "engine/ui/MenuParts.h"
#include "engine/ui/frmIA.h"
#include "figure/FigureState.h"
#include "figure/OwnState.h"
#include "figure/frmFigure.h"

namespace engine {

namespace {

// The list with its buttons at the left, the selected command's fields at the right.
constexpr int kListWidth = 160;
constexpr int kListHeight = 200;
constexpr int kFieldsLeft = kListWidth + 14;
constexpr int kFieldsWidth = 230;
constexpr int kBodyWidth = kFieldsLeft + kFieldsWidth;
constexpr int kGap = 6;
// Above a field's label, and between the label and its field.
constexpr int kLabelGap = 10;
constexpr int kFieldGap = 2;

const QString kEmptyHint = QStringLiteral("Klicken Sie auf \"Neu\", um einen Benutzerbefehl zu erstellen.");
const QString kChooseHint = QStringLiteral("Wählen Sie einen Befehl aus der Liste aus oder klicken Sie auf \"Neu\".");

}  // namespace

frmQACmds::frmQACmds(QWidget* parent) : BubbleWindow("frmQACmds", parent) {
  Label1 = SetTitle(QStringLiteral("Benutzerbefehle bearbeiten"), "Label1");

  lblTitle = EditorHint(Body(), {kChooseHint, kEmptyHint}, kBodyWidth);
  const int top = lblTitle->height() + kGap;

  List = new ctlOBList(Body());
  List->setObjectName(QStringLiteral("List"));
  List->setGeometry(0, top, kListWidth, kListHeight);
  const int buttonsTop = top + kListHeight + kGap;
  cmdNew = DialogButton(Body(), "cmdNew", QStringLiteral("Neu"), QRect(0, buttonsTop, 76, 24));
  cmdDelete = DialogButton(Body(), "cmdDelete", QStringLiteral("Löschen"), QRect(kListWidth - 76, buttonsTop, 76, 24));

  lblDesc = EditorLabel(Body(), "lblDesc", QStringLiteral("Legen Sie anschließend die Eigenschaften für den gewählten Befehl fest."), kFieldsLeft, top, kFieldsWidth);
  int y = lblDesc->geometry().bottom() + 1 + kLabelGap;
  lblCmd = EditorLabel(Body(), "lblCmd", QStringLiteral("Benutzerbefehl:"), kFieldsLeft, y, kFieldsWidth);
  y = lblCmd->geometry().bottom() + 1 + kFieldGap;
  txtName = EditorField(Body(), "txtName", kFieldsLeft, y, kFieldsWidth);
  y = txtName->geometry().bottom() + 1 + kLabelGap;
  lblAction = EditorLabel(Body(), "lblAction", QStringLiteral("Dieser Befehl ist eine Abkürzung für:"), kFieldsLeft, y, kFieldsWidth);
  y = lblAction->geometry().bottom() + 1 + kFieldGap;
  txtAction = EditorField(Body(), "txtAction", kFieldsLeft, y, kFieldsWidth);
  y = txtAction->geometry().bottom() + 1 + kGap;
  cmdSelect = DialogButton(Body(), "cmdSelect", QStringLiteral("Auswahl..."), QRect(kBodyWidth - 96, y, 96, 24));
  cmdSelect->setIcon(SmallIcon(QStringLiteral("|4")));
  SetBodySize(QSize(kBodyWidth, std::max(cmdNew->geometry().bottom(), cmdSelect->geometry().bottom()) + 1));

  cmdOK = AddButton("cmdOK", QStringLiteral("OK"), ButtonRole::Default);
  cmdCancel = AddButton("cmdCancel", QStringLiteral("Abbrechen"), ButtonRole::Cancel);
  ShowFooter();

  for (ctlOBCombo* e : {txtName, txtAction}) e->txt()->installEventFilter(this);
  connect(List, &ctlOBList::ItemMouseDown, this, [this](int Index, int) {
    if (Index > 0) SelectItem(Index);
  });
  connect(cmdNew, &ctlButton::Click, this, &frmQACmds::cmdNew_Click);
  connect(cmdDelete, &ctlButton::Click, this, &frmQACmds::cmdDelete_Click);
  connect(cmdSelect, &ctlButton::Click, this, &frmQACmds::cmdSelect_Click);
  connect(cmdOK, &ctlButton::Click, this, &frmQACmds::cmdOK_Click);
  connect(cmdCancel, &ctlButton::Click, this, &frmQACmds::cmdCancel_Click);

  // The list: a copy of the user commands of the block.
  List->Clear();
  List->ShowScrollBar = true;
  for (const UserCommand& c : UserCommandList()) {
    const int row = List->AddItem(c.first);
    List->setItemStringTag(row, c.second);
  }
  UpdateControls();
}

frmQACmds::~frmQACmds() = default;

frmQACmds* frmQACmds::Open() {
  figure::frmFigure* f = figure::frmFigure::instance();
  if (!f) return nullptr;
  auto* form = new frmQACmds();
  f->NewState(QStringLiteral("QACommands"), f->Animations().MessageAnimation, figure::WindowArgs(form, true, false));
  return form;
}

void frmQACmds::Form_Show() {
  List->CalcSizes();
  List->DrawList();
  for (ctlOBCombo* c : {txtName, txtAction}) c->DrawMe(false);
  for (ctlButton* b : {cmdNew, cmdDelete, cmdSelect, cmdOK, cmdCancel}) b->Draw();
}

void frmQACmds::UpdateControls() {
  const bool selected = List->SelectedItem >= 1;
  cmdDelete->setEnabled(selected);
  for (QWidget* w : std::initializer_list<QWidget*>{lblCmd, txtName, lblAction, txtAction, cmdSelect}) w->setVisible(selected);
  lblTitle->setText(List->ListCount == 0 ? kEmptyHint : kChooseHint);
}

void frmQACmds::ShowSelectedCommand() {
  if (List->SelectedItem >= 1) {
    txtName->setText(List->ItemText(List->SelectedItem));
    txtAction->setText(List->ItemStringTag(List->SelectedItem));
  }
  UpdateControls();
}

void frmQACmds::SelectItem(int Index) {
  if (Index < 1 || Index > List->ListCount) return;
  CommitName();
  CommitAction();
  List->SelectedItem = Index;
  List->DrawList();
  ShowSelectedCommand();
}

void frmQACmds::CommitName() {
  if (List->SelectedItem < 1) return;
  List->setItemText(List->SelectedItem, txtName->Text());
  List->CalcSizes();
  List->DrawList();
}

void frmQACmds::CommitAction() {
  if (List->SelectedItem < 1) return;
  List->setItemStringTag(List->SelectedItem, txtAction->Text());
}

void frmQACmds::AddCommand(const QString& Abbrev, const QString& cmd) {
  CommitName();
  CommitAction();
  const int row = List->AddItem(Abbrev);
  List->setItemStringTag(row, cmd);
  SelectLastRow(List);
  ShowSelectedCommand();
  txtName->setFocus();
}

void frmQACmds::cmdNew_Click() { AddCommand(QStringLiteral("(Neuer Benutzerbefehl)"), QString()); }

void frmQACmds::cmdDelete_Click() {
  if (List->SelectedItem < 1) return;
  RemoveRow(List, List->SelectedItem);
  ShowSelectedCommand();
}

void frmQACmds::cmdSelect_Click() {
  // The input assistant writes the line it builds into the meaning field.
  frmIA::OpenFor(txtAction, QStringLiteral("Open"), QStringLiteral("FileFlds"));
}

void frmQACmds::cmdOK_Click() {
  CommitName();
  CommitAction();
  QList<UserCommand> commands;
  for (int i = 1; i <= List->ListCount; ++i) commands.append({List->ItemText(i), List->ItemStringTag(i)});
  ReplaceUserCommands(commands);
  CloseWindow();
}

void frmQACmds::cmdCancel_Click() { CloseWindow(); }

void frmQACmds::CloseWindow() { figure::CloseOwnState(this, true, true); }

bool frmQACmds::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    if (watched == txtName->txt()) CommitName();
    if (watched == txtAction->txt()) CommitAction();
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace engine
