#pragma once
// Arithmetic in German words: "wurzel aus 2", "wurzel(2)", "quadratwurzel aus 81" and
// "2 hoch 10" are written as the solver's own terms ("sqrt(2)", "2^10") before it solves
// them. "wurzel" and "quadratwurzel" (with or without "aus" or "von") take the operand that
// follows them: a number or name, a bracket, or a function call; "hoch" is the power, and
// "mal", "geteilt durch", "durch", "plus" and "minus" the other operators ("7 mal 8" is
// "7 * 8", with the solver's own precedence). Only whole words count: "Malkurs" stays.
#include <QString>

namespace tools {

// The term with those words replaced; the term itself when it has none of them.
QString TermFromWords(const QString& Term);

}  // namespace tools
