/*
 * Edits the user commands as rows of a list, with the abbreviation as the row's text and its
 * meaning as the row's tag. The constructor copies the commands into the list, the inherited
 * editor works on those rows, and Save builds the whole set anew from them. Until Save runs, the
 * stored commands stay as they were.
 */
#include "engine/ui/frmQACmds.h"

#include "engine/outside/UserCommands.h"
#include "figure/FigureState.h"
#include "figure/frmFigure.h"

namespace engine {

namespace {

CommandListEditor::Layout editorLayout() {
  CommandListEditor::Layout l;
  l.ListWidth = 160;
  l.FieldsGap = 14;
  l.FieldsWidth = 230;
  l.Title = QStringLiteral("Benutzerbefehle bearbeiten");
  l.EmptyHint = QStringLiteral("Klicken Sie auf \"Neu\", um einen Benutzerbefehl zu erstellen.");
  l.ChooseHint = QStringLiteral("Wählen Sie einen Befehl aus der Liste aus oder klicken Sie auf \"Neu\".");
  l.Description = QStringLiteral("Legen Sie anschließend die Eigenschaften für den gewählten Befehl fest.");
  l.NameLabel = QStringLiteral("Benutzerbefehl:");
  l.ActionLabel = QStringLiteral("Dieser Befehl ist eine Abkürzung für:");
  l.FieldButtons = {{"cmdSelect", QStringLiteral("Auswahl...")}};
  return l;
}

}  // namespace

frmQACmds::frmQACmds(QWidget* parent) : CommandListEditor("frmQACmds", editorLayout(), parent) {
  connect(cmdNew, &ctlButton::Click, this, &frmQACmds::cmdNew_Click);
  // The list: a copy of the user commands of the block.
  List->Clear();
  for (const UserCommand& c : UserCommandList()) {
    const int row = List->AddItem(c.first);
    List->setItemStringTag(row, c.second);
  }
  UpdateControls();
}

frmQACmds::~frmQACmds() = default;

frmQACmds* frmQACmds::Open() {
  // Without a figure there is no state to show the window in, so none is created.
  figure::frmFigure* f = figure::frmFigure::instance();
  if (!f) return nullptr;
  auto* form = new frmQACmds();
  f->NewState(QStringLiteral("QACommands"), f->Animations().MessageAnimation, figure::WindowArgs(form, true, false));
  return form;
}

void frmQACmds::AddCommand(const QString& Abbrev, const QString& cmd) {
  AppendRow(Abbrev, cmd);
  // The new row is the last one; it is shown before the focus moves to the name field, so typing
  // applies to it.
  ShowLastRow();
  txtName->setFocus();
}

void frmQACmds::cmdNew_Click() { AddCommand(QStringLiteral("(Neuer Benutzerbefehl)"), QString()); }

void frmQACmds::Save() {
  QList<UserCommand> commands;
  // Rows are 1-based and saved in list order. A deleted row is simply absent, and an empty list
  // replaces the commands with none.
  for (int i = 1; i <= List->ListCount(); ++i) commands.append({List->ItemText(i), List->ItemStringTag(i)});
  ReplaceUserCommands(commands);
}

}  // namespace engine
