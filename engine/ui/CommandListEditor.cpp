/*
 * Lets the user edit a list of name and action pairs: the rows stand at the left, and the selected
 * row's name and action in fields at the right. The list holds the working data, the name as item
 * text and the action as string tag. Field text is committed to the selected row when a field
 * loses the focus, before another row is selected or appended, and on OK, which then calls Save.
 * The layout decides the texts, the extra buttons and whether rows without a name act as
 * separators.
 */
#include "engine/ui/CommandListEditor.h"

#include <QEvent>
#include <algorithm>

#include "controls/DialogParts.h"
#include "engine/ui/MenuParts.h"
#include "engine/ui/frmIA.h"
#include "figure/OwnState.h"

namespace engine {

namespace {

constexpr int kListHeight = 200;
constexpr int kGap = 6;
// Above a field's label, and between the label and its field.
constexpr int kLabelGap = 10;
constexpr int kFieldGap = 2;
constexpr int kButtonWidth = 76;
constexpr int kButtonHeight = 24;
constexpr int kFieldButtonWidth = 96;
constexpr int kFieldButtonGap = 8;


// A text field without drop button, 21 pixels high.
ctlOBCombo* textField(QWidget* parent, const char* name, int x, int y, int w) {
  auto* e = new ctlOBCombo(parent);
  e->setObjectName(QString::fromLatin1(name));
  e->setHasList(false);
  e->setGeometry(x, y, w, 21);
  return e;
}

// Qt's bottom() is the last row inside the widget, hence the + 1: a field at y 0, 21 high, has
// bottom 20, and a gap of 2 puts the next widget at 23.
int below(const QWidget* w, int gap) { return w->geometry().bottom() + 1 + gap; }

}  // namespace

// Builds from top to bottom, since each position depends on the height of what lies above it. The
// body size comes after both columns are in place.
CommandListEditor::CommandListEditor(const char* Name, const Layout& Layout, QWidget* parent)
    : BubbleWindow(Name, parent), layout_(Layout) {
  const int fieldsLeft = Layout.ListWidth + Layout.FieldsGap;
  const int bodyWidth = fieldsLeft + Layout.FieldsWidth;
  Label1 = SetTitle(Layout.Title, "Label1");
  // The hint above the list is as high as the taller of the texts it shows in turn needs, so
  // the rows below never move.
  lblTitle = FittedLabel(Body(), "lblTitle", Layout.ChooseHint, 0, 0, bodyWidth);
  lblTitle->setText(Layout.EmptyHint);
  lblTitle->resize(bodyWidth, std::max(lblTitle->height(), lblTitle->heightForWidth(bodyWidth)));
  const int top = lblTitle->height() + kGap;

  List = new ctlOBList(Body());
  List->setObjectName(QStringLiteral("List"));
  List->setGeometry(0, top, Layout.ListWidth, kListHeight);
  List->setShowScrollBar(true);
  const int buttonsTop = top + kListHeight + kGap;
  if (Layout.NewWithChoices) {
    // The frame holds the New button and the narrow button for more choices side by side, 76 + 20
    // = 96 pixels wide.
    fraNew = new QWidget(Body());
    fraNew->setObjectName(QStringLiteral("fraNew"));
    fraNew->setGeometry(0, buttonsTop, kButtonWidth + 20, kButtonHeight);
    cmdNew = DialogButton(fraNew, "cmdNew", QStringLiteral("Neu"), QRect(0, 0, kButtonWidth, kButtonHeight));
    btnNewMore = DialogButton(fraNew, "btnNewMore", QStringLiteral("\\B"), QRect(kButtonWidth, 0, 20, kButtonHeight));
  } else {
    cmdNew = DialogButton(Body(), "cmdNew", QStringLiteral("Neu"), QRect(0, buttonsTop, kButtonWidth, kButtonHeight));
  }
  cmdDelete = DialogButton(Body(), "cmdDelete", QStringLiteral("Löschen"),
                           QRect(Layout.ListWidth - kButtonWidth, buttonsTop, kButtonWidth, kButtonHeight));
  // Has to run before the body is measured, because it creates cmdSelect.
  placeFields(fieldsLeft, top, Layout.FieldsWidth);
  // Inside the frame, cmdNew's position is relative to the frame and not to the body, so the frame
  // is measured instead.
  const QWidget* newRow = fraNew ? fraNew : static_cast<QWidget*>(cmdNew);
  SetBodySize(QSize(bodyWidth, std::max(newRow->geometry().bottom(), cmdSelect->geometry().bottom()) + 1));

  cmdOK = AddButton("cmdOK", QStringLiteral("OK"), ButtonRole::Default);
  cmdCancel = AddButton("cmdCancel", QStringLiteral("Abbrechen"), ButtonRole::Cancel);
  ShowFooter();

  // The filter sits on the inner text control, as that is where the focus is lost; eventFilter
  // compares against the same objects.
  for (ctlOBCombo* e : {txtName, txtAction}) e->txt()->installEventFilter(this);
  connect(List, &ctlOBList::ItemMouseDown, this, [this](int Index, int) {
    if (Index > 0) SelectItem(Index);
  });
  connect(cmdDelete, &ctlButton::Click, this, &CommandListEditor::cmdDelete_Click);
  connect(cmdSelect, &ctlButton::Click, this, &CommandListEditor::cmdSelect_Click);
  connect(cmdOK, &ctlButton::Click, this, &CommandListEditor::cmdOK_Click);
  connect(cmdCancel, &ctlButton::Click, this, &CommandListEditor::cmdCancel_Click);
}

CommandListEditor::~CommandListEditor() = default;

// Stacks labels and fields, each placed below the one before, so a description that wraps pushes
// the rest down.
void CommandListEditor::placeFields(int Left, int Top, int Width) {
  lblDesc = FittedLabel(Body(), "lblDesc", layout_.Description, Left, Top, Width);
  lblCmd = FittedLabel(Body(), "lblCmd", layout_.NameLabel, Left, below(lblDesc, kLabelGap), Width);
  txtName = textField(Body(), "txtName", Left, below(lblCmd, kFieldGap), Width);
  lblAction = FittedLabel(Body(), "lblAction", layout_.ActionLabel, Left, below(txtName, kLabelGap), Width);
  txtAction = textField(Body(), "txtAction", Left, below(lblAction, kFieldGap), Width);
  const int count = int(layout_.FieldButtons.size());
  // Right-aligns the row of buttons: two of them take 2 * 96 + 8 = 200 pixels, so the first starts
  // 200 pixels before the right edge.
  int x = Left + Width - count * kFieldButtonWidth - (count - 1) * kFieldButtonGap;
  for (const auto& [name, caption] : layout_.FieldButtons) {
    fieldButtons_.push_back(
        DialogButton(Body(), name, caption, QRect(x, below(txtAction, kGap), kFieldButtonWidth, kButtonHeight)));
    x += kFieldButtonWidth + kFieldButtonGap;
  }
  // The layout must name at least one field button, as front() on an empty list is undefined. The
  // first one serves as the select button.
  cmdSelect = fieldButtons_.front();
  cmdSelect->setIcon(SmallIcon(QStringLiteral("|4")));
}

void CommandListEditor::Form_Show() {
  List->CalcSizes();
  List->DrawList();
  for (ctlOBCombo* c : {txtName, txtAction}) c->DrawMe(false);
  for (ctlButton* b : findChildren<ctlButton*>()) b->Draw();
}

// Gives 0 for no selection and also for an index beyond the list, so callers can use the result as
// a condition.
int CommandListEditor::SelectedRow() const {
  const int sel = List->SelectedItem();
  return sel >= 1 && sel <= List->ListCount() ? sel : 0;
}

void CommandListEditor::UpdateControls() {
  const int sel = SelectedRow();
  cmdDelete->setEnabled(sel > 0);
  // Item type 3 marks a separator, which has no name or action to edit, so its fields are hidden
  // just as when no row is selected.
  const bool details = sel > 0 && !(layout_.Separators && List->ItemType(sel) == 3);
  for (QWidget* w : std::initializer_list<QWidget*>{lblCmd, txtName, lblAction, txtAction}) w->setVisible(details);
  for (ctlButton* b : fieldButtons_) b->setVisible(details);
  // Without separators the description stays visible even when no row is selected.
  if (layout_.Separators) lblDesc->setVisible(details);
  lblTitle->setText(List->ListCount() == 0 ? layout_.EmptyHint : layout_.ChooseHint);
}

QString CommandListEditor::ActionOf(int Row) { return List->ItemStringTag(Row); }

// With no row selected the fields keep their old text, but UpdateControls hides them.
void CommandListEditor::ShowSelectedRow() {
  if (const int sel = SelectedRow()) {
    txtName->setText(List->ItemText(sel));
    txtAction->setText(ActionOf(sel));
  }
  UpdateControls();
}

void CommandListEditor::SelectItem(int Index) {
  if (Index < 1 || Index > List->ListCount()) return;
  // Must come before the selection changes: the commit writes to the selected row, so afterwards
  // the old row's text would land in the new one.
  CommitFields();
  List->setSelectedItem(Index);
  // A row clicked at the list's edge, half under the fade that shows more rows follow,
  // comes into sight whole.
  List->scrollIntoView(Index);
  List->DrawList();
  ShowSelectedRow();
}

void CommandListEditor::CommitName() {
  const int sel = SelectedRow();
  // Hidden fields may still hold another row's text, which must not be written into a separator.
  // isVisibleTo ignores whether the window itself is shown.
  if (!sel || !txtName->isVisibleTo(this)) return;
  List->setItemText(sel, txtName->Text());
  // Clearing the name turns the row into a separator, and entering one turns it back. The fields
  // stay visible until UpdateControls next runs, so the user can go on typing.
  if (layout_.Separators) List->setItemType(sel, txtName->Text().isEmpty() ? 3 : 0);
  List->CalcSizes();
  List->DrawList();
}

void CommandListEditor::CommitAction() {
  const int sel = SelectedRow();
  if (!sel || !txtAction->isVisibleTo(this)) return;
  // TagFor turns the typed action into the stored tag; ActionOf is the way back when the row is
  // shown.
  List->setItemStringTag(sel, TagFor(txtAction->Text()));
}

// Saves pending edits to the old row first, and returns the new row's number without selecting it.
int CommandListEditor::AppendRow(const QString& Text, const QString& Tag) {
  CommitFields();
  const int row = List->AddItem(Text);
  List->setItemStringTag(row, Tag);
  return row;
}

// Refills the fields without committing them, so edits must be committed beforehand, as AppendRow
// does.
void CommandListEditor::ShowLastRow() {
  List->setSelectedItem(List->ListCount());
  List->CalcSizes();
  List->EnsureVisible(List->SelectedItem());
  List->DrawList();
  ShowSelectedRow();
}

// Nothing is committed, as the fields belong to the row being removed.
void CommandListEditor::cmdDelete_Click() {
  const int at = SelectedRow();
  if (!at) return;
  List->RemoveItem(at);
  // The row now at its place is selected (the last row when it was the last).
  List->setSelectedItem(std::min(at, List->ListCount()));
  List->CalcSizes();
  if (List->SelectedItem() > 0) List->EnsureVisible(List->SelectedItem());
  List->DrawList();
  ShowSelectedRow();
}

void CommandListEditor::cmdSelect_Click() {
  // The input assistant writes the line it builds into the command line's field.
  frmIA::OpenFor(txtAction, QStringLiteral("Open"), QStringLiteral("FileFlds"));
}

void CommandListEditor::cmdOK_Click() {
  // The field being edited may still have the focus, in which case its text has not reached the
  // list yet.
  CommitFields();
  Save();
  closeWindow();
}

// Edits committed so far exist in the list alone, so closing without Save drops them.
void CommandListEditor::cmdCancel_Click() { closeWindow(); }

void CommandListEditor::closeWindow() { figure::CloseOwnState(this, true, true); }

bool CommandListEditor::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    if (watched == txtName->txt()) CommitName();
    if (watched == txtAction->txt()) CommitAction();
  }
  // The event is passed on, so the text control still handles the loss of focus itself.
  return QWidget::eventFilter(watched, event);
}

}  // namespace engine
