#pragma once
// The term solver: computes the value of an arithmetic term as the user types it
// ("3*(4+5)", "2pi", "sin(30°)", "ans/2", "5!", "17§5", "2,5^2").
//
// It works on windows of the one text (a start offset and a length) and builds no tokens:
// each step decides where a window splits (sums, implicit products, products, powers,
// postfix operators, brackets and functions, atoms) and solves the pieces as windows of
// their own. Numbers are German ("2,5", "1,5E3", "1.000"). Results that a window has
// already produced within one call are reused, so a long pasted term costs no more than
// a few passes over its windows.
#include <QString>

namespace tools {

class CStringDoubleStack;

// Status of the solver: 1 solved; every value of 0 or more counts as success.
enum SolveStatus : int {
  SolveOk = 1,
  SolveBrackets = -1,      // brackets do not match
  SolveEmpty = -2,         // empty term or window; "root" and "rt"
  SolveError = -3,         // failing arithmetic of an operator; no number and no known name
  SolveMathError = -4,     // a function or factorial outside its domain or overflowing
  SolveMissingOperand = -5,
  SolveDivisionByZero = -6,
};

// π to the full precision of a double, so that sin(30°) is 0,5 in all 15 digits shown.
constexpr double SolvePi = 3.14159265358979323846;

// Solves the window of Term from the 0-based offset Start with Length characters (-1: up
// to the end); callers outside the solver pass 0 and -1. Result is set when the status is
// 0 or more. Ans is the value of "ans"; Vars (may be null) names further values.
int SolveTerm(const QString& Term, double& Result, const double& Ans, const CStringDoubleStack* Vars = nullptr,
              int Start = 0, int Length = -1);

}  // namespace tools
