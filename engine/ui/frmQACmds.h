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
  Q_PROPERTY(int StateIndex MEMBER StateIndex)

 public:
  explicit frmQACmds(QWidget* parent = nullptr);
  ~frmQACmds() override;

  int StateIndex = 0;

  Q_INVOKABLE QString HelpTopic() const { return QStringLiteral("dialogs_settings_qacmds"); }

  // Creates the window and opens it as the figure state "QACommands".
  static frmQACmds* Open();

  // Adds an item with this abbreviation and meaning and selects it.
  void AddCommand(const QString& Abbrev, const QString& cmd);
  void cmdNew_Click();

 protected:
  void Save() override;
};

}  // namespace engine
