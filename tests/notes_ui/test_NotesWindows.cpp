// The notes windows without a figure: what they show, file, move and delete.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>

#include "../notes/NotesTestSupport.h"
#include "FindControl.h"
#include "UserInput.h"
#include "controls/frmComboList.h"
#include "notes/ui/NotesUiWindows.h"
#include "notes/ui/frmDragDrop.h"
#include "notes/ui/frmNewNote.h"
#include "notes/ui/frmNote.h"
#include "notes/ui/frmNotePicture.h"
#include "notes/ui/frmNotes.h"
#include "notes/ui/frmNotesCategories2.h"
#include "platform/MessageBox.h"

using namespace notes;
using namespace notes_ui;
using testsupport::clickControl;
using testsupport::findControl;
using testsupport::typeOver;

namespace {

CNotePtr textNote(const QString& text, const QString& link = {}) {
  auto n = std::make_shared<CNote>();
  n->Text = text;
  n->Link = link;
  return n;
}

// Gives the notes in list order by their text, so one comparison checks number, order and
// identity.
QStringList texts(const CNotesCategoryPtr& c) {
  QStringList t;
  for (const CNotePtr& n : c->Notes) t << n->Text;
  return t;
}

// The category a window's category field has chosen.
QString chosenCategory(const QObject* window) {
  const ctlOBCombo* field = findControl<ctlOBCombo>(window, "cmbCat");
  return field->ItemStrData(field->SelectedItem());
}

// List rows count from 1. The tag names a row's action; a row without one, such as those between
// groups of actions, gives an empty string.
QStringList rows(ctlOBList* list) {
  QStringList r;
  for (int i = 1; i <= list->ListCount(); ++i) r << list->ItemStringTag(i);
  return r;
}

}  // namespace

TEST(NotesNewNote, ALinkIsAnnouncedAndFiledInLinksWhenTheWindowGoes) {
  notestest::FreshStore store;
  int created = 0;
  {
    // The inner block destroys the window before the checks below, which therefore see what is
    // left once it is gone.
    frmNewNote form;
    form.Init(textNote(QString(), QStringLiteral("https://a.de")), [&] { ++created; });
    EXPECT_EQ(findControl<QLabel>(&form, "lblTitle")->text(),
              QStringLiteral("Eine Notiz wurde erstellt mit einem Link zu https://a.de"));
    // The note has a link and no text, and that alone makes the window choose "_Links" instead of
    // "_Default".
    EXPECT_EQ(chosenCategory(&form), QStringLiteral("_Links"));
    EXPECT_EQ(rows(findControl<ctlOBList>(&form, "List")), (QStringList{"edit", "gotocat", "undo"}));
    form.close();
  }
  // The window is closed and then destroyed. Both could file the note, but the callback must run
  // once and the category hold one note.
  EXPECT_EQ(created, 1);
  const CNotesCategoryPtr links = GetNoteCategory(QStringLiteral("_Links"));
  ASSERT_EQ(links->Notes.size(), 1);
  EXPECT_EQ(DecodeNotes(notestest::readBytes(links->FileName)).size(), 1);  // saved at once
}

TEST(NotesNewNote, UndoFilesNothingAndKeepsWhatItReplaces) {
  notestest::FreshStore store;
  int created = 0;
  auto* form = new frmNewNote;
  form->Init(textNote(QStringLiteral("Milch kaufen")), [&] { ++created; });
  EXPECT_EQ(findControl<QLabel>(form, "lblTitle")->text(), QStringLiteral("Eine Notiz wurde erstellt:"));
  testsupport::clickListRow(findControl<ctlOBList>(form, "List"), 3);  // "undo"
  // Destroying the window would file a note that is still open, so undo has to give the note up
  // before this point.
  delete form;
  EXPECT_EQ(created, 0);
  EXPECT_TRUE(GetNoteCategory(QStringLiteral("_Default"))->Notes.isEmpty());
}

TEST(NotesBrowser, SelectsTheCategoryByCaptionAndRemembersIt) {
  notestest::FreshStore store;
  frmNotes* browser = frmNotes::Instance();
  // Matches the caption "Bilder" of "_Images": spaces around it and letter case do not count.
  browser->Init(QStringLiteral("  bILDER "), nullptr);
  ASSERT_TRUE(browser->aCategory());
  EXPECT_EQ(browser->aCategory()->Name, QStringLiteral("_Images"));
  // The category's name is remembered and not its caption, which the user can change.
  EXPECT_EQ(shell::GetRegString(NotesKey(), QStringLiteral("LastUsed")), QStringLiteral("_Images"));
  browser->Init(QStringLiteral("gibt es nicht"), nullptr);
  // An unknown caption leads to "_Default", not to "_Images", although that was the last one used.
  EXPECT_EQ(browser->aCategory()->Name, QStringLiteral("_Default"));
}

TEST(NotesBrowser, PreviewsFitIn94Pixels) {
  struct Case {
    int w, h, pw, ph;
  };
  // The longer side shrinks to 94 and the other follows: 200x100 becomes 94x47, and 100x300
  // becomes 31x94 because 100 * 94 / 300 is 31.3. 50x80 fits already and is not enlarged.
  for (const Case& c : {Case{200, 100, 94, 47}, Case{50, 80, 50, 80}, Case{100, 300, 31, 94}, Case{94, 94, 94, 94}}) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    EXPECT_EQ(frmNotes::PreviewSize(c.w, c.h), QSize(c.pw, c.ph));
  }
  notestest::FreshStore store;
  QImage picture(200, 100, QImage::Format_RGB32);
  picture.fill(Qt::red);
  ASSERT_TRUE(picture.save(store.path + QStringLiteral("rot.png")));
  CNote note;
  note.NoteType = 1;
  note.File = QStringLiteral("rot.png");
  const QString id = frmNotes::MakePreview(note);
  ASSERT_FALSE(id.isEmpty());
  // MakePreview returns the ID but leaves the note alone; the caller has to store it before
  // PreviewPath leads to the new file.
  note.PreviewID = id;
  // The format is named because a preview file ends in ".prv", which says nothing about its
  // content.
  const QImage preview(note.PreviewPath(), "BMP");
  EXPECT_EQ(preview.size(), QSize(94, 47));
  note.File = QStringLiteral("fehlt.png");
  EXPECT_TRUE(frmNotes::MakePreview(note).isEmpty());
}

// Moving and copying inside the grid: source, target cell, its half, Ctrl, and the order.
TEST(NotesBrowser, MovesAndCopiesNotesInsideTheGrid) {
  struct Case {
    const char* what;
    int count, source, target;
    bool firstHalf, copy;
    QStringList order;
  };
  // firstHalf inserts before the target, otherwise after it. "1 after 3" takes 1 out and puts it
  // behind 3, which gives 2, 3, 1. Placing 3 behind 2 or before 4 is where it already is, so the
  // order stays. A copy leaves the source in place: 1, 2, 2, 3.
  const Case cases[] = {
      {"3 onto the lower half of 2 stays", 4, 3, 2, false, false, {"1", "2", "3", "4"}},
      {"3 onto the upper half of 4 stays", 4, 3, 4, true, false, {"1", "2", "3", "4"}},
      {"1 after 3", 3, 1, 3, false, false, {"2", "3", "1"}},
      {"4 before 1", 4, 4, 1, true, false, {"4", "1", "2", "3"}},
      {"a copy of 2 before itself", 3, 2, 2, true, true, {"1", "2", "2", "3"}},
  };
  notestest::FreshStore store;
  frmNotes* browser = frmNotes::Instance();
  browser->Init(QStringLiteral("_Default"), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    browser->aCategory()->Notes.clear();
    for (int i = 1; i <= c.count; ++i) browser->aCategory()->Notes.append(textNote(QString::number(i)));
    // Cleared after filling the list, so that the flag checked below can only come from
    // MoveOrCopyNote. It is expected even where the order stays the same.
    browser->aCategory()->Changed = false;
    browser->MoveOrCopyNote(c.source, c.target, c.firstHalf, c.copy);
    EXPECT_EQ(texts(browser->aCategory()), c.order);
    EXPECT_TRUE(browser->aCategory()->Changed);
  }
  // Data that is not one of our own drags is refused.
  QMimeData foreign;
  foreign.setText(QStringLiteral("fremd"));
  // The format has the right name but content that no drag of the browser wrote. The answer is 0,
  // which is no note because indexes start at 1.
  foreign.setData(QString::fromLatin1(kNoteItemMime), QByteArray(8, '\1'));
  EXPECT_EQ(browser->GetDraggedNoteIndex(&foreign), 0);
}

namespace {

// The text shown by the window's label or button of that name.
QString shownText(const QObject* window, const char* name) {
  // Looks for a label first and takes the control for a button otherwise. A name that does not
  // exist gives an empty text, so a comparison fails instead of crashing.
  if (auto* label = qobject_cast<QLabel*>(findControl(window, QString::fromLatin1(name)))) return label->text();
  auto* button = findControl<ctlButton>(window, QString::fromLatin1(name));
  return button ? button->Caption() : QString();
}

bool shows(const QWidget* window, const char* name) {
  // isVisibleTo tells whether the control would show if its window did, so the helper also works
  // before show(). A missing control counts as not shown.
  const QWidget* control = findControl(window, QString::fromLatin1(name));
  return control && control->isVisibleTo(window);
}

// Types Text at the end of the editor's note text.
void typeIntoNote(const QWidget* editor, const QString& text) {
  auto* field = findControl<QPlainTextEdit>(editor, QStringLiteral("txtNotes"));
  ASSERT_TRUE(field);
  QTest::keyClick(field, Qt::Key_End, Qt::ControlModifier);
  // A line break is typed as a real press of Enter: "eins\nzwei" becomes four letters, Enter and
  // four letters. This also tests that Enter stays in the text and does not press the default
  // button.
  const QStringList lines = text.split(u'\n');
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (i > 0) QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClicks(field, lines[i]);
  }
}

}  // namespace

TEST(NotesEditor, CaptionsFollowTheNoteAndItsChanges) {
  notestest::FreshStore store;
  const CNotesCategoryPtr c = GetNoteCategory(QStringLiteral("_Default"));
  c->Notes.append(textNote(QStringLiteral("Text")));
  frmNote form;
  form.Init(c->Notes[0]);
  form.show();
  EXPECT_EQ(shownText(&form, "lblTitle"), QStringLiteral("Notiz bearbeiten"));
  // Without a change there is nothing to confirm: the OK button is hidden and the other one says
  // "Schließen". One typed character brings OK back and turns the other into "Abbrechen".
  EXPECT_FALSE(shows(&form, "cmdOK"));
  EXPECT_EQ(shownText(&form, "cmdCancel"), QStringLiteral("Schließen"));
  EXPECT_TRUE(shows(&form, "btnMinimize"));
  EXPECT_FALSE(form.Changed());
  typeIntoNote(&form, QStringLiteral("!"));
  EXPECT_EQ(findControl<QPlainTextEdit>(&form, "txtNotes")->toPlainText(), QStringLiteral("Text!"));
  EXPECT_TRUE(form.Changed());
  EXPECT_TRUE(shows(&form, "cmdOK"));
  EXPECT_TRUE(findControl<ctlButton>(&form, "cmdOK")->Default());
  EXPECT_EQ(shownText(&form, "cmdCancel"), QStringLiteral("Abbrechen"));
  // The title follows the fields and not the state at opening: once there is a link, the note
  // counts as an Internet link and can no longer be minimized.
  typeOver(&form, "txtLink", QStringLiteral("https://a.de"));
  EXPECT_EQ(shownText(&form, "lblTitle"), QStringLiteral("Internet-Link bearbeiten"));
  EXPECT_FALSE(shows(&form, "btnMinimize"));
}

TEST(NotesEditor, OkMovesANoteToAnotherCategoryWithCrLf) {
  notestest::FreshStore store;
  const CNotesCategoryPtr from = GetNoteCategory(QStringLiteral("_Default"));
  from->Notes.append(textNote(QStringLiteral("a")));
  auto* form = new frmNote;
  form->Init(from->Notes[0]);
  form->show();
  auto* text = findControl<QPlainTextEdit>(form, "txtNotes");
  // Empties the field first, since typeIntoNote adds at the end and would otherwise give "aeins".
  text->selectAll();
  QTest::keyClick(text, Qt::Key_Delete);
  typeIntoNote(form, QStringLiteral("eins\nzwei"));  // Enter makes a new line in the text
  // A click on the category field opens its list; a click on "Dateien" takes it.
  auto* category = findControl<ctlOBCombo>(form, "cmbCat");
  QTest::mouseClick(category, Qt::LeftButton);
  ASSERT_TRUE(category->comboList() && category->comboList()->isVisible());
  // Row 4 is "Dateien", the last of the four default categories in a fresh store.
  testsupport::clickListRow(category->comboList()->findChild<ctlOBList*>(), 4);
  EXPECT_EQ(chosenCategory(form), QStringLiteral("_Files"));
  clickControl(form, "cmdOK");
  const CNotesCategoryPtr to = GetNoteCategory(QStringLiteral("_Files"));
  EXPECT_TRUE(from->Notes.isEmpty());
  ASSERT_EQ(to->Notes.size(), 1);
  // The text field separates lines with LF alone; the note keeps CR LF, as the category file does.
  EXPECT_EQ(to->Notes[0]->Text, QStringLiteral("eins\r\nzwei"));
  // The move changes two files, so both categories need the flag. If one were missed, the note
  // would be in both files or in none after the next start.
  EXPECT_TRUE(from->Changed && to->Changed);
}

TEST(NotesEditor, ANewNoteClosedWithCancelIsRemoved) {
  notestest::FreshStore store;
  const CNotesCategoryPtr c = GetNoteCategory(QStringLiteral("_Default"));
  // The note is in its category before the editor opens, so Cancel has to take it out again.
  c->Notes.append(textNote(QStringLiteral("Neue Notiz")));
  auto* form = new frmNote;
  // Set before Init, which prepares the window's title and buttons for the note.
  form->setIsNew(true);
  form->Init(c->Notes[0]);
  form->show();
  EXPECT_EQ(shownText(form, "lblTitle"), QStringLiteral("Neue Notiz"));
  EXPECT_FALSE(shows(form, "cmdDelete"));
  clickControl(form, "cmdCancel");
  EXPECT_TRUE(c->Notes.isEmpty());
}

TEST(NotesEditor, DeletingAStoredPictureSavesFirstThenRemovesItsFiles) {
  notestest::FreshStore store;
  store.host.texts.clear();
  struct Answer : notestest::RecordingHost {
    platform::MsgResult ShowMessage(const engine::MessageRequest& Request) override {
      RecordingHost::ShowMessage(Request);
      return platform::IdYes;
    }
  } yes;
  // Replaces the store's host, because deleting asks first and the test needs the answer Yes.
  engine::setEngineHost(&yes);
  ASSERT_TRUE(notestest::writeBytes(store.path + QStringLiteral("_Bitmap.bmp"), "BM"));
  const CNotesCategoryPtr c = GetNoteCategory(QStringLiteral("_Images"));
  auto n = std::make_shared<CNote>();
  n->NoteType = 1;
  n->File = QStringLiteral("_Bitmap.bmp");
  c->Notes.append(n);
  auto* form = new frmNote;
  form->Init(n);
  form->show();
  clickControl(form, "cmdDelete");
  ASSERT_EQ(yes.texts.size(), 1);
  // The question speaks of a picture ("Bild") because the note's type is 1.
  EXPECT_EQ(yes.texts[0],
            QStringLiteral("Sind Sie wirklich sicher, dass Sie dieses Bild endgültig und unwiderruflich löschen möchten?"));
  EXPECT_TRUE(c->Notes.isEmpty());
  EXPECT_EQ(DecodeNotes(notestest::readBytes(c->FileName)).size(), 0);
  EXPECT_FALSE(QFileInfo::exists(store.path + QStringLiteral("_Bitmap.bmp")));
  // Puts the store's host back while "yes" still exists; the local object is destroyed before the
  // store, and the engine would be left with a dangling pointer.
  engine::setEngineHost(&store.host);
}

TEST(NotesDragDrop, OffersTheRowsThatFitTheDrop) {
  notestest::FreshStore store;
  DropProposal file;
  file.Files = {store.dir.path() + QStringLiteral("/brief.odt")};
  frmDragDrop copyOnly;
  copyOnly.Init(file, true, true);
  EXPECT_EQ(rows(findControl<ctlOBList>(&copyOnly, "List")), (QStringList{"copy", "", "cancel"}));
  EXPECT_EQ(findControl<QLabel>(&copyOnly, "lblAction")->text(),
            QStringLiteral("Ich kann die Datei in der Ablage speichern."));
  // The category is chosen by the file name alone, since no such file exists in the fresh folder:
  // ".odt" goes to "_Files". Below, ".JPG" goes to "_Images", so letter case does not matter.
  EXPECT_EQ(chosenCategory(&copyOnly), QStringLiteral("_Files"));

  DropProposal picture;
  picture.Files = {store.dir.path() + QStringLiteral("/bild.JPG")};
  // Allows a link to the file where it is, which adds the "link" row. The first drop leaves it
  // unset and can only be copied.
  picture.CanLink = true;
  frmDragDrop withLink;
  withLink.Init(picture, false, false);
  EXPECT_EQ(rows(findControl<ctlOBList>(&withLink, "List")), (QStringList{"copy", "link", "", "cancel"}));
  EXPECT_EQ(chosenCategory(&withLink), QStringLiteral("_Images"));

  DropProposal url;
  url.SrcURL = QStringLiteral("https://a.de");
  url.IsOnlyURL = true;
  url.CanLink = true;
  frmDragDrop web;
  web.Init(url, false, true);
  // A bare address has no file, so "copy" is missing and "weblink" takes its place.
  EXPECT_EQ(rows(findControl<ctlOBList>(&web, "List")),
            (QStringList{"weblink", "", "writeurl", "qamenuweb", "qacmdweb", "", "cancel"}));
  EXPECT_EQ(web.HelpTopic(), QStringLiteral("features_notes_create_dragdrop"));
}

TEST(NotesDragDrop, FilesTheDropOrRemovesWhatNobodyFiled) {
  notestest::FreshStore store;
  DropProposal html;
  html.Files = {QStringLiteral("Rezept.htm")};
  // The file already lies in the notes folder under its bare name, so filing it needs no copy.
  // Until a note refers to it, the window is responsible for it.
  html.DontNeedCopy = true;
  html.NoteText = QStringLiteral("Rezept");
  ASSERT_TRUE(notestest::writeBytes(store.path + QStringLiteral("Rezept.htm"), "<p>"));
  auto* asHtml = new frmDragDrop;
  asHtml->Init(html, true, true);
  EXPECT_EQ(rows(findControl<ctlOBList>(asHtml, "List")), (QStringList{"copy", "text", "", "writetext", "", "cancel"}));
  asHtml->DoAction(QStringLiteral("copy"));
  // Destroying the window removes a file nobody filed, as the bitmap below shows. This one has to
  // stay, because the new note now refers to it.
  delete asHtml;
  const CNotesCategoryPtr c = GetNoteCategory(QStringLiteral("_Default"));
  ASSERT_EQ(c->Notes.size(), 1);
  EXPECT_EQ(c->Notes[0]->NoteType, 2);
  EXPECT_EQ(c->Notes[0]->File, QStringLiteral("Rezept.htm"));
  EXPECT_TRUE(QFileInfo::exists(store.path + QStringLiteral("Rezept.htm")));

  DropProposal bitmap;
  bitmap.Files = {QStringLiteral("_Bitmap.bmp")};
  bitmap.DontNeedCopy = true;
  // Cancelling and simply destroying the window must have the same result: no file is left behind
  // without a note. The bitmap is written again for each way.
  for (const char* how : {"cancel", "closed"}) {
    SCOPED_TRACE(how);
    ASSERT_TRUE(notestest::writeBytes(store.path + QStringLiteral("_Bitmap.bmp"), "BM"));
    auto* form = new frmDragDrop;
    form->Init(bitmap, true, true);
    if (QByteArray(how) == "cancel") form->DoAction(QStringLiteral("cancel"));
    delete form;
    EXPECT_FALSE(QFileInfo::exists(store.path + QStringLiteral("_Bitmap.bmp")));
  }
}

TEST(NotesCategories, NewRenameAndRefusedNames) {
  notestest::FreshStore store;
  QStringList boxes;
  // The handler collects the texts in a local list by reference, so it has to be removed before
  // the test ends; a later message box would otherwise write into a dead object.
  platform::setMessageBoxHandler([&](const platform::MessageBoxRequest& r) {
    boxes << r.text;
    return platform::IdOk;
  });
  frmNotesCategories2 form;
  form.Init(QString());
  clickControl(&form, "cmdNew");
  // The second click meets a name that is taken and gets the next free one, with " 2" behind it.
  clickControl(&form, "cmdNew");
  EXPECT_TRUE(FindNoteCategory(QStringLiteral("(Neue Ablage)")));
  ASSERT_TRUE(FindNoteCategory(QStringLiteral("(Neue Ablage) 2")));
  EXPECT_EQ(form.Selected()->Name, QStringLiteral("(Neue Ablage) 2"));

  // The slash is dropped and not refused, because the name is also used for the category's file,
  // where it would separate folders.
  typeOver(&form, "txtName", QStringLiteral("Rez/epte"));
  ASSERT_TRUE(form.CommitName());
  EXPECT_EQ(form.Selected()->Name, QStringLiteral("Rezepte"));
  EXPECT_EQ(form.Selected()->Caption, QStringLiteral("Rezepte"));
  EXPECT_FALSE(FindNoteCategory(QStringLiteral("(Neue Ablage) 2")));

  // "notizen" is the caption of "_Default" in other letter case, so captions are compared as well
  // as names. The second refusal keeps a leading underscore for the built-in categories.
  typeOver(&form, "txtName", QStringLiteral("notizen"));
  EXPECT_FALSE(form.CommitName());
  typeOver(&form, "txtName", QStringLiteral("_System"));
  EXPECT_FALSE(form.CommitName());
  ASSERT_EQ(boxes.size(), 2);
  EXPECT_TRUE(boxes[0].endsWith(QStringLiteral("eine Ablage mit dem Namen \"notizen\" existiert bereits.")));
  EXPECT_TRUE(boxes[1].endsWith(QStringLiteral("der Name einer Ablage darf nicht mit einem Unterstrich (\"_\") beginnen.")));

  frmNotesCategories2 system;
  system.Init(QStringLiteral("_Default"));
  typeOver(&system, "txtName", QStringLiteral("Meine Notizen"));
  ASSERT_TRUE(system.CommitName());
  // A built-in category changes its caption only: its name stays, so lookups of "_Default" still
  // find it and its file is not moved.
  EXPECT_EQ(system.Selected()->Name, QStringLiteral("_Default"));
  EXPECT_EQ(shell::GetRegString(NoteCategoriesKey(), QStringLiteral("_Default")), QStringLiteral("Meine Notizen"));
  platform::setMessageBoxHandler({});
}

TEST(NotesPicture, AnAppointmentPictureGoesOnToTheAppointment) {
  notestest::FreshStore store;
  frmNotePicture viewer;
  // The missing file does not stop the window: it shows a substitute image, so the way on to the
  // appointment stays open.
  viewer.InitFromFile(store.dir.path() + QStringLiteral("/fehlt.png"), true);
  EXPECT_EQ(findControl<ctlButton>(&viewer, "btnClose")->Caption(), QStringLiteral("Weiter zum Termin >"));
  EXPECT_FALSE(findControl<ctlButton>(&viewer, "btnProperties")->isVisibleTo(&viewer));
  EXPECT_FALSE(findControl<CYPicView>(&viewer, "picView")->GetPicture().isNull());  // the no-picture image
}

TEST(NotesPicture, DroppedPicturesAreSavedAsBitmaps) {
  notestest::FreshStore store;
  QMimeData data;
  QImage image(10, 8, QImage::Format_RGB32);
  image.fill(Qt::blue);
  data.setImageData(image);
  NotesUiWindows windows;
  ASSERT_TRUE(windows.SaveDroppedPicture(data, store.path + QStringLiteral("_Bitmap.bmp")));
  // Naming the format checks the content: the picture must have been written as a bitmap, not just
  // given that ending.
  EXPECT_EQ(QImage(store.path + QStringLiteral("_Bitmap.bmp"), "BMP").size(), QSize(10, 8));
  // Data without a picture is reported as a failure, so the caller does not file a note for it.
  EXPECT_FALSE(windows.SaveDroppedPicture(QMimeData(), store.path + QStringLiteral("x.bmp")));
}
