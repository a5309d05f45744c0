/*
 * Shows the appointment rules as list rows and stores them again when OK finds RulesChanged_ set.
 * Each row carries its own copy of a rule as object tag, so the order of the rows is the order of
 * the rules and no second list has to be kept in step. RowRule leads from a row to its rule. A
 * click hands that same object to the rule editor, which reports through ChangeItem and DeleteItem
 * so that the row follows. Changes to the hint text go through UpdateHint, which also places
 * everything below it.
 */
#include "calendar_commands/ui/frmCalSettings.h"

#include "calendar_commands/AppointmentEditing.h"
#include "calendar_commands/CalendarAccess.h"
#include "calendar_commands/CalendarWindows.h"
#include "calendar_commands/ui/EditorParts.h"
#include "calendar_commands/ui/frmAppmntRules.h"
#include "controls/DialogParts.h"
#include "cycalendar/Calendar.h"
#include "cycalendar/Categories.h"
#include "figure/OwnState.h"
#include "figure/frmFigure.h"
#include "shell/ui/IconCollection.h"
#include "shell/ui/modMain.h"

namespace calendar_commands_ui {

using calendar_commands::AppmntRulePtr;
using calendar_commands::CAppmntRule;

namespace {

// The row's marking colour is its category's; -1 stands for none, when the rule has no category or
// there is no calendar to ask.
qint64 ruleColour(const CAppmntRule& rule) {
  if (rule.Category.isEmpty()) return -1;
  const auto calendar = calendar_commands::CommandsCalendar();
  return calendar ? calendar->Categories()->Color(rule.Category) : -1;
}

}  // namespace

// An already open window counts as success, so a second call creates no second set of copies.
bool ShowCalSettings() {
  figure::frmFigure* f = figure::frmFigure::instance();
  if (!f) return false;
  if (f->StateLoaded(QStringLiteral("CalSettings"))) return true;
  return OpenDialogState(QStringLiteral("CalSettings"), new frmCalSettings(), true, false, false);
}

namespace {

// The list of rules and the width of the body.
constexpr int ListWidth = 370;
constexpr int ListHeight = 190;

}  // namespace

frmCalSettings::frmCalSettings(QWidget* parent) : BubbleWindow("frmCalSettings", parent) {
  Label1 = SetTitle(QStringLiteral("Kalendereinstellungen"), "Label1");
  QWidget* body = Body();
  Label2 = DialogLabel(body, "Label2", QStringLiteral("Terminregeln für neue Termine:"), QRect(0, 0, ListWidth, 14),
                       false);
  BubbleWindow::FitLabelHeight(Label2);
  List = new ctlOBList(body);
  List->setObjectName(QStringLiteral("List"));
  List->setGeometry(0, Label2->height() + 4, ListWidth, ListHeight);
  cmdNew = SizedButton(body, "cmdNew", QStringLiteral("Neu..."), 0, 0);
  // Right-aligned with the list, which works only after SizedButton has set the width: a button 80
  // wide would stand at 370 - 80 = 290.
  cmdNew->move(ListWidth - cmdNew->width(), List->geometry().bottom() + 1 + SectionGap);
  // The hint beside "Neu...", wrapped at the room left of it.
  Label3 = FittedLabel(body, "Label3", QStringLiteral("[Beschreibung]"), 0, cmdNew->y(), cmdNew->x() - 2 * SectionGap);
  // The line and the button below it start at 0 and get their real places from LayOut, once the
  // height of the hint is known.
  Line1 = SeparatorLine(body, "Line1", QRect(0, 0, ListWidth, 1), SeparatorColour());
  cmdRemindSettings = SizedButton(body, "cmdRemindSettings", QStringLiteral("Erinnerungseinstellungen..."), 0, 0);
  // The icon stands before the caption.
  cmdRemindSettings->resize(cmdRemindSettings->width() + 20, cmdRemindSettings->height());
  cmdOK = AddButton("cmdOK", QStringLiteral("OK"), ButtonRole::Default);
  cmdCancel = AddButton("cmdCancel", QStringLiteral("Abbrechen"), ButtonRole::Cancel);
  ShowFooter();
  if (shell::SmallIcons) cmdRemindSettings->setIcon(shell::SmallIcons->GetIcon(QStringLiteral("|6")));

  List->setListStyle(2);
  List->setDragable(true);
  List->setUseTextPreview(true);
  List->setShowScrollBar(true);
  // Copies of the rules: the list is replaced only by OK.
  for (int i = 1; i <= calendar_commands::AppmntRuleCount(); ++i) {
    // Rules count from 1. Missing ones are skipped, so a row number may be lower than the rule
    // number; the code below uses the row AddItem gives back.
    const AppmntRulePtr rule = calendar_commands::AppmntRule(i);
    if (!rule) continue;
    auto copy = std::make_shared<CAppmntRule>(*rule);
    const int row = List->AddItem(calendar_commands::AppmntRuleDescription(*copy));
    List->setItemObjectTag(row, copy);
    List->setItemIcon(row, ruleColour(*copy));
  }
  List->CalcSizes();
  // Has to follow the filling, as the wording depends on whether there are rows.
  UpdateHint();
  Reorder = new controls::ListDropReorder(List);
  // Passed as a function, so the number of fixed rows is worked out from the current rules and not
  // from those at opening.
  Reorder->setFixedRows([this] { return FixedRows(); });
  connect(Reorder, &controls::ListDropReorder::Moved, this, [this] { RulesChanged_ = true; });

  connect(List, &ctlOBList::ItemClick, this, &frmCalSettings::List_ItemClick);
  connect(List, &ctlOBList::StartDrag, this, [this](int Index) {
    const AppmntRulePtr rule = RowRule(Index);
    // A rule with a negative CriterionType cannot be picked up for dragging.
    if (rule && rule->CriterionType >= 0) Reorder->Start(Index);
  });
  connect(cmdNew, &ctlButton::Click, this, &frmCalSettings::cmdNew_Click);
  connect(cmdRemindSettings, &ctlButton::Click, this, &frmCalSettings::cmdRemindSettings_Click);
  connect(cmdOK, &ctlButton::Click, this, &frmCalSettings::cmdOK_Click);
  connect(cmdCancel, &ctlButton::Click, this, &frmCalSettings::cmdCancel_Click);
}

frmCalSettings::~frmCalSettings() = default;

void frmCalSettings::Form_Show() {
  List->CalcSizes();
  List->DrawList();
  for (ctlButton* b : {cmdNew, cmdRemindSettings, cmdOK, cmdCancel}) b->Draw();
}

// Rows count from 1; a row outside the list gives null, which callers treat as nothing to do.
AppmntRulePtr frmCalSettings::RowRule(int Row) const {
  if (Row < 1 || Row > List->ListCount()) return nullptr;
  return List->ItemObjectTag(Row).as<CAppmntRule>();
}

void frmCalSettings::UpdateHint() {
  Label3->setText(List->ListCount() > 0
                      ? QStringLiteral("Klicken Sie auf eine Regel, um sie zu bearbeiten oder zu löschen.")
                      : QStringLiteral("\r\nKlicken Sie auf \"Neu\", um eine Regel zu erstellen."));
  LayOut();
}

void frmCalSettings::LayOut() {
  BubbleWindow::FitLabelHeight(Label3);
  // The lower of the two edges decides: with the hint ending at 260 and the button at 250, the
  // line is placed from 261.
  const int hintBottom = std::max(Label3->geometry().bottom(), cmdNew->geometry().bottom()) + 1;
  Line1->move(0, hintBottom + SectionGap);
  cmdRemindSettings->move(0, Line1->y() + 1 + SectionGap);
  FitBody();
}

int frmCalSettings::FixedRows() const {
  QList<AppmntRulePtr> rules;
  for (int row = 1; row <= List->ListCount(); ++row) rules << RowRule(row);
  return calendar_commands::FixedRuleRows(rules);
}

// The editor has already changed the shared rule object, so only text and colour are redone here.
// The description replaces the empty text that marked a new row. RulesChanged_ was set when the
// editor opened.
void frmCalSettings::ChangeItem(int Index) {
  const AppmntRulePtr rule = RowRule(Index);
  if (!rule) return;
  List->setItemText(Index, calendar_commands::AppmntRuleDescription(*rule));
  List->setItemIcon(Index, ruleColour(*rule));
  List->CalcSizes();
  List->DrawList();
}

// Removing the last row also switches the hint to its other wording.
void frmCalSettings::DeleteItem(int Index) {
  if (Index < 1 || Index > List->ListCount()) return;
  List->RemoveItem(Index);
  List->CalcSizes();
  List->DrawList();
  UpdateHint();
}

// The row is added with an empty text, which makes List_ItemClick open the editor for a new rule.
// The tag must be set before that call, since without it RowRule finds no rule and nothing opens.
void frmCalSettings::cmdNew_Click() {
  auto rule = std::make_shared<CAppmntRule>();
  const int row = List->AddItem(QString());
  List->setItemObjectTag(row, rule);
  List->CalcSizes();
  List_ItemClick(row);
  UpdateHint();
}

void frmCalSettings::List_ItemClick(int Index) {
  const AppmntRulePtr rule = RowRule(Index);
  if (!rule) return;
  // Set on opening already, because the editor works on the row's own rule object.
  RulesChanged_ = true;
  // An empty row text marks a rule the editor has not confirmed yet.
  frmAppmntRules::Open(rule, Index, List->ItemText(Index).isEmpty(), this);
}

// A position of 0 or less means no move, and the rules then do not count as changed.
void frmCalSettings::DropRow(int Dragged, int Target, bool After) {
  const int to = controls::ListDropPosition(Dragged, Target, After, List->ListCount(), FixedRows());
  if (to <= 0) return;
  List->MoveItem(Dragged, to);
  List->DrawList();
  RulesChanged_ = true;
}

// Rows are stored under their row numbers, so an order made by dragging becomes the order of the
// rules. Without a change nothing is written.
void frmCalSettings::cmdOK_Click() {
  if (RulesChanged_) {
    calendar_commands::SetAppmntRuleCount(List->ListCount());
    for (int row = 1; row <= List->ListCount(); ++row) calendar_commands::SetAppmntRule(row, RowRule(row));
    calendar_commands::SaveAppmntRules();
  }
  Closed_ = true;
  figure::CloseOwnState(this, true);
}

// Nothing has to be undone, as the edits were made on copies.
void frmCalSettings::cmdCancel_Click() {
  Closed_ = true;
  figure::CloseOwnState(this, true);
}

void frmCalSettings::cmdRemindSettings_Click() {
  if (!calendar_commands::calendarWindows().ShowRemindSettings(true)) ShowAnswerWarning();
}

}  // namespace calendar_commands_ui
