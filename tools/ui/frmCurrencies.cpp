#include "tools/ui/frmCurrencies.h"

#include "controls/DialogParts.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "figure/FigureState.h"
#include "figure/OwnState.h"
#include "figure/frmFigure.h"
#include "platform/Runtime.h"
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

}  // namespace

frmCurrencies::frmCurrencies(QWidget* parent) : BubbleWindow("frmCurrencies", parent) {
  SetIcon(3);
  Label1 = SetTitle(QStringLiteral("Währungen bearbeiten"), "Label1");
  QWidget* body = Body();

  // The instruction across the top, as high as the longer of its two texts needs.
  lblTitle = FittedLabel(body, "lblTitle", TitleEmpty(), 0, 0, BodyWidth);
  lblTitle->setText(TitleChoose());
  const int titleHeight = std::max(lblTitle->height(), lblTitle->heightForWidth(BodyWidth));
  lblTitle->resize(BodyWidth, titleHeight);
  const int top = titleHeight + Gap;

  // The list with its two buttons at the left.
  List = new ctlOBList(body);
  List->setObjectName(QStringLiteral("List"));
  List->setGeometry(0, top, ListWidth, ListHeight);
  const int listButtonTop = top + ListHeight + Gap;
  const int listButtonW = (ListWidth - Gap) / 2;
  cmdNew = new ctlButton(body);
  cmdNew->setObjectName(QStringLiteral("cmdNew"));
  cmdNew->setCaption(QStringLiteral("Neu"));
  cmdNew->setGeometry(0, listButtonTop, listButtonW, ButtonHeight);
  cmdDelete = new ctlButton(body);
  cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
  cmdDelete->setCaption(QStringLiteral("Löschen"));
  cmdDelete->setGeometry(ListWidth - listButtonW, listButtonTop, listButtonW, ButtonHeight);

  // The selected currency's settings at the right.
  const int x = ListWidth + ColumnGap;
  const int w = BodyWidth - x;
  int y = top;
  lblDesc = FittedLabel(body, "lblDesc", QStringLiteral("Legen Sie hier die Einstellungen für die gewählte Währung fest:"),
                        x, y, w);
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
  lblFactor = FittedLabel(body, "lblFactor", QStringLiteral("Umrechnungsfaktor:"), x, y, w);
  int fy = lblFactor->geometry().bottom() + 1 + LabelGap;
  // "1 [name]" on one line, "= 0,93870271285084 [base]" on the next; a long name wraps.
  const int unitH = 2 * fontMetrics().height() + 2;
  const int equaW = fontMetrics().horizontalAdvance(QStringLiteral("=")) + 4;
  txtFactor1 = new QLineEdit(body);
  txtFactor1->setObjectName(QStringLiteral("txtFactor1"));
  txtFactor1->setGeometry(x + equaW, fy, Factor1Width, FieldHeight);
  const int unit1X = txtFactor1->geometry().right() + 1 + LabelGap + 2;
  lblUnit1 = DialogLabel(body, "lblUnit1", QString(), QRect(unit1X, fy + 3, x + w - unit1X, unitH));
  lblUnit1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  fy += std::max(FieldHeight, unitH) + LabelGap;
  lblEqua = FittedLabel(body, "lblEqua", QStringLiteral("="), x, fy + 3, equaW);
  txtFactor2 = new QLineEdit(body);
  txtFactor2->setObjectName(QStringLiteral("txtFactor2"));
  txtFactor2->setGeometry(x + equaW, fy, Factor2Width, FieldHeight);
  const int unit2X = txtFactor2->geometry().right() + 1 + LabelGap + 2;
  lblUnit2 = DialogLabel(body, "lblUnit2", QString(), QRect(unit2X, fy + 3, x + w - unit2X, unitH));
  lblUnit2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  const int factorBottom = std::max(fy + FieldHeight, lblUnit2->geometry().bottom() + 1);
  const int rightBottom = std::max(factorBottom, lblIsBase->geometry().bottom() + 1);
  SetBodySize(QSize(BodyWidth, std::max(listButtonTop + ButtonHeight, rightBottom)));

  cmdOK = AddButton("cmdOK", QStringLiteral("OK"), ButtonRole::Default);
  cmdCancel = AddButton("cmdCancel", QStringLiteral("Abbrechen"), ButtonRole::Cancel);
  ShowFooter();

  for (QLineEdit* field : {txtName, txtFactor1, txtFactor2}) field->installEventFilter(this);
  connect(List, &ctlOBList::ItemMouseDown, this, [this](int Index, int) { SelectRow(Index); });
  connect(cmbSource, &QComboBox::currentIndexChanged, this, &frmCurrencies::cmbSource_Change);
  connect(cmdNew, &ctlButton::Click, this, &frmCurrencies::cmdNew_Click);
  connect(cmdDelete, &ctlButton::Click, this, &frmCurrencies::cmdDelete_Click);
  connect(cmdOK, &ctlButton::Click, this, &frmCurrencies::cmdOK_Click);
  connect(cmdCancel, &ctlButton::Click, this, &frmCurrencies::cmdCancel_Click);

  // The list, filled with copies of the currencies.
  List->Clear();
  List->ListStyle = 2;
  List->ShowScrollBar = true;
  EnsureUnits();
  if (Currencies) {
    for (const CUnit& currency : *Currencies) {
      auto copy = std::make_shared<CUnit>();
      copy->Name = currency.Name;
      copy->BaseUnit = currency.BaseUnit;
      copy->Relation = currency.Relation;
      const int place = WorkUnits.AddItem(copy);
      const int row = List->AddItem(copy->Name);
      List->setItemObjectTag(row, copy);
      // The place in the working list goes into the text tag: the number tag has
      // meanings of its own in this list style.
      List->setItemStringTag(row, QString::number(place));
      MarkBaseItem(row);
    }
  }
  // The first currency is shown at once: its settings fill the right half.
  if (List->ListCount > 0) List->SelectedItem = 1;
  ShowSelected();
}

frmCurrencies::~frmCurrencies() = default;

frmCurrencies* frmCurrencies::Open() {
  figure::frmFigure* f = figure::frmFigure::instance();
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

std::shared_ptr<CUnit> frmCurrencies::RowUnit(int Row) const {
  if (Row < 1 || Row > List->ListCount) return nullptr;
  return List->ItemObjectTag(Row).as<CUnit>();
}

int frmCurrencies::RowPlace(int Row) const { return List->ItemStringTag(Row).toInt(); }

void frmCurrencies::MarkBaseItem(int Row) {
  const auto unit = RowUnit(Row);
  if (unit) List->setItemIcon(Row, unit->BaseUnit.isEmpty() ? BaseMark : NoMark);
}

void frmCurrencies::UpdateControls() {
  const bool selected = List->SelectedItem > 0 && List->SelectedItem <= List->ListCount;
  cmdDelete->setEnabled(selected);
  for (QWidget* w : std::initializer_list<QWidget*>{lblName, txtName, lblSource, cmbSource}) w->setVisible(selected);
  const bool isBase = selected && cmbSource->currentIndex() <= 0;
  lblIsBase->setVisible(isBase);
  for (QWidget* w : std::initializer_list<QWidget*>{lblFactor, txtFactor1, lblUnit1, lblEqua, txtFactor2, lblUnit2})
    w->setVisible(selected && !isBase);
  lblTitle->setText(List->ListCount == 0 ? TitleEmpty() : TitleChoose());
}

void frmCurrencies::SelectRow(int Row) {
  if (Row < 1 || Row > List->ListCount) return;
  // The fields of the row shown so far are checked first, as when their focus leaves.
  if (List->SelectedItem != Row && (!ValidateName() || !ValidateFactor(txtFactor1) || !ValidateFactor(txtFactor2)))
    return;
  List->SelectedItem = Row;
  List->DrawList();
  ShowSelected();
}

void frmCurrencies::ShowSelected() {
  const auto unit = RowUnit(List->SelectedItem);
  Filling = true;
  if (unit) {
    txtName->setText(unit->Name);
    txtName->setProperty("Tag", unit->Name);
    FillSourceList(unit->Name);
    if (unit->BaseUnit.isEmpty()) {
      cmbSource->setCurrentIndex(0);
    } else {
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
  const bool wasFilling = Filling;
  Filling = true;
  cmbSource->clear();
  cmbSource->addItem(NoBase);
  for (int i = 1; i <= WorkUnits.Count(); ++i) {
    const auto unit = WorkUnits.Item(i);
    if (unit && unit->Name != Name && !DependsOn(*unit, Name)) cmbSource->addItem(unit->Name);
  }
  Filling = wasFilling;
}

bool frmCurrencies::DependsOn(const CUnit& Unit, const QString& Name) const {
  // Walks the chain of bases; coming back to a visited currency counts as dependent.
  QList<const CUnit*> visited;
  const CUnit* unit = &Unit;
  while (unit) {
    if (unit->Name == Name || visited.contains(unit)) return true;
    visited.append(unit);
    if (unit->BaseUnit.isEmpty()) return false;
    unit = FindUnit(unit->BaseUnit).get();
  }
  return false;
}

std::shared_ptr<CUnit> frmCurrencies::FindUnit(const QString& Name) const {
  for (int i = 1; i <= WorkUnits.Count(); ++i) {
    const auto unit = WorkUnits.Item(i);
    if (unit && unit->Name == Name) return unit;
  }
  return nullptr;
}

int frmCurrencies::FindListIndex(int Index) const {
  for (int row = 1; row <= List->ListCount; ++row)
    if (RowPlace(row) == Index) return row;
  return 0;
}

void frmCurrencies::cmbSource_Change(int Index) {
  if (Filling) return;
  const auto unit = RowUnit(List->SelectedItem);
  if (!unit || Index < 0) return;
  const QString chosen = cmbSource->itemText(Index);
  unit->BaseUnit = Index == 0 ? QString() : chosen;
  MarkBaseItem(List->SelectedItem);
  List->DrawList();
  lblUnit2->setText(Index == 0 ? QString() : chosen);
  UpdateControls();
}

bool frmCurrencies::ValidateName() {
  const auto unit = RowUnit(List->SelectedItem);
  if (!unit || txtName->isHidden()) return true;
  const QString tag = txtName->property("Tag").toString();
  const QString text = platform::Trim(txtName->text());
  if (text == tag) return true;
  if (text.isEmpty()) {
    txtName->setText(tag);
    return true;
  }
  bool refused = text.toLower() == u"(keine)" || text.contains(u'\t');
  for (int i = 1; !refused && i <= WorkUnits.Count(); ++i) {
    const auto other = WorkUnits.Item(i);
    if (other && platform::Trim(other->Name).compare(text, Qt::CaseInsensitive) == 0) refused = true;
  }
  if (refused) {
    txtName->clear();
    return false;
  }
  unit->Name = text;
  List->setItemText(List->SelectedItem, text);
  for (int i = 1; i <= WorkUnits.Count(); ++i) {
    const auto other = WorkUnits.Item(i);
    if (other && other->BaseUnit == tag) other->BaseUnit = text;
  }
  txtName->setText(text);
  lblUnit1->setText(text);
  List->CalcSizes();
  List->DrawList();
  txtName->setProperty("Tag", text);
  return true;
}

bool frmCurrencies::ValidateFactor(QLineEdit* Field) {
  const auto unit = RowUnit(List->SelectedItem);
  if (!unit || Field->isHidden()) return true;
  const QString tag = Field->property("Tag").toString();
  const QString text = platform::Trim(Field->text());
  if (text == tag) return true;
  if (text.isEmpty()) {
    Field->setText(tag);
    return true;
  }
  bool ok = false;
  const double value = platform::CDblGerman(text, &ok);
  if (!ok || value == 0 || !std::isfinite(value)) {
    Field->clear();
    return false;
  }
  const double other = platform::CDblGerman(
      (Field == txtFactor1 ? txtFactor2 : txtFactor1)->property("Tag").toString(), &ok);
  if (ok && other != 0) {
    const double factor1 = Field == txtFactor1 ? value : other;
    const double factor2 = Field == txtFactor2 ? value : other;
    unit->Relation = factor2 / factor1;
  }
  const QString shown = platform::StrGerman(value);
  Field->setText(shown);
  Field->setCursorPosition(0);
  Field->setProperty("Tag", shown);
  return true;
}

void frmCurrencies::cmdNew_Click() {
  auto unit = std::make_shared<CUnit>();
  unit->Name = QStringLiteral("Neu");
  for (int n = 2; FindUnit(unit->Name); ++n) unit->Name = QStringLiteral("Neu") + QString::number(n);
  if (List->ListCount > 0) unit->BaseUnit = List->ItemText(1);
  unit->Relation = 1;
  const int selected = List->SelectedItem;
  const int row = selected > 0 && selected < List->ListCount ? List->AddItem(unit->Name, selected + 1)
                                                              : List->AddItem(unit->Name);
  const int place = WorkUnits.AddItem(unit);
  List->setItemObjectTag(row, unit);
  List->setItemStringTag(row, QString::number(place));
  MarkBaseItem(row);
  List->SelectedItem = row;
  List->CalcSizes();
  List->EnsureVisible(row);
  List->DrawList();
  ShowSelected();
  txtName->setFocus();
}

void frmCurrencies::cmdDelete_Click() {
  const int row = List->SelectedItem;
  const auto unit = RowUnit(row);
  if (!unit) return;
  const int place = RowPlace(row);
  if (place >= 1 && place <= WorkUnits.Capacity()) WorkUnits.setItem(place, nullptr);
  if (place == WorkUnits.Count()) WorkUnits.setCount(WorkUnits.Count() - 1);
  List->RemoveItem(row);
  for (int i = 1; i <= WorkUnits.Count(); ++i) {
    const auto other = WorkUnits.Item(i);
    if (other && !unit->Name.isEmpty() && other->BaseUnit == unit->Name) {
      other->BaseUnit.clear();
      if (const int r = FindListIndex(i)) MarkBaseItem(r);
    }
  }
  if (List->SelectedItem > List->ListCount) List->SelectedItem = List->ListCount;
  List->CalcSizes();
  if (List->SelectedItem > 0) List->EnsureVisible(List->SelectedItem);
  List->DrawList();
  ShowSelected();
}

void frmCurrencies::cmdOK_Click() {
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
  auto table = std::make_shared<CUnitTable>();
  for (int row = 1; row <= List->ListCount; ++row)
    if (const auto unit = RowUnit(row)) table->Add(*unit, unit->Name);
  Currencies = table;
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
      QTimer::singleShot(0, this, [keep] {
        if (keep) keep->setFocus();
      });
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tools
