#pragma once
// ctlOBCombo: the combo and text field of the dialogs. A one-line text box with a drop
// button that opens the pick list (frmComboList) or the date picker (frmDTPicker), or a
// "..." button that hands the click to the owner. It can also be a plain edit field, a
// pick-only list, a field with an input mask of "_" placeholders and a colour chooser.
// Without the focus it hides its text box and draws its text over a copy of the
// window's background; with the focus it shows a real text box on a white (or grey)
// field. Owners call DrawMe once their window is placed.
//
// The flags (HasList, Editable, …) are set by the owner after creation; DrawMe shows them.
//
// From the keyboard Alt+Down (or Alt+Up) and F4 open the drop-down as the drop button
// does, Space too in a pick-only field, which shows a dotted focus frame while it has the
// keyboard. A list whose highlighted row holds the field opens it the same way. The wheel never changes the field: it goes on to the window behind.
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>
#include <memory>

#include "shell/CStringLongStringStack.h"

class ctlButton;
class frmComboList;

class ctlOBCombo : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int SelectedItem READ SelectedItem WRITE setSelectedItem)
  Q_PROPERTY(QString Text READ Text WRITE setText)

 public:
  explicit ctlOBCombo(QWidget* parent = nullptr);
  ~ctlOBCombo() override;

  // Shows the drop button.
  bool HasList() const { return hasList_; }
  void setHasList(bool on) { hasList_ = on; }
  // False makes a pick-only field.
  bool Editable() const { return editable_; }
  void setEditable(bool on) { editable_ = on; }
  // Read-only and grey while focused.
  bool Locked() const { return locked_; }
  void setLocked(bool on) { locked_ = on; }
  // Input mask: runs of "_" are placeholders selected whole.
  bool FormularStyle() const { return formularStyle_; }
  void setFormularStyle(bool on) { formularStyle_ = on; }
  // A "..." button raising Click3Dots (without HasList).
  bool Has3Dots() const { return has3Dots_; }
  void setHas3Dots(bool on) { has3Dots_ = on; }
  // The drop button opens the date picker.
  bool IsDate() const { return isDate_; }
  void setIsDate(bool on) { isDate_ = on; }
  // Item numbers are colours (&HBBGGRR).
  bool UseColors() const { return useColors_; }
  void setUseColors(bool on) { useColors_ = on; }
  // Item numbers are icon handles.
  bool UseIcons() const { return useIcons_; }
  void setUseIcons(bool on) { useIcons_ = on; }

  QString Text() const;
  void setText(const QString& text);
  int ListCount() const { return Items.Count(); }
  QString Item(int Index) const { return Items.ItemText(Index); }
  void setItem(int Index, const QString& text) { Items.setItemText(Index, text); }
  qint64 ItemLngData(int Index) const { return Items.ItemIndex(Index); }
  void setItemLngData(int Index, qint64 value) { Items.setItemIndex(Index, value); }
  QString ItemStrData(int Index) const { return Items.ItemData(Index); }
  // Published read and write; the windows give an entry its text through Add.
  void setItemStrData(int Index, const QString& data) { Items.setItemData(Index, data); }
  void Add(const QString& Item, qint64 LngData = 0, const QString& StrData = QString());
  void Clear();
  // The first item whose text equals the field's text ignoring case, 0 when none.
  int SelectedItem() const;
  // 1 to ListCount puts that item's text into the field, 0 changes nothing, any other
  // number empties the field.
  void setSelectedItem(int index);

  Q_INVOKABLE void RaiseClick() { emit Click(); }
  // Opens the drop-down as F4 does, the field taking the keyboard; false for a field
  // without one (or disabled).
  bool OpenDropDown();
  // Whether key is one that opens a drop-down: F4, Alt+Down or Alt+Up.
  static bool IsOpenKey(const QKeyEvent* e);
  Q_INVOKABLE void DTPickerFinished();
  void TextChanged();
  void DrawMe(bool DoSetFocus);

  // State and parts, for owners' tests and the demo.
  bool Focused() const { return focused_; }
  qint64 SelectedColor() const { return selectedColor_; }
  QLineEdit* txt() const { return txt_; }
  ctlButton* btnList() const { return btnList_; }
  frmComboList* comboList() const { return list_.get(); }
  const QImage& Surface() const { return surface_; }
  // Where the field writes its text (its text box lies there while it has the keyboard):
  // one line high in the font the field was made with.
  QRect TextRect() const;
  int CursorKind() const { return cursorKind_; }

  static QColor FrameBlue() { return QColor(53, 107, 195); }
  static QColor FieldGrey() { return QColor(0xEE, 0xEE, 0xEE); }

 signals:
  void BeforeDTPickerShow(int& Day, int& Month, int& Year);
  void AfterDTPickerShow(int Day, int Month, int Year);
  void Change();
  void Click();
  void KeyPress(int& KeyAscii);
  void Click3Dots();
  // The focus leaves the field for another control of its window: an owner that refuses
  // the text sets Cancel, and the focus comes back to the field.
  void Validate(bool& Cancel);

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;

 private:
  bool pickOnly() const { return !editable_ && hasList_; }
  bool listOpen() const;
  bool pickerOpen() const;
  void gotFocus();
  void lostFocus(QFocusEvent* e);
  void btnList_ClickDown();
  void btnList_Click();
  void SelectPlaceholder();
  void CheckMask();
  bool txtKeyPress(QKeyEvent* e);
  bool openKey(const QKeyEvent* e) const;
  void setCursorKind(int kind);

  bool hasList_ = true;
  bool editable_ = true;
  bool locked_ = false;
  bool formularStyle_ = false;
  bool has3Dots_ = false;
  bool isDate_ = false;
  bool useColors_ = false;
  bool useIcons_ = false;
  shell::CStringLongStringStack Items;
  bool focused_ = false;
  bool leftTextBackwards_ = false;  // the text box lost the keyboard to Shift+Tab
  bool Drawing = false;
  int cursorKind_ = 0;
  int LineHeight = 0;
  qint64 selectedColor_ = -1;
  int SavedSelStart = 0;
  int SavedSelLength = 0;

  QLineEdit* txt_;
  ctlButton* btnList_;
  std::unique_ptr<frmComboList> list_;
  QImage surface_;
};
