#pragma once
// frmEditCategory ("Kategorie bearbeiten"): the marking colour of one calendar category,
// or its removal, as the modal figure state "EditCategory". It reports to its Caller by
// calling CategoryChanged(bool WasNew) or CategoryDeleted() on it; the caller saves the
// category list.
#include <QLabel>
#include <QPointer>
#include <QWidget>

#include "controls/BubbleWindow.h"
#include "controls/ctlButton.h"
#include "controls/ctlOBCombo.h"

namespace calendar_commands_ui {

class frmEditCategory : public BubbleWindow {
  Q_OBJECT
  Q_PROPERTY(int StateIndex MEMBER StateIndex)

 public:
  explicit frmEditCategory(QWidget* parent = nullptr);

  // The window told of the changed or deleted category.
  void setCaller(QObject* Window) { Caller = Window; }

  // A new dialog for the category, opened above Caller.
  static frmEditCategory* Open(const QString& CategName, QObject* Caller);

  void Init(const QString& CategName);
  Q_INVOKABLE void Form_Show();

 private:
  int StateIndex = 0;
  QPointer<QObject> Caller;
  void cmdOK_Click();
  void ctlDelete_Click();
  void cmdCancel_Click();
  QLabel* Label1;
  QLabel* Label3;
  QLabel* lblName;
  QLabel* Label4;
  ctlOBCombo* cmbMark;
  ctlButton* ctlDelete;
  ctlButton* cmdCancel;
  ctlButton* cmdOK;
  QLabel* Label5;

  void Close();
  void LayOut();

  QString CategoryName;
  bool IsNewCategory = false;
};

}  // namespace calendar_commands_ui
