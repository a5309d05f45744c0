#pragma once
// frmQACmds ("Benutzerbefehle bearbeiten"): adds, changes and deletes the user's
// abbreviations. It works on a copy in its list; only OK replaces the commands of
// "QAccess.obc" and writes the file.
//
// Opened as the modal figure state "QACommands".
#include <QWidget>

#include "engine/ui/CommandListEditor.h"

namespace engine {

class frmQACmds : public CommandListEditor {
  Q_OBJECT
  Q_PROPERTY(int StateIndex READ StateIndex WRITE setStateIndex)

 public:
  explicit frmQACmds(QWidget* parent = nullptr);
  ~frmQACmds() override;

  // The index of the figure state that shows the window.
  int StateIndex() const { return stateIndex_; }
  void setStateIndex(int Index) { stateIndex_ = Index; }

  Q_INVOKABLE QString HelpTopic() const { return QStringLiteral("dialogs_settings_qacmds"); }

  // Creates the window and opens it as the figure state "QACommands".
  static frmQACmds* Open();

  // Adds an item with this abbreviation and meaning and selects it.
  void AddCommand(const QString& Abbrev, const QString& cmd);

 protected:
  void Save() override;

 private:
  void cmdNew_Click();

  int stateIndex_ = 0;
};

}  // namespace engine
