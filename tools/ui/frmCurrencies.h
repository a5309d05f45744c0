#pragma once
// frmCurrencies ("Währungen bearbeiten"): adds, renames, re-bases and deletes currencies
// and sets their factors. It works on copies of the currency records and replaces the
// currency table (and its file) only on OK. A currency is never offered as the base of a
// currency it is itself based on, so no loop of base currencies can be built here.
//
// Opened from the settings menu as the modal figure state "CurrencySettings".
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <memory>

#include "controls/BubbleWindow.h"
#include "controls/ctlButton.h"
#include "controls/ctlOBList.h"
#include "tools/CUnitStack.h"

namespace tools {

class frmCurrencies : public BubbleWindow {
  Q_OBJECT
  Q_PROPERTY(int StateIndex READ StateIndex WRITE setStateIndex)

 public:
  explicit frmCurrencies(QWidget* parent = nullptr);
  ~frmCurrencies() override;

  // The index of the figure state that shows the window.
  int StateIndex() const { return stateIndex_; }
  void setStateIndex(int Index) { stateIndex_ = Index; }

  Q_INVOKABLE void Form_Show();
  Q_INVOKABLE QString HelpTopic() const { return QStringLiteral("dialogs_settings_currencies"); }

  // Creates the window and opens it as the figure state "CurrencySettings".
  static frmCurrencies* Open();

  // Selects a row as a mouse-down on it does (0: none).
  void SelectRow(int Row);
  // The working copy shown in a row.
  std::shared_ptr<CUnit> RowUnit(int Row) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The checks run when a field loses the focus; False refuses the text (the field is
  // emptied and keeps the focus).
  bool ValidateName();
  bool ValidateFactor(QLineEdit* Field);

  void cmdNew_Click();
  void cmdDelete_Click();
  void cmdOK_Click();
  void cmdCancel_Click();

  // The steps of building the window; each returns the bottom of what it placed.
  int BuildTitle();
  int BuildList(int Top);
  int BuildSettings(int Top);
  int BuildFactorLine(int X, int Y, int W);
  void ConnectControls();
  // Fills the list with copies of the currencies and shows the first.
  void FillList();
  // A row for the working copy at Place (NewPos 0: appended); returns the row.
  int AddRow(int Place, int NewPos = 0);

  void MarkBaseItem(int Row);
  void UpdateControls();
  void ShowSelected();
  void FillSourceList(const QString& Name);
  int FindListIndex(int Index) const;
  int RowPlace(int Row) const;
  void cmbSource_Change(int Index);
  void CloseWindow();

  QLabel* Label1;
  QLabel* lblTitle;
  ctlOBList* List;
  ctlButton* cmdNew;
  ctlButton* cmdDelete;
  QLabel* lblDesc;
  QLabel* lblName;
  QLineEdit* txtName;
  QLabel* lblSource;
  QComboBox* cmbSource;
  QLabel* lblIsBase;
  QLabel* lblFactor;
  QLineEdit* txtFactor1;
  QLabel* lblUnit1;
  QLabel* lblEqua;
  QLineEdit* txtFactor2;
  QLabel* lblUnit2;
  ctlButton* cmdOK;
  ctlButton* cmdCancel;

  CUnitStack WorkUnits;
  bool Filling = false;
  int stateIndex_ = 0;
};

}  // namespace tools
