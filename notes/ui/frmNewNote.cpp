/*
 * Shows a note that has just been created, lets the user pick its category and offers next steps.
 * Until Create runs, this window has not put the note in any category, and doCreate_ marks that
 * this is still to be done. Init sets the flag; closing or destroying the window, and the steps
 * "edit" and "gotocat", lead to Create, which clears it. The step "undo" clears it without filing.
 */
#include "notes/ui/frmNewNote.h"

#include <QCoreApplication>

#include "controls/DialogParts.h"
#include "figure/OwnState.h"
#include "figure/frmFigure.h"
#include "notes/NotesOpeners.h"
#include "notes/NotesStore.h"
#include "notes/ui/frmNotes.h"

namespace notes_ui {

namespace {
// The width of the note's text and of the list of next steps.
constexpr int kBodyWidth = 240;
// A link in the title is shortened in its middle beyond this width.
constexpr int kLinkWidth = 320;
// Room between the note's text and the category, and the category field's height.
constexpr int kCategoryGap = 12;
constexpr int kFieldHeight = 21;
}  // namespace

// The information label, the line, the question and the list belong to body_ and are only kept
// here as shortcuts. The category label and combo are added between the text and the steps.
frmNewNote::frmNewNote(QWidget* parent) : NotesDialog("frmNewNote", parent), body_(Body(), "lblInformation") {
  SetIcon(2);
  lblTitle = SetTitle(QString(), "lblTitle");
  cmdClose = AddCloseButton();
  connect(cmdClose, &ctlButton::Click, this, [this] { figure::CloseOwnState(this, true, true); });
  lblInformation = body_.Information;
  lblCat = DialogLabel(Body(), "lblCat", QStringLiteral("In Ablage:"), QRect(0, 0, kBodyWidth, 10), false);
  lblCat->resize(kBodyWidth, lblCat->sizeHint().height());
  cmbCat = new ctlOBCombo(Body());
  cmbCat->setObjectName(QStringLiteral("cmbCat"));
  cmbCat->setEditable(false);
  Line1 = body_.Line;
  lblDoYouWant = body_.DoYouWant;
  List = body_.List;
  connect(List, &ctlOBList::ItemClick, this, &frmNewNote::List_ItemClick);
}

// Covers a window destroyed without a close event. After a normal close the flag is already
// cleared, so the note is not filed twice.
frmNewNote::~frmNewNote() {
  if (doCreate_) Create();
}

// Note must not be null, as it is read at once. The title depends on link and text: no link, a
// link alone, or a link with text below it.
void frmNewNote::Init(const notes::CNotePtr& Note, const std::function<void()>& OnCreated) {
  note_ = Note;
  onCreated_ = OnCreated;
  SetIcon(Note->Link.isEmpty() ? 2 : 5);
  // A long address would stretch the bubble across the screen: its middle gives way.
  const QString link =
      fontMetrics().horizontalAdvance(Note->Link) > kLinkWidth
          ? fontMetrics().elidedText(Note->Link, Qt::ElideMiddle, kLinkWidth)
          : Note->Link;
  QString title;
  if (Note->Link.isEmpty())
    title = QStringLiteral("Eine Notiz wurde erstellt:");
  else if (Note->Text.isEmpty())
    title = QStringLiteral("Eine Notiz wurde erstellt mit einem Link zu ") + link;
  else
    title = QStringLiteral("Eine Notiz wurde erstellt\nfür ") + link + u':';
  SetTitle(title, "lblTitle");
  // The note's text, when it has one, and below it the category to file the note in.
  const int textBottom = body_.ShowInformation(FromCrLf(Note->Text), 0, kBodyWidth);
  // Without text the label moves to the top; otherwise it stands 12 pixels below the text's
  // bottom.
  lblCat->move(0, Note->Text.isEmpty() ? 0 : textBottom + kCategoryGap);
  cmbCat->setGeometry(0, lblCat->geometry().bottom() + 1, kBodyWidth, kFieldHeight);
  body_.ClearSteps();
  const std::pair<const char*, const char*> actions[] = {{"die Notiz bearbeiten?", "edit"},
                                                         {"die Ablage der Notiz anzeigen?", "gotocat"},
                                                         {"die Notizerstellung rückgängig machen?", "undo"}};
  for (const auto& [text, word] : actions) body_.AddStep(QString::fromUtf8(text), QString::fromLatin1(word));
  body_.PlaceSteps(cmbCat->geometry().bottom() + 1, kBodyWidth);
  FitBody();
  FillCategoryCombo(cmbCat, Note->Link.isEmpty() ? QStringLiteral("_Default") : QStringLiteral("_Links"));
  // Set last, so a window that was never given a note files nothing when it goes away.
  doCreate_ = true;
}

// Clearing the flag first keeps a close event or the destructor from filing again. IndexOf counts
// from 1 and gives 0 for a note that is not in the category, so an existing entry is not doubled.
void frmNewNote::Create() {
  doCreate_ = false;
  const notes::CNotesCategoryPtr category = SelectedCategory(cmbCat);
  if (category && note_ && category->IndexOf(note_.get()) == 0) {
    category->Changed = true;
    category->Notes.append(note_);
  }
  if (frmNotes* browser = frmNotes::Existing(); browser && browser->Loaded()) browser->DoRefresh();
  notes::SaveChangedNoteCategories();
  if (category && onCreated_) {
    // The callback is moved out and the member emptied before the call, so it runs at most once
    // even if it leads back here.
    const auto done = std::move(onCreated_);
    onCreated_ = nullptr;
    done();
  }
}

void frmNewNote::closeEvent(QCloseEvent* e) {
  if (doCreate_) Create();
  NotesDialog::closeEvent(e);
}

void frmNewNote::Form_Show() {
  cmdClose->Draw();
  cmbCat->DrawMe(false);
  List->DrawList();
}

void frmNewNote::List_ItemClick(int Index) {
  const QString word = body_.Word(Index);
  if (word.isEmpty()) return;
  List->setClosed(true);
  const notes::CNotePtr note = note_;
  figure::CloseOwnState(this, true, false);
  QCoreApplication::processEvents();
  if (word == u"undo") {
    // Without this the destructor would still file the note that was just undone.
    doCreate_ = false;
    if (figure::frmFigure* f = Figure()) f->StartInput(true);
  } else if (word == u"edit") {
    // Filing comes before editing because the note editor looks up the note's category when it is
    // filled.
    Create();
    notes::EditNote(note, false, false);
  } else if (word == u"gotocat") {
    Create();
    const notes::CNotesCategoryPtr category = notes::CategoryOfNote(note.get());
    notes::ShowNotes(category ? category->Name : QString(), note);
  }
  hide();
  // This runs inside a signal of the window's own list, so deletion waits until control is back in
  // the event loop.
  deleteLater();
}

}  // namespace notes_ui
