#pragma once
// The notes windows as the layers below them reach them (the appointment editor, the
// figure, the menus). The notes window layer implements this and app/ installs it at start;
// until then the quiet default tells the user that the window is not available yet and
// never holds up the caller.
#include <QString>

class QWidget;

namespace notes {

class NotesWindows {
 public:
  virtual ~NotesWindows();

  // The picture viewer for an appointment's picture file (state "AppmntPicture"): its
  // heading reads Title; with ShowGoOnButton the close button reads "Weiter zum Termin >"
  // and, on closing, Editor is opened again as the modal state "Appointment". False when
  // no viewer was shown (the caller goes on as if it had been closed).
  virtual bool ShowAppointmentPicture(QWidget* Editor, const QString& File, const QString& Title,
                                      bool ShowGoOnButton, bool DontClosePrevious);
};

// The installed windows (the quiet default when none were installed).
NotesWindows& notesWindows();
// Installs the windows; nullptr goes back to the quiet default. The caller keeps ownership.
void setNotesWindows(NotesWindows* windows);

}  // namespace notes
