#pragma once
// The input assistant's definitions and their evaluation, without windows. Each "*.iag"
// file of the program folder is one category: line 1 its title, then action blocks in
// braces. A block holds "title=" and "code=" lines and a body: "syntax=" templates with
// %1..%9, a "comment=" description ("%<newline%>" breaks the line), field lines "%d<key>"
// (name=, data=, placeholder=, text=, sel=, list=, noedit, nolist, usepattern, dlg=...)
// and conditional blocks "if (%dsel=n && ...) {" ... "}".
//
// Evaluating the chosen action hands out up to five rows (a label and a box each) to the
// fields in the order their lines come, fills the description and the templates, and
// builds the finished lines from the boxes. A window shows the rows and reports the
// user's changes back (BoxTextChanged); this class decides what they change.
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

namespace engine {

struct IAAction {
  QString Title;
  QString Code;
  QStringList Lines;
};

// One entry of a box's list: the shown text and, for an entry written "text%value", the
// value that choosing it puts into the box.
struct IAListEntry {
  QString Text;
  QString Value;
  bool HasValue = false;
};

// A row's box as the window shows it.
struct IABox {
  QString Label;
  QString Text;
  QVector<IAListEntry> Entries;
  bool Used = false;
  bool Editable = true;
  bool HasList = false;
  bool Has3Dots = false;
  bool Pattern = false;
  // 1-based position of the first entry whose text equals the box text, case ignored;
  // 0 when none.
  int SelectedIndex() const;
  // 1..count puts that entry's text into the box, 0 changes nothing, anything else empties it.
  void setSelectedIndex(int index);
  // The box shows one of its entries: an entry's text, or the (non-empty) value an entry
  // put there.
  bool ShowsEntry() const;
  // What follows any change of the box's text, whoever made it: when the text names an
  // entry that carries a value, the value takes the text's place (once: a value that names
  // another such entry is not followed further).
  void takeEntryValue();
};

enum class IADialog { None, SelectFile, SelectFolder, SelectApp, EditRepetition };

struct IACategory {
  QString Title;  // line 1 of the file, as read
  QString Path;
};

class IADefinitions {
 public:
  static constexpr int RowCount = 5;
  static constexpr int FieldCount = 10;

  // ---- categories and actions
  // The category files of a folder ("*.iag"; names beginning with "." or "_" are switched
  // off), and the position (0-based) of the one named Group, else 0; -1 when none.
  static QVector<IACategory> ListCategories(const QString& folder, const QString& Group, int& selected);
  // Reads one file into Actions. The action to choose (0-based) is the one whose code
  // equals InitCode (then forgotten), else the first; -1 when the file holds none. A file
  // that cannot be read is reported in the figure's message bubble.
  int LoadActions(const QString& FileName);
  // Parses the text of a definition file (line 1 excluded from the actions).
  static QVector<IAAction> ParseActions(const QString& text, const QString& initCode, int& selected);

  QVector<IAAction> Actions;
  int SelectedAction = 0;  // 1-based; 0 = none
  QString InitCode;

  // ---- evaluation
  void EvaluateAction(int ChangedVar);
  bool EvalIf(const QString& Condition, int& ALayer, int& LastTrueLayer, int& FirstNeededLayer, int ChangedVar);
  bool EvalSingleIf(const QString& Condition, int& ALayer, int& LastTrueLayer, int& FirstNeededLayer, int ChangedVar);
  int GetFieldSelection(int Field) const;
  // Adds the syntaxes of every command of a command block to the box of a row.
  void FillListFromCommandFile(int Box, const QString& FileName);

  // A box's text changed (typed, chosen or set by a dialog): an entry carrying a value puts
  // the value into the box (once per change); a tested field whose selection changed
  // re-evaluates the action, any other change only rebuilds the finished lines.
  void BoxTextChanged(int Row, const QString& Text);
  // The finished lines from the templates; keeps the chosen one when its template is
  // still offered, else the first.
  void BuildCommandLines();
  // Chooses a finished line (0-based).
  void SelectLine(int index);

  std::array<IABox, RowCount> Boxes;
  int BoxCount = -1;  // the last row handed out
  std::array<int, RowCount> BoxField{};
  std::array<int, RowCount> BoxLastSelection{};
  QString Description;
  bool DescriptionVisible = false;
  QStringList SyntaxTemplates;
  // The finished lines, each with the template it came from, and the chosen one (-1: none).
  QStringList Lines;
  QStringList LineTemplates;
  int SelectedLine = -1;
  bool Evaluating = false;

  std::array<int, FieldCount> FieldBox{};
  std::array<QString, FieldCount> FieldValue;
  std::array<QString, FieldCount> FieldPlaceholder;
  std::array<int, FieldCount> FieldSelection{};
  std::array<bool, FieldCount> FieldInCondition{};
  std::array<IADialog, FieldCount> FieldDialog{};

  // The dialog kind of a row's "..." button.
  IADialog RowDialog(int Row) const;
  QString SelectedLineText() const { return SelectedLine >= 0 ? Lines.value(SelectedLine) : QString(); }

  IADefinitions();

 private:
  void fieldLine(int d, const QString& key, int ALayer, int FirstNeededLayer);
};

}  // namespace engine
