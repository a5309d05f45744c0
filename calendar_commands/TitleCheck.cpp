#include "calendar_commands/TitleCheck.h"

#include <QLatin1StringView>
#include <QStringList>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <initializer_list>
#include <vector>

namespace calendar_commands {

namespace {

// What a word may be part of; a word may be several ("morgen" is a day and a day part).
enum Class : quint32 {
  Weekday = 1u << 0,     // "montag", "montags" ...
  ShortDay = 1u << 1,    // "mo" ... "so"
  Month = 1u << 2,       // "januar", "jan" ...
  NumberWord = 1u << 3,  // "eine", "zwei", "halbe" ...
  HourWord = 1u << 4,    // "eins" ... "zwoelf"
  LengthUnit = 1u << 5,  // "minuten", "stunde", "std" ...
  PeriodUnit = 1u << 6,  // "tage", "wochen" ... and the length units
  AmountUnit = 1u << 7,  // "euro", "jahren", "personen" ...: "um 5 Euro" is no time
  DayOrTime = 1u << 8,   // a day or time wherever it stands: "heute", "abends", "täglich" ...
  DayLead = 1u << 9,     // before a day alone: "am 8.", "bis 15."
  MonthLead = 1u << 10,  // before a month: "Ende Juni"
  NextWord = 1u << 11,   // before a week or month: "nächste Woche"
  PeriodNoun = 1u << 12, // "woche", "monat", "jahr", "wochenende"
  TimeLead = 1u << 13,   // before an hour: "um 9", "ab 18:00"
  EveryNext = 1u << 14,  // after "jeden": "Tag", "zweiten" ...
  Every = 1u << 15,      // "jeden", "jede", "jedes"
  Uhr = 1u << 16,
  Von = 1u << 17,
  Zwischen = 1u << 18,
  Und = 1u << 19,
  Halb = 1u << 20,
  Viertel = 1u << 21,
  Dreiviertel = 1u << 22,
  NachVor = 1u << 23,
  In = 1u << 24,
  Alle = 1u << 25,
  Bis = 1u << 26,
  Dash = 1u << 27,
  ReminderLead = 1u << 28,  // "an", "ans", "daran", "dass"
};

// The words of the table, in the form they are compared in (lower case, "ä" as "ae" ...),
// sorted, each with all its classes.
struct Keyword {
  QLatin1StringView word;
  quint32 classes;
};

struct KeywordTable {
  std::vector<Keyword> words;
  // For each first letter a to z, the lengths (bits 1..31) of the words that begin with it:
  // most words of a title are none of them, and are passed over without a search.
  std::array<quint32, 26> lengths{};
};

const KeywordTable& keywords() {
  static const KeywordTable table = [] {
    std::vector<Keyword> t;
    const auto add = [&t](quint32 c, std::initializer_list<const char*> words) {
      for (const char* w : words) t.push_back({QLatin1StringView(w), c});
    };
    add(Weekday, {"montag", "dienstag", "mittwoch", "donnerstag", "freitag", "samstag", "sonnabend", "sonntag",
                  "montags", "dienstags", "mittwochs", "donnerstags", "freitags", "samstags", "sonnabends",
                  "sonntags"});
    add(ShortDay, {"mo", "di", "mi", "do", "fr", "sa", "so"});
    add(Month, {"januar", "jaenner", "februar", "maerz", "april", "mai", "juni", "juli", "august", "september",
                "oktober", "november", "dezember", "jan", "jaen", "feb", "maer", "apr", "jun", "jul", "aug", "sep",
                "sept", "okt", "nov", "dez"});
    add(NumberWord, {"ein", "eine", "einen", "einer", "einem", "eins", "zwei", "drei", "vier", "fuenf", "sechs",
                     "sieben", "acht", "neun", "zehn", "elf", "zwoelf", "vierzehn", "zwanzig", "dreissig",
                     "anderthalb", "eineinhalb", "zweieinhalb", "halbe", "halben"});
    add(HourWord, {"eins", "ein", "zwei", "drei", "vier", "fuenf", "sechs", "sieben", "acht", "neun", "zehn", "elf",
                   "zwoelf"});
    add(LengthUnit | PeriodUnit, {"minuten", "minute", "min", "stunden", "stunde", "std", "h"});
    add(PeriodUnit, {"tag", "tage", "tagen", "woche", "wochen", "monat", "monate", "monaten", "jahr", "jahre",
                     "jahren"});
    add(AmountUnit, {"euro", "eur", "cent", "dollar", "prozent", "personen", "leute", "punkte", "jahre", "jahren",
                     "kilo", "kg", "km", "meter", "grad", "stueck", "mal"});
    add(DayOrTime, {"heute", "heut", "morgen", "uebermorgen", "gestern", "vorgestern", "morgens", "vormittags",
                    "mittags", "nachmittags", "abends", "nachts", "taeglich", "woechentlich", "monatlich", "jaehrlich",
                    "werktags", "wochentags", "monatsende", "ganztaegig", "ganztags"});
    add(DayLead, {"am", "vom", "bis", "zum", "den", "ab", "ende", "anfang"});
    add(MonthLead, {"ende", "anfang", "mitte"});
    add(NextWord, {"naechste", "naechsten", "naechster", "naechstes", "uebernaechste", "uebernaechsten",
                   "uebernaechster", "kommende", "kommenden", "kommender", "diese", "diesen", "dieser", "dieses",
                   "am", "im"});
    add(PeriodNoun, {"woche", "monat", "jahr", "wochenende"});
    add(TimeLead, {"um", "gegen", "ab", "bis"});
    add(EveryNext, {"tag", "woche", "monat", "jahr", "morgen", "abend", "nachmittag", "werktag", "wochenende",
                    "ersten", "zweiten", "dritten", "vierten", "fuenften", "letzten", "erste", "zweite", "dritte",
                    "vierte", "letzte"});
    add(Every, {"jeden", "jede", "jedes"});
    add(Uhr, {"uhr"});
    add(Von, {"von"});
    add(Zwischen, {"zwischen"});
    add(Und, {"und"});
    add(Halb, {"halb"});
    add(Viertel, {"viertel"});
    add(Dreiviertel, {"dreiviertel"});
    add(NachVor, {"nach", "vor"});
    add(In, {"in"});
    add(Alle, {"alle"});
    add(Bis, {"bis"});
    add(ReminderLead, {"an", "ans", "daran", "dass"});
    std::sort(t.begin(), t.end(), [](const Keyword& a, const Keyword& b) { return a.word < b.word; });
    KeywordTable table;
    for (const Keyword& k : t) {
      if (!table.words.empty() && table.words.back().word == k.word)
        table.words.back().classes |= k.classes;
      else
        table.words.push_back(k);
      table.lengths[size_t(k.word.front().unicode() - 'a')] |= 1u << k.word.size();
    }
    return table;
  }();
  return table;
}


enum class Digits { None, Number, DayDot, Date, Time, Span };

// One word of a title: as typed (without the quotation marks, brackets and commas around
// it, with its final full stop), the classes of the table it belongs to and what its
// digits make.
struct Word {
  QStringView typed;
  quint32 classes = 0;
  Digits digits = Digits::None;
  int hour = -1;  // a bare hour (a number up to 24, or one in words), else -1
  bool dot = false;
  bool capital = false;
  bool quoted = false;  // inside quotation marks: never a day or time
};

bool isOpeningQuote(QChar c) {
  return c == u'"' || c == u'\u201E' || c == u'\u201C' || c == u'\u00BB' || c == u'\u00AB' || c == u'\u201A';
}
bool isClosingQuote(QChar c) {
  return c == u'"' || c == u'\u201C' || c == u'\u201D' || c == u'\u00AB' || c == u'\u00BB' || c == u'\u2018';
}
bool isLeadingSign(QChar c) { return c == u'(' || c == u'[' || c == u'\''; }
bool isTrailingSign(QChar c) {
  return c == u',' || c == u';' || c == u':' || c == u'!' || c == u'?' || c == u')' || c == u']' || c == u'\'';
}

using Words = QVarLengthArray<Word, 12>;

// The longest word of the table: a longer word is none of them and is not looked up.
constexpr qsizetype kLongestKeyword = 16;

// The classes of a word as typed (without its final full stop): looked up in lower case with
// "ä" as "ae" ..., folded on the stack.
quint32 classesOf(QStringView word) {
  if (word.size() == 1 && (word.front() == u'-' || word.front() == u'\u2013')) return Dash;
  if (word.isEmpty() || word.size() > kLongestKeyword) return 0;
  char16_t folded[2 * kLongestKeyword];
  qsizetype n = 0;
  for (const QChar ch : word) {
    char16_t c = ch.unicode();
    if (unsigned(c - u'A') < 26u || (unsigned(c - 0xC0) < 31u && c != 0xD7)) c = char16_t(c + 0x20);
    else if (c >= 0x100) c = ch.toLower().unicode();
    switch (c) {
      case 0xE4: folded[n++] = u'a'; folded[n++] = u'e'; break;
      case 0xF6: folded[n++] = u'o'; folded[n++] = u'e'; break;
      case 0xFC: folded[n++] = u'u'; folded[n++] = u'e'; break;
      case 0xDF: folded[n++] = u's'; folded[n++] = u's'; break;
      default: folded[n++] = c;
    }
  }
  const KeywordTable& table = keywords();
  if (unsigned(folded[0] - u'a') >= 26u || n > 31 || !(table.lengths[folded[0] - u'a'] & (1u << n))) return 0;
  const QStringView key(folded, n);
  const auto it = std::lower_bound(table.words.cbegin(), table.words.cend(), key,
                                   [](const Keyword& k, QStringView w) { return k.word.compare(w) < 0; });
  return it != table.words.cend() && it->word == key ? it->classes : 0;
}

Digits digitsOf(QStringView typed);

// The words of a title; those between quotation marks are marked.
Words wordsOf(const QString& title) {
  Words words;
  bool inQuotes = false;
  const QStringView all(title);
  for (qsizetype start = 0; start < all.size();) {
    qsizetype end = all.indexOf(u' ', start);
    if (end < 0) end = all.size();
    const QStringView piece = all.mid(start, end - start);
    start = end + 1;
    if (piece.isEmpty()) continue;
    qsizetype from = 0, to = piece.size();
    bool opens = false, closes = false;
    while (from < to && (isLeadingSign(piece[from]) || isOpeningQuote(piece[from]))) {
      opens = opens || isOpeningQuote(piece[from]);
      ++from;
    }
    while (to > from && (isTrailingSign(piece[to - 1]) || isClosingQuote(piece[to - 1]))) {
      closes = closes || isClosingQuote(piece[to - 1]);
      --to;
    }
    Word w;
    w.typed = piece.mid(from, to - from);
    w.quoted = inQuotes || opens;
    if (opens && !inQuotes) inQuotes = !closes;
    else if (inQuotes && closes) inQuotes = false;
    if (w.typed.isEmpty()) continue;
    w.dot = w.typed.size() > 1 && w.typed.back() == u'.';
    w.capital = w.typed.front().isUpper();
    if (!w.quoted) {
      w.classes = classesOf(w.dot ? w.typed.chopped(1) : w.typed);
      w.digits = digitsOf(w.typed);
      if (w.classes & HourWord) {
        w.hour = 1;
      } else if (w.digits == Digits::Number && !w.dot) {
        bool number = false;
        const int value = w.typed.toInt(&number);
        if (number && value >= 0 && value <= 24) w.hour = value;
      }
    }
    words.append(w);
  }
  return words;
}

// ---- Digits ---------------------------------------------------------------------------------

// The digit groups of a word ("17.12." is 17 "." 12 "."): their values and lengths, and the
// word with each group written "n" and "–" written "-".
struct DigitShape {
  QVarLengthArray<char16_t, 16> shape;
  QVarLengthArray<int, 4> values, lengths;
};

bool digitShape(QStringView text, DigitShape& out) {
  for (qsizetype i = 0; i < text.size();) {
    const QChar c = text[i];
    if (c.isDigit()) {
      int value = 0, length = 0;
      while (i < text.size() && text[i].isDigit()) {
        if (length < 6) value = value * 10 + text[i].digitValue();
        ++length;
        ++i;
      }
      out.shape.append(u'n');
      out.values.append(value);
      out.lengths.append(length);
      continue;
    }
    if (c == u'.' || c == u'-' || c == u':' || c == u',' || c == u'/') out.shape.append(c.unicode());
    else if (c == u'\u2013') out.shape.append(u'-');
    else if (c == u'h' || c == u'H') out.shape.append(u'h');
    else return false;
    ++i;
  }
  return !out.values.isEmpty();
}

bool dayMonth(int d, int m) { return d >= 1 && d <= 31 && m >= 1 && m <= 12; }
bool hour(int h) { return h >= 0 && h <= 24; }
bool clock(const DigitShape& s, int first) {
  return hour(s.values[first]) && s.lengths[first + 1] == 2 && s.values[first + 1] <= 59;
}

Digits digitsOf(QStringView typed) {
  if (typed.isEmpty() || !typed.front().isDigit()) return Digits::None;
  DigitShape s;
  if (!digitShape(typed, s)) return Digits::None;
  const auto& v = s.values;
  const QStringView shape(s.shape.constData(), s.shape.size());
  if (shape == u"n.") return v[0] >= 1 && v[0] <= 31 ? Digits::DayDot : Digits::None;
  // A full stop after the word belongs to a date or ends a sentence; the shape is the same.
  const QStringView p = shape.endsWith(u'.') ? shape.chopped(1) : shape;
  if (p == u"n" || p == u"n,n") return Digits::Number;
  if (p == u"n.n") {
    if (dayMonth(v[0], v[1])) return Digits::Date;
    return clock(s, 0) ? Digits::Time : Digits::None;
  }
  if (p == u"n.n.n" && dayMonth(v[0], v[1]) && (s.lengths[2] == 2 || s.lengths[2] == 4)) return Digits::Date;
  if (p == u"n-n-n" && s.lengths[0] == 4 && dayMonth(v[2], v[1])) return Digits::Date;
  // A span of days: "22.-24.12.", "22-24.12".
  if ((p == u"n.-n.n" || p == u"n-n.n") && dayMonth(v[1], v[2])) return Digits::Date;
  if (p == u"n-n") return hour(v[0]) && hour(v[1]) ? Digits::Span : Digits::None;
  if (p == u"n:n" || p == u"n:n:n" || p == u"n:nh") return clock(s, 0) ? Digits::Time : Digits::None;
  if (p == u"nh") return hour(v[0]) ? Digits::Time : Digits::None;
  if (p == u"n:n-n:n" || p == u"n.n-n.n") return clock(s, 0) && clock(s, 2) ? Digits::Span : Digits::None;
  if (p == u"n-n:n" || p == u"n:n-n") return Digits::Span;
  return Digits::None;
}

// ---- Words ----------------------------------------------------------------------------------

bool isWeekday(const Word& w) {
  if (w.classes & Weekday) return true;
  if (!(w.classes & ShortDay)) return false;
  // "so" is the word "so" unless written as the day ("So", "So.").
  return w.dot || w.capital || w.typed.compare(u"so", Qt::CaseInsensitive) != 0;
}

class Scan {
 public:
  explicit Scan(const Words& words) : w_(words) {}

  // The first words that make a day or a time; empty when there are none.
  QString find() const {
    for (qsizetype i = 0; i < w_.size(); ++i) {
      if (w_[i].quoted) continue;
      const qsizetype n = dayOrTimeAt(i);
      if (n > 0) return joined(i, n);
    }
    if (onlyLeftovers()) return joined(0, w_.size());
    return {};
  }

 private:
  // How many words from i on make a day or time (0: none starts here).
  qsizetype dayOrTimeAt(qsizetype i) const {
    const Word& w = w_[i];
    switch (w.digits) {
      case Digits::Date:
      case Digits::Time:
      case Digits::Span: return 1;
      case Digits::DayDot:
        if (is(i + 1, Month)) return 2;
        return is(i - 1, DayLead) ? 1 : 0;
      case Digits::Number:
        // A day of the month after "am", "vom", "zum", "den" ("am 5" with its full stop gone).
        if (is(i - 1, DayLead) && !is(i - 1, TimeLead) && dayOfMonthAt(i)) return 1;
        return numberAt(i);
      case Digits::None: break;
    }
    if (isWeekday(w) || (w.classes & DayOrTime)) return 1;
    if (w.classes & Uhr) return w_.size() == 1 ? 1 : 0;
    // A month: after a day, "Ende", "Anfang" or "Mitte", before a year, or as the whole title
    // (what is left of "am 3. Oktober").
    if ((w.classes & Month) && (is(i - 1, MonthLead) || yearAt(i + 1) || w_.size() == 1)) return 1;
    if ((w.classes & PeriodNoun) && is(i - 1, NextWord)) return 1;
    return wordAt(i);
  }

  // A number: a length ("45 Minuten"), a time ("9 Uhr", "10 nach 9"), a span ("9 bis 12",
  // "9 - 12"), or a number of its own ("Zimmer 12").
  qsizetype numberAt(qsizetype i) const {
    if (is(i + 1, LengthUnit | Uhr)) return 2;
    if (!hourAt(i)) return 0;
    if (is(i + 1, Bis | Dash) && hourAt(i + 2)) return 3;
    if (is(i + 1, NachVor) && hourAt(i + 2) && !is(i + 3, AmountUnit)) return 3;
    return 0;
  }

  // The words that lead to a day or a time: "um 9", "halb 3", "von 14 bis 16", "in 3 Tagen",
  // "alle 2 Wochen", "jeden Tag", "eine halbe Stunde".
  qsizetype wordAt(qsizetype i) const {
    const quint32 c = w_[i].classes;
    if (c == 0) return 0;
    if ((c & NumberWord) && is(i + 1, LengthUnit | Uhr)) return 2;
    if ((c & TimeLead) && (hourAt(i + 1) || timeAt(i + 1)) && !is(i + 2, AmountUnit)) return 2;
    if ((c & Von) && (hourAt(i + 1) || timeAt(i + 1)) && (i + 2 == w_.size() || is(i + 2, Bis | Dash | Uhr)))
      return 2;
    if ((c & Zwischen) && hourAt(i + 1) && is(i + 2, Und) && hourAt(i + 3)) return 4;
    if ((c & (Halb | Dreiviertel)) && hourAt(i + 1)) return 2;
    if ((c & Viertel) && is(i + 1, NachVor)) return 2;
    if ((c & (In | Alle)) && (isNumber(i + 1) || is(i + 1, NumberWord)) && is(i + 2, PeriodUnit)) return 3;
    if ((c & Every) && i + 1 < w_.size() &&
        (is(i + 1, EveryNext) || isWeekday(w_[i + 1]) || w_[i + 1].digits == Digits::DayDot))
      return 2;
    return 0;
  }

  // A title of nothing but the words that lead to a day, time or repetition ("am", "Jedes
  // Jahr am", "am letzten") or of a bare number ("15" of "9 Uhr 15") is what is left of one.
  bool onlyLeftovers() const {
    if (w_.isEmpty()) return false;
    if (w_.size() == 1 && w_[0].digits == Digits::Number && !w_[0].quoted) return true;
    constexpr quint32 leading = DayLead | TimeLead | NextWord | MonthLead | Every | EveryNext | Von | Zwischen | In |
                                Alle | PeriodUnit | Und;
    for (const Word& w : w_)
      if (w.quoted || !(w.classes & leading)) return false;
    return true;
  }

  bool is(qsizetype i, quint32 classes) const {
    return i >= 0 && i < w_.size() && !w_[i].quoted && (w_[i].classes & classes) != 0;
  }
  bool isNumber(qsizetype i) const { return i < w_.size() && w_[i].digits == Digits::Number; }
  // A bare hour: a number up to 24 or an hour in words.
  bool hourAt(qsizetype i) const { return i < w_.size() && !w_[i].quoted && w_[i].hour >= 0; }
  bool dayOfMonthAt(qsizetype i) const {
    bool ok = false;
    const int day = w_[i].typed.toInt(&ok);
    return ok && day >= 1 && day <= 31;
  }
  bool timeAt(qsizetype i) const { return i < w_.size() && w_[i].digits == Digits::Time; }
  bool yearAt(qsizetype i) const { return isNumber(i) && w_[i].typed.size() == 4; }
  QString joined(qsizetype from, qsizetype count) const {
    QStringList parts;
    for (qsizetype i = from; i < from + count && i < w_.size(); ++i) parts << w_[i].typed.toString();
    return parts.join(u' ');
  }

  const Words& w_;
};

}  // namespace

QString DayOrTimeInTitle(const QString& Title, TitleRole Role) {
  const Words words = wordsOf(Title);
  // A reminder's own text, which may say anything after its first word.
  if (Role == TitleRole::ReminderText && !words.isEmpty() && (words[0].classes & ReminderLead)) return {};
  return Scan(words).find();
}

}  // namespace calendar_commands
