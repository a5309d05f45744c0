#pragma once
// frmIA ("Eingabeassistent"): builds a line for the input line from the assistant's
// definitions: a category, an action, the action's fields and one of the finished lines.
// "Eingeben" puts the line into the figure's input line, "Ausführen" runs it as typed;
// with a target field (ToField) "OK" writes it into that field instead. One shared
// window (Instance()), opened as the modal figure state "InputAssistant".
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <array>

#include "controls/BubbleWindow.h"
#include "controls/ctlButton.h"
#include "controls/ctlOBCombo.h"
#include "engine/IADefinitions.h"
#include "shell/ui/SingleWindow.h"

namespace engine {

class frmIA : public BubbleWindow, public shell::SingleWindow<frmIA> {
  Q_OBJECT
  Q_PROPERTY(int StateIndex READ StateIndex WRITE setStateIndex)

 public:
  explicit frmIA(QWidget* parent = nullptr);
  ~frmIA() override;

  // Sets the target, prepares the window and opens it as the state "InputAssistant".
  static frmIA* OpenFor(QWidget* Target, const QString& Group, const QString& Code);

  // The control whose "Text" receives the line; none = the figure's input line.
  void setToField(QWidget* Field) { ToField = Field; }
  // The index of the figure state that shows the window.
  int StateIndex() const { return stateIndex_; }
  void setStateIndex(int Index) { stateIndex_ = Index; }

  // Lists the categories of the program folder and chooses Group's file (else the first)
  // and in it the action with Code (else the first).
  void Init(const QString& Group, const QString& Code);
  Q_INVOKABLE void Form_Show(bool DoDraw = true);
  Q_INVOKABLE QString HelpTopic() const { return QStringLiteral("usage_ia"); }

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void cmbCategory_Change();
  void cmbAction_Change();
  void Combo_Change(int Row);
  void Combo_Click3Dots(int Row);
  void cmdInput_Click();
  void cmdExec_Click();
  void cmdCancel_Click();

  QPointer<QWidget> ToField;
  int stateIndex_ = 0;
  IADefinitions Model;

  QLabel* Label1;
  QLabel* Label2;
  QFrame* Line4;
  QLabel* Label3;
  ctlOBCombo* cmbCategory;
  QLabel* Label4;
  ctlOBCombo* cmbAction;
  QFrame* Line2;
  std::array<QLabel*, IADefinitions::RowCount> Label{};
  std::array<ctlOBCombo*, IADefinitions::RowCount> Combo{};
  QLabel* lblDescription;
  QFrame* Line3;
  QLabel* lblInput;
  ctlOBCombo* cmbSyntax;
  QFrame* Line1;
  ctlButton* cmdInput;
  ctlButton* cmdExec;
  ctlButton* cmdCancel;

  void showRows();
  void showLines();
  // With a target field: "OK" in the place of "Eingeben", no "Ausführen".
  void showTarget();
  bool syncing_ = false;
};

}  // namespace engine
