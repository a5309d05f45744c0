#include "engine/PreparedSyntax.h"

#include "engine/PlainLine.h"

namespace engine {

namespace {

constexpr int kMaxParts = 10;

}  // namespace

namespace {

// In Latin-1 only A-Z and the letters from U+00C0 to U+00DE (without the multiplication
// sign) have a lower case, 32 places further on.
bool isUpperLatin1(char16_t c) { return unsigned(c - u'A') < 26u || (unsigned(c - 0xC0) < 31u && c != 0xD7); }

}  // namespace

QString LowerSameLength(const QString& s) {
  QString out = s;
  const qsizetype n = out.size();
  const QChar* read = out.constData();
  qsizetype i = 0;
  while (i < n && read[i].unicode() < 0x100 && !isUpperLatin1(read[i].unicode())) ++i;
  if (i == n) return out;  // nothing to change: no copy
  QChar* write = out.data();
  for (; i < n; ++i) {
    const char16_t c = write[i].unicode();
    if (c >= 0x100)
      write[i] = write[i].toLower();
    else if (isUpperLatin1(c))
      write[i] = QChar(char16_t(c + 0x20));
  }
  return out;
}

QString LowerCase(QString Text) {
  const char16_t* begin = reinterpret_cast<const char16_t*>(Text.constData());
  const char16_t* end = begin + Text.size();
  const char16_t* firstUpper = nullptr;
  for (const char16_t* p = begin; p != end; ++p) {
    if (*p >= 0x100) return Text.toLower();
    if (!firstUpper && isUpperLatin1(*p)) firstUpper = p;
  }
  if (!firstUpper) return Text;
  const qsizetype from = firstUpper - begin;
  char16_t* write = reinterpret_cast<char16_t*>(Text.data());
  for (qsizetype i = from; i < Text.size(); ++i)
    if (isUpperLatin1(write[i])) write[i] = char16_t(write[i] + 0x20);
  return Text;
}

namespace {

// The bit of a character: letters and digits each a bit of their own (both cases alike),
// the signs that syntaxes are made of as well; other characters share the rest.
constexpr int characterBit(char16_t c) {
  if (c >= u'a' && c <= u'z') return c - u'a';
  if (c >= u'A' && c <= u'Z') return c - u'A';
  if (c >= u'0' && c <= u'9') return 26 + (c - u'0');
  switch (c) {
    case u' ': return 36;
    case u'.': return 37;
    case u',': return 38;
    case u':': return 39;
    case u'-': return 40;
    case u'%': return 41;
    case u'/': return 42;
    case u'(': return 43;
    case u')': return 44;
    case u'+': return 45;
    case u'*': return 46;
    default: return c < 128 ? 47 + c % 8 : 55 + c % 9;
  }
}

}  // namespace

quint64 CharacterBits(QStringView Text) {
  quint64 bits = 0;
  for (const QChar c : Text) bits |= quint64(1) << characterBit(c.unicode());
  return bits;
}

namespace {

constexpr quint32 kWordHashStart = 2166136261u;  // FNV-1a
inline quint32 wordHashStep(quint32 h, char16_t c) { return (h ^ c) * 16777619u; }
// Two bits a word (from two parts of its hash): a word the input lacks seldom finds both
// set by other words, so fewer syntaxes get past the filter only to be turned down.
inline quint64 wordBitOf(quint32 h) { return (quint64(1) << (h & 63)) | (quint64(1) << ((h >> 6) & 63)); }

// The words of a literal that are whole wherever it stands: bounded by spaces, or by the
// syntax's beginning (AtStart) or end (AtEnd) rather than by a placeholder.
quint64 boundedWordBits(QStringView Literal, bool AtStart, bool AtEnd) {
  quint64 bits = 0;
  quint32 h = kWordHashStart;
  qsizetype length = 0;
  bool leftBound = AtStart;
  for (const QChar c : Literal) {
    if (c == u' ') {
      if (length > 0 && leftBound) bits |= wordBitOf(h);
      h = kWordHashStart;
      length = 0;
      leftBound = true;
    } else {
      h = wordHashStep(h, c.unicode());
      ++length;
    }
  }
  if (length > 0 && leftBound && AtEnd) bits |= wordBitOf(h);
  return bits;
}

}  // namespace

quint64 WordBits(QStringView Text) {
  quint64 bits = 0;
  quint32 h = kWordHashStart;
  qsizetype length = 0;
  for (const QChar c : Text) {
    if (c == u' ') {
      if (length > 0) bits |= wordBitOf(h);
      h = kWordHashStart;
      length = 0;
    } else {
      h = wordHashStep(h, c.unicode());
      ++length;
    }
  }
  if (length > 0) bits |= wordBitOf(h);
  return bits;
}

namespace {

// Whether a syntax in its match form writes a comma, or a colon other than one between two
// placeholders ("%2:%8", hours and minutes).
bool writesSeparators(const QString& s) {
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (s[i] == u',') return true;
    if (s[i] != u':') continue;
    const bool clock = i >= 2 && s[i - 2] == u'%' && s[i - 1].isDigit() && i + 2 < s.size() && s[i + 1] == u'%' &&
                       s[i + 2].isDigit();
    if (!clock) return true;
  }
  return false;
}

// The check of a syntax that writes a comma or colon, made so that it lets the input's usual
// match form pass (which leaves the commas and colons between words out): no comma or colon
// needed, no whole word (one may end with them), a length that may lack them.
void allowLeftOutSeparators(SyntaxQuickCheck& Check, const QString& Syntax) {
  Check.Characters &= ~(CharacterBits(u",") | CharacterBits(u":"));
  Check.Words = 0;
  Check.Length = qMax<qsizetype>(0, Check.Length - Syntax.count(u',') - Syntax.count(u':'));
  Check.ExactLength = false;
}

}  // namespace

PreparedSyntax PrepareSyntax(const QString& Syntax) {
  PreparedSyntax p;
  p.Source = Syntax;
  const QString s = PlainMatchText(Syntax);
  p.Text = s;
  if (s.isEmpty()) return p;
  qsizetype last = 0;
  for (qsizetype i = s.indexOf(u'%'); i >= 0; i = s.indexOf(u'%', i)) {
    if (i + 1 < s.size() && s[i + 1] >= u'1' && s[i + 1] <= u'9') {
      if (p.Parts.size() == kMaxParts) {  // more placeholders than a syntax may hold
        p.Parts.clear();
        return p;
      }
      SyntaxPart part{s.mid(last, i - last), s[i + 1].unicode() - u'0'};
      p.Highest = qMax(p.Highest, part.Placeholder);
      p.Parts.append(part);
      last = i + 2;
      i += 2;
    } else {
      ++i;
    }
  }
  // A "%" without a placeholder is plain text: such a syntax compares exactly.
  if (p.Parts.isEmpty()) {
    p.Kind = PreparedSyntax::Form::Exact;
    p.Quick = SyntaxQuickCheck{CharacterBits(s), WordBits(s), s.size(), true, false, s.front().unicode(),
                               s.back().unicode(), writesSeparators(s)};
    if (p.Quick.KeepsSeparators) allowLeftOutSeparators(p.Quick, s);
    return p;
  }
  p.Trailing = s.mid(last);
  p.Kind = PreparedSyntax::Form::Placeholders;
  // Each literal must occur in the input (they may overlap there), the first one at its
  // start and the trailing one at its end.
  qsizetype longest = p.Trailing.size();
  quint64 bits = CharacterBits(p.Trailing);
  quint64 words = boundedWordBits(p.Trailing, false, true);
  for (qsizetype i = 0; i < p.Parts.size(); ++i) {
    const QString& literal = p.Parts[i].Literal;
    longest = qMax(longest, literal.size());
    bits |= CharacterBits(literal);
    words |= boundedWordBits(literal, i == 0, false);
  }
  const QString& lead = p.Parts[0].Literal;
  p.Quick = SyntaxQuickCheck{bits,
                             words,
                             longest,
                             false,
                             false,
                             lead.isEmpty() ? char16_t(0) : lead.front().unicode(),
                             p.Trailing.isEmpty() ? char16_t(0) : p.Trailing.back().unicode(),
                             writesSeparators(s)};
  if (p.Quick.KeepsSeparators) allowLeftOutSeparators(p.Quick, s);
  return p;
}

int MatchPreparedSyntax(const PreparedSyntax& Prepared, const QString& MatchInput, const QString& TrimmedInput,
                        QVector<QString>& Values, qsizetype& E) {
  switch (Prepared.Kind) {
    case PreparedSyntax::Form::Never:
      return 0;
    case PreparedSyntax::Form::Exact:
      if (Prepared.Text != MatchInput) return 0;
      Values = QVector<QString>(1);
      return -1;
    case PreparedSyntax::Form::Placeholders:
      break;
  }
  const QVector<SyntaxPart>& parts = Prepared.Parts;
  // The ends first: they are the cheapest to compare and rule out most syntaxes.
  if (!MatchInput.endsWith(Prepared.Trailing)) return 0;
  if (!MatchInput.startsWith(parts[0].Literal)) return 0;
  for (qsizetype i = 1; i < parts.size(); ++i)
    if (!parts[i].Literal.isEmpty() && !MatchInput.contains(parts[i].Literal)) return 0;
  E = MatchInput.size() - Prepared.Trailing.size();
  Values = QVector<QString>(Prepared.Highest + 1);
  if (parts.size() == 1 && parts[0].Literal.isEmpty() && Prepared.Trailing.isEmpty()) {
    Values[parts[0].Placeholder] = TrimmedInput;
    return -1;
  }
  return -2;
}

}  // namespace engine
