#pragma once
// What the actions that reach outside show on the figure: the started program's icon or
// the film animation, the world animation for a web page, and the web selection windows
// (frmSelectBrowser, frmSearchEngine) opened as modal states and waited for. The program
// installs one at start (engine::setOutsideHost).
#include "engine/outside/OutsideHost.h"

namespace tools {

class OutsideWindowHost : public engine::OutsideHost {
 public:
  void ProgramStarted(const QString& File) override;
  void WebPageOpened() override;
  void ChooseWebSetting(engine::WebSetting What, const QString& Current) override;
};

}  // namespace tools
