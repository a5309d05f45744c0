/*
 * Opens the notes windows as states of the figure. An opener fetches the figure and gives up when
 * there is none, fills its form, and then hands it over with arguments saying whether it is modal
 * and whether the previous state stays. The browser is one reused window, while the other openers
 * create a new form on each call. Icon and picture requests are answered directly, without a
 * state.
 */
#include "notes/ui/NotesUiWindows.h"

#include <QCoreApplication>
#include <QImage>
#include <QMimeData>

#include "figure/frmFigure.h"
#include "notes/NotesDrop.h"
#include "shell/ui/IconCollection.h"
#include "shell/ui/frmEmpty.h"
#include "notes/ui/frmAddNote.h"
#include "notes/ui/frmDragDrop.h"
#include "notes/ui/frmNewNote.h"
#include "notes/ui/frmNote.h"
#include "notes/ui/frmNotePicture.h"
#include "notes/ui/frmNotes.h"
#include "notes/ui/frmNotesCategories2.h"

namespace notes_ui {

namespace {
figure::NewStateArgs windowArgs(QWidget* form, bool modal, bool dontClosePrevious) {
  figure::NewStateArgs args = figure::WindowArgs(form, modal);
  args.DontClosePrevious = dontClosePrevious;
  args.AlsoIfAlreadyExists = true;
  return args;
}
}  // namespace

bool NotesUiWindows::ShowAppointmentPicture(QWidget* Editor, const QString& File, const QString& Title,
                                            bool ShowGoOnButton, bool DontClosePrevious) {
  figure::frmFigure* f = Figure();
  if (!f) return false;
  auto* viewer = new frmNotePicture();
  viewer->setShowAppointmentAfter(Editor);
  if (!Title.isEmpty()) viewer->SetTitleText(Title);
  viewer->InitFromFile(File, ShowGoOnButton);
  viewer->Open(QStringLiteral("AppmntPicture"), DontClosePrevious);
  return true;
}

bool NotesUiWindows::ShowNewNoteInput(const notes::CNotePtr& Note, const std::function<void()>& OnCreated) {
  figure::frmFigure* f = Figure();
  if (!f) return false;
  auto* form = new frmNewNote();
  form->Init(Note, OnCreated);
  f->CloseStateByCode(QStringLiteral("Input"), true);
  figure::NewStateArgs args = windowArgs(form, false, false);
  // The window is meant to be passing: losing focus, another window or the next click closes it,
  // and going away is what files the note unless the user has undone it.
  args.CloseWhenNoFocus = true;
  args.CloseWhenOtherShown = true;
  args.CloseAtNextClick = true;
  args.BubbleBGPic = shell::frmEmpty::instance().imgNotesBG();
  f->NewState(QStringLiteral("NewNote"), f->Animations().MessageAnimation, args);
  return true;
}

bool NotesUiWindows::ShowNotes(const QString& CategoryID, const notes::CNotePtr& SelNote) {
  figure::frmFigure* f = Figure();
  if (!f) return false;
  frmNotes* browser = frmNotes::Instance();
  browser->Init(CategoryID, SelNote);
  // StartInput runs just when the browser is not a state yet; for an open browser the call fills
  // it anew and passes it to NewState again.
  if (!f->StateLoaded(QStringLiteral("Notes"))) f->StartInput(true);
  figure::NewStateArgs args = figure::WindowArgs(browser, false, true);
  args.BubbleBGPic = shell::frmEmpty::instance().imgNotesBG();
  f->NewState(QStringLiteral("Notes"), nullptr, args);
  return true;
}

bool NotesUiWindows::EditNote(const notes::CNotePtr& Note, bool DontClosePrevious, bool IsNew) {
  figure::frmFigure* f = Figure();
  // Tested before the form is created, so a null note leaves no unused form behind.
  if (!f || !Note) return false;
  auto* form = new frmNote();
  form->setIsNew(IsNew);
  form->Init(Note);
  f->NewState(QStringLiteral("Note"), f->Animations().MessageAnimation, windowArgs(form, true, DontClosePrevious));
  return true;
}

bool NotesUiWindows::ShowNotePicture(const notes::CNotePtr& Note, bool DontClosePrevious) {
  if (!Figure() || !Note) return false;
  auto* viewer = new frmNotePicture();
  viewer->Init(Note);
  viewer->Open(QStringLiteral("NotePicture"), DontClosePrevious);
  return true;
}

bool NotesUiWindows::ShowDragDropDialog(const notes::DropProposal& Proposal) {
  figure::frmFigure* f = Figure();
  if (!f) return false;
  auto* form = new frmDragDrop();
  // Both answers are taken before the pose below is added, because that new state would change
  // what NoStateLoaded() reports. With no state loaded, both count as available.
  const bool input = f->StateAvailable(QStringLiteral("Input")) || f->NoStateLoaded();
  const bool commands = f->StateAvailable(QStringLiteral("QACommands")) || f->NoStateLoaded();
  form->Init(Proposal, input, commands);
  figure::NewStateArgs pose = figure::PoseArgs(true, false);
  pose.DontClosePrevious = true;
  // A state without a code comes first, and show() with processEvents() lets the figure appear
  // before the dialog is attached to it. Other pending events run in that call as well.
  f->NewState(QString(), f->Animations().CritMessageAnimation, pose);
  f->show();
  QCoreApplication::processEvents();
  figure::NewStateArgs args = windowArgs(form, true, false);
  // The contour is taken from the start frame of the very animation the dialog opens with; without
  // that animation the default stays.
  if (f->Animations().CritMessageAnimation) args.ContourAsInFrame = f->Animations().CritMessageAnimation->StartFrame;
  f->NewState(QStringLiteral("DragDrop"), f->Animations().CritMessageAnimation, args);
  return true;
}

bool NotesUiWindows::SaveDroppedPicture(const QMimeData& Data, const QString& Path) {
  // Data without a convertible image gives a null QImage, and nothing is written. The format is
  // BMP whatever ending Path has.
  const QImage image = qvariant_cast<QImage>(Data.imageData());
  return !image.isNull() && image.save(Path, "BMP");
}

void NotesUiWindows::RefreshIfNecessary() {
  // A browser that is missing or not loaded is skipped; ShowNotes fills it through Init when it is
  // next opened.
  if (frmNotes* b = frmNotes::Existing(); b && b->Loaded()) b->RefreshIfNecessary();
}

qint64 NotesUiWindows::FileIcon(const QString& PathOrType) {
  // A leading dot marks a file type: ".pdf" passes true as the last argument, "/tmp/a.pdf" passes
  // false. A file must therefore not be given by a bare name that begins with a dot.
  return shell::GetFileIcon(PathOrType, true, PathOrType.startsWith(u'.'));
}

void NotesUiWindows::DestroyIcon(qint64 Icon) { shell::DestroyIcon(Icon); }

void ShowNotesCategories() {
  figure::frmFigure* f = Figure();
  if (!f) return;
  auto* form = new frmNotesCategories2();
  form->Init(QString());
  // Opened from the notes menu, the notes browser stays below and comes back afterwards.
  const bool overBrowser = f->StateCount() > 0 && f->State(f->StateCount()).Code.compare(
                                                      QLatin1String("Notes"), Qt::CaseInsensitive) == 0;
  // States count from 1, so State(StateCount()) is the topmost one, and the test for a count above
  // 0 keeps an empty stack from being indexed. Over any other state, overBrowser is false and the
  // previous state is not kept.
  f->NewState(QStringLiteral("NotesCategories"), f->Animations().MessageAnimation,
              windowArgs(form, true, overBrowser));
}

void ShowClipboardNote() {
  figure::frmFigure* f = Figure();
  if (!f) return;
  auto* form = new frmAddNote();
  // Keeping the previous state matters here: on OK, frmAddNote asks the loaded browser for its
  // category and files nothing without one.
  f->NewState(QStringLiteral("AddNoteFromCB"), f->Animations().MessageAnimation, windowArgs(form, true, true));
}

}  // namespace notes_ui
