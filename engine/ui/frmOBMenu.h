#pragma once
// frmOBMenu: the menu bubble beside the figure. One window serves four menus, chosen by
// Init: 1 the quick-access menu (the user's own command lines), 2 the settings menu,
// 3 the internet settings menu (a sub-menu of 2) and 4 the notes menu. A click on an
// entry runs its command line (menu 1) or opens a settings or notes window (menus 2-4).
// The list has the keyboard when the menu opens: Up and Down highlight, Enter runs the entry
// as a click, Escape closes the menu (a sub-menu goes back); on the figure's menu Left and
// Right switch between the quick-access and the settings menu. The figure's two menus carry
// the help and quit of the figure's menu in their title row, so Tab reaches them too.
#include <QFrame>
#include <QWidget>

#include "controls/BubbleWindow.h"
#include "controls/ctlButton.h"
#include "controls/ctlOBList.h"

namespace engine {

class frmOBMenu : public BubbleWindow {
  Q_OBJECT
  Q_PROPERTY(int StateIndex READ StateIndex WRITE setStateIndex)

 public:
  explicit frmOBMenu(QWidget* parent = nullptr);
  ~frmOBMenu() override;

  // The index of the figure state that shows the window.
  int StateIndex() const { return stateIndex_; }
  void setStateIndex(int Index) { stateIndex_ = Index; }

  // Fills the window for a menu and sets its height (the list at most 500 pixels high).
  void Init(int Type);
  Q_INVOKABLE void Form_Show();
  Q_INVOKABLE QString HelpTopic() const;

  // What a click on the entry of a fixed menu opens, without a menu: the settings window,
  // the internet settings menu, a selection window, a notes window. False for a command no
  // fixed menu holds.
  static bool RunMenuCommand(const QString& Command);

  // Opens the notes menu above the notes window (modal state "NotesMenu").
  static frmOBMenu* OpenNotesMenu();

  static constexpr int kMaxListHeight = 500;
  // The list is at least this wide; a wider caption widens it.
  static constexpr int kMinListWidth = 201;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void CloseByEscape() override;

 private:
  // A click on an entry (1-based).
  void List_ItemClick(int Index);
  // Runs a command of the fixed menus ("AppSettings", "SelBrowser", "M4NewNote", ...);
  // any other command does nothing. An entry of the notes menu closes the menu first.
  void RunCommand(const QString& Command);
  void btnBack_Click();
  // The help menu in place of the figure's menu; the end of the program.
  void btnHelp_Click();
  void btnQuit_Click();

  void fillFixed(int Type);
  void fillQuickAccess();
  // Places the line and the list in the body for the filled list, as wide as the title row.
  void layOut();

  int stateIndex_ = 0;
  int menuType_ = 0;
  // Left of the frame's title, the back button of menus 3 and 4.
  ctlButton* btnBack;
  ctlButton* btnHelp;
  ctlButton* btnQuit;
  QFrame* Line1;
  ctlOBList* List;
};

}  // namespace engine
