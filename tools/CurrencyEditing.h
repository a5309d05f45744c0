#pragma once
// What the currency editor does to its working copies of the currency table. The window
// shows the copies and their fields; which name or factor is accepted, which currency may
// be another's base, what a new or deleted currency changes and the table OK saves are
// decided here.
//
// The copies live in a CUnitStack (1-based; the slot of a deleted currency holds no
// record). Currency names compare exactly, except where a typed name is checked against
// the names there are (letter case and outer blanks ignored).
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

#include "tools/CUnit.h"
#include "tools/CUnitStack.h"

namespace tools {

// The working copies (name, base, relation) of a table's currencies, appended to Work in
// the table's order; Table null adds none.
void CopyCurrencies(const CUnitTable* Table, CUnitStack& Work);

// The copy of that name; null when there is none.
std::shared_ptr<CUnit> FindUnit(const CUnitStack& Work, const QString& Name);
// Whether Unit rests on the currency Name: it is that currency, or its chain of bases leads
// there. A base that names no copy ends the chain; a chain that comes back to a currency
// already visited counts as dependent.
bool DependsOn(const CUnitStack& Work, const CUnit& Unit, const QString& Name);
// The currencies that may become the base of the currency Name, in the order of Work:
// every other one that does not rest on it, so no loop of bases can be built.
QStringList BaseCandidates(const CUnitStack& Work, const QString& Name);

// What became of a text typed into a field that remembers its last accepted text (Tag).
enum class FieldEntry {
  Unchanged,  // the trimmed text is the remembered one
  Restored,   // the field was emptied: the remembered text comes back
  Refused,    // the text is not taken: the field is emptied and keeps the focus
  Accepted,   // the text is taken, as Shown says
};

// A name typed for Unit (whose accepted name is Tag). Refused: "(keine)" in any letter case,
// a Tab, or the name of any copy (letter case and outer blanks ignored; Unit's own too, so
// a change of letter case alone is refused). Accepted: Unit takes the trimmed name, and
// every copy based on the old name is based on the new one; Shown is the name.
FieldEntry EnterCurrencyName(CUnitStack& Work, CUnit& Unit, const QString& Typed, const QString& Tag,
                             QString& Shown);

// A factor typed into one side of the equation "Factor1 [Unit] = Factor2 [base]"
// (Side 1 or 2; Tag the side's accepted text, OtherTag the other side's). Refused: no
// number in the German form, 0, or no finite value. Accepted: the relation becomes
// factor 2 ÷ factor 1 (when the other side holds a number other than 0); Shown is the
// value in the German form.
FieldEntry EnterFactor(CUnit& Unit, int Side, const QString& Typed, const QString& Tag, const QString& OtherTag,
                       QString& Shown);

// A new currency: "Neu", or "Neu2", "Neu3" … while the name is taken; based on FirstName
// (the list's first currency; empty makes it a base currency), relation 1.
std::shared_ptr<CUnit> NewCurrency(const CUnitStack& Work, const QString& FirstName);
// Empties the slot Place of the currency Name (the count shrinks when it was the last) and
// makes every currency based on Name a base currency. Returns their places in Work.
QList<int> DeleteCurrency(CUnitStack& Work, int Place, const QString& Name);

// The table OK saves: the copies in list order, keyed by their names.
std::shared_ptr<CUnitTable> CurrencyTable(const QList<std::shared_ptr<CUnit>>& Rows);

}  // namespace tools
