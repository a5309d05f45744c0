// The term solver: each row is a term as typed (German number forms) and the status and
// value it must give; then the variable table, long pasted terms and random input.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <cmath>
#include <limits>

#include "platform/Clock.h"
#include "tools/CStringDoubleStack.h"
#include "tools/modSolve.h"

using namespace tools;

namespace {

// Calls SolveTerm with a text, a result passed by reference and a value for ans, and checks the
// returned status before the result counts. The large table covers operators, constants and
// functions with these arguments alone; later tests add the optional ones, a variable table and a
// start and length that pick out part of the text. CStringDoubleStack is checked through the
// solver and on its own. The tests share no changing state, so they can run in any order.
constexpr double NoValue = std::numeric_limits<double>::quiet_NaN();
const double E = std::exp(1.0);
constexpr double Pi = SolvePi;

struct Row {
  const char* term;
  int status;
  double value;  // checked when the status is 1 and the value is not NoValue
};

}  // namespace

// The kind of failure matters too: a function or factorial outside its domain or range gives
// SolveMathError, as exp(1000) does, but an operator that overflows gives SolveError, as 10^400
// does.
TEST(SolveTerm, TermsGiveTheirValueOrStatus) {
  const double ans = 21;
  // The values pin the order of evaluation. Powers group from the left, so 2^3^2 is 8^2 = 64 and
  // not 2^9 = 512. A factorial binds tighter than a power, so 2^3! is 2^6 = 64, while a leading
  // sign comes last: -2^2 is -(2^2) = -4. The remainder takes the sign of the dividend, so -7§3 is
  // -1 and 7§-3 is 1. rnd takes halves to the even neighbour: 2,5 gives 2 and 3,5 gives 4.
  const Row rows[] = {
      // Empty terms and windows.
      {"", SolveEmpty, NoValue},
      {"   ", SolveEmpty, NoValue},
      {"()", SolveEmpty, NoValue},
      {"root(8)", SolveEmpty, NoValue},
      {"RT(8)", SolveEmpty, NoValue},
      // Brackets.
      {"(1+2", SolveBrackets, NoValue},
      {"1+2)", SolveBrackets, NoValue},
      {"sin(1", SolveBrackets, NoValue},
      {"((2+3)*(4-(1+1)))", SolveOk, 10},
      {"3*(4+5)", SolveOk, 27},
      // Missing operands and signs.
      {"1+", SolveMissingOperand, NoValue},
      {"*2", SolveMissingOperand, NoValue},
      {"-", SolveMissingOperand, NoValue},
      {"3 * -2", SolveMissingOperand, NoValue},  // the blank makes "-" an operator
      {"3*-2", SolveOk, -6},
      {"-2^2", SolveOk, -4},
      {"2^-1", SolveOk, 0.5},
      {"2^3^2", SolveOk, 64},
      {"2^3!", SolveOk, 64},
      {"3!^2", SolveOk, 36},
      {"5-3-1", SolveOk, 1},
      {"8/2*4", SolveOk, 16},
      {" 3 + 4 ", SolveOk, 7},
      {"8÷2×3", SolveOk, 12},
      // Division and remainder.
      {"5/0", SolveDivisionByZero, NoValue},
      {"5÷(2-2)", SolveDivisionByZero, NoValue},
      {"5§0", SolveDivisionByZero, NoValue},
      {"5§0,4", SolveError, NoValue},  // the divisor becomes 0 as a whole number
      {"17§5", SolveOk, 2},
      {"-7§3", SolveOk, -1},
      {"7§-3", SolveOk, 1},
      {"5000000000§3", SolveError, NoValue},
      // Implicit products.
      {"2pi", SolveOk, 2 * Pi},
      {"pi(2)", SolveOk, 2 * Pi},
      {"2(3+4)", SolveOk, 14},
      {"(3+4)2", SolveOk, 14},
      {"3sin(30)", SolveOk, 3 * std::sin(30.0)},
      {"(3+4)x", SolveError, NoValue},
      {"2x", SolveError, NoValue},
      // Constants and numbers.
      {"e", SolveOk, E},
      {"E", SolveError, NoValue},
      {"2e", SolveOk, 2 * E},
      {"2 e", SolveOk, 2 * E},
      {"1E-5", SolveOk, 0.00001},
      {"1e-5", SolveOk, E - 5},  // only a capital E protects the sign
      {"1,5E3", SolveOk, 1500},
      {"2,5^2", SolveOk, 6.25},
      {",5", SolveOk, 0.5},
      {"1.000", SolveOk, 1000},
      {"1.234.567,5", SolveOk, 1234567.5},
      {"2.5", SolveError, NoValue},  // a dot groups thousands in German numbers
      {"1E400", SolveError, NoValue},
      {"1E-400", SolveOk, 0},
      {"PI", SolveOk, Pi},
      {"ans*2", SolveOk, 42},
      {"Ans*2", SolveOk, 42},
      {"ans/2", SolveOk, 10.5},
      {"abc", SolveError, NoValue},
      // Functions.
      {"sin(90°)", SolveOk, 1},
      {"sin(30)", SolveOk, std::sin(30.0)},
      {"Sin (30)", SolveOk, std::sin(30.0)},
      {"cos(0)+tan(0)", SolveOk, 1},
      {"acos(1)", SolveOk, 0},
      {"acos(-1)", SolveOk, Pi},
      {"invcos(0)", SolveOk, Pi / 2},
      {"asin(1)", SolveOk, Pi / 2},
      {"asin(0,5)", SolveOk, std::asin(0.5)},
      {"atn(1)+atan(0)+invtan(0)", SolveOk, std::atan(1.0)},
      {"asin(2)", SolveMathError, NoValue},
      {"sqrt(-1)", SolveMathError, NoValue},
      {"ln(0)", SolveMathError, NoValue},
      {"log(-1)", SolveMathError, NoValue},
      {"exp(1000)", SolveMathError, NoValue},
      {"log(100)", SolveOk, 2},
      {"ld(8)", SolveOk, 3},
      {"ln(e)", SolveOk, 1},
      {"exp(0)", SolveOk, 1},
      {"sqr(16)*sqrt(4)", SolveOk, 8},
      {"abs(-3)", SolveOk, 3},
      {"rnd(2,5)", SolveOk, 2},
      {"rnd(3,5)", SolveOk, 4},
      {"rnd(1E20)", SolveMathError, NoValue},
      {"int(-2,5)", SolveOk, -3},
      {"fix(-2,5)", SolveOk, -2},
      {"sinh(1)", SolveOk, std::sinh(1.0)},
      {"cosh(0)", SolveOk, 1},
      {"tanh(0,5)", SolveOk, std::tanh(0.5)},
      {"sin(x)", SolveError, NoValue},  // a failure inside a function is passed on
      // Postfix operators.
      {"0!", SolveOk, 1},
      {"1!", SolveOk, 1},
      {"2,7!", SolveOk, 2},
      {"5!", SolveOk, 120},
      {"(-1)!", SolveMathError, NoValue},
      {"-3!", SolveOk, -6},
      {"170!", SolveOk, 7.257415615307994e306},
      {"171!", SolveMathError, NoValue},
      {"50%", SolveOk, 0.5},
      {"30°", SolveOk, 30.0 / 360 * 2 * Pi},
      {"3²", SolveOk, 9},
      {"2³", SolveOk, 8},
      {"!", SolveEmpty, NoValue},
      // Overflow of operators.
      {"1E300*1E300", SolveError, NoValue},
      {"1E308+1E308", SolveError, NoValue},
      {"10^400", SolveError, NoValue},
      {"0^-1", SolveError, NoValue},
      {"(-8)^(1/3)", SolveError, NoValue},
      {"(1E200)²", SolveError, NoValue},
      {"1E300/1E-300", SolveError, NoValue},
  };
  for (const Row& row : rows) {
    const QString term = QString::fromUtf8(row.term);
    // No row expects -999, so a solver that reports success without writing the result fails the
    // comparison.
    double result = -999;
    const int status = SolveTerm(term, result, ans);
    EXPECT_EQ(status, row.status) << row.term;
    if (status == SolveOk && row.status == SolveOk && !std::isnan(row.value)) {
      // The tolerance is absolute up to 1 and relative above it; a fixed 1e-12 would be far below
      // the spacing of doubles near 170!, about 7.26e306.
      EXPECT_NEAR(result, row.value, 1e-12 * std::max(1.0, std::fabs(row.value))) << row.term;
    }
  }
}

TEST(SolveTerm, RandomValueLiesInTheUnitInterval) {
  double result = -1;
  ASSERT_EQ(SolveTerm(QStringLiteral("RAN"), result, 0), SolveOk);
  EXPECT_GE(result, 0);
  EXPECT_LT(result, 1);
}

TEST(SolveTerm, WindowsOfTheTextAreSolvedAlone) {
  double result = 0;
  const QString term = QStringLiteral("1+(2*3)+4");
  // The start counts from 0 and the next argument is a length: 3, 3 cuts out "2*3" without its
  // brackets. A length of -1 reaches to the end, so 8, -1 leaves "4".
  EXPECT_EQ(SolveTerm(term, result, 0, nullptr, 3, 3), SolveOk);
  EXPECT_EQ(result, 6);
  EXPECT_EQ(SolveTerm(term, result, 0, nullptr, 8, -1), SolveOk);
  EXPECT_EQ(result, 4);
}

TEST(SolveTerm, VariablesNameValues) {
  CStringDoubleStack vars;
  EXPECT_EQ(vars.AddItem(3, QStringLiteral("  X ")), 1);  // stored trimmed and in lower case
  EXPECT_EQ(vars.ItemText(1), QStringLiteral("x"));
  double result = 0;
  // With x = 3 this is 2*3 + 3² = 15; the capital X must find the entry stored as "x".
  ASSERT_EQ(SolveTerm(QStringLiteral("2X+x²"), result, 0, &vars), SolveOk);
  EXPECT_EQ(result, 15);
  EXPECT_EQ(SolveTerm(QStringLiteral("2y"), result, 0, &vars), SolveError);
}

TEST(CStringDoubleStack, AddFindOverwriteAndGrow) {
  CStringDoubleStack s;
  EXPECT_EQ(s.Capacity(), 0);
  for (int i = 1; i <= 11; ++i) EXPECT_EQ(s.AddItem(i, QStringLiteral("v%1").arg(i)), i);
  // Capacity runs ahead of the count: eleven items need a second block of ten.
  EXPECT_EQ(s.Capacity(), 20);
  EXPECT_EQ(s.ItemFromText(QStringLiteral("v7")), 7);
  EXPECT_EQ(s.ItemFromText(QStringLiteral("V7")), 0);  // exact comparison
  // With the flags true, false a name already present is refused: the return is 0 and the old
  // value 7 stays. With false, true the value is replaced in place and the existing position 7
  // comes back. Positions count from 1, which leaves 0 free to mean "none".
  EXPECT_EQ(s.AddItem(70, QStringLiteral("v7"), true, false), 0);
  EXPECT_EQ(s.ItemValue(7), 7);
  EXPECT_EQ(s.AddItem(70, QStringLiteral("v7"), false, true), 7);
  EXPECT_EQ(s.ItemValue(7), 70);
  EXPECT_EQ(s.AddItem(1, QStringLiteral("neu"), true, true), 12);
  // Lowering the count drops the items from the end and gives capacity back, while the first three
  // keep their places.
  s.setCount(3);
  EXPECT_EQ(s.Count(), 3);
  EXPECT_EQ(s.Capacity(), 10);
  EXPECT_EQ(s.ItemText(3), QStringLiteral("v3"));
}

// Pasted terms: deep brackets, long sums and a failing chain that a solver without memory
// would try along every road.
TEST(SolveTerm, LongPastedTermsSolveQuickly) {
  QString nested;
  for (int i = 0; i < 300; ++i) nested += QStringLiteral("(1+");
  nested += QStringLiteral("1");
  for (int i = 0; i < 300; ++i) nested += QStringLiteral(")");
  // The unknown x sits at the innermost level, so every enclosing product fails as well. If each
  // of the 200 levels tried just two readings afresh, that would be 2^200 attempts.
  QString chain;
  for (int i = 0; i < 200; ++i) chain += QStringLiteral("2(");
  chain += QStringLiteral("x");
  for (int i = 0; i < 200; ++i) chain += QStringLiteral(")");
  QString sum = QStringLiteral("1");
  for (int i = 0; i < 2000; ++i) sum += QStringLiteral("+1");
  QElapsedTimer timer;
  // Started after the texts are built, so the limit below measures the three solves alone.
  timer.start();
  double result = 0;
  EXPECT_EQ(SolveTerm(nested, result, 0), SolveOk);
  EXPECT_EQ(result, 301);
  EXPECT_EQ(SolveTerm(chain, result, 0), SolveError);
  EXPECT_EQ(SolveTerm(sum, result, 0), SolveOk);
  EXPECT_EQ(result, 2001);
  EXPECT_LT(timer.elapsed(), 3000);
  // Nesting beyond any typed term ends with an error instead of exhausting the stack.
  const QString deep = QString(20000, u'(') + QStringLiteral("1") + QString(20000, u')');
  // The brackets balance, so SolveBrackets would be wrong here. A depth limit has to lie between
  // the 300 levels solved above and these 20000.
  EXPECT_EQ(SolveTerm(deep, result, 0), SolveError);
}

TEST(SolveTerm, RandomTermsNeverCrash) {
  // A fixed seed repeats the same terms on each run, so a failing one can be reproduced.
  QRandomGenerator random(4711);
  const QString alphabet = QStringLiteral("0123456789+-*/^()., E!%°²³§×÷episnacorlgtdxqfbh");
  for (int n = 0; n < 20000; ++n) {
    QString term;
    // The upper bound is exclusive: lengths run from 1 to 29.
    const int length = int(random.bounded(1, 30));
    for (int i = 0; i < length; ++i) term += alphabet[int(random.bounded(alphabet.size()))];
    double result = 0;
    const int status = SolveTerm(term, result, 1.5);
    // Relies on the error codes lying in one unbroken range from SolveDivisionByZero to
    // SolveBrackets; a new status outside it must be added here.
    ASSERT_TRUE(status == SolveOk || (status >= SolveDivisionByZero && status <= SolveBrackets))
        << term.toStdString();
    if (status == SolveOk) {
      // Success promises a finite number, so overflow and NaN have to surface as an error status.
      ASSERT_TRUE(std::isfinite(result)) << term.toStdString();
    }
  }
}
