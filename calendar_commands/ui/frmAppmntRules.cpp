/*
 * Edits one rule that gives new appointments their preset duration, reminder and category. Open
 * builds the form, Init fills it from the rule, and the edits stay in the fields and in
 * WorkDuration_ until cmdOK_Click has checked them and writes them into the rule. The settings
 * window, if there is one, is then told by the rule's index. CriterionType decides what is shown:
 * -2 stands for all all-day appointments, -1 for all appointments, and a positive type for a
 * condition on the name.
 */
#include "calendar_commands/ui/frmAppmntRules.h"

#include "calendar_commands/AppointmentEditing.h"
#include "calendar_commands/CalendarAccess.h"
#include "calendar_commands/DateTimeText.h"
#include "calendar_commands/ui/EditorParts.h"
#include "calendar_commands/ui/frmCalSettings.h"
#include "calendar_commands/ui/frmEditCategory.h"
#include "controls/DialogParts.h"
#include "cycalendar/Calendar.h"
#include "cycalendar/Categories.h"
#include "figure/OwnState.h"
#include "platform/Runtime.h"

namespace calendar_commands_ui {

namespace {

// The width of the body; the criterion field and the time of the reminder take what the
// list of kinds leaves.
constexpr int BodyWidth = 370;
// Shared by the list of conditions and the list of reminder kinds, so that the fields to the right
// of both start at the same x.
constexpr int CriterionListWidth = 130;
constexpr int DurationWidth = 180;
constexpr int DotsButtonWidth = 32;

}  // namespace

// The controls below the separator get their x and width here but mostly a top of 0; LayOut moves
// them to their rows.
frmAppmntRules::frmAppmntRules(QWidget* parent) : BubbleWindow("frmAppmntRules", parent) {
  Label1 = SetTitle(QStringLiteral("Terminregel bearbeiten"), "Label1");
  QWidget* body = Body();
  const QString captions[] = {QStringLiteral("Bedingung:"), QStringLiteral("Dauer:"), QStringLiteral("Erinnern:"),
                              QStringLiteral("Kategorie:")};
  const int fieldX = CaptionColumn(this, {captions[0], captions[1], captions[2], captions[3]});
  const int fieldW = BodyWidth - fieldX;
  FieldCaption(body, "Label2", captions[0], 0, 0);
  cmbCriterion = DialogCombo(body, "cmbCriterion", QRect(fieldX, 0, CriterionListWidth, FieldHeight), true, false);
  // The order is part of the data: the item number, counted from 1, is the rule's CriterionType.
  // "Name beginnt mit" is type 2, and Init and cmdOK_Click convert nothing.
  for (const char* item : {"Name enthält", "Name beginnt mit", "Name endet mit", "Name entspricht"})
    cmbCriterion->Add(QString::fromUtf8(item));
  const int textX = fieldX + CriterionListWidth + ControlGap;
  txtCriterion = DialogCombo(body, "txtCriterion", QRect(textX, 0, BodyWidth - textX, FieldHeight), false);
  // Lies in the same place as the two condition fields; Init shows it instead of them for a
  // general rule.
  cmbAll = DialogCombo(body, "cmbAll", QRect(fieldX, 0, fieldW, FieldHeight), false);
  cmbAll->setLocked(true);
  cmbAll->hide();
  Line7 = SeparatorLine(body, "Line7", QRect(0, FieldHeight + SectionGap, BodyWidth, 1), SeparatorColour());
  Label3 = FittedLabel(body, "Label3", QStringLiteral("Voreinstellungen für neue Termine, die diese Bedingung erfüllen:"),
                       0, Line7->y() + 1 + SectionGap, BodyWidth);
  // Init sets the real text, and LayOut then fits the height to it.
  Label5 = FittedLabel(body, "Label5", QStringLiteral("[...]"), 0, FieldHeight + SectionGap, BodyWidth);
  Label5->hide();
  Label4 = FieldCaption(body, "Label4", captions[1], 0, 0);
  cmbDuration = DialogCombo(body, "cmbDuration", QRect(fieldX, 0, DurationWidth, FieldHeight));
  Label8 = FieldCaption(body, "Label8", captions[2], 0, 0);
  cmbRemind = DialogCombo(body, "cmbRemind", QRect(fieldX, 0, CriterionListWidth, FieldHeight), true, false);
  cmbRemindTime = DialogCombo(body, "cmbRemindTime", QRect(textX, 0, BodyWidth - textX, FieldHeight));
  Label7 = FieldCaption(body, "Label7", captions[3], 0, 0);
  // Leaves room for the "..." button. With fieldX 80 the field is 290 - 32 - 6 = 252 wide and ends
  // at 332, and the button starts at 338.
  cmbCategory = DialogCombo(
      body, "cmbCategory", QRect(fieldX, 0, fieldW - DotsButtonWidth - ControlGap, FieldHeight));
  cmbCategory->setUseColors(true);
  cmdCategory = DialogButton(body, "cmdCategory", QStringLiteral("..."),
                             QRect(BodyWidth - DotsButtonWidth, 0, DotsButtonWidth, FieldHeight));
  cmdCategory->setEnabled(false);
  Line5 = SeparatorLine(body, "Line5", QRect(0, 0, BodyWidth, 1), SeparatorColour());
  // Belongs to the window and not to the body, because it stands in the button row.
  cmdDelete = SizedButton(this, "cmdDelete", QStringLiteral("Löschen"), 0, 0);
  AddButtonRowWidget(cmdDelete);
  cmdOK = AddButton("cmdOK", QStringLiteral("OK"), ButtonRole::Default);
  cmdCancel = AddButton("cmdCancel", QStringLiteral("Abbrechen"), ButtonRole::Cancel);
  ShowFooter();
  LayOut();
  FillCategories();

  // Typed and picked durations go through the same check. Only Validate hands a failure back,
  // through Cancel.
  connect(cmbDuration, &ctlOBCombo::Validate, this, [this](bool& Cancel) { Cancel = !CheckDuration(); });
  connect(cmbDuration, &ctlOBCombo::Click, this, [this] { CheckDuration(); });
  connect(cmbRemind, &ctlOBCombo::Change, this, &frmAppmntRules::cmbRemind_Change);
  connect(cmbCategory, &ctlOBCombo::Change, this,
          [this] { cmdCategory->setEnabled(!platform::Trim(cmbCategory->Text()).isEmpty()); });
  connect(cmdCategory, &ctlButton::Click, this, &frmAppmntRules::cmdCategory_Click);
  connect(cmdDelete, &ctlButton::Click, this, &frmAppmntRules::cmdDelete_Click);
  connect(cmdCancel, &ctlButton::Click, this, &frmAppmntRules::cmdCancel_Click);
  connect(cmdOK, &ctlButton::Click, this, &frmAppmntRules::cmdOK_Click);
}

frmAppmntRules::~frmAppmntRules() = default;

// Rule must not be null, as Init reads it at once. Init runs before the form is opened, so the
// form has its final texts and size by then. Null is returned when the figure did not take the
// form, which is then deleted.
frmAppmntRules* frmAppmntRules::Open(const calendar_commands::AppmntRulePtr& Rule, int Index, bool IsNew,
                                     frmCalSettings* Settings) {
  auto* form = new frmAppmntRules();
  form->Settings = Settings;
  form->Init(Rule, Index, IsNew);
  return OpenDialogState(QStringLiteral("AppmntRule"), form, true, false, false) ? form : nullptr;
}

void frmAppmntRules::FillCategories() { FillCategoryField(cmbCategory); }

void frmAppmntRules::Init(const calendar_commands::AppmntRulePtr& Rule_, int Index_, bool IsNew_) {
  Rule = Rule_;
  Index = Index_;
  IsNew = IsNew_;
  if (IsNew) {
    cmdDelete->hide();
    SetTitle(QStringLiteral("Neue Terminregel"), "Label1");
  }
  const int type = Rule->CriterionType;
  // A general rule has no condition to edit and cannot be deleted, so its condition fields are
  // hidden and the delete button is disabled.
  if (type >= 0) {
    cmbCriterion->setSelectedItem(type);
    txtCriterion->setText(Rule->CriterionText);
  } else {
    for (QWidget* w : std::initializer_list<QWidget*>{cmbCriterion, txtCriterion, Label3, Line7}) w->hide();
    Label5->show();
    cmdDelete->setEnabled(false);
    cmbAll->show();
    const bool allDay = type == -2;
    Label5->setText(allDay ? QStringLiteral("Die folgenden Voreinstellungen gelten für alle neuen ganztägigen Termine, "
                                            "soweit sie nicht von anderen Regeln überschrieben werden:")
                           : QStringLiteral("Die folgenden Voreinstellungen gelten für alle neuen Termine, soweit sie "
                                            "nicht von anderen Regeln überschrieben werden:"));
    cmbAll->setText(allDay ? QStringLiteral("Alle ganztägigen Termine") : QStringLiteral("Alle Termine"));
  }
  cmbCategory->setText(Rule->Category);

  // The durations: "[Nicht festgelegt]" for rules on titles; whole days only for all day.
  cmbDuration->Clear();
  // Must stay the first entry: CheckDuration compares the text with Item(1) to recognise it.
  if (type > 0) cmbDuration->Add(QStringLiteral("[Nicht festgelegt]"));
  if (type != -2) {
    QStringList timed = calendar_commands::DurationListItems(false);
    timed.removeLast();  // "24 Stunden": the days follow
    for (const QString& item : timed) cmbDuration->Add(item);
  }
  for (const QString& item : calendar_commands::DurationListItems(true)) cmbDuration->Add(item);
  // ShowDuration also tags the field, so an untouched duration passes CheckDuration without being
  // parsed.
  WorkDuration_ = Rule->Duration;
  ShowDuration();

  // Item number plus RemindOffset is the reminder code. A rule for all appointments has no "[Nicht
  // festgelegt]", so "Vorher" is item 2 and the code 2 + 0 = 2; in the other rules it is item 3
  // and the code 3 - 1 = 2. Adding an entry in front means changing the offset.
  RemindOffset = type == -1 ? 0 : -1;
  cmbRemind->Clear();
  if (RemindOffset == -1) cmbRemind->Add(QStringLiteral("[Nicht festgelegt]"));
  for (const char* item : {"Nie", "Vorher", "Pünktlich", "Nachher"}) cmbRemind->Add(QString::fromUtf8(item));
  cmbRemindTime->Clear();
  for (const QString& item : calendar_commands::RemindTimeItems()) cmbRemindTime->Add(item);
  // 0 for "[Nicht festgelegt]", else the reminder's kind.
  const int code = Rule->RemindSet ? calendar_commands::RemindKind(Rule->Remind, Rule->RemindAt) : 0;
  // A rule for all appointments without a reminder gives 0 - 0 = 0, and nothing is selected.
  if (code - RemindOffset >= 1) cmbRemind->setSelectedItem(code - RemindOffset);
  // RemindAt may carry a sign, while the field shows a plain length. For the other kinds the sixth
  // entry is selected, so a time is already there when the user switches to "Vorher" or "Nachher".
  if (code == calendar_commands::RemindBefore || code == calendar_commands::RemindAfter)
    cmbRemindTime->setText(calendar_commands::DurationText(qAbs(Rule->RemindAt), false));
  else
    cmbRemindTime->setSelectedItem(6);
  // Called directly so that the state of the time field does not depend on whether the selection
  // above raised Change.
  cmbRemind_Change();
  // Repeated after the constructor's call, because only now is it settled which label stands above
  // the rows and how long its text is.
  LayOut();
}

void frmAppmntRules::LayOut() {
  // Under the criterion: the caption of the presets, or the explanation of a general rule.
  QLabel* above = Label5->isHidden() ? Label3 : Label5;
  // The height must be fitted first, as the rows start below the label. isHidden() tells what was
  // hidden explicitly, so the choice is right even before the window is on screen.
  BubbleWindow::FitLabelHeight(above);
  int top = above->geometry().bottom() + 1 + SectionGap;
  // Moves the fields of one row to top, keeping their x, centres the caption on them and advances
  // top to the next row.
  const auto row = [&top](QLabel* caption, std::initializer_list<QWidget*> fields) {
    for (QWidget* f : fields) f->move(f->x(), top);
    caption->move(0, top + (FieldHeight - caption->height()) / 2);
    top += RowStep;
  };
  row(Label4, {cmbDuration});
  row(Label8, {cmbRemind, cmbRemindTime});
  row(Label7, {cmbCategory, cmdCategory});
  // top is already one row too far. With rows at 61, 88 and 115 it is 142, and the line goes to
  // 142 - 27 + 21 + 8 = 144, which is 8 below the last field's end at 136.
  Line5->move(0, top - RowStep + FieldHeight + SectionGap);
  FitBody();
  Arrange();
}

void frmAppmntRules::Form_Show() {
  // findChildren searches at every depth, so the controls in the body and the buttons outside it
  // are both reached.
  for (ctlOBCombo* c : findChildren<ctlOBCombo*>()) c->DrawMe(false);
  for (ctlButton* b : findChildren<ctlButton*>()) b->Draw();
}

// -1 means that nothing is selected, which differs from 0, the choice "[Nicht festgelegt]".
int frmAppmntRules::RemindCode() const {
  const int item = cmbRemind->SelectedItem();
  return item ? item + RemindOffset : -1;
}

void frmAppmntRules::cmbRemind_Change() {
  const int code = RemindCode();
  cmbRemindTime->setEnabled(code == calendar_commands::RemindBefore || code == calendar_commands::RemindAfter);
}

// Writes WorkDuration_ into the field. A duration for which RuleDurationText has no text leaves
// the field as it is.
void frmAppmntRules::ShowDuration() {
  const double d = WorkDuration_;
  const int type = Rule->CriterionType;
  QString text = cmbDuration->Text();
  if (d == 0) {
    if (type > 0)
      text = QStringLiteral("[Nicht festgelegt]");
    else if (type == -1)
      text = QStringLiteral("0 Minuten");
    else if (type == -2)
      text = QStringLiteral("0 Tage");
  } else {
    const QString shown = calendar_commands::RuleDurationText(d);
    if (!shown.isEmpty()) text = shown;
  }
  cmbDuration->setText(text);
  // The tag is read back from the field, so that it equals what CheckDuration will later compare
  // it with.
  SetFieldTag(cmbDuration, cmbDuration->Text());
}

// Takes the field's text over into WorkDuration_ and returns false only if the text cannot be read
// as a duration.
bool frmAppmntRules::CheckDuration() {
  const QString text = cmbDuration->Text();
  if (text == FieldTag(cmbDuration)) return true;
  // An empty field counts as duration 0, and ShowDuration puts the matching words in, such as "0
  // Tage" for the all-day rule.
  if (text.isEmpty()) {
    WorkDuration_ = 0;
    ShowDuration();
    return true;
  }
  if (Rule->CriterionType > 0 && text.compare(cmbDuration->Item(1), Qt::CaseInsensitive) == 0) {
    WorkDuration_ = 0;
    return true;
  }
  const double value = calendar_commands::ParseDateTimeText(text, 3);
  // -1 marks unreadable text. The field is emptied, while WorkDuration_ and the tag keep their
  // earlier values.
  if (value == -1) {
    cmbDuration->setText(QString());
    return false;
  }
  WorkDuration_ = value;
  ShowDuration();
  return true;
}

// Every check comes before the first write to the rule, so a return with a warning leaves the rule
// unchanged and the form open.
void frmAppmntRules::cmdOK_Click() {
  if (!CheckDuration()) {
    cmbDuration->setFocus();
    return;
  }
  const int code = RemindCode();
  // Filled by CheckRemindTime for a reminder before or after the start; for the other kinds it
  // stays 0.
  qint32 seconds = 0;
  if (code == calendar_commands::RemindBefore || code == calendar_commands::RemindAfter) {
    switch (calendar_commands::CheckRemindTime(cmbRemindTime->Text(), seconds)) {
      case calendar_commands::RemindInvalid: ShowWarning(calendar_commands::RemindInvalidText()); return;
      case calendar_commands::RemindTooLong: ShowWarning(calendar_commands::RemindTooLongText()); return;
      case calendar_commands::RemindOk: break;
    }
  }
  if (Rule->CriterionType > 0 && platform::Trim(txtCriterion->Text()).isEmpty()) {
    txtCriterion->setFocus();
    ShowWarning(QStringLiteral("Sie müssen eine Bedingung eingeben."));
    return;
  }
  Rule->Category = cmbCategory->Text();
  calendar_commands::AddMissingCategory(Rule->Category);
  // A general rule must keep its negative type, which marks it as one. Without a selected item the
  // old type stays as well.
  if (Rule->CriterionType > 0) {
    Rule->CriterionText = platform::Trim(txtCriterion->Text());
    if (const int item = cmbCriterion->SelectedItem()) Rule->CriterionType = item;
  }
  Rule->Duration = WorkDuration_;
  // The reminder counts as set only if ApplyRemindKind succeeds; otherwise RemindSet keeps its
  // value.
  if (code == 0)
    Rule->RemindSet = false;
  else if (calendar_commands::ApplyRemindKind(code, seconds, Rule->Remind, Rule->RemindAt))
    Rule->RemindSet = true;
  // Comes after the last write, so the settings window finds the finished rule.
  if (Settings) Settings->ChangeItem(Index);
  Close();
}

// An existing rule needs no undoing, because the fields reach it only through OK. A new one is
// taken out of the settings window again.
void frmAppmntRules::cmdCancel_Click() {
  if (IsNew && Settings) Settings->DeleteItem(Index);
  Close();
}

void frmAppmntRules::cmdDelete_Click() {
  if (Settings) Settings->DeleteItem(Index);
  Close();
}

void frmAppmntRules::cmdCategory_Click() { frmEditCategory::Open(cmbCategory->Text(), this); }

// The categories are saved at once, independently of the rule: Cancel does not take that back, and
// the rule itself gets the field's category only on OK.
void frmAppmntRules::CategoryChanged(bool WasNew) { CategoryFieldChanged(cmbCategory, WasNew); }

void frmAppmntRules::CategoryDeleted() { CategoryFieldDeleted(cmbCategory); }

void frmAppmntRules::Close() {
  // Set before the state is closed, so that code running during the closing already finds it true.
  Closed_ = true;
  figure::CloseOwnState(this, true);
}

}  // namespace calendar_commands_ui
