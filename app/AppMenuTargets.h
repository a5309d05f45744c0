#pragma once
// The windows the menus open that live above the menus: the mouse settings and the
// currency editor of the tools, the calendar settings and the repetition editor of the
// calendar, the category manager, new note and clipboard note of the notes.
#include "engine/ui/MenuTargets.h"

namespace app {

class AppMenuTargets : public engine::MenuTargets {
 public:
  void OpenMouseSettings() override;
  void OpenCalendarSettings() override;
  void OpenCurrencies() override;
  void OpenNotesCategories() override;
  void NewNote() override;
  void AddNoteFromClipboard() override;
  void EditRepetition(QWidget* Destination, const QString& InitStr) override;
};

}  // namespace app
