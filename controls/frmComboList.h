#pragma once
// frmComboList: the pick list that drops down under a combo box or under a button of
// another window. It is a popup (see shell/modPopup.h): placed under or above its anchor,
// framed, with a copy of the anchor drawn into it, and closed when it loses the
// foreground. A click on an item reports the item's number to the owner and closes it.
// From the keyboard: the arrow keys, Home, End and the page keys move the selection in
// the list, Enter takes the selected item as a click does, and Escape closes the list
// without a pick; either way the owner's window gets the keyboard back. F1 goes on to
// the owner, for the help of its window.
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "controls/ctlOBList.h"

class frmComboList : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int StateIndex READ StateIndex WRITE setStateIndex)
  Q_PROPERTY(int Border READ Border WRITE setBorder)
  Q_PROPERTY(bool Loaded READ Loaded)
  // The placement reads the narrowest width here; an icon list asks for the width its
  // Init gave it, so it is placed (and centred) at its final width.
  Q_PROPERTY(int GetMinWidth READ placementMinWidth WRITE setGetMinWidth)

 public:
  explicit frmComboList(QWidget* parent = nullptr);
  ~frmComboList() override;

  int StateIndex() const { return stateIndex_; }
  void setStateIndex(int Index) { stateIndex_ = Index; }
  // Room on the anchor's side for its copy, set by the popup placement (negative: shown above).
  int Border() const { return border_; }
  void setBorder(int value) { border_ = value; }
  // The combo box that gets the pick (its "SelectedItem" property is set and its
  // "RaiseClick" called by name), or null.
  QObject* LinkedCtl() const { return linkedCtl_; }
  void setLinkedCtl(QObject* Ctl) { linkedCtl_ = Ctl; }
  // Any other owner; gets the pick through its invokable ListClicked(int).
  QObject* LinkedForm() const { return linkedForm_; }
  void setLinkedForm(QObject* Form) { linkedForm_ = Form; }
  bool Loaded() const { return loaded_; }

  template <class Stack>
  void Init(const Stack& stack, int SelItem, bool UseColors, bool UseIcons) {
    prepareInit(UseColors, UseIcons);
    List->SetItemsStrLngStrStack(stack, false, UseColors || UseIcons);
    List->setSelectedItem(SelItem);
    List->SetHighlightedItem(SelItem);
  }

  int placementMinWidth() const;
  void setGetMinWidth(int value) { getMinWidth_ = value; }

  Q_INVOKABLE void Form_BeforeShow();
  Q_INVOKABLE void Form_Show();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void prepareInit(bool UseColors, bool UseIcons);
  void List_ItemClick(int Index);
  // Closes the list and gives the keyboard back to the owner's window.
  void closeAndReturn();
  int stateIndex_ = 0;
  int border_ = 0;
  QPointer<QObject> linkedCtl_;
  QPointer<QObject> linkedForm_;
  int getMinWidth_ = 50;
  bool loaded_ = false;
  ctlOBList* List;  // the rows, named "List"
  QTimer Timer1;
  int iconWidth_ = 0;  // the width an icon list was widened to; 0 for other lists
};
