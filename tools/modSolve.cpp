/*
 * Solves a typed term by cutting its text into ever smaller windows, without building a tree. A
 * window is trimmed, looked up among the results so far, then split at its loosest operator; both
 * parts go through the same steps until a name or number is left. Negative statuses are failures
 * and pass straight up, while values travel through reference parameters. One solver object serves
 * one call and holds the text, the previous answer, the variables and the remembered windows.
 */
#include "tools/modSolve.h"

#include <QRandomGenerator>
#include <QStringView>
#include <charconv>
#include <climits>
#include <cmath>
#include <string>
#include <unordered_map>

#include "platform/Clock.h"
#include "platform/Runtime.h"
#include "tools/CStringDoubleStack.h"

namespace tools {
namespace {

// Deeper than any typed term; keeps a pasted monster from exhausting the stack.
constexpr int MaxNesting = 3000;

constexpr char16_t Times = u'\u00D7';     // ×
constexpr char16_t Divide = u'\u00F7';    // ÷
// Stands for the remainder of whole numbers: 17§7 is 3.
constexpr char16_t Section = u'\u00A7';   // §
constexpr char16_t Square = u'\u00B2';    // ²
constexpr char16_t Cube = u'\u00B3';      // ³
constexpr char16_t Degree = u'\u00B0';    // °

// The function names, in lower case.
constexpr const char16_t* FunctionNames[] = {
    u"sin",    u"cos",    u"tan",    u"log",  u"abs",  u"int",  u"fix",  u"ln",   u"ld",
    u"exp",    u"rnd",    u"sqr",    u"sqrt", u"invsin", u"invcos", u"invtan", u"atn", u"acos",
    u"asin",   u"atan",   u"root",   u"rt",   u"sinh", u"cosh", u"tanh"};
// In the same order as FunctionNames, because functionIndex returns a position in that list and
// applyFunction reads it as one of these values. A new function needs an entry at the same place
// in both.
enum Function {
  FnSin, FnCos, FnTan, FnLog, FnAbs, FnInt, FnFix, FnLn, FnLd, FnExp, FnRnd, FnSqr, FnSqrt, FnInvSin,
  FnInvCos, FnInvTan, FnAtn, FnAcos, FnAsin, FnAtan, FnRoot, FnRt, FnSinh, FnCosh, FnTanh
};

// These share one level and group from the left: 8/4*2 is (8/4)*2 = 4.
bool isProductOperator(char16_t c) { return c == u'*' || c == u'/' || c == Times || c == Divide || c == Section; }

// Characters after which a "+" or "-" is a sign and not an operator.
bool isSignPrefix(char16_t c) {
  // In 2*-3 the minus follows "*", so the term splits at "*" and the right part is -3. The capital
  // E keeps 1,5E-3 in one piece.
  return c == u'+' || c == u'-' || c == u'*' || c == u'/' || c == Divide || c == Times || c == u'^' || c == u'E' ||
         c == Section;
}

// Characters that can belong to a number or an operator before an implicit product.
bool isNumberish(char16_t c) { return c == u' ' || (c >= 42 && c <= 57) || c == Times || c == Divide || c == Section; }

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// A German number: digits with optional thousands dots (groups of three), an optional
// decimal comma and an optional exponent ("2,5", "1.000", "1,5E3", "2e3").
bool parseGermanNumber(const char16_t* s, int len, double& value) {
  // Collects the number in the form std::from_chars reads: "1.000,5" becomes "1000.5".
  std::string buf;
  buf.reserve(size_t(len) + 1);
  int i = 0;
  if (i < len && (s[i] == u'+' || s[i] == u'-')) buf += char(s[i++]);
  int intDigits = 0;
  int leadingZeros = 0;
  int group = -1;  // digits since the last thousands dot; -1 before the first dot
  for (; i < len; ++i) {
    const char16_t c = s[i];
    if (isDigit(c)) {
      // Leading zeros are counted apart, because they do not add to the size of the number when
      // its range is judged below.
      if (c == u'0' && intDigits == leadingZeros) ++leadingZeros;
      buf += char(c);
      ++intDigits;
      if (group >= 0) ++group;
    } else if (c == u'.') {
      // One to three digits stand before the first dot and exactly three between dots: 1.000.000
      // passes, 1000.000 does not.
      if (group < 0 ? (intDigits == 0 || intDigits > 3) : group != 3) return false;
      group = 0;
    } else {
      break;
    }
  }
  // The last group needs three digits too, so 1.5 is no number.
  if (group >= 0 && group != 3) return false;
  int fracDigits = 0;
  int fracZeros = 0;
  if (i < len && s[i] == u',') {
    buf += '.';
    for (++i; i < len && isDigit(s[i]); ++i) {
      if (s[i] == u'0' && fracDigits == fracZeros) ++fracZeros;
      buf += char(s[i]);
      ++fracDigits;
    }
  }
  // One side of the comma may be empty, but not both: ",5" and "5," are numbers, "," is not.
  if (intDigits + fracDigits == 0) return false;
  long exponent = 0;
  if (i < len && (s[i] == u'e' || s[i] == u'E')) {
    buf += 'e';
    ++i;
    bool negative = false;
    if (i < len && (s[i] == u'+' || s[i] == u'-')) {
      negative = s[i] == u'-';
      buf += char(s[i++]);
    }
    const int first = i;
    for (; i < len && isDigit(s[i]); ++i) {
      buf += char(s[i]);
      // Stops growing at six digits, so a long row of digits cannot overflow; the full text still
      // goes to the conversion.
      if (exponent < 100000) exponent = exponent * 10 + (s[i] - u'0');
    }
    // An exponent sign without digits makes the text no number.
    if (i == first) return false;
    if (negative) exponent = -exponent;
  }
  if (i != len) return false;
  const char* begin = buf.data();
  // std::from_chars takes a leading minus but no plus.
  if (*begin == '+') ++begin;
  const auto [end, ec] = std::from_chars(begin, buf.data() + buf.size(), value);
  if (ec == std::errc::result_out_of_range) {
    // Tiny values become 0; too large ones are no number.
    const long magnitude = exponent + (intDigits > leadingZeros ? intDigits - leadingZeros : -fracZeros);
    // The estimate tells the two range errors apart: 1e400 gives 401 and fails, 1e-400 gives -399
    // and becomes 0.
    if (magnitude >= 0) return false;
    value = 0;
    return true;
  }
  return ec == std::errc() && end == buf.data() + buf.size();
}

bool finite(double x) { return std::isfinite(x); }

// Converts to a 32-bit integer, halves to the even neighbour; false outside the range.
bool toLong(double x, int& out) {
  const double r = platform::RoundEven(x);
  // Written as a negated range test so that NaN fails too; converting it to int would be
  // undefined.
  if (!(r >= double(INT_MIN) && r <= double(INT_MAX))) return false;
  out = int(r);
  return true;
}

// Drops the fraction first, so 5,7! is 5! = 120; 0! and 1! keep the starting 1. Numbers of -1 and
// below fail.
int termFactorial(double x, double& result) {
  const double whole = std::trunc(x);
  if (!(whole >= double(INT_MIN) && whole <= double(INT_MAX))) return SolveMathError;
  const int n = int(whole);
  if (n < 0) return SolveMathError;
  double product = 1;
  for (int i = 2; i <= n; ++i) {
    product *= i;
    // Ends the loop at 171 at the latest, where the product leaves the range of a double, however
    // large n is.
    if (!finite(product)) return SolveMathError;
  }
  result = product;
  return SolveOk;
}

// Points into the term's own characters without copying them, so the string must outlive the
// solver and stay unchanged.
class Solver {
 public:
  Solver(const QString& term, double ans, const CStringDoubleStack* vars)
      : t_(reinterpret_cast<const char16_t*>(term.utf16())), n_(int(term.size())), ans_(ans), vars_(vars) {}

  // Solves the window of length characters from start; a negative length means up to the end. It
  // is the single way into the recursion, so trimming, memory and the nesting limit apply to each
  // part.
  int solve(int start, int length, double& result) {
    if (length < 0) length = n_ - start;
    if (start < 0 || start > n_) return SolveEmpty;
    if (start + length > n_) length = n_ - start;
    while (length > 0 && t_[start + length - 1] == u' ') --length;
    while (length > 0 && t_[start] == u' ') ++start, --length;
    if (n_ == 0 || length <= 0) return SolveEmpty;
    // Packs start and length into one number. It is made after trimming, so windows that differ
    // only in outer blanks share an entry.
    const quint64 key = (quint64(quint32(start)) << 32) | quint32(length);
    // A failed try at an implicit product leaves its parts to be solved again by later steps;
    // remembering them keeps that repeated work from multiplying with each level. One or two
    // characters are simply solved anew.
    if (length > 2) {
      const auto it = memo_.find(key);
      if (it != memo_.end()) {
        result = it->second.value;
        return it->second.status;
      }
    }
    if (nesting_ >= MaxNesting) return SolveError;
    ++nesting_;
    double value = 0;
    const int status = solveWindow(start, length, value);
    --nesting_;
    if (status >= 0) result = value;
    // Failures are remembered as well, so a part that cannot be solved is not tried twice.
    if (length > 2) memo_.emplace(key, Memo{status, value});
    return status;
  }

 private:
  struct Memo {
    int status;
    double value;
  };

  // Where the window splits: the rightmost operator of each level outside brackets. The
  // sum scan stops at its split; the other two are only known when there is none.
  struct Scan {
    // Counted from the right: a ")" lowers it and a "(" raises it, so it is below 0 inside
    // brackets and 0 again when they balance.
    int depth = 0;
    int sumAt = -1;
    int productAt = -1;
    int powerAt = -1;
  };

  // Runs from right to left, so the split falls on the last operator and the left part keeps the
  // rest: 10-4-3 is (10-4)-3 = 3. The same holds for powers: 2^3^2 is (2^3)^2 = 64.
  Scan scan(int start, int length) const {
    Scan s;
    for (int p = start + length - 1; p >= start; --p) {
      const char16_t c = t_[p];
      if (c == u'(') {
        ++s.depth;
      } else if (c == u')') {
        --s.depth;
      } else if (s.depth == 0) {
        if (c == u'+' || c == u'-') {
          // A sign at the very start counts as a sum, so -2^2 is 0 - 2^2 = -4.
          if (p == start || !isSignPrefix(t_[p - 1])) {
            s.sumAt = p;
            return s;
          }
        } else if (s.productAt < 0 && isProductOperator(c)) {
          s.productAt = p;
        } else if (s.powerAt < 0 && c == u'^') {
          s.powerAt = p;
        }
      }
    }
    return s;
  }

  // Solves both sides of an operator at p (level 1 for sums, which may be a sign).
  int split(bool sum, int p, int start, int length, double& left, double& right) {
    const int end = start + length;
    if (p == start) {
      // A leading "*", "/" or "^" has nothing to its left; a leading sign takes 0 as its left
      // side.
      if (!sum) return SolveMissingOperand;
      left = 0;
      if (length == 1) return SolveMissingOperand;
      const int st = solve(p + 1, end - p - 1, right);
      return st < 0 ? st : SolveOk;
    }
    int st = solve(start, p - start, left);
    if (st < 0) return st;
    // Tested after the left part, so in a term with both faults the left one is reported.
    if (p == end - 1) return SolveMissingOperand;
    st = solve(p + 1, end - p - 1, right);
    return st < 0 ? st : SolveOk;
  }

  // Keeps infinity and NaN from passing as results; the caller picks the failure code, and result
  // is untouched then.
  static int checked(double value, double& result, int failure) {
    if (!finite(value)) return failure;
    result = value;
    return SolveOk;
  }

  // What a step answers when the window holds nothing of its kind: the next step tries.
  static constexpr int NotMine = INT_MIN;

  // The levels from the loosest binding to the tightest; the first that splits the window
  // solves it.
  int solveWindow(int start, int length, double& result) {
    const Scan s = scan(start, length);
    // Comes before the bracket test, because the scan stopped at the sum and has not counted
    // further left. In "(1+2" the unclosed bracket shows up when the left part "(1" is solved.
    if (s.sumAt >= 0) return operation(s.sumAt, start, length, result);
    if (s.depth != 0) return SolveBrackets;
    // Tried before the written products, so 1/2(3+4) is (1/2) · 7 = 3.5.
    int st = implicitProduct(start, length, result);
    if (st != NotMine) return st;
    if (s.productAt >= 0) return operation(s.productAt, start, length, result);
    if (s.powerAt >= 0) return operation(s.powerAt, start, length, result);
    // Reached when no operator splits the window, so these signs bind tighter than a power: 2^3²
    // is 2^9 = 512.
    st = postfix(start, length, result);
    if (st != NotMine) return st;
    st = bracketsAndFunctions(start, length, result);
    if (st != NotMine) return st;
    return atom(start, length, result);
  }

  // Implicit product at the first character that cannot belong to a number: 2pi, 2(3+4).
  int implicitProduct(int start, int length, double& result) {
    const int end = start + length;
    for (int p = start; p < end; ++p) {
      if (isNumberish(t_[p])) continue;
      double left = 0;
      double right = 0;
      // Both sides must solve on their own. In 2e3 the right side "e3" is normally no term, so the
      // text goes on to the later steps and is read as 2000.
      if (p > start && solve(start, p - start, left) >= 0 && solve(p, end - p, right) >= 0)
        return checked(left * right, result, SolveError);
      // Just the first such character is tried as a split.
      break;
    }
    return NotMine;
  }

  // The operator at `at` splits the window: both sides are solved and combined. A sum's
  // leading sign means 0 - ...
  int operation(int at, int start, int length, double& result) {
    const char16_t op = t_[at];
    double left = 0;
    double right = 0;
    const int st = split(op == u'+' || op == u'-', at, start, length, left, right);
    if (st < 0) return st;
    return combine(op, left, right, result);
  }

  static int combine(char16_t op, double left, double right, double& result) {
    if (op == u'+') return checked(left + right, result, SolveError);
    if (op == u'-') return checked(left - right, result, SolveError);
    // A negative base with a fractional exponent gives NaN and so ends in SolveError.
    if (op == u'^') return checked(std::pow(left, right), result, SolveError);
    if (op == u'*' || op == Times) return checked(left * right, result, SolveError);
    // Quotients and remainders.
    if (right == 0) return SolveDivisionByZero;
    if (op == u'/' || op == Divide) return checked(left / right, result, SolveError);
    int a = 0;
    int b = 0;
    // The remainder works on rounded whole numbers: 7,5§2 is 8 mod 2 = 0. A divisor such as 0,4
    // passes the zero test above but rounds to 0 and fails here.
    if (!toLong(left, a) || !toLong(right, b) || b == 0) return SolveError;
    // The remainder by -1 is 0 for each whole number; computing it for the smallest int would
    // overflow.
    result = b == -1 ? 0.0 : double(a % b);
    return SolveOk;
  }

  // Postfix operators belong to the part they end.
  int postfix(int start, int length, double& result) {
    const char16_t last = t_[start + length - 1];
    if (last != Square && last != Cube && last != u'!' && last != Degree && last != u'%') return NotMine;
    double x = 0;
    // Solves all but the last sign, so stacked signs apply from left to right: 3²! is 9! = 362880.
    const int st = solve(start, length - 1, x);
    if (st < 0) return st;
    switch (last) {
      case Square: return checked(x * x, result, SolveError);
      case Cube: return checked(x * x * x, result, SolveError);
      case u'!': return termFactorial(x, result);
      // Turns degrees into radians, which the trigonometric functions take: 180° is pi.
      case Degree: return checked(x / 360 * 2 * SolvePi, result, SolveError);
      // A percent sign divides by 100 without regard to what stands before it: 200+10% is 200,1.
      default: return checked(x / 100, result, SolveError);
    }
  }

  // Brackets, function calls and a name times a bracket.
  int bracketsAndFunctions(int start, int length, double& result) {
    const int end = start + length;
    int depth = 0;
    int open = -1;
    int function = -1;
    for (int p = start; p < end; ++p) {
      const char16_t c = t_[p];
      if (c == u'(') {
        if (depth == 0) {
          if (p == start) {
            open = p;
            function = -1;
          } else {
            // Text in front of the first bracket is either a function name or a factor.
            function = functionIndex(start, p - start);
            if (function < 0) return nameTimesBracket(start, p, end, result);
            open = p;
          }
        }
        ++depth;
      } else if (c == u')') {
        --depth;
        // The first outer bracket to close settles the window; what follows it is solved as a
        // factor.
        if (depth == 0 && open >= 0) return bracketTimesRest(function, open, p, end, result);
      }
    }
    return depth != 0 ? SolveBrackets : NotMine;
  }

  // "x(…)" where x is no function: x times the bracket (which runs to the window's end).
  int nameTimesBracket(int start, int open, int end, double& result) {
    double left = 0;
    double right = 0;
    // With "ans" at 4, ans(2+3) gives 4 · 5 = 20.
    int st = solve(start, open - start, left);
    if (st < 0) return st;
    st = solve(open + 1, end - 1 - (open + 1), right);
    if (st < 0) return st;
    return checked(left * right, result, SolveError);
  }

  // The bracket (or function call) from open to close, times what follows it.
  int bracketTimesRest(int function, int open, int close, int end, double& result) {
    double value = 0;
    const int st = function < 0 ? solve(open + 1, close - open - 1, value)
                                : applyFunction(function, open + 1, close - open - 1, value);
    if (st < 0) return st;
    if (close == end - 1) {
      result = value;
      return SolveOk;
    }
    double rest = 0;
    // The rest may hold further brackets, so (2)(3)(4) is solved as 2 · (3 · 4) = 24.
    const int st2 = solve(close + 1, end - close - 1, rest);
    if (st2 < 0) return st2;
    return checked(value * rest, result, SolveError);
  }

  bool equalsIgnoreCase(int start, int length, QLatin1StringView word) const {
    return QStringView(t_ + start, length).compare(word, Qt::CaseInsensitive) == 0;
  }

  int functionIndex(int start, int length) const {
    while (length > 0 && t_[start + length - 1] == u' ') --length;
    while (length > 0 && t_[start] == u' ') ++start, --length;
    // The shortest and longest names in FunctionNames; a longer one needs a higher limit here.
    if (length < 2 || length > 6) return -1;
    const QStringView name(t_ + start, length);
    for (int i = 0; i < int(std::size(FunctionNames)); ++i)
      if (name.compare(QStringView(FunctionNames[i]), Qt::CaseInsensitive) == 0) return i;
    return -1;
  }

  // The order decides who wins: built-in names come before variables, and variables before
  // numbers, so a variable called "pi" is not reached.
  int atom(int start, int length, double& result) const {
    if (equalsIgnoreCase(start, length, QLatin1StringView("ran"))) {
      // Seeded anew from the clock each time, so two "ran" at the same timer reading give the same
      // number.
      QRandomGenerator generator(quint32(platform::Clock::timer() * 1000));
      result = generator.generateDouble();
      return SolveOk;
    }
    if (equalsIgnoreCase(start, length, QLatin1StringView("pi"))) {
      result = SolvePi;
      return SolveOk;
    }
    if (equalsIgnoreCase(start, length, QLatin1StringView("ans"))) {
      result = ans_;
      return SolveOk;
    }
    // Only the small letter is the constant.
    if (length == 1 && t_[start] == u'e') {
      result = std::exp(1.0);
      return SolveOk;
    }
    if (vars_) {
      const int index = vars_->ItemFromText(QStringView(t_ + start, length).toString().toLower());
      // Positions count from 1 here; 0 or less means that there is no such variable.
      if (index > 0) {
        result = vars_->ItemValue(index);
        return SolveOk;
      }
    }
    double value = 0;
    if (!parseGermanNumber(t_ + start, length, value)) return SolveError;
    result = value;
    return SolveOk;
  }

  int applyFunction(int function, int start, int length, double& result) {
    if (function == FnRoot || function == FnRt) return SolveEmpty;
    double x = 0;
    const int st = solve(start, length, x);
    if (st != SolveOk) return st;
    double y = 0;
    switch (function) {
      case FnSin: y = std::sin(x); break;
      case FnCos: y = std::cos(x); break;
      case FnTan: y = std::tan(x); break;
      case FnSinh: y = (std::exp(x) - std::exp(-x)) / 2; break;
      case FnCosh: y = (std::exp(x) + std::exp(-x)) / 2; break;
      case FnTanh: y = (std::exp(x) - std::exp(-x)) / (std::exp(x) + std::exp(-x)); break;
      case FnAtn:
      case FnAtan:
      case FnInvTan: y = std::atan(x); break;
      case FnAsin:
      case FnInvSin:
        if (std::fabs(x) > 1) return SolveMathError;
        // At 1 and -1 the root in the formula is 0, so both ends are answered without dividing.
        y = x == 1 ? SolvePi / 2 : x == -1 ? -SolvePi / 2 : std::atan(x / std::sqrt(1 - x * x));
        break;
      case FnAcos:
      case FnInvCos:
        if (std::fabs(x) > 1) return SolveMathError;
        // Uses arccos x = pi/2 - arcsin x; 2 · atan(1) is pi/2.
        y = x == 1 ? 0 : x == -1 ? SolvePi : std::atan(-x / std::sqrt(1 - x * x)) + 2 * std::atan(1.0);
        break;
      case FnLog:
      case FnLn:
      case FnLd:
        if (x <= 0) return SolveMathError;
        // ln is the natural logarithm, log has base 10 and ld base 2: ld(8) is 3.
        y = function == FnLn ? std::log(x) : std::log(x) / std::log(function == FnLog ? 10.0 : 2.0);
        break;
      case FnAbs: y = std::fabs(x); break;
      // Rounds down, where fix cuts the fraction off: int(-2,5) is -3, fix(-2,5) is -2.
      case FnInt: y = std::floor(x); break;
      case FnFix: y = std::trunc(x); break;
      // Rounds to a whole number, halves to the even one: rnd(2,5) is 2.
      case FnRnd: {
        int whole = 0;
        if (!toLong(x, whole)) return SolveMathError;
        y = whole;
        break;
      }
      case FnExp: y = std::exp(x); break;
      // Both names mean the square root: sqr(9) is 3.
      case FnSqr:
      case FnSqrt:
        if (x < 0) return SolveMathError;
        y = std::sqrt(x);
        break;
      default: return SolveMathError;
    }
    // Catches overflow inside a function: exp(1000) is a math error.
    return checked(y, result, SolveMathError);
  }

  const char16_t* t_;
  int n_;
  double ans_;
  const CStringDoubleStack* vars_;
  int nesting_ = 0;
  // Valid for the life of the solver, because the text, the answer and the variables stay the same
  // during a solve.
  std::unordered_map<quint64, Memo> memo_;
};

}  // namespace

// Each call gets its own solver, so nothing is remembered between terms. Result keeps its old
// value on a failure, and Vars may be null.
int SolveTerm(const QString& Term, double& Result, const double& Ans, const CStringDoubleStack* Vars, int Start,
              int Length) {
  Solver solver(Term, Ans, Vars);
  return solver.solve(Start, Length, Result);
}

}  // namespace tools
