#pragma once
// The windows the menus open that live above the menus: the mouse settings and the
// currency editor of the tools, the calendar settings and the repetition editor of the
// calendar. The notes' windows keep the quiet default until the notes have them.
#include "engine/ui/MenuTargets.h"

namespace app {

class AppMenuTargets : public engine::MenuTargets {
 public:
  void OpenMouseSettings() override;
  void OpenCalendarSettings() override;
  void OpenCurrencies() override;
  void EditRepetition(QWidget* Destination, const QString& InitStr) override;
};

}  // namespace app
