#pragma once
// The currency table "Currency.ini": one line per currency, name Tab base currency Tab
// relation (a number with "." and a leading blank unless negative, " 1.95583"), then one
// empty line; CR LF line ends. Read from the user's data folder when it has the file, else
// from the program folder (UTF-8, or Windows-1252 for older files); written to the user's
// data folder, replacing the file in one step.
#include <QByteArray>
#include <QString>

#include "tools/CUnit.h"

namespace tools {

// Replaces Currencies by the table read from "Currency.ini" (empty when it cannot be read).
void LoadCurrencies();
// Writes Currencies to "Currency.ini". When that fails the old file stays whole, the
// figure's message bubble says so and False is returned.
bool SaveCurrencies();

// The table a file's text holds: blank lines skipped, a repeated name (letter case ignored)
// dropped, a line without Tab a base currency with relation 0.
CUnitTable ParseCurrencies(const QString& Text);
// The file's bytes for a table (UTF-8, CR LF).
QByteArray CurrencyFileBytes(const CUnitTable& Table);
// A relation as the file writes it: " 0.5", " 1.5E-07", " 1E+20", "-2".
QString FormatRelation(double Value);

}  // namespace tools
