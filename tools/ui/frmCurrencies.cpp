/*
 * Builds the currency dialog and edits copies of the currency records. FillList copies the table
 * into WorkUnits, and each list row carries its record and its place there, so the fields, the red
 * mark and the base box work on the row's record. A field's text is checked when the focus leaves
 * it, when another row is chosen and again on OK. ShowSelected fills the fields from the selected
 * record, with Filling set so that the change handlers stay quiet. OK puts the records of the rows
 * into a new table and saves it; Cancel closes the window and leaves the table alone.
 */
#include "tools/ui/frmCurrencies.h"

#include "controls/DialogParts.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <algorithm>

#include "figure/FigureState.h"
#include "figure/OwnState.h"
#include "figure/frmFigure.h"
#include "platform/Runtime.h"
#include "tools/CurrencyEditing.h"
#include "tools/modConvert.h"
#include "tools/modCurrency.h"

namespace tools {

namespace {

constexpr qint64 BaseMark = 255;  // red
constexpr qint64 NoMark = -2;
const QString NoBase = QStringLiteral("(Keine)");

// The body: the instruction across the top, the list at the left, the settings of the
// selected currency at the right.
constexpr int BodyWidth = 470;
constexpr int ListWidth = 180;
constexpr int ListHeight = 236;
constexpr int ColumnGap = 16;
constexpr int Gap = 8;
constexpr int LabelGap = 3;
constexpr int FieldHeight = 21;
constexpr int ButtonHeight = 24;
constexpr int Factor1Width = 60;
// Wide enough for a relation with all its digits ("0,0060723828030119").
constexpr int Factor2Width = 140;

QString TitleEmpty() { return QStringLiteral("Klicken Sie auf \"Neu\", um eine Währung hinzuzufügen."); }
QString TitleChoose() {
  return QStringLiteral("Wählen Sie eine Währung aus der Liste aus oder klicken Sie auf \"Neu\".");
}

// What a field does with a text that was not accepted: an unchanged one stays, an emptied
// field gets its accepted text back, a refused one is emptied. False when refused.
bool SettleField(QLineEdit* Field, FieldEntry Entry, const QString& Tag) {
  if (Entry == FieldEntry::Restored) Field->setText(Tag);
  if (Entry == FieldEntry::Refused) Field->clear();
  return Entry != FieldEntry::Refused;
}

}  // namespace

frmCurrencies::frmCurrencies(QWidget* parent) : BubbleWindow("frmCurrencies", parent) {
  SetIcon(3);
  Label1 = SetTitle(QStringLiteral("Währungen bearbeiten"), "Label1");
  const int top = BuildTitle();
  const int listBottom = BuildList(top);
  const int settingsBottom = BuildSettings(top);
  // The body is as high as the taller of the two columns, so neither is cut off.
  SetBodySize(QSize(BodyWidth, std::max(listBottom, settingsBottom)));

  cmdOK = AddButton("cmdOK", QStringLiteral("OK"), ButtonRole::Default);
  cmdCancel = AddButton("cmdCancel", QStringLiteral("Abbrechen"), ButtonRole::Cancel);
  ShowFooter();
  ConnectControls();
  FillList();
}

int frmCurrencies::BuildTitle() {
  // The instruction across the top, as high as the longer of its two texts needs.
  lblTitle = FittedLabel(Body(), "lblTitle", TitleEmpty(), 0, 0, BodyWidth);
  lblTitle->setText(TitleChoose());
  // The label still has the height fitted to the first text, because setText does not resize a
  // label outside a layout; heightForWidth measures the second text, which is set by now.
  const int titleHeight = std::max(lblTitle->height(), lblTitle->heightForWidth(BodyWidth));
  lblTitle->resize(BodyWidth, titleHeight);
  return titleHeight + Gap;
}

int frmCurrencies::BuildList(int Top) {
  // The list with its two buttons at the left.
  QWidget* body = Body();
  List = new ctlOBList(body);
  List->setObjectName(QStringLiteral("List"));
  List->setGeometry(0, Top, ListWidth, ListHeight);
  const int buttonTop = Top + ListHeight + Gap;
  // Two buttons and one gap fill the list's width: (180 - 8) / 2 gives 86 each, and the second
  // starts at 180 - 86 = 94 and ends flush with the list.
  const int buttonW = (ListWidth - Gap) / 2;
  cmdNew = new ctlButton(body);
  cmdNew->setObjectName(QStringLiteral("cmdNew"));
  cmdNew->setCaption(QStringLiteral("Neu"));
  cmdNew->setGeometry(0, buttonTop, buttonW, ButtonHeight);
  cmdDelete = new ctlButton(body);
  cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
  cmdDelete->setCaption(QStringLiteral("Löschen"));
  cmdDelete->setGeometry(ListWidth - buttonW, buttonTop, buttonW, ButtonHeight);
  return buttonTop + ButtonHeight;
}

int frmCurrencies::BuildSettings(int Top) {
  // The selected currency's settings at the right.
  QWidget* body = Body();
  const int x = ListWidth + ColumnGap;
  const int w = BodyWidth - x;
  int y = Top;
  lblDesc = FittedLabel(body, "lblDesc", QStringLiteral("Legen Sie hier die Einstellungen für die gewählte Währung fest:"),
                        x, y, w);
  // QRect::bottom() is the last row inside the rectangle (top + height - 1), so 1 is added to
  // reach the first free row. The same sum recurs below.
  y = lblDesc->geometry().bottom() + 1 + Gap;
  lblName = FittedLabel(body, "lblName", QStringLiteral("Name:"), x, y, w);
  y = lblName->geometry().bottom() + 1 + LabelGap;
  txtName = new QLineEdit(body);
  txtName->setObjectName(QStringLiteral("txtName"));
  txtName->setGeometry(x, y, w, FieldHeight);
  y += FieldHeight + Gap;
  lblSource = FittedLabel(body, "lblSource", QStringLiteral("Ausgangswährung:"), x, y, w);
  y = lblSource->geometry().bottom() + 1 + LabelGap;
  cmbSource = new QComboBox(body);
  cmbSource->setObjectName(QStringLiteral("cmbSource"));
  cmbSource->setEditable(false);
  cmbSource->setGeometry(x, y, w, FieldHeight + 1);
  y += FieldHeight + 1 + Gap + 2;

  // Either the note about a base currency or the factor equation takes this place.
  lblIsBase = FittedLabel(
      body, "lblIsBase",
      QStringLiteral("Sie haben als Ausgangswährung \"(Keine)\" gewählt. Dadurch wird diese Währung zur "
                     "Basiswährung (erkennbar an der roten Markierung). Sie sollten immer nur eine "
                     "Basiswährung wählen, da sich zwei Basiswährungen nicht ineinander umrechnen lassen."),
      x, y, w);
  // The equation starts at the same x and y as the note. UpdateControls shows at most one of them,
  // and the larger bottom is returned, so switching between them needs no new layout.
  const int factorBottom = BuildFactorLine(x, y, w);
  return std::max(factorBottom, lblIsBase->geometry().bottom() + 1);
}

int frmCurrencies::BuildFactorLine(int X, int Y, int W) {
  QWidget* body = Body();
  lblFactor = FittedLabel(body, "lblFactor", QStringLiteral("Umrechnungsfaktor:"), X, Y, W);
  int fy = lblFactor->geometry().bottom() + 1 + LabelGap;
  // "1 [name]" on one line, "= 0,93870271285084 [base]" on the next; a long name wraps.
  const int unitH = 2 * fontMetrics().height() + 2;
  const int equaW = fontMetrics().horizontalAdvance(QStringLiteral("=")) + 4;
  txtFactor1 = new QLineEdit(body);
  txtFactor1->setObjectName(QStringLiteral("txtFactor1"));
  // Both number fields are moved right by the width of the equals sign, so they stand exactly
  // below each other although only the second line has the sign.
  txtFactor1->setGeometry(X + equaW, fy, Factor1Width, FieldHeight);
  const int unit1X = txtFactor1->geometry().right() + 1 + LabelGap + 2;
  lblUnit1 = DialogLabel(body, "lblUnit1", QString(), QRect(unit1X, fy + 3, X + W - unit1X, unitH));
  lblUnit1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The second line starts below the taller of field and unit label, so a wrapped name on the
  // first line cannot run into it.
  fy += std::max(FieldHeight, unitH) + LabelGap;
  lblEqua = FittedLabel(body, "lblEqua", QStringLiteral("="), X, fy + 3, equaW);
  txtFactor2 = new QLineEdit(body);
  txtFactor2->setObjectName(QStringLiteral("txtFactor2"));
  txtFactor2->setGeometry(X + equaW, fy, Factor2Width, FieldHeight);
  const int unit2X = txtFactor2->geometry().right() + 1 + LabelGap + 2;
  lblUnit2 = DialogLabel(body, "lblUnit2", QString(), QRect(unit2X, fy + 3, X + W - unit2X, unitH));
  lblUnit2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return std::max(fy + FieldHeight, lblUnit2->geometry().bottom() + 1);
}

void frmCurrencies::ConnectControls() {
  for (QLineEdit* field : {txtName, txtFactor1, txtFactor2}) field->installEventFilter(this);
  connect(List, &ctlOBList::ItemMouseDown, this, [this](int Index, int) { SelectRow(Index); });
  // This signal also fires when code changes the box, not only on a user's choice. The filling
  // code therefore has to set Filling first, or cmbSource_Change would write into the selected
  // record.
  connect(cmbSource, &QComboBox::currentIndexChanged, this, &frmCurrencies::cmbSource_Change);
  connect(cmdNew, &ctlButton::Click, this, &frmCurrencies::cmdNew_Click);
  connect(cmdDelete, &ctlButton::Click, this, &frmCurrencies::cmdDelete_Click);
  connect(cmdOK, &ctlButton::Click, this, &frmCurrencies::cmdOK_Click);
  connect(cmdCancel, &ctlButton::Click, this, &frmCurrencies::cmdCancel_Click);
}

void frmCurrencies::FillList() {
  // The list, filled with copies of the currencies.
  List->Clear();
  List->setListStyle(2);
  List->setShowScrollBar(true);
  EnsureUnits();
  CopyCurrencies(Currencies.get(), WorkUnits);
  for (int place = 1; place <= WorkUnits.Count(); ++place) AddRow(place);
  // The first currency is shown at once: its settings fill the right half.
  if (List->ListCount() > 0) List->setSelectedItem(1);
  // Also needed for an empty list: without a record it fills nothing, but UpdateControls then
  // hides the settings and asks for a new currency.
  ShowSelected();
}

// The row holds the same record as WorkUnits, not a second copy. A change made through WorkUnits,
// such as a base cleared by a deletion, is therefore seen through RowUnit as well.
int frmCurrencies::AddRow(int Place, int NewPos) {
  const auto unit = WorkUnits.Item(Place);
  const int row = List->AddItem(unit->Name, NewPos);
  List->setItemObjectTag(row, unit);
  // The place in the working list goes into the text tag: the number tag has meanings of
  // its own in this list style.
  List->setItemStringTag(row, QString::number(Place));
  // Has to follow setItemObjectTag, because the mark is chosen from the record that RowUnit reads
  // from that tag.
  MarkBaseItem(row);
  return row;
}

frmCurrencies::~frmCurrencies() = default;

frmCurrencies* frmCurrencies::Open() {
  figure::frmFigure* f = figure::frmFigure::instance();
  // Checked before the window is created, so that without a figure no window is left over; the
  // caller gets null.
  if (!f) return nullptr;
  auto* form = new frmCurrencies();
  figure::NewStateArgs args = figure::WindowArgs(form, true, false);
  f->NewState(QStringLiteral("CurrencySettings"), f->Animations().MessageAnimation, args);
  return form;
}

void frmCurrencies::Form_Show() {
  List->CalcSizes();
  List->DrawList();
  for (ctlButton* b : {cmdNew, cmdDelete, cmdOK, cmdCancel}) b->Draw();
}

// Rows count from 1. Any other number gives null, so callers can pass SelectedItem() unchecked and
// test only the result.
std::shared_ptr<CUnit> frmCurrencies::RowUnit(int Row) const {
  if (Row < 1 || Row > List->ListCount()) return nullptr;
  return List->ItemObjectTag(Row).as<CUnit>();
}

int frmCurrencies::RowPlace(int Row) const { return List->ItemStringTag(Row).toInt(); }

void frmCurrencies::MarkBaseItem(int Row) {
  // An empty BaseUnit is what makes a currency a base currency; such rows get the red mark.
  const auto unit = RowUnit(Row);
  if (unit) List->setItemIcon(Row, unit->BaseUnit.isEmpty() ? BaseMark : NoMark);
}

// Decides what is visible from the selection and the base box, not from the record, so the box has
// to be filled before this runs. Index 0 is "(Keine)" and counts as a base currency, as does -1,
// an empty box. The factor fields hidden here are also skipped by ValidateFactor.
void frmCurrencies::UpdateControls() {
  const bool selected = List->SelectedItem() > 0 && List->SelectedItem() <= List->ListCount();
  cmdDelete->setEnabled(selected);
  for (QWidget* w : std::initializer_list<QWidget*>{lblName, txtName, lblSource, cmbSource}) w->setVisible(selected);
  const bool isBase = selected && cmbSource->currentIndex() <= 0;
  lblIsBase->setVisible(isBase);
  for (QWidget* w : std::initializer_list<QWidget*>{lblFactor, txtFactor1, lblUnit1, lblEqua, txtFactor2, lblUnit2})
    w->setVisible(selected && !isBase);
  lblTitle->setText(List->ListCount() == 0 ? TitleEmpty() : TitleChoose());
}

void frmCurrencies::SelectRow(int Row) {
  if (Row < 1 || Row > List->ListCount()) return;
  // The fields of the row shown so far are checked first, as when their focus leaves.
  if (List->SelectedItem() != Row && (!ValidateName() || !ValidateFactor(txtFactor1) || !ValidateFactor(txtFactor2)))
    return;
  List->setSelectedItem(Row);
  List->DrawList();
  ShowSelected();
}

void frmCurrencies::ShowSelected() {
  const auto unit = RowUnit(List->SelectedItem());
  // Keeps cmbSource_Change and the focus check in eventFilter from treating the texts set here as
  // entries.
  Filling = true;
  if (unit) {
    txtName->setText(unit->Name);
    // The Tag property of a field holds its last accepted text. The checks compare with it and
    // restore from it, so it has to be set together with the text.
    txtName->setProperty("Tag", unit->Name);
    FillSourceList(unit->Name);
    if (unit->BaseUnit.isEmpty()) {
      cmbSource->setCurrentIndex(0);
    } else {
      // MatchFixedString ignores case, so a base stored as "euro" finds the entry "Euro" and no
      // second entry is added.
      int index = cmbSource->findText(unit->BaseUnit, Qt::MatchFixedString);
      if (index < 0) {
        // A base that is no currency of the list is shown as it is.
        cmbSource->addItem(unit->BaseUnit);
        index = cmbSource->count() - 1;
      }
      cmbSource->setCurrentIndex(index);
    }
    lblUnit1->setText(unit->Name);
    lblUnit2->setText(unit->BaseUnit);
    // The record holds a single Relation, so the equation starts as 1 of this currency = Relation
    // of its base.
    txtFactor1->setText(QStringLiteral("1"));
    txtFactor1->setProperty("Tag", QStringLiteral("1"));
    const QString relation = platform::StrGerman(unit->Relation);
    txtFactor2->setText(relation);
    txtFactor2->setProperty("Tag", relation);
    // A long number shows its start, not its last digits.
    for (QLineEdit* field : {txtName, txtFactor1, txtFactor2}) field->setCursorPosition(0);
  }
  Filling = false;
  UpdateControls();
}

void frmCurrencies::FillSourceList(const QString& Name) {
  // The old value is put back instead of false: ShowSelected calls this in the middle of its own
  // filling, and clearing the flag would let its next setCurrentIndex act as a user's choice.
  const bool wasFilling = Filling;
  Filling = true;
  cmbSource->clear();
  cmbSource->addItem(NoBase);
  cmbSource->addItems(BaseCandidates(WorkUnits, Name));
  Filling = wasFilling;
}

// Row and place differ once a new currency has been inserted in the middle, so the row is searched
// by the place in its tag. 0 means no row has it.
int frmCurrencies::FindListIndex(int Index) const {
  for (int row = 1; row <= List->ListCount(); ++row)
    if (RowPlace(row) == Index) return row;
  return 0;
}

void frmCurrencies::cmbSource_Change(int Index) {
  if (Filling) return;
  const auto unit = RowUnit(List->SelectedItem());
  if (!unit || Index < 0) return;
  const QString chosen = cmbSource->itemText(Index);
  // Goes into the working copy at once, without waiting for a focus change. The Relation stays as
  // it was, so the same number now refers to the new base.
  unit->BaseUnit = Index == 0 ? QString() : chosen;
  MarkBaseItem(List->SelectedItem());
  List->DrawList();
  lblUnit2->setText(Index == 0 ? QString() : chosen);
  UpdateControls();
}

bool frmCurrencies::ValidateName() {
  const auto unit = RowUnit(List->SelectedItem());
  // isHidden tells whether the field itself was hidden, which UpdateControls does when no row is
  // selected. There is nothing to check then, and true lets the caller go on.
  if (!unit || txtName->isHidden()) return true;
  const QString tag = txtName->property("Tag").toString();
  QString shown;
  const FieldEntry entry = EnterCurrencyName(WorkUnits, *unit, txtName->text(), tag, shown);
  if (entry != FieldEntry::Accepted) return SettleField(txtName, entry, tag);
  // The list, the field and the unit label all take the name as EnterCurrencyName returned it,
  // which need not be the text as typed. The sizes are worked out again before drawing because the
  // row's text has changed.
  List->setItemText(List->SelectedItem(), shown);
  txtName->setText(shown);
  lblUnit1->setText(shown);
  List->CalcSizes();
  List->DrawList();
  txtName->setProperty("Tag", shown);
  return true;
}

bool frmCurrencies::ValidateFactor(QLineEdit* Field) {
  const auto unit = RowUnit(List->SelectedItem());
  if (!unit || Field->isHidden()) return true;
  const QString tag = Field->property("Tag").toString();
  const QLineEdit* other = Field == txtFactor1 ? txtFactor2 : txtFactor1;
  QString shown;
  // The other field is passed as its accepted text, not as what it shows now, so an unchecked
  // entry there cannot enter this calculation.
  const FieldEntry entry =
      EnterFactor(*unit, Field == txtFactor1 ? 1 : 2, Field->text(), tag, other->property("Tag").toString(), shown);
  if (entry != FieldEntry::Accepted) return SettleField(Field, entry, tag);
  Field->setText(shown);
  Field->setCursorPosition(0);
  Field->setProperty("Tag", shown);
  return true;
}

void frmCurrencies::cmdNew_Click() {
  const int place = WorkUnits.AddItem(NewCurrency(WorkUnits, List->ListCount() > 0 ? List->ItemText(1) : QString()));
  const int selected = List->SelectedItem();
  // The new row goes right below the selected one: with row 2 of 5 selected it becomes row 3. With
  // the last row or none selected, 0 appends it.
  const int row = AddRow(place, selected > 0 && selected < List->ListCount() ? selected + 1 : 0);
  List->setSelectedItem(row);
  List->CalcSizes();
  List->EnsureVisible(row);
  List->DrawList();
  ShowSelected();
  txtName->setFocus();
}

void frmCurrencies::cmdDelete_Click() {
  const int row = List->SelectedItem();
  const auto unit = RowUnit(row);
  if (!unit) return;
  // The result holds the places of currencies whose mark may have changed because their base is
  // gone. The local unit keeps the deleted record alive until the end of this method.
  const QList<int> freed = DeleteCurrency(WorkUnits, RowPlace(row), unit->Name);
  List->RemoveItem(row);
  for (const int place : freed)
    if (const int r = FindListIndex(place)) MarkBaseItem(r);
  // If the last row was removed, the selection would point past the end: 5 with 4 rows left
  // becomes 4, and with no rows left 0.
  if (List->SelectedItem() > List->ListCount()) List->setSelectedItem(List->ListCount());
  List->CalcSizes();
  if (List->SelectedItem() > 0) List->EnsureVisible(List->SelectedItem());
  List->DrawList();
  ShowSelected();
}

void frmCurrencies::cmdOK_Click() {
  // Checked again here because OK can be triggered while a field still has the focus, so its text
  // may not have been checked yet. The first refusal puts the focus in that field and leaves the
  // window open.
  if (!ValidateName()) {
    txtName->setFocus();
    return;
  }
  for (QLineEdit* field : {txtFactor1, txtFactor2}) {
    if (!ValidateFactor(field)) {
      field->setFocus();
      return;
    }
  }
  // The table takes the order of the rows, not that of WorkUnits, so a currency inserted as row 3
  // is also third in the new table.
  QList<std::shared_ptr<CUnit>> rows;
  for (int row = 1; row <= List->ListCount(); ++row) rows << RowUnit(row);
  // Replaced before saving: SaveCurrencies takes no argument, so the new table has to be in place
  // by then.
  Currencies = CurrencyTable(rows);
  SaveCurrencies();
  CloseWindow();
}

void frmCurrencies::cmdCancel_Click() { CloseWindow(); }

void frmCurrencies::CloseWindow() { figure::CloseOwnState(this, true, true); }

bool frmCurrencies::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut && !Filling) {
    auto* field = qobject_cast<QLineEdit*>(watched);
    const bool accepted = field == txtName ? ValidateName() : ValidateFactor(field);
    if (!accepted) {
      // A refused text keeps the focus in its field.
      QPointer<QLineEdit> keep(field);
      // The focus change is still under way during FocusOut, and a setFocus made now could be
      // overridden by it. The zero timer waits until control is back in the event loop; with this
      // as context it lapses if the window is destroyed, and the QPointer covers a field that is
      // gone.
      QTimer::singleShot(0, this, [keep] {
        if (keep) keep->setFocus();
      });
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tools
