#include "tools/TermActions.h"

#include <cmath>

#include "engine/Answer.h"
#include "platform/Runtime.h"
#include "tools/ResultHost.h"
#include "tools/TermWords.h"
#include "tools/modSolve.h"

namespace tools {

double LastAnswer = 0;

bool ShowTermSolution(const QString& Term) {
  double result = 0;
  const int status = SolveTerm(TermFromWords(Term), result, LastAnswer, nullptr, 0, -1);
  if (status < 0) {
    engine::SetAnswer(UnsolvableTermText(status), engine::IconWarning);
    return false;
  }
  if (std::fabs(result) < 1e-14) result = 0;
  LastAnswer = result;
  resultHost().ShowResult(QStringLiteral("Der Term hat folgende Lösung:"), platform::Trim(Term) + QStringLiteral(" ="),
                          platform::StrGerman(result));
  return true;
}

bool CheckSolve(const QString& Term) {
  double scratch = 0;
  const int status = SolveTerm(TermFromWords(Term), scratch, LastAnswer, nullptr, 0, -1);
  return status >= 0 || status == SolveMathError || status == SolveDivisionByZero;
}

QString GetSolveErrorText(int Status) {
  switch (Status) {
    case SolveBrackets: return QStringLiteral("Sie haben leider Klammern falsch gesetzt.");
    case SolveEmpty:
    case SolveMissingOperand: return QStringLiteral("der eingegebene Term hat eine inkorrekte Syntax.");
    case SolveError: return QStringLiteral("es ist ein Fehler aufgetreten.");
    case SolveMathError: return QStringLiteral("es ist ein mathematischer Fehler aufgetreten.");
    case SolveDivisionByZero: return QStringLiteral("man kann leider nicht durch 0 dividieren.");
    default: return QString();
  }
}

QString UnsolvableTermText(int Status) {
  return QStringLiteral("der Term konnte nicht gelöst werden.\r\n") + GetSolveErrorText(Status);
}

}  // namespace tools
