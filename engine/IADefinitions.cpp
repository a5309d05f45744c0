/*
 * Turns action descriptions from ".iag" files into a small form of input rows and builds command
 * lines from what is entered there. LoadActions reads the blocks; EvaluateAction walks the lines
 * of the chosen one, follows its nested conditions, gives rows to fields and collects syntax
 * templates; BuildCommandLines then fills those templates with the field values. BoxTextChanged
 * feeds input back and either walks the block again or just rebuilds the lines. SelectedAction has
 * to be set between loading and evaluating, because loading resets it to 0, which stands for no
 * action.
 */
#include "engine/IADefinitions.h"

#include <QDir>
#include <QFile>

#include "engine/Answer.h"
#include "engine/CommandBlocks.h"
#include "engine/CommandTemplates.h"
#include "engine/EngineHost.h"
#include "platform/Runtime.h"
#include "platform/Win1252.h"

namespace engine {

namespace {

bool startsWithKey(const QString& line, const char* key) {
  return line.startsWith(QLatin1String(key), Qt::CaseInsensitive);
}

QStringList textLines(const QByteArray& bytes) {
  QStringList lines = platform::decodeTextFile(bytes).split(u'\n');
  for (QString& line : lines)
    if (line.endsWith(u'\r')) line.chop(1);
  return lines;
}

bool wholeNumber(const QString& text, int& n) {
  bool ok = false;
  n = platform::Trim(text).toInt(&ok);
  return ok;
}

}  // namespace

// Positions count from 1, and 0 means that Text is no entry's caption. Case is ignored, and of
// equal captions the first one counts.
int IABox::SelectedIndex() const {
  for (int i = 0; i < Entries.size(); ++i)
    if (Entries[i].Text.compare(Text, Qt::CaseInsensitive) == 0) return i + 1;
  return 0;
}

// 0 leaves the text alone, while another index outside the list empties it.
void IABox::setSelectedIndex(int index) {
  if (index == 0) return;
  Text = index >= 1 && index <= Entries.size() ? Entries[index - 1].Text : QString();
}

bool IABox::ShowsEntry() const {
  if (SelectedIndex() > 0) return true;
  if (Text.isEmpty()) return false;
  // After takeEntryValue, Text holds the value and no longer the caption. With caption "One" and
  // value "1", Text is "1" and SelectedIndex gives 0, yet the entry is still the chosen one.
  for (const IAListEntry& e : Entries)
    if (e.HasValue && e.Value == Text) return true;
  return false;
}

void IABox::takeEntryValue() {
  const int sel = SelectedIndex();
  if (sel > 0 && Entries[sel - 1].HasValue) Text = Entries[sel - 1].Value;
}

IADefinitions::IADefinitions() {
  // -1 in FieldBox means the field has no row; in FieldSelection it means no selection is saved
  // and the row itself is asked.
  FieldBox.fill(-1);
  FieldSelection.fill(-1);
  FieldDialog.fill(IADialog::None);
  BoxField.fill(0);
  BoxLastSelection.fill(0);
}

QVector<IACategory> IADefinitions::ListCategories(const QString& folder, const QString& Group, int& selected) {
  QVector<IACategory> categories;
  selected = -1;
  const QDir dir(folder);
  const QStringList names = dir.entryList({QStringLiteral("*.iag")}, QDir::Files, QDir::Name);
  const QString wanted = platform::Trim(Group) + QStringLiteral(".iag");
  int match = -1;
  for (const QString& name : names) {
    if (name.startsWith(u'.') || name.startsWith(u'_')) continue;
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::ReadOnly)) continue;
    // The first line is the category's display name; ParseActions skips it for that reason.
    const QStringList lines = textLines(file.readLine(4096));
    categories.append({lines.value(0), dir.filePath(name)});
    // The position is taken from categories, not from names, because skipped and unreadable files
    // have no place in the result.
    if (platform::Trim(name).compare(wanted, Qt::CaseInsensitive) == 0) match = int(categories.size()) - 1;
  }
  if (!categories.isEmpty()) selected = match >= 0 ? match : 0;
  return categories;
}

// Splits the text into titled blocks by counting depth: "{" opens a block, an "if" line inside it
// goes one level deeper and "}" goes back one. Lines between blocks are ignored. Nested "if" and
// "}" lines are kept for EvaluateAction, but the "}" that ends the block is not. selected counts
// from 0: the first block whose code equals initCode, otherwise the first block, or -1 when there
// is none.
QVector<IAAction> IADefinitions::ParseActions(const QString& text, const QString& initCode, int& selected) {
  QVector<IAAction> actions;
  int chosen = -1;
  QStringList lines = text.split(u'\n');
  int depth = 0;
  IAAction current;
  bool hasTitle = false;
  for (int i = 1; i < lines.size(); ++i) {
    QString line = lines[i];
    if (line.endsWith(u'\r')) line.chop(1);
    line = platform::LTrim(line);
    const QString trimmed = platform::Trim(line);
    if (trimmed.isEmpty() || line.startsWith(u'\'')) continue;
    if (depth == 0) {
      if (trimmed == u"{") {
        depth = 1;
        current = IAAction();
        hasTitle = false;
      }
      continue;
    }
    if (startsWithKey(line, "title=")) {
      // One title per block; a further one would make the list and the blocks disagree.
      if (!hasTitle) current.Title = platform::LTrim(line.mid(6));
      hasTitle = true;
    } else if (startsWithKey(line, "code=")) {
      current.Code = platform::LTrim(line.mid(5));
    } else if (startsWithKey(line, "if")) {
      current.Lines << line;
      ++depth;
    } else if (trimmed == u"}") {
      --depth;
      if (depth == 0) {
        // A block without a title cannot be chosen and is left out.
        if (hasTitle) {
          actions.append(current);
          if (chosen < 0 && !initCode.isEmpty() &&
              platform::Trim(current.Code).compare(platform::Trim(initCode), Qt::CaseInsensitive) == 0)
            chosen = int(actions.size()) - 1;
        }
      } else {
        current.Lines << line;
      }
    } else {
      current.Lines << line;
    }
  }
  selected = actions.isEmpty() ? -1 : (chosen >= 0 ? chosen : 0);
  return actions;
}

// The result counts from 0, whereas SelectedAction counts from 1, so a caller has to add 1. It is
// -1 after a failure or when the file holds no titled block. InitCode serves one load and is
// cleared on both paths.
int IADefinitions::LoadActions(const QString& FileName) {
  Actions.clear();
  SelectedAction = 0;
  QFile file(FileName);
  QByteArray bytes;
  bool ok = file.open(QIODevice::ReadOnly);
  if (ok) {
    bytes = file.readAll();
    // readAll does not report a failure itself and may return part of the file, so the error state
    // is checked afterwards.
    ok = file.error() == QFileDevice::NoError;
  }
  if (!ok) {
    InitCode.clear();
    engineHost().ShowMessage({.Text = GetApology() + QStringLiteral("die Datei\r\n") + FileName +
                                      QStringLiteral("\r\nkonnte nicht geladen werden."),
                              .Title = QStringLiteral("|"),
                              .Icon = IconWarning,
                              .Buttons = platform::MbOk,
                              .Critical = true});
    return -1;
  }
  int selected = -1;
  Actions = ParseActions(platform::decodeTextFile(bytes), InitCode, selected);
  InitCode.clear();
  return selected;
}

IADialog IADefinitions::RowDialog(int Row) const {
  if (Row < 0 || Row >= RowCount) return IADialog::None;
  const int f = BoxField[Row];
  return f >= 0 && f < FieldCount ? FieldDialog[f] : IADialog::None;
}

int IADefinitions::GetFieldSelection(int Field) const {
  if (Field < 0 || Field >= FieldCount) return 0;
  // During a new evaluation the saved selection is used, since the row may have been emptied and
  // not yet have its list again.
  if (FieldSelection[Field] != -1) return FieldSelection[Field];
  const int row = FieldBox[Field];
  return row >= 0 ? Boxes[row].SelectedIndex() : 0;
}

void IADefinitions::FillListFromCommandFile(int Box, const QString& FileName) {
  if (Box < 0 || Box >= RowCount) return;
  const int block = GetCommandBlock(FileName);
  if (!IsValidBlock(block)) return;
  const CommandBlock& b = CommandBlocks[size_t(block)];
  // Commands and their syntaxes are numbered from 1. The entries get no separate value, so
  // choosing one leaves the syntax itself in the row.
  for (int c = 1; c <= b.CommandCount; ++c)
    for (int s = 1; s <= b.Commands[c].SyntaxCount; ++s) Boxes[Box].Entries.append({b.Commands[c].Syntaxes[s], {}, false});
}

// ChangedVar 0 starts afresh with the file's presets; another number is the field whose selection
// changed, and input is kept except where presets depend on that field. ALayer is the current
// nesting level, starting at 1, and LastTrueLayer the deepest level whose conditions hold. If a
// level 2 condition fails, LastTrueLayer stays 1 and the lines at level 2 and below are skipped
// until "}" brings ALayer back to 1.
void IADefinitions::EvaluateAction(int ChangedVar) {
  // While this is set, BoxTextChanged just stores the text, so a change arriving midway cannot
  // start a nested evaluation.
  Evaluating = true;
  int FirstNeededLayer;
  if (ChangedVar == 0) {
    for (int f = 0; f < FieldCount; ++f) {
      FieldValue[f].clear();
      FieldSelection[f] = -1;
    }
    FirstNeededLayer = 0;
  } else {
    // Text and selection must be saved before FieldBox is cleared below. A field without a row
    // keeps what was saved earlier and can return with its old text.
    for (int f = 0; f < FieldCount; ++f) {
      if (FieldBox[f] < 0) continue;
      FieldValue[f] = Boxes[FieldBox[f]].Text;
      FieldSelection[f] = Boxes[FieldBox[f]].SelectedIndex();
    }
    FirstNeededLayer = -1;
  }
  for (QString& p : FieldPlaceholder) p.clear();
  Description.clear();
  DescriptionVisible = false;
  int ALayer = 1;
  int LastTrueLayer = 1;
  FieldBox.fill(-1);
  FieldInCondition.fill(false);
  SyntaxTemplates.clear();
  // Index of the last row in use, not a count; -1 means no row.
  BoxCount = -1;
  for (IABox& b : Boxes) b.Used = false;

  const QStringList body = SelectedAction >= 1 && SelectedAction <= Actions.size() ? Actions[SelectedAction - 1].Lines
                                                                                  : QStringList();
  for (const QString& line : body) {
    if (platform::RTrim(line) == u"}") {
      --ALayer;
      // Leaving the level that tested the changed field ends the stretch in which presets are
      // applied again.
      if (ALayer < FirstNeededLayer) FirstNeededLayer = -1;
      if (LastTrueLayer > ALayer) LastTrueLayer = ALayer;
      continue;
    }
    if (startsWithKey(line, "if")) {
      ++ALayer;
      // Takes off the outer brackets and the opening brace: "if (%1sel=2) {" becomes "%1sel=2".
      QString cond = platform::Trim(line.mid(2));
      if (cond.startsWith(u'(')) cond = platform::LTrim(cond.mid(1));
      if (cond.endsWith(u'{')) cond = platform::RTrim(cond.left(cond.size() - 1));
      if (cond.endsWith(u')')) cond.chop(1);
      cond = platform::Trim(cond);
      if (EvalIf(cond, ALayer, LastTrueLayer, FirstNeededLayer, ChangedVar)) LastTrueLayer = ALayer;
      continue;
    }
    if (ALayer > LastTrueLayer) continue;
    if (startsWithKey(line, "syntax=")) {
      SyntaxTemplates << line.mid(7);
    } else if (startsWithKey(line, "comment=")) {
      Description = line.mid(8);
      Description.replace(QStringLiteral("%<newline%>"), QStringLiteral("\r\n"), Qt::CaseInsensitive);
    } else if (line.startsWith(u'%') && line.size() >= 2 && line[1].isDigit() && line[1].unicode() <= u'9') {
      fieldLine(line[1].unicode() - u'0', line.mid(2), ALayer, FirstNeededLayer);
    }
  }

  // Noted before first entries are filled in below. A row at 0 that gets a first entry without a
  // value still has 0 noted, so BoxTextChanged later sees a difference and evaluates again if a
  // condition uses the field.
  for (int r = 0; r <= BoxCount; ++r) BoxLastSelection[r] = Boxes[r].SelectedIndex();
  for (IABox& b : Boxes) {
    // (A box that shows the value of the entry chosen before keeps that choice.)
    if (b.Used && !b.Entries.isEmpty() && !b.ShowsEntry() && !b.Editable) {
      b.setSelectedIndex(1);
      b.takeEntryValue();
    }
  }
  // The description is shown as long as at least one row is free.
  DescriptionVisible = BoxCount < RowCount - 1;
  BuildCommandLines();
  Evaluating = false;
}

void IADefinitions::fieldLine(int d, const QString& key, int ALayer, int FirstNeededLayer) {
  // "data=" and "placeholder=" are handled before a row is given out, so a field with nothing else
  // stays hidden and still supplies its value to the command lines.
  const QString lower = key.toLower();
  if (lower.startsWith(QLatin1String("data="))) {
    FieldValue[d] = key.mid(5);
    return;
  }
  if (lower.startsWith(QLatin1String("placeholder="))) {
    FieldPlaceholder[d] = key.mid(12);
    return;
  }
  if (FieldBox[d] == -1) {
    // Five rows are all there is: a further field gets none, and its lines do nothing.
    if (BoxCount + 1 >= RowCount) return;
    const int r = ++BoxCount;
    FieldBox[d] = r;
    BoxField[r] = d;
    IABox& b = Boxes[r];
    b.Entries.clear();
    // A "data=" line that came earlier thus becomes the row's starting text.
    b.Text = FieldValue[d];
    b.Editable = true;
    b.HasList = false;
    b.Has3Dots = false;
    b.Pattern = false;
    b.Used = true;
  }
  IABox& b = Boxes[FieldBox[d]];
  // Presets overwrite input, so they apply from FirstNeededLayer inwards. At 0, on a fresh start,
  // they apply in every layer reached; at 2, after a change tested in layer 2, input in layer 1 is
  // kept; at -1 none apply.
  const bool presets = FirstNeededLayer != -1 && FirstNeededLayer <= ALayer;
  if (lower.startsWith(QLatin1String("name="))) {
    QString label = key.mid(5);
    if (!(label.endsWith(u':') || label.endsWith(u'.') || label.endsWith(u'!') || label.endsWith(u'?'))) label += u':';
    b.Label = label;
  } else if (lower == u"dlg=selectfile" || lower == u"dlg=selectapp" || lower == u"dlg=selectfolder" ||
             lower == u"dlg=editrepetition") {
    b.Has3Dots = true;
    FieldDialog[d] = lower == u"dlg=selectfile"     ? IADialog::SelectFile
                     : lower == u"dlg=selectapp"    ? IADialog::SelectApp
                     : lower == u"dlg=selectfolder" ? IADialog::SelectFolder
                                                    : IADialog::EditRepetition;
  } else if (lower.startsWith(QLatin1String("text="))) {
    if (presets) {
      b.Text = key.mid(5);
      b.takeEntryValue();
      // Drops the saved selection so that later conditions see the preset.
      FieldSelection[d] = -1;
    }
  } else if (lower.startsWith(QLatin1String("sel="))) {
    int n = 0;
    if (presets && wholeNumber(key.mid(4), n)) {
      b.setSelectedIndex(n);
      b.takeEntryValue();
      FieldSelection[d] = -1;
    }
  } else if (lower == u"noedit") {
    b.Editable = false;
  } else if (lower == u"nolist") {
    b.HasList = false;
  } else if (lower == u"usepattern") {
    b.Pattern = true;
  } else if (lower.startsWith(QLatin1String("list="))) {
    const QString value = key.mid(5);
    if (value.right(4).compare(QLatin1String(".obc"), Qt::CaseInsensitive) == 0) {
      FillListFromCommandFile(FieldBox[d], platform::Trim(value));
    } else if (!value.isEmpty()) {
      // "One%1|Two" gives the caption "One" with the value "1", and "Two" without a value. Several
      // list lines add up.
      for (const QString& entry : value.split(u'|')) {
        const qsizetype percent = entry.indexOf(u'%');
        if (percent < 0)
          b.Entries.append({platform::Trim(entry), QString(), false});
        else
          b.Entries.append({platform::Trim(entry.left(percent)), platform::Trim(entry.mid(percent + 1)), true});
      }
    }
    // Set again by each list line, so "nolist" has an effect only after the last of them.
    b.HasList = !b.Entries.isEmpty();
  }
}

bool IADefinitions::EvalIf(const QString& Condition, int& ALayer, int& LastTrueLayer, int& FirstNeededLayer,
                           int ChangedVar) {
  int depth = 0;
  // Splits at the rightmost operator outside brackets. "&&" and "||" therefore rank equally and
  // group from the left: "a || b && c" is read as (a || b) && c.
  for (qsizetype i = Condition.size() - 1; i >= 1; --i) {
    const QChar c = Condition[i];
    if (c == u')') ++depth;
    else if (c == u'(') --depth;
    if (depth != 0) continue;
    const QStringView op = QStringView(Condition).mid(i - 1, 2);
    if (op != u"&&" && op != u"||") continue;
    const QString left = platform::RTrim(Condition.left(i - 1));
    const QString right = platform::LTrim(Condition.mid(i + 1));
    // Both sides are evaluated before they are combined, because EvalSingleIf also records which
    // fields the condition uses; a short circuit would miss those on the right.
    const bool a = EvalIf(left, ALayer, LastTrueLayer, FirstNeededLayer, ChangedVar);
    const bool b = EvalIf(right, ALayer, LastTrueLayer, FirstNeededLayer, ChangedVar);
    return op == u"&&" ? (a && b) : (a || b);
  }
  if (Condition.startsWith(u'(') && Condition.endsWith(u')') && Condition.size() >= 2)
    return EvalIf(platform::Trim(Condition.mid(1, Condition.size() - 2)), ALayer, LastTrueLayer, FirstNeededLayer,
                  ChangedVar);
  return EvalSingleIf(Condition, ALayer, LastTrueLayer, FirstNeededLayer, ChangedVar);
}

bool IADefinitions::EvalSingleIf(const QString& Condition, int& ALayer, int& LastTrueLayer, int& FirstNeededLayer,
                                 int ChangedVar) {
  // isDigit also accepts digits of other scripts, so the upper bound keeps the index below within
  // 0 to 9.
  if (!Condition.startsWith(u'%') || Condition.size() < 2 || !Condition[1].isDigit() || Condition[1].unicode() > u'9')
    return false;
  const int d = Condition[1].unicode() - u'0';
  // Marked before the early returns, so a field counts as used even when its condition lies inside
  // a false one.
  FieldInCondition[d] = true;
  if (ALayer - 1 > LastTrueLayer) return false;
  // A field without a row fails every comparison, "sel!=" included; its row must be set up earlier
  // in the block.
  if (FieldBox[d] == -1) return false;
  // Set even if the comparison fails, and not replaced by deeper tests, so the outermost layer
  // stays in force.
  if (d == ChangedVar && FirstNeededLayer == -1) FirstNeededLayer = ALayer;
  const int v = GetFieldSelection(d);
  const QString rest = Condition.mid(2);
  static const struct {
    const char* op;
    int kind;  // 0 =, 1 !=, 2 >, 3 <, 4 >=, 5 <=
  } ops[] = {{"sel==", 0}, {"sel!=", 1}, {"sel>=", 4}, {"sel<=", 5}, {"sel=", 0}, {"sel>", 2}, {"sel<", 3}};
  // The first match wins, so longer operators stand before their beginnings: if "sel>" came first,
  // "sel>=2" would leave "=2", which is no number, and fail.
  for (const auto& o : ops) {
    if (!startsWithKey(rest, o.op)) continue;
    int n = 0;
    if (!wholeNumber(rest.mid(qsizetype(qstrlen(o.op))), n)) return false;
    switch (o.kind) {
      case 0: return v == n;
      case 1: return v != n;
      case 2: return v > n;
      case 3: return v < n;
      case 4: return v >= n;
      default: return v <= n;
    }
  }
  return false;
}

void IADefinitions::BoxTextChanged(int Row, const QString& Text) {
  if (Row < 0 || Row >= RowCount) return;
  IABox& box = Boxes[Row];
  box.Text = Text;
  box.takeEntryValue();
  if (Evaluating) return;
  const int f = BoxField[Row];
  // The block is walked again only when a condition uses the field and its selection moved;
  // otherwise the rows stay and just the lines are rebuilt.
  if (f >= 0 && f < FieldCount && FieldInCondition[f] && box.SelectedIndex() != BoxLastSelection[Row])
    EvaluateAction(f);
  else
    BuildCommandLines();
}

void IADefinitions::BuildCommandLines() {
  QVector<QString> values(10);
  for (int k = 0; k < FieldCount; ++k) {
    if (FieldBox[k] >= 0) {
      const QString text = Boxes[FieldBox[k]].Text;
      values[k] = text.isEmpty() ? FieldPlaceholder[k] : text;
    } else {
      values[k] = FieldValue[k];
    }
  }
  values[0].clear();  // %0 is no placeholder of a line
  // The selection is remembered by template, since the finished line changes with the input and
  // its position can shift.
  const QString remembered = SelectedLine >= 0 ? LineTemplates.value(SelectedLine) : QString();
  Lines.clear();
  LineTemplates.clear();
  SelectedLine = -1;
  for (const QString& templ : SyntaxTemplates) {
    QString line = templ;
    // Numbers are replaced in ascending order, so a value of %2 that holds "%1" leaves a marker
    // for the next pass. The limit of three ends the loop when values refer to themselves or a
    // plain "%" remains.
    for (int pass = 0; pass < 3; ++pass) {
      ReplacePlaceholders(line, values);
      if (!line.contains(u'%')) break;
    }
    Lines << line;
    LineTemplates << templ;
    if (SelectedLine < 0 && !remembered.isNull() && templ == remembered) SelectedLine = int(Lines.size()) - 1;
  }
  if (SelectedLine < 0 && !Lines.isEmpty()) SelectedLine = 0;
}

void IADefinitions::SelectLine(int index) {
  // An index outside the list keeps the current selection.
  if (index >= 0 && index < Lines.size()) SelectedLine = index;
}

}  // namespace engine
