#include "tools/TermWords.h"

namespace tools {

namespace {

bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// Whether Word (lower case) stands at Pos of Text as a whole word, in any letter case.
bool wordAt(const QString& Text, qsizetype Pos, QStringView Word) {
  if (Pos < 0 || Pos + Word.size() > Text.size()) return false;
  if (QStringView(Text).mid(Pos, Word.size()).compare(Word, Qt::CaseInsensitive) != 0) return false;
  const bool startsWord = Pos == 0 || !isWordChar(Text[Pos - 1]);
  const bool endsWord = Pos + Word.size() == Text.size() || !isWordChar(Text[Pos + Word.size()]);
  return startsWord && endsWord;
}

qsizetype skipSpaces(const QString& Text, qsizetype Pos) {
  while (Pos < Text.size() && Text[Pos] == u' ') ++Pos;
  return Pos;
}

// The end of the bracket that opens at Pos (after its ")"), or -1 when it does not close.
qsizetype bracketEnd(const QString& Text, qsizetype Pos) {
  int depth = 0;
  for (qsizetype i = Pos; i < Text.size(); ++i) {
    if (Text[i] == u'(') ++depth;
    else if (Text[i] == u')' && --depth == 0) return i + 1;
  }
  return -1;
}

// The end of the operand that starts at Pos: a bracket, or a number or name with the
// bracket of a function call after it, and the postfix signs after either.
qsizetype operandEnd(const QString& Text, qsizetype Pos) {
  qsizetype end = Pos;
  if (end < Text.size() && Text[end] == u'(') {
    end = bracketEnd(Text, end);
    if (end < 0) return -1;
  } else {
    while (end < Text.size() && (isWordChar(Text[end]) || Text[end] == u',' || Text[end] == u'.')) ++end;
    if (end == Pos) return -1;
    if (end < Text.size() && Text[end] == u'(') {
      end = bracketEnd(Text, end);
      if (end < 0) return -1;
    }
  }
  static const QString postfix = QStringLiteral("²³!°%");
  while (end < Text.size() && postfix.contains(Text[end])) ++end;
  return end;
}

// Replaces the last root word of Text with "sqrt(…)"; False when there is none (or its
// operand is missing, which the solver then reports).
bool replaceLastRoot(QString& Text) {
  static const QString root = QStringLiteral("wurzel");
  for (qsizetype at = Text.lastIndexOf(root, -1, Qt::CaseInsensitive); at >= 0;
       at = at == 0 ? -1 : Text.lastIndexOf(root, at - 1, Qt::CaseInsensitive)) {
    qsizetype start = at;
    if (at >= 7 && QStringView(Text).mid(at - 7, 7).compare(u"quadrat", Qt::CaseInsensitive) == 0) start = at - 7;
    if (start > 0 && isWordChar(Text[start - 1])) continue;
    qsizetype pos = at + root.size();
    if (pos < Text.size() && isWordChar(Text[pos])) continue;
    pos = skipSpaces(Text, pos);
    if (wordAt(Text, pos, u"aus") || wordAt(Text, pos, u"von")) pos = skipSpaces(Text, pos + 3);
    if (pos < Text.size() && Text[pos] == u'(') {
      Text.replace(start, pos - start, QStringLiteral("sqrt"));
      return true;
    }
    const qsizetype end = operandEnd(Text, pos);
    if (end < 0) return false;
    Text.replace(start, end - start, QStringLiteral("sqrt(") + Text.mid(pos, end - pos) + u')');
    return true;
  }
  return false;
}

// The operators written as words, each with the solver's sign; "geteilt durch" before
// "durch", so that both words go.
struct OperatorWord {
  QLatin1String word;
  QChar sign;
};
constexpr OperatorWord kOperatorWords[] = {
    {QLatin1String("hoch"), u'^'},  {QLatin1String("mal"), u'*'},   {QLatin1String("geteilt durch"), u'/'},
    {QLatin1String("durch"), u'/'}, {QLatin1String("plus"), u'+'}, {QLatin1String("minus"), u'-'},
};

// Replaces every whole word Word of Text with Sign; false when Text has none.
bool replaceWords(QString& Text, const OperatorWord& Word) {
  bool found = false;
  for (qsizetype at = Text.indexOf(Word.word, 0, Qt::CaseInsensitive); at >= 0;
       at = Text.indexOf(Word.word, at + 1, Qt::CaseInsensitive)) {
    if (!wordAt(Text, at, QString(Word.word))) continue;
    Text.replace(at, Word.word.size(), Word.sign);
    found = true;
  }
  return found;
}

}  // namespace

QString TermFromWords(const QString& Term) {
  const bool hasRoot = Term.contains(QLatin1String("wurzel"), Qt::CaseInsensitive);
  QString text = Term;
  bool changed = hasRoot;
  for (const OperatorWord& word : kOperatorWords)
    if (text.contains(word.word, Qt::CaseInsensitive)) changed = replaceWords(text, word) || changed;
  if (!changed) return Term;
  // From the right, so that a root of a root takes the inner one as its operand.
  while (hasRoot && replaceLastRoot(text)) {
  }
  return text;
}

}  // namespace tools
