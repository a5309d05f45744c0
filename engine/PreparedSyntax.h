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

// One bit per character (folded onto 64 bits) for every character of the text.
quint64 CharacterBits(QStringView Text);
// One bit per word (folded onto 64 bits) for every word of the text, words being what lies
// between spaces.
quint64 WordBits(QStringView Text);

// What rules a syntax out at a glance, without looking at its texts: an input shorter than
// one of its literals (or, for a syntax without placeholders, of another length), one that
// lacks a character or a whole word of its literals, or one that does not begin or end with
// the syntax's fixed first or last character.
struct SyntaxQuickCheck {
  quint64 Characters = 0;  // CharacterBits of the literals
  // WordBits of the words of the literals that spaces (or the syntax's own beginning and
  // end) bound on both sides: wherever the literal lies in an input, they are its words.
  quint64 Words = 0;
  qsizetype Length = 0;    // the exact length, or the least one
  bool ExactLength = false;
  bool Never = true;
  char16_t First = 0;  // 0: any
  char16_t Last = 0;   // 0: any
  // The syntax writes a comma, or a colon other than that of a clock time ("%2:%8"): it is
  // matched with the commas and colons between the input's words, which the usual match
  // form leaves out ("%1,%2,%3" on "a, ,c"). Its check lets the usual match form pass: it
  // asks for no comma, colon or whole word, and its length may lack the commas and colons.
  bool KeepsSeparators = false;
};

// The characters and words of an input, made once for all the syntaxes it is tried with.
struct InputSignature {
  quint64 Characters = 0;
  quint64 Words = 0;
};
inline InputSignature SignatureOf(QStringView MatchInput) {
  return InputSignature{CharacterBits(MatchInput), WordBits(MatchInput)};
}

// False only when the syntax cannot match MatchInput (the trimmed input in lower case);
// Input = SignatureOf(MatchInput).
inline bool MayMatch(const SyntaxQuickCheck& Check, const QString& MatchInput, const InputSignature& Input) {
  if (Check.Never) return false;
  if ((Check.Characters & ~Input.Characters) != 0) return false;
  if ((Check.Words & ~Input.Words) != 0) return false;
  const qsizetype n = MatchInput.size();
  if (Check.ExactLength ? n != Check.Length : n < Check.Length) return false;
  if (n == 0) return true;
  if (Check.First != 0 && MatchInput.front().unicode() != Check.First) return false;
  if (Check.Last != 0 && MatchInput.back().unicode() != Check.Last) return false;
  return true;
}

struct PreparedSyntax {
  enum class Form {
    Never,        // empty, or more placeholders than a syntax may hold
    Exact,        // no placeholder: the input must equal Text
    Placeholders  // literals and placeholders in Parts, then Trailing
  };
  // The syntax as written: the preparation holds for as long as the command's syntax is
  // still this text.
  QString Source;
  Form Kind = Form::Never;
  QString Text;  // trimmed, lower case
  QVector<SyntaxPart> Parts;
  QString Trailing;  // the literal after the last placeholder
  int Highest = 0;   // the highest placeholder number
  SyntaxQuickCheck Quick;
};

PreparedSyntax PrepareSyntax(const QString& Syntax);

// True when Prepared was made from this syntax text (not from a changed or replaced one).
// Comparing the texts costs little: they are mostly one and the same.
inline bool IsPreparedFrom(const PreparedSyntax& Prepared, const QString& Syntax) {
  return Prepared.Source == Syntax;
}

// Compares the literals with MatchInput (the trimmed input in lower case). 0 = cannot
// match; -1 = matched, Values complete; -2 = literals fit, placeholders to assign, E is
// then the 1-based end of the last placeholder's text. Values gets one entry per
// placeholder number (entry 0 unused).
int MatchPreparedSyntax(const PreparedSyntax& Prepared, const QString& MatchInput, const QString& TrimmedInput,
                        QVector<QString>& Values, qsizetype& E);

// Lower case with one character per character, so positions stay comparable.
QString LowerSameLength(const QString& s);
// The same as Text.toLower(), made directly for texts of Latin-1 characters.
QString LowerCase(QString Text);

}  // namespace engine
