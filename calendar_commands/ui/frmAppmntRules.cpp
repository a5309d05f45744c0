#include "calendar_commands/ui/frmAppmntRules.h"

#include <QKeyEvent>

#include "calendar_commands/AppointmentEditing.h"
#include "calendar_commands/CalendarAccess.h"
#include "calendar_commands/DateTimeText.h"
#include "calendar_commands/ui/EditorParts.h"
#include "calendar_commands/ui/frmCalSettings.h"
#include "calendar_commands/ui/frmEditCategory.h"
#include "controls/DialogParts.h"
#include "cycalendar/Calendar.h"
#include "cycalendar/Categories.h"
#include "figure/HelpKey.h"
#include "platform/Runtime.h"

namespace calendar_commands_ui {

frmAppmntRules::frmAppmntRules(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  SetUpDialogWindow(this, "frmAppmntRules");
  Label1 = DialogTitle(this, QStringLiteral("Terminregel bearbeiten"), 360, 370);
  DialogLabel(this, "Label2", QStringLiteral("Bedingung:"), QRect(16, 44, 80, 14), false);
  cmbCriterion = DialogCombo(this, "cmbCriterion", QRect(100, 40, 130, 21), true, false);
  for (const char* item : {"Name enthält", "Name beginnt mit", "Name endet mit", "Name entspricht"})
    cmbCriterion->Add(QString::fromUtf8(item));
  txtCriterion = DialogCombo(this, "txtCriterion", QRect(236, 40, 150, 21), false);
  cmbAll = DialogCombo(this, "cmbAll", QRect(100, 40, 286, 21), false);
  cmbAll->Locked = true;
  cmbAll->hide();
  Label3 = DialogLabel(this, "Label3",
                       QStringLiteral("Voreinstellungen für neue Termine, die diese Bedingung erfüllen:"),
                       QRect(16, 76, 370, 14), false);
  Line7 = DialogLine(this, "Line7", QRect(16, 68, 370, 1));
  Label5 = DialogLabel(this, "Label5", QStringLiteral("[...]"), QRect(16, 70, 370, 30), true);
  Label5->hide();
  DialogLabel(this, "Label4", QStringLiteral("Dauer:"), QRect(16, 110, 80, 14), false);
  cmbDuration = DialogCombo(this, "cmbDuration", QRect(100, 106, 180, 21));
  DialogLabel(this, "Label8", QStringLiteral("Erinnern:"), QRect(16, 140, 80, 14), false);
  cmbRemind = DialogCombo(this, "cmbRemind", QRect(100, 136, 130, 21), true, false);
  cmbRemindTime = DialogCombo(this, "cmbRemindTime", QRect(236, 136, 150, 21));
  DialogLabel(this, "Label7", QStringLiteral("Kategorie:"), QRect(16, 170, 80, 14), false);
  cmbCategory = DialogCombo(this, "cmbCategory", QRect(100, 166, 248, 21));
  cmbCategory->UseColors = true;
  cmdCategory = DialogButton(this, "cmdCategory", QStringLiteral("..."), QRect(354, 166, 32, 21));
  cmdCategory->setEnabled(false);
  DialogLine(this, "Line5", QRect(16, 200, 370, 1));
  DialogLabel(this, "Label6", QStringLiteral("Hilfe mit F1"), QRect(16, 216, 100, 14), false);
  cmdDelete = DialogButton(this, "cmdDelete", QStringLiteral("Löschen"), QRect(146, 210, 76, 24));
  cmdCancel = DialogButton(this, "cmdCancel", QStringLiteral("Abbrechen"), QRect(228, 210, 76, 24));
  cmdCancel->setCancel(true);
  cmdOK = DialogButton(this, "cmdOK", QStringLiteral("OK"), QRect(310, 210, 76, 24));
  cmdOK->setDefault(true);
  resize(402, 246);
  FillCategories();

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

frmAppmntRules* frmAppmntRules::Open(const calendar_commands::AppmntRulePtr& Rule, int Index, bool IsNew,
                                     frmCalSettings* Settings) {
  auto* form = new frmAppmntRules();
  form->Settings = Settings;
  form->Init(Rule, Index, IsNew);
  return OpenDialogState(QStringLiteral("AppmntRule"), form, true, false, false) ? form : nullptr;
}

void frmAppmntRules::FillCategories() {
  if (const cycalendar::CategoriesPtr list = CalendarCategories())
    for (const QString& name : list->Names()) cmbCategory->Add(name, list->Color(name));
}

void frmAppmntRules::Init(const calendar_commands::AppmntRulePtr& Rule_, int Index_, bool IsNew_) {
  Rule = Rule_;
  Index = Index_;
  IsNew = IsNew_;
  if (IsNew) {
    cmdDelete->hide();
    cmdOK->move(cmdCancel->x(), cmdOK->y());
    cmdCancel->move(cmdDelete->x(), cmdCancel->y());
    Label1->setText(QStringLiteral("Neue Terminregel"));
  }
  const int type = Rule->CriterionType;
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
  if (type > 0) cmbDuration->Add(QStringLiteral("[Nicht festgelegt]"));
  if (type != -2) {
    QStringList timed = calendar_commands::DurationListItems(false);
    timed.removeLast();  // "24 Stunden": the days follow
    for (const QString& item : timed) cmbDuration->Add(item);
  }
  for (const QString& item : calendar_commands::DurationListItems(true)) cmbDuration->Add(item);
  WorkDuration_ = Rule->Duration;
  ShowDuration();

  RemindOffset = type == -1 ? 0 : -1;
  cmbRemind->Clear();
  if (RemindOffset == -1) cmbRemind->Add(QStringLiteral("[Nicht festgelegt]"));
  for (const char* item : {"Nie", "Vorher", "Pünktlich", "Nachher"}) cmbRemind->Add(QString::fromUtf8(item));
  cmbRemindTime->Clear();
  for (const QString& item : calendar_commands::RemindTimeItems()) cmbRemindTime->Add(item);
  int code = 0;
  if (!Rule->RemindSet)
    code = 0;
  else if (!Rule->Remind)
    code = 1;
  else if (Rule->RemindAt == 0)
    code = 3;
  else
    code = Rule->RemindAt < 0 ? 2 : 4;
  if (code - RemindOffset >= 1) cmbRemind->setSelectedItem(code - RemindOffset);
  if (code == 2 || code == 4)
    cmbRemindTime->setText(calendar_commands::DurationText(qAbs(Rule->RemindAt), false));
  else
    cmbRemindTime->setSelectedItem(6);
  cmbRemind_Change();
}

void frmAppmntRules::Form_Show() {
  for (ctlOBCombo* c : findChildren<ctlOBCombo*>()) c->DrawMe(false);
  for (ctlButton* b : findChildren<ctlButton*>(Qt::FindDirectChildrenOnly)) b->Draw();
}

int frmAppmntRules::RemindCode() const {
  const int item = cmbRemind->SelectedItem();
  return item ? item + RemindOffset : -1;
}

void frmAppmntRules::cmbRemind_Change() {
  const int code = RemindCode();
  cmbRemindTime->setEnabled(code == 2 || code == 4);
}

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
  SetFieldTag(cmbDuration, cmbDuration->Text());
}

bool frmAppmntRules::CheckDuration() {
  const QString text = cmbDuration->Text();
  if (text == FieldTag(cmbDuration)) return true;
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
  if (value == -1) {
    cmbDuration->setText(QString());
    return false;
  }
  WorkDuration_ = value;
  ShowDuration();
  return true;
}

void frmAppmntRules::cmdOK_Click() {
  if (!CheckDuration()) {
    cmbDuration->setFocus();
    return;
  }
  const int code = RemindCode();
  qint32 seconds = 0;
  if (code == 2 || code == 4) {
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
  if (!Rule->Category.isEmpty()) {
    if (const cycalendar::CategoriesPtr list = CalendarCategories()) {
      try {
        if (!list->CategoryExists(Rule->Category)) {
          list->Add(Rule->Category, -1);
          list->Save();
        }
      } catch (const cycalendar::CalendarError&) {
        // Added meanwhile by another instance.
      }
    }
  }
  if (Rule->CriterionType > 0) {
    Rule->CriterionText = platform::Trim(txtCriterion->Text());
    if (const int item = cmbCriterion->SelectedItem()) Rule->CriterionType = item;
  }
  Rule->Duration = WorkDuration_;
  switch (code) {
    case 0: Rule->RemindSet = false; break;
    case 1:
      Rule->RemindSet = true;
      Rule->Remind = false;
      break;
    case 2:
    case 4:
      Rule->RemindSet = true;
      Rule->Remind = true;
      Rule->RemindAt = code == 2 ? -seconds : seconds;
      break;
    case 3:
      Rule->RemindSet = true;
      Rule->Remind = true;
      Rule->RemindAt = 0;
      break;
    default: break;
  }
  if (Settings) Settings->ChangeItem(Index);
  Close();
}

void frmAppmntRules::cmdCancel_Click() {
  if (IsNew && Settings) Settings->DeleteItem(Index);
  Close();
}

void frmAppmntRules::cmdDelete_Click() {
  if (Settings) Settings->DeleteItem(Index);
  Close();
}

void frmAppmntRules::cmdCategory_Click() { frmEditCategory::Open(cmbCategory->Text(), this); }

void frmAppmntRules::CategoryChanged(bool WasNew) {
  const cycalendar::CategoriesPtr list = CalendarCategories();
  if (!list) return;
  const QString text = cmbCategory->Text();
  if (WasNew) {
    cmbCategory->Add(text, list->Color(text));
    cmbCategory->setSelectedItem(cmbCategory->ListCount());
  } else if (const int item = cmbCategory->SelectedItem()) {
    cmbCategory->setItemLngData(item, list->Color(text));
  }
  cmbCategory->TextChanged();
  list->Save();
}

void frmAppmntRules::CategoryDeleted() {
  cmbCategory->setText(QString());
  cmbCategory->Clear();
  if (const cycalendar::CategoriesPtr list = CalendarCategories()) list->Save();
  FillCategories();
}

void frmAppmntRules::Close() {
  Closed = true;
  CloseDialogState(this, StateIndex, true);
}

void frmAppmntRules::keyPressEvent(QKeyEvent* e) {
  if (!figure::HandleHelpKey(e->key(), e->modifiers())) QWidget::keyPressEvent(e);
}

}  // namespace calendar_commands_ui
