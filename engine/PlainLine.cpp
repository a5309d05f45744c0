#include "engine/PlainLine.h"

#include "engine/PreparedSyntax.h"

namespace engine {

namespace {

bool isEndMark(QChar c, PlainLine::Marks Which) {
  if (Which == PlainLine::Marks::Exclamation) return c == u'!';
  if (Which == PlainLine::Marks::None) return false;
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

// A comma or colon between two words: right after a word and before a space.
bool separatesWords(const QChar* Text, qsizetype i, qsizetype n) {
  return (Text[i] == u',' || Text[i] == u':') && i > 0 && i + 1 < n && Text[i + 1] == u' ' && Text[i - 1] != u' ';
}

// Text in lower case with the umlauts and "ß" written with two letters and, with Left not
// null, the commas and colons between words left out; Seconds and Left, when not null, get
// the places in the result of each second letter so written and of each sign left out.
QString matchForm(const QString& Text, QVarLengthArray<qsizetype, 8>* Seconds, QVarLengthArray<qsizetype, 4>* Left) {
  const qsizetype n = Text.size();
  const QChar* read = Text.constData();
  QString out(2 * n, Qt::Uninitialized);
  QChar* write = out.data();
  qsizetype o = 0;
  for (qsizetype i = 0; i < n; ++i) {
    if (Left && separatesWords(read, i, n)) {
      Left->append(o);
      continue;
    }
    const char16_t c = lowerChar(read[i].unicode());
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

// The word of Text[Begin..End) that ends at End (what follows its last blank before End),
// and the place where it begins.
QStringView wordBefore(const QString& Text, qsizetype Begin, qsizetype End, qsizetype* From = nullptr) {
  qsizetype from = End;
  while (from > Begin && !isBlank(Text[from - 1])) --from;
  if (From) *From = from;
  return QStringView(Text).mid(from, End - from);
}

// Whether the last word of Text[Begin..End) keeps a full stop typed after it.
bool lastWordOwnsDot(const QString& Text, qsizetype Begin, qsizetype End) {
  qsizetype from = End;
  const QStringView word = wordBefore(Text, Begin, End, &from);
  qsizetype previousEnd = from;
  while (previousEnd > Begin && isBlank(Text[previousEnd - 1])) --previousEnd;
  return OwnsItsDot(word, wordBefore(Text, Begin, previousEnd));
}

// Text trimmed, its runs of blanks made one space and the end marks Which taken off (into
// Marks, when not null, with the "!" typed right after the last word into Kept). OwnDot,
// when not null, tells whether a full stop stayed as its word's own.
QString plainForm(const QString& Text, PlainLine::Marks Which, QString* Marks, QString* Kept, bool* OwnDot) {
  qsizetype begin = 0, end = Text.size();
  while (begin < end && isBlank(Text[begin])) ++begin;
  while (end > begin && isBlank(Text[end - 1])) --end;
  // The end marks, with blanks between them; a line of marks alone stays as it is.
  qsizetype body = end;
  while (body > begin && (isEndMark(Text[body - 1], Which) || isBlank(Text[body - 1]))) --body;
  if (body == begin) body = end;
  if (Which == PlainLine::Marks::AllButOwnDot && body < end && Text[body] == u'.' &&
      lastWordOwnsDot(Text, begin, body)) {
    ++body;
    if (OwnDot) *OwnDot = true;
  }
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

// A weekday and a part of the day written as one word ("Donnerstagabend", "Montagfrüh") are
// the two words, as a user means them. "morgen", "vormittag", "mittag", "nachmittag" and "nacht"
// get their "s" ("Montag morgens"): after a weekday they are the time of day, never "tomorrow".
struct DayWordPart {
  const char16_t* typed;
  const char16_t* read;
};

// Text with each such word written as two; Text itself when it has none. The words are
// found in any letter case and with "ue" for "ü".
QString splitDayWords(const QString& Text) {
  static const char16_t* const kWeekdays[] = {u"montag",  u"dienstag", u"mittwoch",  u"donnerstag",
                                              u"freitag", u"samstag",  u"sonnabend", u"sonntag"};
  static const DayWordPart kParts[] = {{u"morgen", u"morgens"},       {u"früh", u"früh"},
                                       {u"frueh", u"frueh"},          {u"vormittag", u"vormittags"},
                                       {u"mittag", u"mittags"},       {u"nachmittag", u"nachmittags"},
                                       {u"abend", u"abend"},          {u"nacht", u"nachts"}};
  QString out;
  qsizetype copied = 0;
  const qsizetype n = Text.size();
  for (qsizetype begin = 0; begin < n;) {
    qsizetype end = begin;
    while (end < n && !isBlank(Text[end])) ++end;
    const QStringView word = QStringView(Text).mid(begin, end - begin);
    // The shortest is "Montagfrüh".
    if (word.size() >= 10) {
      for (const char16_t* day : kWeekdays) {
        const QStringView weekday(day);
        if (!word.startsWith(weekday, Qt::CaseInsensitive)) continue;
        const QStringView rest = word.mid(weekday.size());
        for (const DayWordPart& part : kParts) {
          if (rest.compare(QStringView(part.typed), Qt::CaseInsensitive) != 0) continue;
          out += QStringView(Text).mid(copied, begin + weekday.size() - copied);
          out += u' ';
          out += rest;
          out += QStringView(part.read).mid(rest.size());
          copied = end;
          break;
        }
        break;
      }
    }
    begin = end + 1;
  }
  if (copied == 0) return Text;
  out += QStringView(Text).mid(copied);
  return out;
}

}  // namespace

PlainLine::PlainLine(const QString& Typed, Marks Which, Separators Between) {
  // Most lines (above all those that commands hand on) are plain already and need no copy:
  // one look at every character tells.
  const qsizetype n = Typed.size();
  const QChar* text = Typed.constData();
  bool plain = n == 0 || (!isBlank(text[0]) && !isBlank(text[n - 1]) && !isEndMark(text[n - 1], Which));
  bool lower = true, twoLetters = false;
  const bool leaveOut = Between == Separators::LeftOut;
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = text[i].unicode();
    if (unsigned(c - u'a') < 26u) continue;  // the most frequent by far
    if (c == u' ') {
      if (i + 1 < n && text[i + 1] == u' ') plain = false;
    } else if (c == u',' || c == u':') {
      // Left out of the match form between words; the cheap test here, the exact one there.
      if (leaveOut && i + 1 < n && isBlank(text[i + 1])) twoLetters = true;
    } else if (unsigned(c - u'A') < 26u) {
      lower = false;
    } else if (c >= 0xC0) {
      if (writtenWithTwo(c)) twoLetters = true;
      else lower = false;  // LowerSameLength sees to it
    } else if (c == u'\t') {
      plain = false;
    }
  }
  plain_ = plain ? Typed : plainForm(Typed, Which, &endMarks_, &kept_, &keptOwnDot_);
  // Only the line the user typed: the texts that commands hand on are cut from it.
  if (Which == Marks::All || Which == Marks::AllButOwnDot) plain_ = splitDayWords(plain_);
  keptWhole_ = Which != Marks::Exclamation && Which != Marks::None && !kept_.isEmpty();
  if (twoLetters)
    match_ = matchForm(plain_, &seconds_, leaveOut ? &left_ : nullptr);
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
  return matchForm(plainForm(Text, PlainLine::Marks::None, nullptr, nullptr, nullptr), nullptr, nullptr);
}

QString MatchLetters(const QString& Text) {
  const qsizetype n = Text.size();
  QString out(2 * n, Qt::Uninitialized);
  QChar* write = out.data();
  qsizetype o = 0;
  for (const QChar ch : Text) {
    const char16_t c = lowerChar(ch.unicode());
    const char16_t second = c >= 0xDF ? secondLetter(c) : 0;
    write[o++] = QChar(second == 0 ? c : firstLetter(c));
    if (second != 0) write[o++] = QChar(second);
  }
  out.truncate(o);
  return out;
}

bool OwnsItsDot(QStringView Word, QStringView Previous) {
  if (Word.isEmpty()) return false;
  // Digits, with dots and dashes between them, each group one or two digits: a day and
  // month, or a span of days ("17.12", "22.-24.12"); a day alone after a word that names
  // a day ("am 8", "bis 15"), not a number at the end of a term or a title ("Wurzel aus 81").
  // A date with its year ("8.1.27", "2027-01-08") is whole without the full stop. Two numbers
  // with a dash right between them ("Kapitel 2-5", "15-17") are a span of numbers or hours,
  // no day: they keep it only after a word that names a day ("vom 2-5").
  if (Word.front().isDigit() && Word.back().isDigit()) {
    qsizetype group = 0;
    int groups = 1;
    bool dash = false, dashAfterDigit = false;
    for (const QChar c : Word) {
      if (c.unicode() >= u'0' && c.unicode() <= u'9') {
        if (++group > 2) return false;
      } else if (c == u'.' || c == u'-' || c == u'\u2013') {
        dashAfterDigit = dashAfterDigit || (c != u'.' && group > 0);
        if (group > 0) ++groups;
        group = 0;
        dash = dash || c != u'.';
      } else {
        return false;
      }
    }
    if (groups == 3 && !dash) return false;
    if (groups > 2 || (groups == 2 && !dashAfterDigit)) return true;
    static const char16_t* const kDayWords[] = {u"am", u"bis", u"vom", u"zum", u"ab", u"den", u"ende", u"anfang"};
    for (const char16_t* w : kDayWords)
      if (Previous.compare(QStringView(w), Qt::CaseInsensitive) == 0) return true;
    return false;
  }
  // Abbreviations that keep their full stop: weekdays, months, titles, addresses and
  // common short forms.
  static const char16_t* const kAbbreviations[] = {
      u"mo", u"di", u"mi", u"do", u"fr", u"sa", u"so", u"jan", u"feb", u"mär", u"apr", u"jun", u"jul", u"aug",
      u"sep", u"sept", u"okt", u"nov", u"dez", u"dr", u"prof", u"hr", u"str", u"nr", u"tel", u"bzw", u"usw",
      u"etc", u"ca", u"ggf", u"evtl", u"inkl", u"zzgl", u"geb", u"abt", u"hbf"};
  if (Word.size() > 4) return false;
  for (const char16_t* a : kAbbreviations)
    if (Word.compare(QStringView(a), Qt::CaseInsensitive) == 0) return true;
  return false;
}

}  // namespace engine
