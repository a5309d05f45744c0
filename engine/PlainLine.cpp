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

const char16_t* const kWeekdays[] = {u"montag",  u"dienstag", u"mittwoch",  u"donnerstag",
                                     u"freitag", u"samstag",  u"sonnabend", u"sonntag"};
const DayWordPart kParts[] = {{u"morgen", u"morgens"},       {u"früh", u"früh"},
                              {u"frueh", u"frueh"},          {u"vormittag", u"vormittags"},
                              {u"mittag", u"mittags"},       {u"nachmittag", u"nachmittags"},
                              {u"abend", u"abend"},          {u"nacht", u"nachts"}};
// The day parts as a word of their own after a weekday ("Mittwoch abend, 7.1."); not "morgen",
// which may as well be tomorrow.
const char16_t* const kPartWords[] = {u"früh",       u"frueh",       u"morgens", u"vormittag", u"vormittags",
                                      u"mittag",     u"mittags",     u"nachmittag", u"nachmittags", u"abend",
                                      u"abends",     u"nacht",       u"nachts"};
const char16_t* const kMonths[] = {u"jan", u"jän", u"feb", u"mär", u"maerz", u"apr", u"mai", u"jun",
                                   u"jul", u"aug", u"sep", u"okt", u"nov", u"dez"};

// A word of the line: its place and its text without a comma or colon after it.
struct LineWord {
  qsizetype begin = 0, end = 0;
  QStringView bare;
  bool separator = false;  // a comma or colon after it
};

QVarLengthArray<LineWord, 16> wordsOf(const QString& Text) {
  QVarLengthArray<LineWord, 16> words;
  const qsizetype n = Text.size();
  for (qsizetype begin = 0; begin < n;) {
    qsizetype end = begin;
    while (end < n && !isBlank(Text[end])) ++end;
    LineWord w{begin, end, QStringView(Text).mid(begin, end - begin)};
    while (!w.bare.isEmpty() && (w.bare.back() == u',' || w.bare.back() == u':')) {
      w.bare.chop(1);
      w.separator = true;
    }
    if (end > begin) words.append(w);
    begin = end + 1;
  }
  return words;
}

// The numbers of a word of digits and signs ("7.1.", "2027-01-07"); empty unless it is only that.
QVarLengthArray<int, 4> digitGroups(QStringView Word, QString* Signs) {
  QVarLengthArray<int, 4> groups;
  bool inDigits = false;
  for (const QChar c : Word) {
    if (c.unicode() >= u'0' && c.unicode() <= u'9') {
      if (!inDigits) groups.append(0);
      groups.back() = qMin(groups.back() * 10 + (c.unicode() - u'0'), 100000);
      inDigits = true;
    } else if (c == u'.' || c == u'/' || c == u'-') {
      *Signs += c;
      inDigits = false;
    } else {
      return {};
    }
  }
  return groups;
}

// How many words from i on write a date ("7.1.", "7.1.2027", "21/12", "2027-01-07", "7. Januar
// 2027"); 0 for none. A day and month without the final full stop before "Uhr" is a time.
qsizetype dateWordsAt(const QVarLengthArray<LineWord, 16>& words, qsizetype i) {
  if (i >= words.size()) return 0;
  QString signs;
  const QVarLengthArray<int, 4> g = digitGroups(words[i].bare, &signs);
  if (g.isEmpty()) return 0;
  const auto dayMonth = [](int d, int m) { return d >= 1 && d <= 31 && m >= 1 && m <= 12; };
  const bool uhrAfter = i + 1 < words.size() && words[i + 1].bare.compare(u"uhr", Qt::CaseInsensitive) == 0;
  if (signs == u"." && g.size() == 1 && i + 1 < words.size()) {
    // "7. Januar", "7. Jan. 2027"
    QStringView month = words[i + 1].bare;
    if (month.endsWith(u'.')) month.chop(1);
    bool isMonth = false;
    for (const char16_t* m : kMonths)
      isMonth = isMonth || (month.size() >= 3 && month.startsWith(QStringView(m), Qt::CaseInsensitive));
    if (!isMonth || !dayMonth(g[0], 1)) return 0;
    const bool year = i + 2 < words.size() && words[i + 2].bare.size() == 4 && words[i + 2].bare.front().isDigit();
    return year ? 3 : 2;
  }
  if ((signs == u".." || signs == u"//" || signs == u"--") && g.size() == 3)
    return dayMonth(g[0], g[1]) || dayMonth(g[2], g[1]) ? 1 : 0;
  if (signs == u"..." && g.size() == 3) return dayMonth(g[0], g[1]) ? 1 : 0;
  if (signs == u".." && g.size() == 2) return dayMonth(g[0], g[1]) ? 1 : 0;
  if ((signs == u"." || signs == u"/") && g.size() == 2) return dayMonth(g[0], g[1]) && !uhrAfter ? 1 : 0;
  return 0;
}

// The weekday a word begins with, and the day part after it in the same word ("Donnerstagabend");
// the part is null when the word is a weekday alone. False for any other word.
bool weekdayWord(QStringView Word, QStringView* Weekday, const DayWordPart** Part) {
  for (const char16_t* day : kWeekdays) {
    const QStringView weekday(day);
    if (!Word.startsWith(weekday, Qt::CaseInsensitive)) continue;
    const QStringView rest = Word.mid(weekday.size());
    *Weekday = Word.left(weekday.size());
    *Part = nullptr;
    if (rest.isEmpty()) return true;
    for (const DayWordPart& part : kParts)
      if (rest.compare(QStringView(part.typed), Qt::CaseInsensitive) == 0) {
        *Part = &part;
        return true;
      }
    return false;
  }
  return false;
}

bool isPartWord(QStringView Word) {
  for (const char16_t* w : kPartWords)
    if (Word.compare(QStringView(w), Qt::CaseInsensitive) == 0) return true;
  return false;
}

// Text with each such word written as two; Text itself when it has none. The words are found in
// any letter case and with "ue" for "ü". A weekday with its day part right before a date ("Donnerstag-
// morgen, 7.1., 8 Uhr", "Mittwoch abend 7.1.") is the weekday beside the date, and the day part
// follows the date: "Donnerstag, 7.1. morgens, 8 Uhr", so the weekday is checked against the date
// and the day part is the time.
QString splitDayWords(const QString& Text) {
  // Most lines hold no weekday: a look at their words that begin like one tells.
  bool any = false;
  const qsizetype n = Text.size();
  for (qsizetype begin = 0; begin < n && !any;) {
    qsizetype end = begin;
    while (end < n && !isBlank(Text[end])) ++end;
    const char16_t c = lowerChar(Text[begin].unicode());
    if (end - begin >= 6 && (c == u'm' || c == u'd' || c == u'f' || c == u's')) {
      QStringView weekday;
      const DayWordPart* part = nullptr;
      QStringView word = QStringView(Text).mid(begin, end - begin);
      while (!word.isEmpty() && (word.back() == u',' || word.back() == u':')) word.chop(1);
      any = weekdayWord(word, &weekday, &part);
    }
    begin = end + 1;
  }
  if (!any) return Text;
  const QVarLengthArray<LineWord, 16> words = wordsOf(Text);
  QString out;
  qsizetype copied = 0;
  for (qsizetype i = 0; i < words.size(); ++i) {
    const LineWord& w = words[i];
    QStringView weekday;
    const DayWordPart* part = nullptr;
    if (w.bare.size() < 6 || !weekdayWord(w.bare, &weekday, &part)) continue;
    // The day part: in the word, or the next word after the weekday alone.
    qsizetype next = i + 1;
    QString partText;
    bool partSeparated = w.separator;
    if (part) {
      partText = w.bare.mid(weekday.size()).toString();
      partText += QStringView(part->read).mid(QStringView(part->typed).size());
    } else if (!w.separator && next < words.size() && isPartWord(words[next].bare)) {
      partText = words[next].bare.toString();
      partSeparated = words[next].separator;
      ++next;
    } else {
      continue;
    }
    const qsizetype date = dateWordsAt(words, next);
    // A weekday and a day part apart, before no date, stay as they are.
    if (!part && date == 0) continue;
    out += QStringView(Text).mid(copied, w.begin - copied);
    out += weekday;
    if (date == 0) {
      out += u' ';
      out += partText;
      out += QStringView(Text).mid(w.begin + w.bare.size(), w.end - w.begin - w.bare.size());
      copied = w.end;
      continue;
    }
    // The weekday beside the date, the day part after it.
    const LineWord& last = words[next + date - 1];
    out += partSeparated ? QStringLiteral(", ") : QStringLiteral(" ");
    out += QStringView(Text).mid(words[next].begin, last.begin + last.bare.size() - words[next].begin);
    out += u' ';
    out += partText;
    out += QStringView(Text).mid(last.begin + last.bare.size(), last.end - last.begin - last.bare.size());
    copied = last.end;
    i = next + date - 1;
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
