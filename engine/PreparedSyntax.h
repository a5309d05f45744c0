#pragma once
// A syntax made ready for matching: trimmed and in lower case, split into the literals in
// front of its placeholders. A block's syntaxes are prepared once when its index is built,
// so trying a syntax against an input only looks for those literals.
#include <QString>
#include <QVector>

namespace engine {

// One part of a syntax: the literal before a placeholder and the placeholder's number.
struct SyntaxPart {
  QString Literal;
  int Placeholder = 0;
};

struct PreparedSyntax {
  enum class Form {
    Never,        // empty, or more placeholders than a syntax may hold
    Exact,        // no placeholder: the input must equal Text
    Placeholders  // literals and placeholders in Parts, then Trailing
  };
  // The syntax as written. It shares its text with the command's syntax for as long as
  // that is not changed, which tells whether this preparation still holds.
  QString Source;
  Form Kind = Form::Never;
  QString Text;  // trimmed, lower case
  QVector<SyntaxPart> Parts;
  QString Trailing;  // the literal after the last placeholder
  int Highest = 0;   // the highest placeholder number
};

PreparedSyntax PrepareSyntax(const QString& Syntax);

// True when Prepared was made from this very syntax text (not a changed or replaced one).
inline bool IsPreparedFrom(const PreparedSyntax& Prepared, const QString& Syntax) {
  return Prepared.Source.isSharedWith(Syntax);
}

// Compares the literals with MatchInput (the trimmed input in lower case). 0 = cannot
// match; -1 = matched, Values complete; -2 = literals fit, placeholders to assign, E is
// then the 1-based end of the last placeholder's text. Values gets one entry per
// placeholder number (entry 0 unused).
int MatchPreparedSyntax(const PreparedSyntax& Prepared, const QString& MatchInput, const QString& TrimmedInput,
                        QVector<QString>& Values, qsizetype& E);

// Lower case with one character per character, so positions stay comparable.
QString LowerSameLength(const QString& s);
// Removes spaces (only spaces) at both ends.
QString TrimSpaces(const QString& s);

}  // namespace engine
