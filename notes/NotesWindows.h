#pragma once
// The notes windows as the layers below them reach them (the command engine's notes
// words, the figure, the menus, the appointment editor). The notes window layer implements
// this and app/ installs it at start; without it (tools and tests) the quiet default
// tells the user that the window is not available here and never holds up the caller.
#include <QString>
#include <functional>

#include "notes/CNote.h"

class QMimeData;
class QWidget;

namespace notes {

struct DropProposal;

class NotesWindows {
 public:
  virtual ~NotesWindows();

  // The picture viewer for an appointment's picture file (state "AppmntPicture"): its
  // heading reads Title; with ShowGoOnButton the close button reads "Weiter zum Termin >"
  // and, on closing, Editor is opened again as the modal state "Appointment". False when
  // no viewer was shown (the caller goes on as if it had been closed).
  virtual bool ShowAppointmentPicture(QWidget* Editor, const QString& File, const QString& Title,
                                      bool ShowGoOnButton, bool DontClosePrevious);

  // The follow-up window of a typed note (state "NewNote"); the note is filed when the
  // window goes away unless the user undoes it; OnCreated runs once it was filed.
  virtual bool ShowNewNoteInput(const CNotePtr& Note, const std::function<void()>& OnCreated);
  // The notes browser on a category (state "Notes"), SelNote scrolled into view.
  virtual bool ShowNotes(const QString& CategoryID, const CNotePtr& SelNote);
  // The note editor (modal state "Note").
  virtual bool EditNote(const CNotePtr& Note, bool DontClosePrevious, bool IsNew);
  // The picture viewer for a picture note (modal state "NotePicture").
  virtual bool ShowNotePicture(const CNotePtr& Note, bool DontClosePrevious);
  // The drag-and-drop dialog for a drop on the figure (modal state "DragDrop").
  virtual bool ShowDragDropDialog(const DropProposal& Proposal);
  // Saves the picture of dropped data as a bitmap file; False when there is none or
  // writing failed.
  virtual bool SaveDroppedPicture(const QMimeData& Data, const QString& Path);
  // The program regained the foreground: the browser shows files changed meanwhile.
  virtual void RefreshIfNecessary();
  // The small desktop icon of a file or of a file type (".ext"); 0 for none. Freed with
  // DestroyIcon.
  virtual qint64 FileIcon(const QString& PathOrType);
  virtual void DestroyIcon(qint64 Icon);
};

// The installed windows (the quiet default when none were installed).
NotesWindows& notesWindows();
// Installs the windows; nullptr goes back to the quiet default. The caller keeps ownership.
void setNotesWindows(NotesWindows* windows);

}  // namespace notes
