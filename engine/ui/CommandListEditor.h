#pragma once
// CommandListEditor: the frame of the editors of the user's command lists (the user
// commands, the quick-access menu). A hint on top; a list of rows at the left with "Neu"
// and "Löschen" below it; at the right the selected row's fields: a description, the
// row's text and its command line, and the buttons that help fill them ("Auswahl..." or
// "Befehl..." opens the input assistant for the command line). OK and Abbrechen close the
// window's state; OK first lets the editor save its rows.
//
// The editor works on a copy in its list: a field's text goes into the selected row when
// the field loses the keyboard, when another row is selected and before OK saves.
#include <QLabel>
#include <QString>
#include <QWidget>
#include <utility>
#include <vector>

#include "controls/BubbleWindow.h"
#include "controls/ctlButton.h"
#include "controls/ctlOBCombo.h"
#include "controls/ctlOBList.h"

namespace engine {

class CommandListEditor : public BubbleWindow {
  Q_OBJECT

 public:
  // What differs between the editors: sizes, texts and the optional parts.
  struct Layout {
    int ListWidth = 160;
    int FieldsGap = 14;  // between the list and the fields
    int FieldsWidth = 230;
    QString Title, EmptyHint, ChooseHint, Description, NameLabel, ActionLabel;
    // The buttons below the command line (name, caption), left to right, at its right end;
    // the first opens the input assistant for the command line ("cmdSelect").
    std::vector<std::pair<const char*, QString>> FieldButtons;
    // "Neu" with a drop-down of choices beside it (fraNew: cmdNew and btnNewMore).
    bool NewWithChoices = false;
    // A row whose text is emptied becomes a separator line, which has no fields; the
    // description shows with the fields only.
    bool Separators = false;
  };

  CommandListEditor(const char* Name, const Layout& Layout, QWidget* parent = nullptr);
  ~CommandListEditor() override;

  Q_INVOKABLE void Form_Show();

  // Selects a row as a mouse press on it does.
  void SelectItem(int Index);

 protected:
  void cmdDelete_Click();
  void cmdSelect_Click();
  void cmdOK_Click();
  void cmdCancel_Click();

  QLabel* Label1;
  QLabel* lblTitle;
  ctlOBList* List;
  QWidget* fraNew = nullptr;  // with NewWithChoices
  ctlButton* cmdNew;
  ctlButton* btnNewMore = nullptr;  // with NewWithChoices
  ctlButton* cmdDelete;
  QLabel* lblDesc;
  QLabel* lblCmd;
  ctlOBCombo* txtName;
  QLabel* lblAction;
  ctlOBCombo* txtAction;
  ctlButton* cmdSelect;
  ctlButton* cmdOK;
  ctlButton* cmdCancel;

  bool eventFilter(QObject* watched, QEvent* event) override;

  // The Layout's field buttons in order.
  const std::vector<ctlButton*>& FieldButtons() const { return fieldButtons_; }
  // The selected row, 0 when none.
  int SelectedRow() const;
  // Puts the fields' texts into the selected row (a hidden field is left alone).
  void CommitName();
  void CommitAction();
  void CommitFields() {
    CommitName();
    CommitAction();
  }
  // Appends a row (its text and its tag), selects it and gives its text field the keyboard.
  int AppendRow(const QString& Text, const QString& Tag);
  // Selects the last row and shows it in the fields.
  void ShowLastRow();
  // Shows the selected row in the fields and which fields the row has.
  void ShowSelectedRow();
  void UpdateControls();

  // A row's tag holds its command line; an editor may keep more in it.
  virtual QString TagFor(const QString& Action) const { return Action; }
  virtual QString ActionOf(int Row);
  // Writes the rows where the editor keeps them (OK).
  virtual void Save() = 0;

 private:
  void placeFields(int Left, int Top, int Width);
  void closeWindow();

  Layout layout_;
  std::vector<ctlButton*> fieldButtons_;
};

}  // namespace engine
