#include "notes/ui/frmNewNote.h"

#include <QCoreApplication>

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
}  // namespace

frmNewNote::frmNewNote(QWidget* parent) : NotesDialog("frmNewNote", parent) {
  SetIcon(2);
  lblTitle = SetTitle(QString(), "lblTitle");
  cmdClose = AddCloseButton();
  connect(cmdClose, &ctlButton::Click, this, [this] { figure::CloseOwnState(this, true, true); });
  lblInformation = new QLabel(Body());
  lblInformation->setObjectName(QStringLiteral("lblInformation"));
  lblInformation->setTextFormat(Qt::PlainText);
  lblInformation->setWordWrap(true);
  lblInformation->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblCat = new QLabel(QStringLiteral("In Ablage:"), Body());
  lblCat->setObjectName(QStringLiteral("lblCat"));
  cmbCat = new ctlOBCombo(Body());
  cmbCat->setObjectName(QStringLiteral("cmbCat"));
  cmbCat->Editable = false;
  Line1 = new QFrame(Body());
  Line1->setObjectName(QStringLiteral("Line1"));
  Line1->setFrameShape(QFrame::HLine);
  Line1->setFrameShadow(QFrame::Plain);
  lblDoYouWant = new QLabel(QStringLiteral("Möchten Sie..."), Body());
  lblDoYouWant->setObjectName(QStringLiteral("lblDoYouWant"));
  List = new ctlOBList(Body());
  List->setObjectName(QStringLiteral("List"));
  connect(List, &ctlOBList::ItemClick, this, &frmNewNote::List_ItemClick);
}

frmNewNote::~frmNewNote() {
  if (doCreate_) Create();
}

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
  lblInformation->setText(FromCrLf(Note->Text));
  int y = 0;
  if (!Note->Text.isEmpty()) {
    lblInformation->setGeometry(0, 0, kBodyWidth, lblInformation->heightForWidth(kBodyWidth));
    lblInformation->show();
    y = lblInformation->geometry().bottom() + 1 + 12;
  } else {
    lblInformation->hide();
  }
  lblCat->setGeometry(0, y, kBodyWidth, lblCat->sizeHint().height());
  cmbCat->setGeometry(0, lblCat->geometry().bottom() + 1, kBodyWidth, 21);
  const int questionTop = cmbCat->geometry().bottom() + 1 + 24;
  Line1->setGeometry(0, questionTop - 12, kBodyWidth, 1);
  lblDoYouWant->setGeometry(0, questionTop, kBodyWidth, lblDoYouWant->sizeHint().height());
  List->Clear();
  List->Closed = false;
  const std::pair<const char*, const char*> actions[] = {{"die Notiz bearbeiten?", "edit"},
                                                         {"die Ablage der Notiz anzeigen?", "gotocat"},
                                                         {"die Notizerstellung rückgängig machen?", "undo"}};
  for (const auto& [text, tag] : actions) List->setItemStringTag(List->AddItem(QString::fromUtf8(text)), QString::fromLatin1(tag));
  List->CalcSizes();
  List->setGeometry(0, lblDoYouWant->geometry().bottom() + 1, kBodyWidth, std::max(List->ListHeight, 20));
  FitBody();
  FillCategoryCombo(cmbCat, Note->Link.isEmpty() ? QStringLiteral("_Default") : QStringLiteral("_Links"));
  doCreate_ = true;
}

void frmNewNote::Create() {
  doCreate_ = false;
  const notes::CNotesCategoryPtr category = SelectedCategory(cmbCat);
  if (category && note_ && category->IndexOf(note_.get()) == 0) {
    category->Changed = true;
    category->Notes.append(note_);
  }
  if (frmNotes* browser = frmNotes::Existing(); browser && browser->Loaded) browser->DoRefresh();
  notes::SaveChangedNoteCategories();
  if (category && onCreated_) {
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
  const QString word = List->ItemStringTag(Index).toLower();
  if (word.isEmpty()) return;
  List->Closed = true;
  const notes::CNotePtr note = note_;
  figure::CloseOwnState(this, true, false);
  QCoreApplication::processEvents();
  if (word == u"undo") {
    doCreate_ = false;
    if (figure::frmFigure* f = Figure()) f->StartInput(true);
  } else if (word == u"edit") {
    Create();
    notes::EditNote(note, false, false);
  } else if (word == u"gotocat") {
    Create();
    const notes::CNotesCategoryPtr category = notes::CategoryOfNote(note.get());
    notes::ShowNotes(category ? category->Name : QString(), note);
  }
  hide();
  deleteLater();
}

}  // namespace notes_ui
