/*
 * Offers the possible actions for a drop and carries out the chosen one. Init keeps the proposal,
 * and ProposeActions turns it into a sentence and rows that each carry an action word. LayOut
 * places them, and the icon and the preselected category follow from what ProposeActions decided.
 * A click hands the row's word to DoAction, which passes it to a handler that closes the window.
 * The handlers share p_ and filed_: a file already stored for this drop is deleted on closing
 * unless FileInCategory has claimed it.
 */
#include "notes/ui/frmDragDrop.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

#include "controls/DialogParts.h"
#include "engine/EngineHost.h"
#include "engine/QAMenu.h"
#include "engine/ui/frmQACmds.h"
#include "engine/ui/frmQAMenu.h"
#include "figure/OwnState.h"
#include "figure/frmFigure.h"
#include "notes/DropFiling.h"
#include "notes/NotesOpeners.h"
#include "notes/NotesStore.h"
#include "notes/ui/frmNotes.h"
#include "shell/CStringLongStringStack.h"
#include "shell/modOrbelin.h"
#include "shell/ui/IconCollection.h"
#include "shell/ui/frmEmpty.h"
#include "shell/ui/modMain.h"

namespace notes_ui {

namespace {
// The width of what can be done and of the list of actions.
constexpr int kBodyWidth = 260;
}  // namespace

// The rectangles here are placeholders with a height of 10 or none at all. LayOut sets the real
// ones, because the heights depend on the sentence and on the number of rows.
frmDragDrop::frmDragDrop(QWidget* parent) : NotesDialog("frmDragDrop", parent) {
  SetIcon(2);
  Label1 = SetTitle(QStringLiteral("Ziehen & ablegen"), "Label1");
  QWidget* body = Body();
  lblAction = DialogLabel(body, "lblAction", QString(), QRect(0, 0, kBodyWidth, 10));
  Label2 = DialogLabel(body, "Label2", QStringLiteral("Ablage:"), QRect(0, 0, kBodyWidth, 10), false);
  cmbCat = new ctlOBCombo(body);
  cmbCat->setObjectName(QStringLiteral("cmbCat"));
  cmbCat->setEditable(false);
  lblDoYouWant = DialogLabel(body, "lblDoYouWant", QStringLiteral("Möchten Sie..."), QRect(0, 0, kBodyWidth, 10), false);
  List = new ctlOBList(body);
  List->setObjectName(QStringLiteral("List"));
  connect(List, &ctlOBList::ItemClick, this, &frmDragDrop::List_ItemClick);
}

frmDragDrop::~frmDragDrop() { RemoveOrphan(); }

// Deletes only when the drop is unfiled, was marked as needing no copy, and consists of exactly
// one file whose name passes the check. The name is joined to the notes folder, so an entry in
// p_.Files counts here as a bare file name. A drop of several files is left alone.
void frmDragDrop::RemoveOrphan() {
  // A file this drop stored and nobody filed does not stay behind.
  if (!filed_ && p_.DontNeedCopy && p_.Files.size() == 1 && notes::IsSafeNoteFileName(p_.Files[0]))
    QFile::remove(notes::NotesPath() + p_.Files[0]);
  // Set even when nothing was deleted, so that the destructor, which calls this again after a
  // handler, finds nothing left to do.
  filed_ = true;
}

// Text and web addresses get the topic on creating notes; files, pictures and folders get the one
// on adding them. The test for iconKind_ 2 stands for a web address, since only that branch of
// ProposeActions sets it.
QString frmDragDrop::HelpTopic() const {
  return !p_.NoteText.isEmpty() || iconKind_ == 2 ? QStringLiteral("features_notes_create_dragdrop")
                                                  : QStringLiteral("features_notes_add_dragdrop");
}

// The order matters: ProposeActions sets noteType_ and iconKind_, which FillCategoryCombo and
// iconPicture then read.
void frmDragDrop::Init(const notes::DropProposal& Proposal, bool InputAvailable, bool CommandsAvailable) {
  p_ = Proposal;
  ActionRows rows;
  const QString action = ProposeActions(InputAvailable, CommandsAvailable, rows);
  LayOut(action, rows);
  SetIconPicture(iconPicture());
  FillCategoryCombo();
}

// The first matching branch wins, so several items are tested before a web address, then text,
// then a picture, then a single file; what remains is a folder. For one picture with CanLink and
// InputAvailable the rows are copy, link, separator, write, separator, cancel, and noteType_
// becomes 1. The picture, file and folder branches do not touch iconKind_ and rely on its initial
// 0 for the item's own icon.
QString frmDragDrop::ProposeActions(bool InputAvailable, bool CommandsAvailable, ActionRows& rows) {
  const auto row = [&rows](const char* text, const char* key) {
    rows.append({QString::fromUtf8(text), QString::fromLatin1(key)});
  };
  const auto separator = [&rows] { rows.append({QString(), QString()}); };
  // value(0) yields an empty string when the proposal has no files, as may happen with text or an
  // address, so the extension is then empty too.
  const QString file = p_.Files.value(0);
  const QString ext = shell::GetFileExtension(file).toLower();
  QString action;
  if (p_.Multiples && p_.WithFlds) {
    action = QStringLiteral("Ich kann Verknüpfungen zu den Dateien/Ordnern in der Ablage erstellen.");
    row("Verknüpfungen zu den Dateien/Ordnern in der gewählten Ablage speichern?", "link");
    // noteType_ steers the preselected category: 2 leads to "_files", even though this branch only
    // offers links.
    noteType_ = 2;
    iconKind_ = 3;
  } else if (p_.Multiples) {
    action = p_.CanLink ? QStringLiteral("Ich kann die Dateien in der Ablage speichern oder Verknüpfungen dazu erstellen.")
                        : QStringLiteral("Ich kann die Dateien in der Ablage speichern.");
    row("die Dateien in der gewählten Ablage speichern?", "copy");
    if (p_.CanLink) row("Verknüpfungen zu den Dateien in der gewählten Ablage speichern?", "link");
    noteType_ = 2;
    iconKind_ = 3;
  } else if (p_.IsOnlyURL) {
    action = QStringLiteral("Ich kann eine Verknüpfung zu dieser Website in der Ablage speichern.");
    row("eine Verknüpfung zu der Website in der gewählten Ablage speichern?", "weblink");
    separator();
    row("die URL der Website ins Eingabefeld schreiben?", "writeurl");
    row("eine Verknüpfung zu der Website dem Schnellzugriffsmenü hinzufügen?", "qamenuweb");
    if (CommandsAvailable) row("einen Benutzerbefehl für die Website erstellen?", "qacmdweb");
    // -1 makes FillCategoryCombo preselect "_links".
    noteType_ = -1;
    iconKind_ = 2;
  } else if (!p_.NoteText.isEmpty()) {
    action = QStringLiteral("Ich kann eine Notiz mit diesem Text in der Ablage speichern.");
    // Both forms are offered only for an "htm" file that needs no copy; any other text can be
    // filed as plain text only.
    if (ext == u"htm" && p_.DontNeedCopy) {
      row("den Text als HTML-Notiz in der gewählten Ablage speichern?", "copy");
      row("den Text als Nur-Text-Notiz in der gewählten Ablage speichern?", "text");
    } else {
      row("die Notiz in der gewählten Ablage speichern?", "text");
    }
    separator();
    row("den Text ins Eingabefeld schreiben?", "writetext");
    // Type 0 matches none of the special categories, so without a category from the notes browser
    // the first one in the list is selected.
    noteType_ = 0;
    iconKind_ = 1;
  } else if (notes::IsPictureExtension(ext)) {
    action = p_.CanLink ? QStringLiteral("Ich kann das Bild in der Ablage speichern oder eine Verknüpfung dazu erstellen.")
                        : QStringLiteral("Ich kann das Bild in der Ablage speichern.");
    row("das Bild in der gewählten Ablage speichern?", "copy");
    if (p_.CanLink) {
      row("eine Verknüpfung zu dem Bild in der gewählten Ablage speichern?", "link");
      if (InputAvailable) {
        separator();
        row("den Pfad des Bildes ins Eingabefeld schreiben?", "write");
      }
    }
    noteType_ = 1;
  } else if (!p_.WithFlds) {
    action = p_.CanLink ? QStringLiteral("Ich kann die Datei in der Ablage speichern oder eine Verknüpfung dazu erstellen.")
                        : QStringLiteral("Ich kann die Datei in der Ablage speichern.");
    row("die Datei in der gewählten Ablage speichern?", "copy");
    if (p_.CanLink) {
      row("eine Verknüpfung zu der Datei in der gewählten Ablage speichern?", "link");
      separator();
      if (InputAvailable) row("den Pfad der Datei ins Eingabefeld schreiben?", "write");
      row("eine Verknüpfung zu der Datei dem Schnellzugriffsmenü hinzufügen?", "qamenu");
      if (CommandsAvailable) row("einen Benutzerbefehl für die Datei erstellen?", "qacmd");
    }
    noteType_ = 2;
  } else {
    // A folder gets no "copy" row; it can only be linked.
    action = QStringLiteral("Ich kann eine Verknüpfung zu dem Ordner in der Ablage erstellen.");
    row("eine Verknüpfung zu dem Ordner in der gewählten Ablage speichern?", "link");
    separator();
    if (InputAvailable) row("den Pfad des Ordners ins Eingabefeld schreiben?", "write");
    row("eine Verknüpfung zu dem Ordner dem Schnellzugriffsmenü hinzufügen?", "qamenu");
    if (CommandsAvailable) row("einen Benutzerbefehl für den Ordner erstellen?", "qacmd");
    noteType_ = 2;
  }
  separator();
  row("die Aktion abbrechen?", "cancel");
  return action;
}

// Stacks the controls from top to bottom, each placed from the one above, so they must be set in
// this order. QRect's bottom() is the last row inside the rectangle: a sentence 30 pixels high
// ends at 29, and Label2 starts at 39, leaving 9 free pixels.
void frmDragDrop::LayOut(const QString& action, const ActionRows& rows) {
  lblAction->setText(action);
  lblAction->setGeometry(0, 0, kBodyWidth, lblAction->heightForWidth(kBodyWidth));
  Label2->setGeometry(0, lblAction->geometry().bottom() + 10, kBodyWidth, Label2->sizeHint().height());
  cmbCat->setGeometry(0, Label2->geometry().bottom() + 1, kBodyWidth, 21);
  lblDoYouWant->setGeometry(0, cmbCat->geometry().bottom() + 14, kBodyWidth, lblDoYouWant->sizeHint().height());
  shell::CStringLongStringStack stack;
  // The pair holds the text first, but AddItem takes the action word first. That word comes back
  // as the item's string tag in List_ItemClick.
  for (const auto& [text, key] : rows) stack.AddItem(key, 0, text);
  List->setListStyle(0);
  List->SetItemsStrLngStrStack(stack, false, false, 0, true);
  // ListHeight is asked after the rows are in, and FitBody runs once the last control has its
  // final size.
  List->setGeometry(0, lblDoYouWant->geometry().bottom() + 1, kBodyWidth, List->ListHeight());
  FitBody();
}

// Selects the category shown in a loaded notes browser, unless its name starts with an underscore;
// otherwise the special category for noteType_ is used. A picture dropped with no browser open
// thus goes to "_images" if that exists.
void frmDragDrop::FillCategoryCombo() {
  QString preferred;
  if (frmNotes* b = frmNotes::Existing(); b && b->Loaded() && b->aCategory() && !b->aCategory()->Name.startsWith(u'_'))
    preferred = b->aCategory()->Name;
  cmbCat->Clear();
  // Positions in the combo count from 1, so 0 means that nothing has matched yet.
  int selected = 0;
  for (const notes::CNotesCategoryPtr& c : notes::NoteCategoryList()) {
    cmbCat->Add(c->Caption, 0, c->Name);
    const QString name = c->Name.toLower();
    if (!preferred.isEmpty() ? c->Name == preferred
                             : (noteType_ == 1 && name == u"_images") || (noteType_ == 2 && name == u"_files") ||
                                   (noteType_ == -1 && name == u"_links"))
      selected = cmbCat->ListCount();
  }
  // Falls back to the first category, also when the preferred name is not in the list. An empty
  // list leaves the combo without a selection.
  if (selected == 0 && cmbCat->ListCount() > 0) selected = 1;
  if (selected > 0) cmbCat->setSelectedItem(selected);
}

void frmDragDrop::Form_Show() {
  cmbCat->DrawMe(false);
  List->DrawList();
}

QPixmap frmDragDrop::iconPicture() const {
  if (iconKind_ == 1 || iconKind_ == 2) return shell::frmEmpty::instance().LgIconPixmap(iconKind_ == 1 ? 2 : 5);
  // The dropped item's own icon (or the one for several files), 32 × 32.
  const QString iconRef = iconKind_ == 3 ? QStringLiteral("|22") : p_.Files.value(0);
  // Without the icon collection or a file to ask about, the handle stays 0 and large icon 2 is
  // shown instead.
  const qint64 icon = shell::LargeIcons && !iconRef.isEmpty() ? shell::LargeIcons->GetIcon(iconRef) : 0;
  return icon ? shell::IconPixmap(icon, 32) : shell::frmEmpty::instance().LgIconPixmap(2);
}

void frmDragDrop::List_ItemClick(int Index) { DoAction(List->ItemStringTag(Index).toLower()); }

// Each known word leads to one handler, and the suffix "web" or "url" switches the source from the
// first file to SrcURL. A word that matches nothing, including an empty one, refreshes an open
// notes browser and closes the window without filing.
void frmDragDrop::DoAction(const QString& Key) {
  if (Key == u"cancel") {
    CloseForAction(true);
  } else if (Key == u"write" || Key == u"writetext" || Key == u"writeurl") {
    WriteToInput(Key == u"write" ? p_.Files.value(0) : (Key == u"writetext" ? p_.NoteText : p_.SrcURL));
  } else if (Key == u"qacmd" || Key == u"qacmdweb") {
    AddUserCommand(Key == u"qacmd");
  } else if (Key == u"qamenu" || Key == u"qamenuweb") {
    AddToQuickAccessMenu(Key == u"qamenu");
  } else if (Key == u"copy" || Key == u"link" || Key == u"text" || Key == u"weblink") {
    FileInCategory(Key);
  } else {
    if (frmNotes* b = frmNotes::Existing(); b && b->Loaded()) b->DoRefresh();
    CloseForAction(false);
  }
}

void frmDragDrop::CloseForAction(bool ShowOther) {
  List->setClosed(true);
  RemoveOrphan();
  figure::CloseOwnState(this, ShowOther, true);
}

// If the input line is already open, the text goes in at the cursor and what is there stays, apart
// from a selection. Otherwise this window closes first, input is started, and the text becomes its
// whole content.
void frmDragDrop::WriteToInput(const QString& Text) {
  figure::frmFigure* f = Figure();
  List->setClosed(true);
  RemoveOrphan();
  if (!f) return;
  if (f->StateLoaded(QStringLiteral("Input"))) {
    f->txtInput()->insert(Text);
    figure::CloseOwnState(this, true, true);
  } else {
    figure::CloseOwnState(this, false, true);
    f->StartInput(true);
    f->txtInput()->setText(Text);
  }
}

void frmDragDrop::AddUserCommand(bool ForFile) {
  QString abbrev, command;
  if (ForFile) {
    command = p_.Files.value(0);
    abbrev = shell::RemoveFileExtension(shell::GetFileNameOfPath(command));
  } else {
    command = p_.SrcURL;
    abbrev = shell::GetSiteNameFromUrl(command);
    // GetSiteNameFromUrl giving back the address unchanged is taken to mean that no site name was
    // found, so a prompt takes the place of the abbreviation.
    if (abbrev == command) abbrev = QStringLiteral("<Hier Abkürzung eingeben>");
  }
  CloseForAction(false);
  figure::frmFigure* f = Figure();
  if (!f) return;
  // The command editor when it is open already, else a new one.
  engine::frmQACmds* editor = nullptr;
  // State positions count from 1, so anything above 0 means the editor's state exists. The cast
  // gives null if its window is gone or of another type, and the next step then opens a new
  // editor.
  if (const int i = f->GetStateIndex(QStringLiteral("QACommands")); i > 0) {
    editor = qobject_cast<engine::frmQACmds*>(f->State(i).BubbleForm.data());
    f->ShowCurrentStateBubble();
  }
  if (!editor) editor = engine::frmQACmds::Open();
  if (editor) editor->AddCommand(abbrev, command);
}

// A file is titled with its program description or, failing that, its name without extension, and
// the file itself serves as icon reference. An address is its own title and uses "|11".
void frmDragDrop::AddToQuickAccessMenu(bool ForFile) {
  if (ForFile) {
    const QString file = p_.Files.value(0);
    QString title = shell::GetExeDescription(file);
    if (title.isEmpty()) title = shell::RemoveFileExtension(shell::GetFileNameOfPath(file));
    engine::AddQAMenuItem(file, title, file);
  } else {
    engine::AddQAMenuItem(p_.SrcURL, p_.SrcURL, QStringLiteral("|11"));
  }
  CloseForAction(true);
  figure::frmFigure* f = Figure();
  // The item is added in any case, but its editor opens only when no modal state is left. Adding
  // comes first because SelectLast picks whatever entry is last at that moment.
  if (f && f->GetLastModal() == 0) {
    if (engine::frmQAMenu* editor = engine::frmQAMenu::Open()) editor->SelectLast();
  }
}

// Files the drop in the chosen category. Without a category it returns before anything is made,
// and the window stays open for another choice.
void frmDragDrop::FileInCategory(const QString& Key) {
  const notes::CNotesCategoryPtr category = SelectedCategory(cmbCat);
  if (!category) return;
  QStringList failed;
  const notes::NoteList made = notes::MakeDropNotes(p_, Key, &failed);
  for (const notes::CNotePtr& n : made) category->Notes.append(n);
  category->Changed = true;
  // Must be set before CloseForAction, which would otherwise delete the stored file that the new
  // note refers to.
  filed_ = true;
  if (frmNotes* b = frmNotes::Existing(); b && b->Loaded()) b->DoRefresh();
  CloseForAction(false);
  if (!failed.isEmpty())
    Warn(QStringLiteral("folgende Dateien konnten nicht in die Ablage kopiert werden: ") + failed.join(QStringLiteral(", ")) +
         u'.');
  // The browser opens even if some files failed, with the last note made selected, or none if
  // there is no new note.
  notes::ShowNotes(category->Name, made.isEmpty() ? nullptr : made.last());
}

}  // namespace notes_ui
