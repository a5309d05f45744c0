#pragma once
// frmQAMenu ("Schnellzugriffsmenü bearbeiten"): adds entries and separator lines to the
// quick-access menu, names them, gives them a command (typed or built with the input
// assistant) and an icon (icon picker), deletes them and reorders them by dragging. It
// works on a copy in its list; OK replaces the menu and writes "QAMenu.obs", Abbrechen
// drops the copy. One window at a time, opened as the modal figure state "QAMenu".
#include <QString>
#include <QWidget>

#include "controls/ListDropReorder.h"
#include "controls/ctlButton.h"
#include "engine/ui/CommandListEditor.h"
#include "shell/ui/SingleWindow.h"

namespace engine {

class frmQAMenu : public CommandListEditor, public shell::SingleWindow<frmQAMenu> {
  Q_OBJECT
  Q_PROPERTY(int StateIndex READ StateIndex WRITE setStateIndex)

 public:
  explicit frmQAMenu(QWidget* parent = nullptr);
  ~frmQAMenu() override;

  // The editor (Instance()) opened as the figure state "QAMenu".
  static frmQAMenu* Open();

  // The index of the figure state that shows the window.
  int StateIndex() const { return stateIndex_; }
  void setStateIndex(int Index) { stateIndex_ = Index; }

  Q_INVOKABLE QString HelpTopic() const { return QStringLiteral("dialogs_settings_qamenu"); }
  // The choice of the "Neu" drop-down: 1 new entry, 2 new separator line.
  Q_INVOKABLE void ListClicked(int Index);
  // Appends a row for an entry and selects it.
  void AddItem(const QString& Action, const QString& Caption, const QString& Icon);
  void SelectLast();

  // Moves the dragged row as a drop at (X, Y) of the list does.
  void DropRow(int DragFrom, int X, int Y);
  // The icon chosen in the picker (empty: no change).
  void ApplyIcon(const QString& Icon);

 protected:
  QString TagFor(const QString& Action) const override;
  QString ActionOf(int Row) override;
  void Save() override;

 private:
  void cmdNew_Click();
  void btnNewMore_ClickDown();
  void cmdSelIcon_Click();

  ctlButton* cmdSelIcon;
  QString CurIcon;
  int stateIndex_ = 0;
  controls::ListDropReorder* Reorder = nullptr;
};

}  // namespace engine
