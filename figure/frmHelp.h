#pragma once
// frmHelp: the help window ("Hilfe zu Calyra Orbelin"), an ordinary window with the help
// pages in the HTML view and a strip at the bottom with back, forward and the chapter
// overview. Besides pages it understands the program's "kob:" links (the everyday course,
// restarting it, back to the help menu); they act only when they come from one of the
// program's own help pages or from the program itself. A page that fails to load is
// replaced by the error page.
#include <QTimer>
#include <QWidget>
#include <array>

#include "controls/ctlBrowser.h"
#include "controls/ctlButton.h"
#include "shell/ui/SingleWindow.h"

namespace figure {

// The address a help topic stands for: "kob:" links unchanged, else the help file's
// prefix, the topic and ".htm" (unless the topic already ends in it, in any case).
QString HelpAddress(const QString& helpFileUrl, const QString& TopicID);
// The course page number of a "kob:everyday_<n>" link: the digits after the prefix; empty
// when they are not all digits (or too many).
QString EverydayPageNumber(const QString& link);

// The program-wide help window: frmHelp::Instance() makes it on first use; Existing() is null
// when it is not open (a closed one is on its way out).
class frmHelp : public QWidget, public shell::SingleWindow<frmHelp> {
  Q_OBJECT

 public:
  static constexpr int kStripHeight = 48;

  explicit frmHelp(QWidget* parent = nullptr);
  ~frmHelp() override;

  // Closing the window opens the welcome screen (set when the first start's introduction
  // opened it).
  bool ShowWelcomeAfterClose() const { return showWelcomeAfterClose_; }
  void setShowWelcomeAfterClose(bool Show) { showWelcomeAfterClose_ = Show; }

  // Shows a topic or passes a "kob:" link on.
  void Navigate(const QString& TopicID);
  // Brings the window to the front with the keyboard on its page and shows the topic.
  void ShowTopic(const QString& TopicID);

 protected:
  void resizeEvent(QResizeEvent* e) override;
  // Escape closes the window.
  void keyPressEvent(QKeyEvent* e) override;
  void changeEvent(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void BeforeNavigate2(const QString& URL, int Flags, bool& Cancel);
  void NavigateError(const QString& URL, int StatusCode, bool& Cancel);
  void CommandStateChange(int Command, bool Enable);
  void ToolbarAction(int button);
  void LayoutStrip();
  // Whether the page now shown is one of the program's own help pages.
  bool OwnPageShown() const;

  ctlBrowser* Browser;
  QWidget* picTB;                   // the strip at the bottom
  std::array<ctlButton*, 3> cmdTB;  // back, forward, chapter overview
  QTimer tmrError;

  bool showWelcomeAfterClose_ = false;
  bool ownCall_ = false;  // a navigation the program itself asked for
  bool unloaded_ = false;
};

// Shows the help window at a topic.
void NavigateHelp(const QString& Topic);

}  // namespace figure
