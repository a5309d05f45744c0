#include "engine/PlainLine.h"

#include "engine/PreparedSyntax.h"

namespace engine {

namespace {

bool isEndMark(QChar c, PlainLine::Marks Which) {
  if (Which != PlainLine::Marks::All) return c == u'!' && Which == PlainLine::Marks::Exclamation;
  switch (c.unicode()) {
    case u'.':
    case u'?':
    case u'!':
    case u':':
    case u'=':
    case u'\u2026':  // …
      return true;
    default:
      return false;
  }
}

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

// The letters written with two in the match form ("ä" as "ae", "ß" as "ss"); 0 for others.
char16_t secondLetter(char16_t c) {
  switch (c) {
    case 0xE4: return u'e';  // ä
    case 0xF6: return u'e';  // ö
    case 0xFC: return u'e';  // ü
    case 0xDF: return u's';  // ß
    default: return 0;
  }
}

char16_t firstLetter(char16_t c) {
  switch (c) {
    case 0xE4: return u'a';
    case 0xF6: return u'o';
    case 0xFC: return u'u';
    default: return u's';
  }
}

// One character in lower case, as LowerSameLength makes it.
char16_t lowerChar(char16_t c) {
  if (unsigned(c - u'A') < 26u || (unsigned(c - 0xC0) < 31u && c != 0xD7)) return char16_t(c + 0x20);
  if (c >= 0x100) return QChar(c).toLower().unicode();
  return c;
}

// Whether c is one of the letters written with two in the match form, in either case.
bool writtenWithTwo(char16_t c) {
  switch (c) {
    case 0xC4: case 0xD6: case 0xDC: case 0xE4: case 0xF6: case 0xFC: case 0xDF: case 0x1E9E:
      return true;
    default:
      return false;
  }
}

// Text in lower case with the umlauts and "ß" written with two letters; Seconds, when not
// null, gets the place in the result of each second letter so written.
QString lowerWithTwoLetters(const QString& Text, QVarLengthArray<qsizetype, 8>* Seconds) {
  const qsizetype n = Text.size();
  QString out(2 * n, Qt::Uninitialized);
  QChar* write = out.data();
  qsizetype o = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = lowerChar(Text[i].unicode());
    const char16_t second = c >= 0xDF ? secondLetter(c) : 0;
    if (second == 0) {
      write[o++] = QChar(c);
      continue;
    }
    write[o++] = QChar(firstLetter(c));
    if (Seconds) Seconds->append(o);
    write[o++] = QChar(second);
  }
  out.truncate(o);
  return out;
}

// Text trimmed, its runs of blanks made one space and the end marks Which taken off (into
// Marks, when not null, with the "!" typed right after the last word into Kept).
QString plainForm(const QString& Text, PlainLine::Marks Which, QString* Marks, QString* Kept) {
  qsizetype begin = 0, end = Text.size();
  while (begin < end && isBlank(Text[begin])) ++begin;
  while (end > begin && isBlank(Text[end - 1])) --end;
  // The end marks, with blanks between them; a line of marks alone stays as it is.
  qsizetype body = end;
  while (body > begin && (isEndMark(Text[body - 1], Which) || isBlank(Text[body - 1]))) --body;
  if (body == begin) body = end;
  bool single = true;
  for (qsizetype i = begin; i < body && single; ++i)
    if (Text[i] == u'\t' || (Text[i] == u' ' && i + 1 < body && Text[i + 1] == u' ')) single = false;
  if (body < end && Marks) {
    for (qsizetype i = body; i < end; ++i)
      if (!isBlank(Text[i])) *Marks += Text[i];
    if (Kept)
      for (qsizetype i = body; i < end && Text[i] == u'!'; ++i) *Kept += u'!';
  }
  if (single) return begin == 0 && body == Text.size() ? Text : Text.mid(begin, body - begin);
  QString out;
  out.reserve(body - begin);
  for (qsizetype i = begin; i < body; ++i) {
    if (!isBlank(Text[i])) out += Text[i];
    else if (!out.endsWith(u' ')) out += u' ';
  }
  return out;
}

}  // namespace

PlainLine::PlainLine(const QString& Typed, Marks Which) {
  // Most lines (above all those that commands hand on) are plain already and need no copy:
  // one look at every character tells.
  const qsizetype n = Typed.size();
  const QChar* text = Typed.constData();
  bool plain = n == 0 || (!isBlank(text[0]) && !isBlank(text[n - 1]) && !isEndMark(text[n - 1], Which));
  bool lower = true, twoLetters = false;
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = text[i].unicode();
    if (unsigned(c - u'a') < 26u) continue;  // the most frequent by far
    if (c == u' ') {
      if (i + 1 < n && text[i + 1] == u' ') plain = false;
    } else if (unsigned(c - u'A') < 26u) {
      lower = false;
    } else if (c >= 0xC0) {
      if (writtenWithTwo(c)) twoLetters = true;
      else lower = false;  // LowerSameLength sees to it
    } else if (c == u'\t') {
      plain = false;
    }
  }
  plain_ = plain ? Typed : plainForm(Typed, Which, &endMarks_, &kept_);
  keptWhole_ = Which == Marks::All && !kept_.isEmpty();
  if (twoLetters)
    match_ = lowerWithTwoLetters(plain_, &seconds_);
  else
    match_ = lower ? plain_ : LowerSameLength(plain_);
}

QString PlainLine::cut(qsizetype From, qsizetype Length) const {
  const qsizetype end = qMin(From + qMax(Length, qsizetype(0)), match_.size());
  qsizetype from = plainPosition(From), to = plainPosition(end);
  while (from < to && plain_[from] == u' ') ++from;
  while (to > from && plain_[to - 1] == u' ') --to;
  QString text = plain_.mid(from, to - from);
  if (end == match_.size() && to > from && keptAfterWord()) text += kept_;
  return text;
}

bool PlainLine::keptAfterWord() const { return !kept_.isEmpty() && plain_.back().isLetter(); }

QString PlainLine::whole() const { return keptWhole_ || keptAfterWord() ? plain_ + kept_ : plain_; }

QString PlainMatchText(const QString& Text) {
  return lowerWithTwoLetters(plainForm(Text, PlainLine::Marks::None, nullptr, nullptr), nullptr);
}

QString MatchLetters(const QString& Text) { return lowerWithTwoLetters(Text, nullptr); }

}  // namespace engine
