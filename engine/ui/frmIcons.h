#pragma once
// frmIcons ("Symbol auswählen"): chooses the icon of a quick-access menu entry. An icon
// file is chosen or typed, its icons are shown in a grid, and OK returns the chosen icon
// as an icon text (see shell/IconRef.h): "|n" for the program's own icons, "file|n" for
// another file, the file text alone for a file without icons of its own (its desktop
// icon). Cancel returns nothing. A new window per use, opened as the modal figure state
// "SelectIcons".
#include <QFrame>
#include <QLabel>
#include <QString>
#include <QWidget>

#include "controls/BubbleWindow.h"
#include "controls/ctlButton.h"
#include "controls/ctlOBCombo.h"
#include "controls/ctlOBList.h"

namespace engine {

class frmIcons : public BubbleWindow {
  Q_OBJECT
  Q_PROPERTY(int StateIndex READ StateIndex WRITE setStateIndex)

 public:
  explicit frmIcons(QWidget* parent = nullptr);
  ~frmIcons() override;

  // Opens a picker on Icon as the state "SelectIcons" above the caller's state and waits
  // until it closes; the chosen icon text, "" when cancelled (or no figure runs).
  static QString Choose(const QString& Icon);

  // The index of the figure state that shows the window.
  int StateIndex() const { return stateIndex_; }
  void setStateIndex(int Index) { stateIndex_ = Index; }

  void Init(const QString& Icon);
  Q_INVOKABLE void Form_Show();

  // The program's own file as the box shows it.
  static QString OwnProgramFile();
  // The file an entry of the box stands for ("" when the text names no entry).
  static QString EntryFile(const QString& text);

 signals:
  // The window closed: the chosen icon text, "" when cancelled.
  void Done(const QString& OutIcon);

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Shows the icons of the file in the box with icon Index (0-based) selected.
  void LoadIcons(int Index);
  void txtFile_Change();
  void txtFile_Validate();
  void cmdOK_Click();
  void cmdCancel_Click();

  QString Out_Icon;
  bool Finished = false;
  int stateIndex_ = 0;
  QLabel* Label1;
  QFrame* Line4;
  QLabel* Label2;
  ctlOBCombo* txtFile;
  QLabel* Label3;
  ctlOBList* List;
  QFrame* Line1;
  ctlButton* cmdOK;
  ctlButton* cmdCancel;
  bool ShellIconOnly = false;
  QString LastFile;

  void FreeIcons();
  // Hands the result to whoever waits for it, once.
  void finish();
  bool changing_ = false;
};

}  // namespace engine
