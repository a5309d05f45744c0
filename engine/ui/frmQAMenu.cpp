/*
 * Edits the quick-access menu on a copy in the list: each row shows the entry's text, and its tag
 * packs command and icon together. CurIcon carries the icon between ActionOf, which unpacks a row,
 * and TagFor, which packs it again. New rows come from the button, its popup or AddItem, and their
 * order can be changed by dragging. Only Save writes the rows back to QAMenuItems and then stores
 * the menu.
 */
#include "engine/ui/frmQAMenu.h"

#include <QPointer>

#include "controls/frmComboList.h"
#include "engine/QAMenu.h"
#include "engine/ui/MenuParts.h"
#include "engine/ui/frmIcons.h"
#include "figure/FigureState.h"
#include "figure/frmFigure.h"
#include "shell/CStringLongStringStack.h"
#include "shell/ui/modPopup.h"

namespace engine {

namespace {

CommandListEditor::Layout editorLayout() {
  CommandListEditor::Layout l;
  l.ListWidth = 220;
  l.FieldsGap = 16;
  l.FieldsWidth = 250;
  l.Title = QStringLiteral("Schnellzugriffsmenü bearbeiten");
  l.EmptyHint = QStringLiteral("Klicken Sie auf \"Neu\", um einen Eintrag für das Schnellzugriffsmenü zu erstellen.");
  l.ChooseHint = QStringLiteral("Wählen Sie einen Eintrag aus der Liste aus oder klicken Sie auf \"Neu\".");
  l.Description = QStringLiteral("Legen Sie hier die Eigenschaften für den gewählten Eintrag fest.");
  l.NameLabel = QStringLiteral("Text:");
  l.ActionLabel = QStringLiteral("Befehl:");
  // The order matters: the constructor takes the icon button by its position, 1.
  l.FieldButtons = {{"cmdSelect", QStringLiteral("Befehl...")}, {"cmdSelIcon", QStringLiteral("Symbol...")}};
  l.NewWithChoices = true;
  l.Separators = true;
  return l;
}

// A row's tag holds the entry's command and icon as the menu file's line holds them
// (the line without its leading text; the text is the row's own).
QString rowTag(const QString& Command, const QString& Icon) {
  // With an empty text the line begins with the tab that ends the text field; mid(1) drops it and
  // rowItem puts it back before parsing.
  return QAMenuLine(QAMenuItem{QString(), Command, Icon}).mid(1);
}
QAMenuItem rowItem(const ctlOBList* List, int Row) {
  QAMenuItem item;
  ParseQAMenuLine(u'\t' + List->ItemStringTag(Row), item);
  // The parsed text is empty because the tag holds none, so it is taken from the row.
  item.Text = List->ItemText(Row);
  return item;
}

}  // namespace

frmQAMenu::frmQAMenu(QWidget* parent) : CommandListEditor("frmQAMenu", editorLayout(), parent) {
  cmdSelIcon = FieldButtons().at(1);
  List->setLineLikeItem(true);
  List->setListStyle(4);
  shell::CStringLongStringStack rows;
  for (int i = 1; i <= QAMenuCount(); ++i) {
    const QAMenuItem& item = QAMenuItems[i];
    rows.AddItem(rowTag(item.Command, item.Icon), SmallIcon(item.Icon), item.Text, false);
  }
  List->SetItemsStrLngStrStack(rows, false, true, 0, true);
  UpdateControls();
  List->setDragable(true);

  Reorder = new controls::ListDropReorder(List);
  connect(List, &ctlOBList::StartDrag, Reorder, &controls::ListDropReorder::Start);
  connect(cmdNew, &ctlButton::Click, this, &frmQAMenu::cmdNew_Click);
  connect(btnNewMore, &ctlButton::ClickDown, this, &frmQAMenu::btnNewMore_ClickDown);
  connect(cmdSelIcon, &ctlButton::Click, this, &frmQAMenu::cmdSelIcon_Click);
}

frmQAMenu::~frmQAMenu() = default;

frmQAMenu* frmQAMenu::Open() {
  figure::frmFigure* f = figure::frmFigure::instance();
  if (!f) return nullptr;
  frmQAMenu* form = Instance();
  f->NewState(QStringLiteral("QAMenu"), f->Animations().MessageAnimation, figure::WindowArgs(form, true, false));
  return form;
}

// Uses the icon last set by ActionOf or ApplyIcon, so CurIcon must belong to the row the tag is
// meant for.
QString frmQAMenu::TagFor(const QString& Action) const { return rowTag(Action, CurIcon); }

QString frmQAMenu::ActionOf(int Row) {
  const QAMenuItem item = rowItem(List, Row);
  // A needed side effect: without it, a later TagFor would give this row the icon of another one.
  CurIcon = item.Icon;
  return item.Command;
}

void frmQAMenu::AddItem(const QString& Action, const QString& Caption, const QString& Icon) {
  const int row = AppendRow(Caption, rowTag(Action, Icon));
  // An entry with neither text nor command is a separator line, item type 3.
  if (Caption.isEmpty() && Action.isEmpty()) List->setItemType(row, 3);
  List->setItemIcon(row, SmallIcon(Icon));
  ShowLastRow();
  txtName->setFocus();
}

void frmQAMenu::SelectLast() {
  if (List->ListCount() < 1) return;
  // Pending edits belong to the row selected so far and must be stored before the selection moves.
  CommitFields();
  ShowLastRow();
  txtName->setFocus();
}

void frmQAMenu::cmdNew_Click() { ListClicked(1); }

void frmQAMenu::btnNewMore_ClickDown() {
  auto* popup = new frmComboList;
  shell::CStringLongStringStack choices;
  // The order of the choices matches the numbers in ListClicked: 1 for an entry, 2 for a
  // separator.
  choices.AddItem(QString(), 0, QStringLiteral("Neuer Menüeintrag"));
  choices.AddItem(QString(), 0, QStringLiteral("Neue Trennlinie"));
  popup->setLinkedForm(this);
  popup->setGetMinWidth(120);
  popup->Init(choices, 0, false, false);
  popup->resize(132, popup->height());
  popup->setAttribute(Qt::WA_DeleteOnClose);
  shell::ShowPopupForm(popup, fraNew, true, true);
}

void frmQAMenu::ListClicked(int Index) {
  if (Index == 1) {
    AppendRow(QStringLiteral("(Neuer Menüeintrag)"), QString());
    ShowLastRow();
    txtName->setFocus();
  } else if (Index == 2) {
    const int row = AppendRow(QString(), QString());
    List->setItemType(row, 3);
    // The focus is not moved to the name field as for an entry, since a separator has no text to
    // type.
    ShowLastRow();
  } else {
    CommitFields();
  }
}

void frmQAMenu::cmdSelIcon_Click() {
  // Choose runs its own event loop, in which this window can be destroyed; members may be touched
  // afterwards only if the pointer is still set.
  QPointer<frmQAMenu> self(this);
  const QString chosen = frmIcons::Choose(CurIcon);
  if (self) ApplyIcon(chosen);
}

void frmQAMenu::ApplyIcon(const QString& Icon) {
  // An empty text means the choice was cancelled, and the current icon stays.
  if (Icon.isEmpty()) return;
  // Set before CommitAction, so that a tag built by TagFor already contains the new icon.
  CurIcon = Icon;
  CommitAction();
  if (const int sel = SelectedRow()) List->setItemIcon(sel, SmallIcon(CurIcon));
  List->DrawList();
}

void frmQAMenu::Save() {
  // The count comes first, so that the entries 1 to ListCount exist when they are filled; the menu
  // is stored only after the last one.
  SetQAMenuCount(List->ListCount());
  for (int i = 1; i <= List->ListCount(); ++i) QAMenuItems[i] = rowItem(List, i);
  SaveQAMenu();
}

void frmQAMenu::DropRow(int From, int X, int Y) {
  // Takes the same two steps as a drag with the mouse: Start notes the row, Drop acts on the
  // position.
  Reorder->Start(From);
  Reorder->Drop(X, Y);
}

}  // namespace engine
