#pragma once
// What the actions that reach outside need of the figure and its windows: showing that a
// program, document or web page was opened, and the selection windows of the web settings
// that a reader opens when nothing was chosen yet. The window layer implements this and
// installs itself at start; until then (and in tools and tests) a quiet host only writes
// the trace and leaves every choice as it was.
#include <QString>

namespace engine {

// Which web setting a selection window chooses.
enum class WebSetting { Browser = 0, SearchEngine = 1, WebEncyclopedia = 2 };

class OutsideHost {
 public:
  virtual ~OutsideHost();
  // A program or document was started: the figure shows its icon (or plays its film
  // animation when there is none). File is what was started.
  virtual void ProgramStarted(const QString& File) = 0;
  // A web page was handed to the browser: the figure plays its world animation.
  virtual void WebPageOpened() = 0;
  // Opens the selection window of the setting with its current value ("|" = never chosen)
  // as a modal figure state and returns when the user closed it. The window stores the
  // choice itself (OK) or nothing (Cancel).
  virtual void ChooseWebSetting(WebSetting What, const QString& Current) = 0;
};

class QuietOutsideHost : public OutsideHost {
 public:
  void ProgramStarted(const QString& File) override;
  void WebPageOpened() override;
  void ChooseWebSetting(WebSetting What, const QString& Current) override;
};

// The installed host (a QuietOutsideHost when none was installed).
OutsideHost& outsideHost();
// Installs a host; nullptr goes back to the quiet one. The caller keeps ownership.
void setOutsideHost(OutsideHost* host);

}  // namespace engine
