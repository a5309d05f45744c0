/*
 * Assigns a marking colour to one calendar category or removes the category. Open creates the
 * dialog and has Init select the stored colour before the window becomes visible as a state. OK
 * and delete each look up the category list afresh, change it, tell Caller by method name and then
 * call Close. Close drops Caller, so the notice has to go out before it.
 */
#include "calendar_commands/ui/frmEditCategory.h"

#include "calendar_commands/AppointmentEditing.h"
#include "calendar_commands/CalendarAccess.h"
#include "calendar_commands/ui/EditorParts.h"
#include "controls/DialogParts.h"
#include "cycalendar/Calendar.h"
#include "cycalendar/Categories.h"
#include "figure/OwnState.h"

namespace calendar_commands_ui {

namespace {

// The width of the dialog's body: the hint wraps at it.
constexpr int BodyWidth = 300;
// The colour list's width.
constexpr int ColourFieldWidth = 186;

}  // namespace

frmEditCategory::frmEditCategory(QWidget* parent) : BubbleWindow("frmEditCategory", parent) {
  Label1 = SetTitle(QStringLiteral("Kategorie bearbeiten"), "Label1");
  QWidget* body = Body();
  const QString nameCaption = QStringLiteral("Name:"), colourCaption = QStringLiteral("Markierungsfarbe:");
  // One left edge computed from both captions, so the name and the colour list line up.
  const int fieldX = CaptionColumn(this, {nameCaption, colourCaption});
  Label3 = FieldCaption(body, "Label3", nameCaption, 0, 0);
  lblName = DialogLabel(body, "lblName", QStringLiteral("[lblName]"), QRect(fieldX, 0, BodyWidth - fieldX, 14), true);
  Label3->move(0, 0);
  cmbMark = DialogCombo(body, "cmbMark", QRect(fieldX, 0, ColourFieldWidth, FieldHeight), true, false);
  cmbMark->setUseColors(true);
  Label4 = FieldCaption(body, "Label4", colourCaption, 0, 0);
  Label5 = FittedLabel(
      body, "Label5",
      QStringLiteral("Hinweis: Um eine neue Kategorie zu erstellen, geben Sie einfach den gewünschten Namen im Feld "
                     "\"Kategorie:\" (im Dialogfeld \"Termin bearbeiten\") ein und klicken Sie auf die Schaltfläche "
                     "\"...\" daneben. Dann wird dieses Dialogfeld angezeigt und Sie können eine Farbe für die "
                     "Kategorie wählen."),
      0, 0, BodyWidth);
  ctlDelete = SizedButton(this, "ctlDelete", QStringLiteral("Löschen"), 0, 0);
  AddButtonRowWidget(ctlDelete);
  cmdOK = AddButton("cmdOK", QStringLiteral("OK"), ButtonRole::Default);
  cmdCancel = AddButton("cmdCancel", QStringLiteral("Abbrechen"), ButtonRole::Cancel);
  LayOut();
  // Each colour travels as the item's number; Init searches these numbers and OK reads the chosen
  // one, so the list must be filled before Init runs.
  for (const calendar_commands::CategoryColour& c : calendar_commands::CategoryColours()) cmbMark->Add(c.Name, c.Colour);
  connect(cmdOK, &ctlButton::Click, this, &frmEditCategory::cmdOK_Click);
  connect(ctlDelete, &ctlButton::Click, this, &frmEditCategory::ctlDelete_Click);
  connect(cmdCancel, &ctlButton::Click, this, &frmEditCategory::cmdCancel_Click);
}

// Init runs before the state opens, so the dialog appears with its final name, colour and size.
// Null tells the caller that it could not be opened.
frmEditCategory* frmEditCategory::Open(const QString& CategName, QObject* Caller) {
  auto* form = new frmEditCategory();
  form->Init(CategName);
  form->Caller = Caller;
  return OpenDialogState(QStringLiteral("EditCategory"), form, false, true, true) ? form : nullptr;
}

void frmEditCategory::LayOut() {
  // The name wraps when it is long; the rows below follow it.
  BubbleWindow::FitLabelHeight(lblName);
  // With a one-line name 14 high, bottom() is 13 and the colour row starts at 14 plus the gap; a
  // wrapped name pushes it down.
  const int colourTop = lblName->geometry().bottom() + 1 + SectionGap;
  cmbMark->move(cmbMark->x(), colourTop);
  // Half the difference in height centres the caption on the field.
  Label4->move(0, colourTop + (FieldHeight - Label4->height()) / 2);
  Label5->move(0, colourTop + FieldHeight + 2 * SectionGap);
  FitBody();
}

// The layout is repeated here because the constructor measured only the placeholder name. Without
// a category list the category counts as new.
void frmEditCategory::Init(const QString& CategName) {
  CategoryName = CategName;
  lblName->setText(CategName);
  LayOut();
  const cycalendar::CategoriesPtr list = CalendarCategories();
  IsNewCategory = !list || !list->CategoryExists(CategName);
  if (IsNewCategory) {
    // A new category starts with the first colour of the list.
    cmbMark->setSelectedItem(1);
    return;
  }
  const qint32 colour = list->Color(CategName);
  // Items count from 1.
  for (int i = 1; i <= cmbMark->ListCount(); ++i)
    if (cmbMark->ItemLngData(i) == colour) {
      cmbMark->setSelectedItem(i);
      return;
    }
  // A stored colour outside the offered ones gets an item of its own, so pressing OK without a
  // choice writes the same colour back.
  cmbMark->Add(QStringLiteral("Benutzerdefiniert"), colour);
  cmbMark->setSelectedItem(cmbMark->ListCount());
}

void frmEditCategory::Form_Show() {
  cmbMark->DrawMe(false);
  for (ctlButton* b : {ctlDelete, cmdCancel, cmdOK}) b->Draw();
}

void frmEditCategory::cmdOK_Click() {
  const int item = cmbMark->SelectedItem();
  // Item 0 means that nothing is selected; the colour is then -1.
  const qint32 colour = item ? qint32(cmbMark->ItemLngData(item)) : -1;
  bool wasNew = false;
  if (const cycalendar::CategoriesPtr list = CalendarCategories()) {
    // Decided again now: another instance may have added or removed it meanwhile. Add
    // fails only for a name the list holds, so the chosen colour is stored either way.
    wasNew = !list->CategoryExists(CategoryName);
    if (wasNew)
      list->Add(CategoryName, colour);
    else
      list->setColor(CategoryName, colour);
  }
  // The direct call runs the caller's method to its end before Close. It is found by name at run
  // time, so the caller must offer CategoryChanged(bool) as an invokable method. Caller is a
  // QPointer and is null once that window has been destroyed.
  if (Caller) QMetaObject::invokeMethod(Caller, "CategoryChanged", Qt::DirectConnection, Q_ARG(bool, wasNew));
  Close();
}

void frmEditCategory::ctlDelete_Click() {
  if (const cycalendar::CategoriesPtr list = CalendarCategories()) {
    // Remove fails only when the category is already gone (another instance removed it
    // meanwhile): then there is nothing left to remove.
    if (list->CategoryExists(CategoryName)) list->Remove(CategoryName);
  }
  // The caller is told even if the category was already gone, so it can still drop the name.
  if (Caller) QMetaObject::invokeMethod(Caller, "CategoryDeleted", Qt::DirectConnection);
  Close();
}

void frmEditCategory::cmdCancel_Click() { Close(); }

void frmEditCategory::Close() {
  Caller = nullptr;
  figure::CloseOwnState(this, true);
}

}  // namespace calendar_commands_ui
