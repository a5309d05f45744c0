#include "calendar_commands/ui/frmEditCategory.h"

#include <QKeyEvent>

#include "calendar_commands/AppointmentEditing.h"
#include "calendar_commands/CalendarAccess.h"
#include "calendar_commands/ui/EditorParts.h"
#include "controls/DialogParts.h"
#include "cycalendar/Calendar.h"
#include "cycalendar/Categories.h"
#include "figure/HelpKey.h"

namespace calendar_commands_ui {

frmEditCategory::frmEditCategory(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  SetUpDialogWindow(this, "frmEditCategory");
  Label1 = DialogTitle(this, QStringLiteral("Kategorie bearbeiten"), 300, 300);
  DialogLabel(this, "Label3", QStringLiteral("Name:"), QRect(16, 44, 110, 14), false);
  lblName = DialogLabel(this, "lblName", QStringLiteral("[lblName]"), QRect(130, 44, 186, 14), false);
  DialogLabel(this, "Label4", QStringLiteral("Markierungsfarbe:"), QRect(16, 70, 110, 14), false);
  cmbMark = DialogCombo(this, "cmbMark", QRect(130, 66, 186, 21), true, false);
  cmbMark->UseColors = true;
  Label5 = DialogLabel(
      this, "Label5",
      QStringLiteral("Hinweis: Um eine neue Kategorie zu erstellen, geben Sie einfach den gewünschten Namen im Feld "
                     "\"Kategorie:\" (im Dialogfeld \"Termin bearbeiten\") ein und klicken Sie auf die Schaltfläche "
                     "\"...\" daneben. Dann wird dieses Dialogfeld angezeigt und Sie können eine Farbe für die "
                     "Kategorie wählen."),
      QRect(16, 98, 300, 80), true);
  ctlDelete = DialogButton(this, "ctlDelete", QStringLiteral("Löschen"), QRect(76, 186, 76, 24));
  cmdCancel = DialogButton(this, "cmdCancel", QStringLiteral("Abbrechen"), QRect(158, 186, 76, 24));
  cmdCancel->setCancel(true);
  cmdOK = DialogButton(this, "cmdOK", QStringLiteral("OK"), QRect(240, 186, 76, 24));
  cmdOK->setDefault(true);
  resize(332, 222);
  for (const calendar_commands::CategoryColour& c : calendar_commands::CategoryColours()) cmbMark->Add(c.Name, c.Colour);
  connect(cmdOK, &ctlButton::Click, this, &frmEditCategory::cmdOK_Click);
  connect(ctlDelete, &ctlButton::Click, this, &frmEditCategory::ctlDelete_Click);
  connect(cmdCancel, &ctlButton::Click, this, &frmEditCategory::cmdCancel_Click);
}

frmEditCategory* frmEditCategory::Open(const QString& CategName, QObject* Caller) {
  auto* form = new frmEditCategory();
  form->Init(CategName);
  form->Caller = Caller;
  return OpenDialogState(QStringLiteral("EditCategory"), form, false, true, true) ? form : nullptr;
}

void frmEditCategory::Init(const QString& CategName) {
  CategoryName = CategName;
  lblName->setText(CategName);
  const cycalendar::CategoriesPtr list = CalendarCategories();
  IsNewCategory = !list || !list->CategoryExists(CategName);
  if (IsNewCategory) {
    cmbMark->setSelectedItem(1);
    return;
  }
  const qint32 colour = list->Color(CategName);
  for (int i = 1; i <= cmbMark->ListCount(); ++i)
    if (cmbMark->ItemLngData(i) == colour) {
      cmbMark->setSelectedItem(i);
      return;
    }
  cmbMark->Add(QStringLiteral("Benutzerdefiniert"), colour);
  cmbMark->setSelectedItem(cmbMark->ListCount());
}

void frmEditCategory::Form_Show() {
  cmbMark->DrawMe(false);
  for (ctlButton* b : {ctlDelete, cmdCancel, cmdOK}) b->Draw();
}

void frmEditCategory::cmdOK_Click() {
  const int item = cmbMark->SelectedItem();
  const qint32 colour = item ? qint32(cmbMark->ItemLngData(item)) : -1;
  bool wasNew = false;
  if (const cycalendar::CategoriesPtr list = CalendarCategories()) {
    // Decided again now: another instance may have added or removed it meanwhile.
    wasNew = !list->CategoryExists(CategoryName);
    try {
      if (wasNew)
        list->Add(CategoryName, colour);
      else
        list->setColor(CategoryName, colour);
    } catch (const cycalendar::CalendarError&) {
      wasNew = false;
    }
  }
  if (Caller) QMetaObject::invokeMethod(Caller, "CategoryChanged", Qt::DirectConnection, Q_ARG(bool, wasNew));
  Close();
}

void frmEditCategory::ctlDelete_Click() {
  if (const cycalendar::CategoriesPtr list = CalendarCategories()) {
    try {
      if (list->CategoryExists(CategoryName)) list->Remove(CategoryName);
    } catch (const cycalendar::CalendarError&) {
      // Already gone.
    }
  }
  if (Caller) QMetaObject::invokeMethod(Caller, "CategoryDeleted", Qt::DirectConnection);
  Close();
}

void frmEditCategory::cmdCancel_Click() { Close(); }

void frmEditCategory::Close() {
  Caller = nullptr;
  CloseDialogState(this, StateIndex, true);
}

void frmEditCategory::keyPressEvent(QKeyEvent* e) {
  if (!figure::HandleHelpKey(e->key(), e->modifiers())) QWidget::keyPressEvent(e);
}

}  // namespace calendar_commands_ui
