#include "engine/ui/frmQACmds.h"

#include <QKeyEvent>

#include "controls/DialogParts.h"
#include "engine/outside/UserCommands.h"
#include "engine/ui/CommandEditorParts.h"
#include "engine/ui/frmIA.h"
#include "figure/FigureState.h"
#include "figure/HelpKey.h"
#include "figure/frmFigure.h"
#include "shell/ui/IconCollection.h"
#include "shell/ui/modMain.h"

namespace engine {

frmQACmds::frmQACmds(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  SetUpDialogWindow(this, "frmQACmds");

  Label1 = EditorTitle(this, QStringLiteral("Benutzerbefehle bearbeiten"), 400);
  lblTitle = DialogLabel(this, "lblTitle", QString(), QRect(16, 30, 400, 30));
  List = new ctlOBList(this);
  List->setObjectName(QStringLiteral("List"));
  List->setGeometry(16, 64, 160, 200);
  cmdNew = DialogButton(this, "cmdNew", QStringLiteral("Neu"), QRect(16, 270, 76, 24));
  cmdDelete = DialogButton(this, "cmdDelete", QStringLiteral("Löschen"), QRect(100, 270, 76, 24));
  lblDesc = DialogLabel(this, "lblDesc",
                        QStringLiteral("Legen Sie anschließend die Eigenschaften für den gewählten Befehl fest."),
                        QRect(190, 64, 230, 30));
  lblCmd = DialogLabel(this, "lblCmd", QStringLiteral("Benutzerbefehl:"), QRect(190, 100, 230, 14));
  txtName = EditorField(this, "txtName", 190, 116, 230);
  lblAction =
      DialogLabel(this, "lblAction", QStringLiteral("Dieser Befehl ist eine Abkürzung für:"), QRect(190, 146, 230, 14));
  txtAction = EditorField(this, "txtAction", 190, 162, 230);
  cmdSelect = DialogButton(this, "cmdSelect", QStringLiteral("Auswahl..."), QRect(324, 190, 96, 24));
  if (shell::SmallIcons) cmdSelect->setIcon(shell::SmallIcons->GetIcon(QStringLiteral("|4")));
  cmdOK = DialogButton(this, "cmdOK", QStringLiteral("OK"), QRect(262, 270, 76, 24));
  cmdOK->setDefault(true);
  cmdCancel = DialogButton(this, "cmdCancel", QStringLiteral("Abbrechen"), QRect(344, 270, 76, 24));
  cmdCancel->setCancel(true);
  Label6 = DialogLabel(this, "Label6", QStringLiteral("Hilfe mit F1"), QRect(16, 302, 150, 14));
  Label3 = DialogLabel(this, "Label3", QStringLiteral("Calyra Orbelin"), QRect(320, 302, 100, 14));
  Label3->setAlignment(Qt::AlignRight);
  resize(436, 324);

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
  lblTitle->setText(List->ListCount == 0
                        ? QStringLiteral("Klicken Sie auf \"Neu\", um einen Benutzerbefehl zu erstellen.")
                        : QStringLiteral("Wählen Sie einen Befehl aus der Liste aus oder klicken Sie auf \"Neu\"."));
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

void frmQACmds::CloseWindow() { CloseEditor(this, StateIndex); }

void frmQACmds::keyPressEvent(QKeyEvent* e) {
  if (!figure::HandleHelpKey(e->key(), e->modifiers())) QWidget::keyPressEvent(e);
}

bool frmQACmds::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    if (watched == txtName->txt()) CommitName();
    if (watched == txtAction->txt()) CommitAction();
  } else if (event->type() == QEvent::KeyPress) {
    auto* e = static_cast<QKeyEvent*>(event);
    if (figure::HandleHelpKey(e->key(), e->modifiers())) return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace engine
