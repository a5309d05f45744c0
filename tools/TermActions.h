#pragma once
// The calculator's action words: "solve" shows a term's value in the result window,
// "checksolve" tells whether a text is a term at all. LastAnswer is the value of "ans".
#include <QString>

namespace tools {

// The last result ("ans" in terms): set by "solve" and by the conversion; 0 at start.
extern double LastAnswer;

// Both read the German words for roots and powers ("wurzel aus 2", "2 hoch 10", TermWords.h).
// Solves Term; on success the value (below 1E-14 shown as 0) becomes LastAnswer and the
// result window opens; otherwise the answer says why (warning icon) and False is returned.
bool ShowTermSolution(const QString& Term);
// True when Term solves, or fails only by a mathematical error or a division by zero.
bool CheckSolve(const QString& Term);
// The German wording of a failing solver status; "" for any other value.
QString GetSolveErrorText(int Status);
// "der Term konnte nicht gelöst werden." (it follows the apology, "Es tut mir leid, aber ")
// and the status wording on the next line.
QString UnsolvableTermText(int Status);

}  // namespace tools
