/*
 * Lets the user manage note categories and applies each accepted edit to the category objects at
 * once. Two fields carry the state: selected_, the category the name field belongs to, and
 * shownCaption_, the text last put there for it. CommitName compares the field with shownCaption_,
 * then renames selected_ or, when that is null, creates a category; row clicks, cmdNew, loss of
 * focus and closing go through it first. FillCategoryList rebuilds the rows from the store and
 * ends in ShowSelectedCategory, which sets both fields again.
 */
#include "notes/ui/frmNotesCategories2.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <algorithm>

#include "controls/DialogParts.h"
#include "engine/Answer.h"
#include "engine/outside/ProgramActions.h"
#include "figure/OwnState.h"
#include "notes/NotesExport.h"
#include "notes/NotesStore.h"
#include "notes/ui/frmNotes.h"
#include "platform/MessageBox.h"
#include "shell/CStringLongStringStack.h"
#include "shell/modOrbelin.h"
#include "shell/ui/BrowseForFolder.h"

namespace notes_ui {

namespace {
// The list of categories and the name field below it; the buttons beside them.
constexpr int kListWidth = 250;
constexpr int kListHeight = 170;
constexpr int kGap = 10;
constexpr int kButtonHeight = 24;
constexpr int kButtonMinWidth = 90;

// Comparison form of a name: outer spaces and case do not count, so " Privat" and "privat" name
// the same category.
QString key(const QString& s) { return s.trimmed().toLower(); }

void refuse(const QString& text) {
  platform::messageBox(engine::GetApology() + text, QStringLiteral("Ablage umbenennen"), platform::MbOk,
                       platform::MbExclamation);
}
}  // namespace

frmNotesCategories2::frmNotesCategories2(QWidget* parent) : NotesDialog("frmNotesCategories2", parent) {
  SetIcon(2);
  Label1 = SetTitle(QStringLiteral("Ablagen verwalten"), "Label1");
  SetBodyBelowIcon(true);
  QWidget* body = Body();
  lblTitle = DialogLabel(body, "lblTitle", QStringLiteral("Ablagen:"), QRect(0, 0, kListWidth, 10), false);
  lblTitle->resize(kListWidth, lblTitle->sizeHint().height());
  const int listTop = lblTitle->geometry().bottom() + 3;
  List = new ctlOBList(body);
  List->setObjectName(QStringLiteral("List"));
  List->setGeometry(0, listTop, kListWidth, kListHeight);
  connect(List, &ctlOBList::ItemMouseDown, this, [this](int Index, int) {
    if (Index < 1) return;
    // The typed name belongs to the row still selected, so it is committed before the selection
    // moves; a refusal keeps the old row.
    if (!CommitName()) return;
    List->setSelectedItem(Index);
    List->DrawList();
    ShowSelectedCategory();
  });
  lblCmd = DialogLabel(body, "lblCmd", QStringLiteral("Name der gewählten Ablage:"),
                       QRect(0, List->geometry().bottom() + 1 + 10, kListWidth, 10), false);
  lblCmd->resize(kListWidth, lblCmd->sizeHint().height());
  txtName = new ctlOBCombo(body);
  txtName->setObjectName(QStringLiteral("txtName"));
  txtName->setHasList(false);
  txtName->setGeometry(0, lblCmd->geometry().bottom() + 3, kListWidth, 21);
  // Both the combo and its inner edit field are watched, since eventFilter accepts the loss of
  // focus from either.
  txtName->installEventFilter(this);
  if (txtName->txt()) txtName->txt()->installEventFilter(this);
  // The buttons beside the list, as wide as the widest caption needs.
  const QStringList captions = {QStringLiteral("Neu"), QStringLiteral("Löschen"), QStringLiteral("Exportieren...")};
  int buttonWidth = kButtonMinWidth;
  for (const QString& c : captions) buttonWidth = std::max(buttonWidth, fontMetrics().horizontalAdvance(c) + 20);
  const int buttonLeft = kListWidth + kGap;
  cmdNew = DialogButton(body, "cmdNew", captions[0], QRect(buttonLeft, listTop, buttonWidth, kButtonHeight));
  cmdDelete = DialogButton(body, "cmdDelete", captions[1], QRect(buttonLeft, listTop + kButtonHeight + 5, buttonWidth, kButtonHeight));
  cmdExport =
      DialogButton(body, "cmdExport", captions[2], QRect(buttonLeft, listTop + 2 * (kButtonHeight + 5), buttonWidth, kButtonHeight));
  FitBody();
  cmdCancel = AddButton("cmdCancel", QStringLiteral("Schließen"), ButtonRole::Cancel);
  ShowFooter();
  connect(cmdNew, &ctlButton::Click, this, &frmNotesCategories2::cmdNew_Click);
  connect(cmdDelete, &ctlButton::Click, this, &frmNotesCategories2::cmdDelete_Click);
  connect(cmdExport, &ctlButton::Click, this, &frmNotesCategories2::cmdExport_Click);
  connect(cmdCancel, &ctlButton::Click, this, &frmNotesCategories2::cmdCancel_Click);
}

frmNotesCategories2::~frmNotesCategories2() {
  if (frmNotes* b = frmNotes::Existing(); b && b->Loaded()) b->CategRefresh();
}

bool frmNotesCategories2::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::FocusOut && (watched == txtName || watched == txtName->txt()) && isVisible()) {
    // The focus change is still under way here, so taking the focus back waits until the event
    // loop runs again.
    if (!CommitName()) QMetaObject::invokeMethod(txtName, [this] { txtName->setFocus(); }, Qt::QueuedConnection);
  }
  return NotesDialog::eventFilter(watched, e);
}

void frmNotesCategories2::Init(const QString& Category) { FillCategoryList(Category, nullptr); }

QString frmNotesCategories2::GetFreeCatName(const QString& CatName) {
  const auto taken = [](const QString& candidate) {
    for (const notes::CNotesCategoryPtr& c : notes::NoteCategoryList())
      if (key(c->Caption) == key(candidate) || key(c->Name) == key(candidate)) return true;
    return false;
  };
  if (!taken(CatName)) return CatName;
  // With "Ideen" and "ideen 2" present, "Ideen" gives "Ideen 3"; the loop ends because the list is
  // finite.
  for (int n = 2;; ++n)
    if (!taken(CatName + u' ' + QString::number(n))) return CatName + u' ' + QString::number(n);
}

void frmNotesCategories2::FillCategoryList(const QString& Name, const notes::CNotesCategoryPtr& Object) {
  shell::CStringLongStringStack rows;
  int select = 0;
  int i = 0;
  for (const notes::CNotesCategoryPtr& c : notes::NoteCategoryList()) {
    rows.AddItem(c->Name, 1, c->Caption);
    ++i;
    // Object is matched by identity, Name by its comparison form against both names of a category.
    // The loop runs on after a match, so the last matching row wins.
    if ((Object && c == Object) || (!Name.isEmpty() && (key(Name) == key(c->Name) || key(Name) == key(c->Caption))))
      select = i;
  }
  List->SetItemsStrLngStrStack(rows);
  // Rows count from 1; 0 means no selection and remains only when the list is empty.
  if (select == 0 && i > 0) select = 1;
  List->setSelectedItem(select);
  if (select > 0) List->EnsureVisible(select);
  List->DrawList();
  ShowSelectedCategory();
}

void frmNotesCategories2::ShowSelectedCategory() {
  // Without a selected row, selected_ and shownCaption_ keep their values, so a caller that may
  // empty the list must clear them itself, as cmdDelete_Click does.
  if (List->SelectedItem() < 1) return;
  selected_ = notes::FindNoteCategory(List->ItemStringTag(List->SelectedItem()));
  if (!selected_) return;
  // A leading underscore in Name marks a system category, which can get a new caption but cannot
  // be deleted.
  cmdDelete->setEnabled(!selected_->Name.startsWith(u'_'));
  txtName->setText(selected_->Caption);
  shownCaption_ = selected_->Caption;
}

bool frmNotesCategories2::CommitName() {
  // The text can become the category's Name, which also names a file, so unfit characters are
  // dropped: "A/B" becomes "AB".
  QString text = shell::RemoveInvalidFileChars(txtName->Text()).remove(u'/');
  if (text != txtName->Text()) txtName->setText(text);
  // Unchanged text, case ignored, counts as success, so callers can commit at each click or focus
  // change without touching the category.
  if (text.toLower() == shownCaption_.toLower()) return true;
  if (text.trimmed().isEmpty()) {
    txtName->setText(shownCaption_);
    return true;
  }
  // The underscore is reserved for system categories: a user's category with it could not be
  // deleted any more.
  if (text.startsWith(u'_')) {
    refuse(QStringLiteral("der Name einer Ablage darf nicht mit einem Unterstrich (\"_\") beginnen."));
    txtName->setText(shownCaption_);
    return false;
  }
  for (const notes::CNotesCategoryPtr& c : notes::NoteCategoryList()) {
    if (key(c->Caption) == key(text) || key(c->Name) == key(text)) {
      refuse(QStringLiteral("eine Ablage mit dem Namen \"") + text + QStringLiteral("\" existiert bereits."));
      txtName->setText(shownCaption_);
      return false;
    }
  }
  // Must be read before selected_ is set below, which would make a new category look like an
  // existing one.
  const bool isNew = !selected_;
  notes::CNotesCategoryPtr c = selected_ ? selected_ : std::make_shared<notes::CNotesCategory>();
  // Kept because c can be the very object the list holds: if ChangeName refuses, the new caption
  // must not stay on it.
  const QString oldCaption = c->Caption;
  c->Caption = text;
  // A system category keeps its Name: for "_a", typing "Ideen" changes the Caption and leaves "_a"
  // as it is.
  const bool system = c->Name.startsWith(u'_');
  if (!c->ChangeName(system ? c->Name : text)) {
    // A file of that name lies in the notes folder already: it is never replaced.
    c->Caption = oldCaption;
    refuse(QStringLiteral("eine Ablage mit dem Namen \"") + text + QStringLiteral("\" existiert bereits."));
    txtName->setText(shownCaption_);
    return false;
  }
  c->Changed = !isNew && c->Loaded;
  selected_ = c;
  // Passes the object and not a name, so its row is found wherever it now stands; this also renews
  // shownCaption_.
  FillCategoryList(QString(), c);
  return true;
}

void frmNotesCategories2::cmdNew_Click() {
  if (!CommitName()) return;
  // With selected_ null and shownCaption_ empty, the CommitName below creates a category; with the
  // old values it would rename the previous one.
  selected_ = nullptr;
  shownCaption_.clear();
  txtName->setText(GetFreeCatName(QStringLiteral("(Neue Ablage)")));
  CommitName();
  txtName->setFocus();
}

void frmNotesCategories2::cmdDelete_Click() {
  if (!selected_ || selected_->Name.startsWith(u'_')) return;
  if (Ask(QStringLiteral("Sind Sie sicher, dass Sie diese Ablage mitsamt allen in ihr enthaltenen Elementen "
                         "unwiderruflich löschen möchten?"),
          selected_->Caption, platform::MbYesNo) != platform::IdYes)
    return;
  if (!selected_->Loaded && !selected_->Load()) return;
  selected_->Remove();
  // Cleared before the refill: if the list is now empty, ShowSelectedCategory returns early and
  // would leave the deleted category selected.
  selected_ = nullptr;
  shownCaption_.clear();
  FillCategoryList(QString(), nullptr);
}

void frmNotesCategories2::cmdExport_Click() {
  if (!selected_) return;
  const QString folderName = shell::RemoveInvalidFileChars(selected_->Caption);
  const QString target = shell::BrowseForFolder(
      this, QStringLiteral("Bitte wählen Sie einen Zielordner aus. In diesem Ordner wird dann ein neuer Ordner mit dem "
                           "Namen \"") +
                folderName + QStringLiteral("\" erstellt."));
  if (target.isEmpty()) return;
  ExportTo(target);
}

void frmNotesCategories2::ExportTo(const QString& Target) {
  if (!selected_ || (!selected_->Loaded && !selected_->Load())) return;
  // Disabled before processEvents, so that waiting clicks cannot change selected_ or start a
  // second export; the call also lets the dialog repaint before the export blocks.
  setEnabled(false);
  QCoreApplication::processEvents();
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  const notes::ExportResult r = notes::ExportCategory(*selected_, Target);
  QGuiApplication::restoreOverrideCursor();
  setEnabled(true);
  if (!r.Ok) {
    Warn(r.Error);
    return;
  }
  if (!r.Skipped.isEmpty())
    Warn(QStringLiteral("folgende Dateien konnten nicht exportiert werden: ") + r.Skipped.join(QStringLiteral(", ")) +
         u'.');
  engine::OpenDocument(r.Folder, QString(), false, false);
}

void frmNotesCategories2::cmdCancel_Click() {
  // A refused name keeps the dialog open, with the old caption back in the field.
  if (!CommitName()) return;
  figure::CloseOwnState(this, true, true);
}

void frmNotesCategories2::Form_Show() {
  List->DrawList();
  txtName->DrawMe(false);
  for (ctlButton* b : findChildren<ctlButton*>()) b->Draw();
}

}  // namespace notes_ui
