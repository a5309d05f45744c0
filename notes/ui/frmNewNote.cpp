#include "notes/ui/frmNewNote.h"

#include <QCoreApplication>
#include <QPainter>

#include "figure/frmFigure.h"
#include "notes/NotesOpeners.h"
#include "notes/NotesStore.h"
#include "notes/ui/frmNotes.h"
#include "shell/ui/frmEmpty.h"

namespace notes_ui {

namespace {
constexpr int kWidth = 290;
constexpr int kLeft = 70;
}  // namespace

frmNewNote::frmNewNote(QWidget* parent) : NotesDialog("frmNewNote", parent) {
  const int w = kWidth - kLeft - 12;
  lblTitle = new QLabel(this);
  lblTitle->setObjectName(QStringLiteral("lblTitle"));
  lblTitle->setTextFormat(Qt::PlainText);
  lblTitle->setWordWrap(true);
  QFont bold = font();
  bold.setBold(true);
  lblTitle->setFont(bold);
  lblInformation = new QLabel(this);
  lblInformation->setObjectName(QStringLiteral("lblInformation"));
  lblInformation->setTextFormat(Qt::PlainText);
  lblInformation->setWordWrap(true);
  lblInformation->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblCat = new QLabel(QStringLiteral("In Ablage:"), this);
  lblCat->setObjectName(QStringLiteral("lblCat"));
  cmbCat = new ctlOBCombo(this);
  cmbCat->setObjectName(QStringLiteral("cmbCat"));
  cmbCat->Editable = false;
  Line1 = new QFrame(this);
  Line1->setObjectName(QStringLiteral("Line1"));
  Line1->setFrameShape(QFrame::HLine);
  lblDoYouWant = new QLabel(QStringLiteral("Möchten Sie..."), this);
  lblDoYouWant->setObjectName(QStringLiteral("lblDoYouWant"));
  List = new ctlOBList(this);
  List->setObjectName(QStringLiteral("List"));
  connect(List, &ctlOBList::ItemClick, this, &frmNewNote::List_ItemClick);
  cmdClose = new ctlButton(this);
  cmdClose->setObjectName(QStringLiteral("cmdClose"));
  cmdClose->setCaption(QStringLiteral("\\C"));
  cmdClose->setToolTip(QStringLiteral(" Schließen "));
  cmdClose->setCancel(true);
  connect(cmdClose, &ctlButton::Click, this, [this] { CloseOwnState(true, true); });
  lblTitle->setGeometry(kLeft, 12, w - 24, 16);
}

frmNewNote::~frmNewNote() {
  if (doCreate_) Create();
}

void frmNewNote::Init(const notes::CNotePtr& Note, const std::function<void()>& OnCreated) {
  note_ = Note;
  onCreated_ = OnCreated;
  const int w = kWidth - kLeft - 12;
  QString title;
  if (Note->Link.isEmpty())
    title = QStringLiteral("Eine Notiz wurde erstellt:");
  else if (Note->Text.isEmpty())
    title = QStringLiteral("Eine Notiz wurde erstellt mit einem Link zu ") + Note->Link;
  else
    title = QStringLiteral("Eine Notiz wurde erstellt\nfür ") + Note->Link + u':';
  lblTitle->setText(title);
  lblTitle->setGeometry(kLeft, 12, w - 24, lblTitle->heightForWidth(w - 24));
  lblInformation->setText(FromCrLf(Note->Text));
  int y = lblTitle->geometry().bottom() + 1;
  if (!Note->Text.isEmpty()) {
    lblInformation->setGeometry(kLeft, y + 5, w, lblInformation->heightForWidth(w));
    lblInformation->show();
    y = lblInformation->geometry().bottom() + 1;
  } else {
    lblInformation->hide();
  }
  lblCat->setGeometry(kLeft, y + 12, w, 16);
  cmbCat->setGeometry(kLeft, lblCat->geometry().bottom() + 1, w, 21);
  const int questionTop = cmbCat->geometry().bottom() + 1 + 24;
  Line1->setGeometry(12, questionTop - 12, kWidth - 24, 1);
  lblDoYouWant->setGeometry(kLeft, questionTop, w, 16);
  List->Clear();
  List->Closed = false;
  const std::pair<const char*, const char*> actions[] = {{"die Notiz bearbeiten?", "edit"},
                                                         {"die Ablage der Notiz anzeigen?", "gotocat"},
                                                         {"die Notizerstellung rückgängig machen?", "undo"}};
  for (const auto& [text, tag] : actions) List->setItemStringTag(List->AddItem(QString::fromUtf8(text)), QString::fromLatin1(tag));
  List->CalcSizes();
  List->setGeometry(kLeft - 8, lblDoYouWant->geometry().bottom() + 1, kWidth - kLeft, std::max(List->ListHeight, 20));
  resize(kWidth, List->geometry().bottom() + 1 + 12);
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
  if (frmNotes* browser = frmNotes::loadedInstance()) browser->DoRefresh();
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
  cmdClose->setGeometry(width() - 23 - 3, 10, 23, 23);
  cmdClose->Draw();
  cmbCat->DrawMe(false);
  List->DrawList();
  update();
}

void frmNewNote::paintEvent(QPaintEvent*) {
  QImage surface(size(), QImage::Format_ARGB32_Premultiplied);
  surface.fill(Qt::white);
  shell::frmEmpty::instance().DrawLgIcon(note_ && !note_->Link.isEmpty() ? 5 : 2, surface, 9, 21);
  QPainter p(this);
  p.drawImage(0, 0, surface);
}

void frmNewNote::List_ItemClick(int Index) {
  const QString word = List->ItemStringTag(Index).toLower();
  if (word.isEmpty()) return;
  List->Closed = true;
  const notes::CNotePtr note = note_;
  CloseOwnState(false, true);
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
