#pragma once
// ctlBrowser: the HTML view of the help pages, a QTextBrowser behind the members and
// events a local help page needs. Every navigation (by a call or a clicked link) first
// raises BeforeNavigate2, whose Cancel stops it. Pages load only from the local help
// folder (the program folder's "help/" unless set otherwise); "mk:@MSITStore:…chm::/page"
// addresses resolve into that folder. Web and mail links open in the desktop's own
// programs instead; other files outside the folder are not loaded and raise NavigateError.
// When no view exists every member answers empty and the label text shows instead.
#include <QLabel>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

class ctlBrowser : public QWidget {
  Q_OBJECT

 public:
  // Browser command numbers of CommandStateChange.
  enum { CSC_UPDATECOMMANDS = -1, CSC_NAVIGATEFORWARD = 1, CSC_NAVIGATEBACK = 2 };

  // With createBrowser false the control stands as it does when no view can be made.
  explicit ctlBrowser(QWidget* parent = nullptr, bool createBrowser = true);

  // The members of the browser control this view stands for, all of them, as the view
  // publishes them; the help window uses Navigate, GoBack and GoForward. A local help view
  // is never busy, has no home or search page to go to and nothing to quit.
  bool Busy() const { return false; }
  QTextDocument* Document() const;
  QString FullName() const;
  void GoBack();
  void GoForward();
  void GoHome();
  // Published with the control though no window calls it: a help view has no search page.
  void GoSearch() {}
  QString LocationName() const;
  QString LocationURL() const;
  void Navigate(const QString& URL, int Flags = 0);
  void Navigate2(const QString& URL, int Flags = 0) { Navigate(URL, Flags); }
  bool Offline() const { return iBrowser ? offline_ : false; }
  void setOffline(bool on);
  QString Path() const;
  void Quit() {}
  bool RegisterAsDropTarget() const { return iBrowser ? iBrowser->acceptDrops() : false; }
  void setRegisterAsDropTarget(bool on);
  bool Silent() const { return iBrowser ? silent_ : false; }
  void setSilent(bool on);
  QTextBrowser* Browser() const { return iBrowser; }

  // The folder pages may load from (default: the program folder's "help/").
  void setLocalFolder(const QString& folder);
  QString localFolder() const { return localFolder_; }
  QLabel* label() const { return Label1; }

 signals:
  void BeforeNavigate2(const QString& URL, int Flags, bool& Cancel);
  void CommandStateChange(int Command, bool Enable);
  void DocumentComplete(const QString& URL);
  void DownloadBegin();
  void DownloadComplete();
  void NavigateComplete2(const QString& URL);
  void NavigateError(const QString& URL, int StatusCode, bool& Cancel);
  void StatusTextChange(const QString& Text);
  void TitleChange(const QString& Text);

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void linkClicked(const QUrl& url);
  void completed();
  // The local file a help address stands for; empty when it leaves the help folder.
  QString localFile(const QString& address) const;

  QLabel* Label1;
  QPointer<QTextBrowser> iBrowser;
  QString localFolder_;
  QString current_;
  bool offline_ = false;
  bool silent_ = false;
};
