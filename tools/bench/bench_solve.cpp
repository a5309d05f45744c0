// bench_solve: the term solver's cost.
//  1. 10,000 typical terms (what people type into the figure, with varying numbers):
//     the median time per term, budget 20 µs.
//  2. A term of 2,000 characters of nested brackets and sums: the time to solve it,
//     budget 10 ms (median of 25 runs).
// Prints both figures and exits with 1 when one is over its budget.
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "tools/modSolve.h"

namespace {

using Clock = std::chrono::steady_clock;

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

QString number(QRandomGenerator& random) {
  if (random.bounded(3) == 0) return QString::number(random.bounded(1, 1000)) + u',' + QString::number(random.bounded(10, 99));
  return QString::number(random.bounded(1, 500));
}

QStringList typicalTerms(int count) {
  const QStringList patterns{
      QStringLiteral("A*(B+C)"),   QStringLiteral("A^2"),       QStringLiteral("sin(A°)"),
      QStringLiteral("A%*(B)"),    QStringLiteral("ans/A"),       QStringLiteral("Api"),
      QStringLiteral("5!"),        QStringLiteral("A§7"),         QStringLiteral("(A+B)*C/4"),
      QStringLiteral("sqrt(A)*2"), QStringLiteral("A+B-C*2"),     QStringLiteral("A/7"),
      QStringLiteral("2^10"),      QStringLiteral("3²+4²"),       QStringLiteral("ln(A)"),
      QStringLiteral("-A+B"),      QStringLiteral("A*B"),         QStringLiteral("(A-B)/(C+1)"),
      QStringLiteral("A"),         QStringLiteral("cos(A)+tan(B)")};
  QRandomGenerator random(2026);
  QStringList terms;
  for (int i = 0; i < count; ++i) {
    QString t = patterns[i % patterns.size()];
    t.replace(u'A', number(random));
    t.replace(u'B', number(random));
    t.replace(u'C', number(random));
    terms << t;
  }
  return terms;
}

// Nested brackets with a sum on every level: (1+(2,5-(3+(...)*2)+4)...).
QString nestedTerm(int length) {
  QString open;
  QString close;
  int level = 0;
  while (open.size() + close.size() < length - 1) {
    ++level;
    open += QStringLiteral("(%1+").arg(level % 9 + 1);
    close.prepend(level % 2 ? QStringLiteral("-%1)").arg(level % 7 + 1) : QStringLiteral("*2)"));
  }
  return open + u'1' + close;
}

}  // namespace

int main() {
  const QStringList terms = typicalTerms(10000);
  std::vector<double> perTerm;
  perTerm.reserve(size_t(terms.size()));
  int failures = 0;
  for (int round = 0; round < 2; ++round) {  // the first round warms the caches
    perTerm.clear();
    for (const QString& term : terms) {
      double result = 0;
      const auto start = Clock::now();
      const int status = tools::SolveTerm(term, result, 2.0);
      const auto end = Clock::now();
      perTerm.push_back(std::chrono::duration<double, std::micro>(end - start).count());
      if (round == 0 && status < 0) ++failures;
    }
  }
  const double typical = median(perTerm);

  const QString nested = nestedTerm(2000);
  std::vector<double> nestedRuns;
  int nestedStatus = 0;
  for (int i = 0; i < 25; ++i) {
    double result = 0;
    const auto start = Clock::now();
    nestedStatus = tools::SolveTerm(nested, result, 0.0);
    nestedRuns.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  const double nestedMs = median(nestedRuns);

  std::printf("typical terms: %d, unsolvable: %d, median %.2f µs per term (budget 20 µs)\n", int(terms.size()),
              failures, typical);
  std::printf("nested term: %d characters, status %d, median %.3f ms (budget 10 ms)\n", int(nested.size()),
              nestedStatus, nestedMs);
  return typical < 20 && nestedMs < 10 ? 0 : 1;
}
