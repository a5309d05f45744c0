#pragma once
// frmWelcome: the greeting bubble at start and on request. It greets by the time of day,
// names today's date, lists today's appointments and the open tasks that have started,
// shows the pictures of today's appointments, offers a few next steps and, while the help
// area is on, the daily help course (frmWelcome_help.cpp). It reloads itself whenever the
// calendar's appointments or tasks change. One window for the whole program.
#include <QFrame>
#include <QLabel>
#include <QMetaObject>
#include <QStringList>
#include <QTime>
#include <QTimer>
#include <QVector>
#include <QWidget>

#include "controls/BubbleWindow.h"
#include "controls/CYPicView.h"
#include "controls/ctlButton.h"
#include "controls/ctlOBCheckBox.h"
#include "controls/ctlOBList.h"
#include "cycalendar/Types.h"
#include "shell/CStringStack.h"
#include "shell/ui/SingleWindow.h"

namespace calendar_views {

// The program's welcome screen is Instance() (made and loaded when there is none) and
// Existing() the loaded one or null; unloading it forgets it.
class frmWelcome : public BubbleWindow, public shell::SingleWindow<frmWelcome> {
  Q_OBJECT
  Q_PROPERTY(int StateIndex MEMBER StateIndex)
  Q_PROPERTY(bool Loaded READ Loaded)

 public:
  explicit frmWelcome(QWidget* parent = nullptr);
  ~frmWelcome() override;

  void Form_Load();
  Q_INVOKABLE void Form_Show() { Form_Show(true); }
  void Form_Show(bool DoDraw);
  Q_INVOKABLE QString HelpTopic() const { return QStringLiteral("usage_welcome"); }
  // Fills the help course's list from the topics read and the course progress.
  Q_INVOKABLE void LoadHelpList();
  // Whether the window is loaded (between Form_Load and its closing).
  bool Loaded() const { return Loaded_; }

  // The topic text that stands in when the course file cannot be read.
  static QString NoTopicsText() { return QStringLiteral("Themen konnten nicht geladen werden."); }

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  int StateIndex = 0;
  bool Loaded_ = false;
  // What the window shows.
  bool HasAppointments = false;
  bool HasTasks = false;
  bool HasPictures = false;
  bool ShowHelpArea = false;
  int PictureCount = 0;
  int CurrentPicture = 0;
  int CurrentTopic = 0;
  shell::CStringStack Topics;
  QStringList PictureFiles;
  QVector<cycalendar::AppointmentPtr> PictureAppointments;
  int CloseTicks = 0;
  QTimer* tmrClose;

  QLabel* lblWelcome;
  QLabel* imgToday;
  QLabel* lblToday;
  QLabel* lblAppmnts;
  ctlOBList* lstAppmnts;
  QLabel* lnkAppmnts;
  QWidget* picTasks;
  QLabel* imgTasks;
  QLabel* Label1;
  ctlOBList* lstTasks;
  QLabel* lnkTasks;
  QFrame* Line2;
  QLabel* imgDoYouWant;
  QLabel* lblDoYouWant;
  ctlOBList* lstDo;
  QWidget* picHelp;
  QLabel* imgHelp;
  ctlOBList* lstHelp;
  ctlButton* btnHelpNext;
  ctlButton* btnHelpClose;
  QFrame* Line3;
  QLabel* lblWish;
  QWidget* picPics;
  CYPicView* picView;
  QLabel* lblPics;
  QLabel* lblPicTitle;
  QLabel* lblPicInd;
  ctlButton* btnBack;
  ctlButton* btnFwd;
  ctlOBCheckBox* chkDontShowAgain;
  ctlButton* cmdClose;

  // The user's actions, as the controls run them.
  void lstDo_ItemClick(int Index);
  void lstHelp_ItemClick(int Index);
  void lstAppmnts_ItemClick(int Index);
  void lstTasks_ItemClick(int Index);
  void lstTasks_ItemCheck(int Index);
  void lnkAppmnts_MouseDown();
  void lnkTasks_MouseDown();
  void lblPicTitle_Click();
  void btnBack_Click();
  void btnFwd_Click();
  void btnHelpNext_Click();
  void btnHelpClose_Click();
  void chkDontShowAgain_Click();
  void cmdClose_Click();
  void tmrClose_Timer();

  // Building the window: today's appointments and tasks and "Möchten Sie vielleicht...",
  // the help course and the closing wish, the pictures of the day, the controls' signals.
  void BuildDayColumn();
  void BuildHelpAndWish();
  void BuildPictures();
  void ConnectControls();
  void LoadWelcome();
  void ArrangeWelcome();
  void ShowDayPicture(int Index);
  void ClosePictures();
  void Refresh();
  // Closes the window's state; a window that was on no state unloads itself.
  void CloseWindow(bool ShowOther);
  void Form_Unload();
  // The daily help course (frmWelcome_help.cpp).
  void LoadEverydayTopics();
  int GetFirstUnreadTopic() const;
  bool topicsRead_ = false;    // the course file was asked for
  bool topicsLoaded_ = false;  // and could be read

  QMetaObject::Connection change_;
  QMetaObject::Connection tasksChange_;
};

}  // namespace calendar_views
