#pragma once
// Windows the menus open that live in layers above the menus (tools, notes, calendar
// settings). The program installs the real openers at start; without them (tests,
// tools without windows) the quiet default tells the user in a bubble that the window is
// not available here.
#include <QString>

class QWidget;

namespace engine {

class MenuTargets {
 public:
  virtual ~MenuTargets();
  // "Mauseinstellungen": the mouse-button settings as the modal state "MouseSettings".
  virtual void OpenMouseSettings();
  // "Kalendereinstellungen": the calendar settings as the modal state "CalSettings".
  virtual void OpenCalendarSettings();
  // "Ablagen verwalten": the notes category manager (prepared with an empty category) as
  // the modal state "NotesCategories".
  virtual void OpenNotesCategories();
  // "Währungen bearbeiten": the currency editor as the modal state "CurrencySettings".
  virtual void OpenCurrencies();
  // The notes menu: a new empty note in the default category opened in the note editor.
  virtual void NewNote();
  // The notes menu: the window that files the clipboard as a new note ("AddNoteFromCB"),
  // above the notes window.
  virtual void AddNoteFromClipboard();
  // The input assistant's "..." of a repetition field: the repetition-pattern editor
  // (state "SeriesRepetition") prepared with the box text; on its OK it writes the
  // pattern's German description into Destination's "Text".
  virtual void EditRepetition(QWidget* Destination, const QString& InitStr);
};

// The installed openers (the quiet default when none were installed).
MenuTargets& menuTargets();
// Installs the openers; nullptr goes back to the quiet default. The caller keeps ownership.
void setMenuTargets(MenuTargets* targets);

}  // namespace engine
