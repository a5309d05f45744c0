#include "calendar_commands/TitleCheck.h"

#include <QStringList>
#include <QVarLengthArray>
#include <initializer_list>

#include "calendar_commands/TitleWords.h"

namespace calendar_commands {

namespace {

using namespace titlewords;

// Date: a day in digits; Ordinal: digits with an ordinal ending ("18ter"), a day beside a
// month or after "am"; Length: digits with a unit ("15min", "3-tägig").
enum class Digits { None, Number, DayDot, Ordinal, Date, Time, Span, Length };

// One word of a title: as typed (without the quotation marks, brackets and commas around
// it, with its final full stop), the classes of the table it belongs to and what its
// digits make.
struct Word {
  QStringView typed;
  quint64 classes = 0;
  Digits digits = Digits::None;
  int hour = -1;  // a bare hour (a number up to 24, or one in words), else -1
  bool dot = false;
  bool capital = false;
  bool quoted = false;  // inside quotation marks: never a day or time
  bool comma = false;   // a comma, colon or semicolon after it ends a part of the sentence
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
bool isDash(QChar c) { return c == u'-' || c == u'\u2013'; }

using Words = QVarLengthArray<Word, 12>;


bool isWeekdayWord(quint64 classes, QStringView typed, bool dot) {
  if (classes & Weekday) return true;
  if (!(classes & ShortDay)) return false;
  // "so" is the word "so" unless written as the day ("So", "So.").
  return dot || typed.front().isUpper() || typed.compare(u"so", Qt::CaseInsensitive) != 0;
}

// The classes of a word joined by dashes: a range of weekdays ("Mo-Fr", "Montag–Freitag")
// or a weekday in a compound ("Freitag-Abend") is a weekday, a range of months a month.
// Other compounds are words of their own ("Mai-Feier", "Juni-Ausflug").
quint64 compoundClasses(QStringView typed) {
  int parts = 0, days = 0, longDays = 0, months = 0;
  for (qsizetype from = 0; from <= typed.size();) {
    qsizetype to = from;
    while (to < typed.size() && !isDash(typed[to])) ++to;
    QStringView part = typed.mid(from, to - from);
    from = to + 1;
    const bool dot = part.size() > 1 && part.back() == u'.';
    if (dot) part.chop(1);
    if (part.isEmpty()) return 0;
    const quint64 c = ClassesOf(part);
    ++parts;
    days += isWeekdayWord(c, part, dot);
    longDays += (c & Weekday) != 0;
    months += (c & Month) != 0;
  }
  if (parts < 2) return 0;
  if (longDays > 0 || days == parts) return Weekday;
  return months == parts ? quint64(Month) : 0;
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
    bool comma = false;
    while (to > from && (isTrailingSign(piece[to - 1]) || isClosingQuote(piece[to - 1]))) {
      closes = closes || isClosingQuote(piece[to - 1]);
      comma = comma || piece[to - 1] == u',' || piece[to - 1] == u';' || piece[to - 1] == u':';
      --to;
    }
    Word w;
    w.comma = comma;
    w.typed = piece.mid(from, to - from);
    w.quoted = inQuotes || opens;
    if (opens && !inQuotes) inQuotes = !closes;
    else if (inQuotes && closes) inQuotes = false;
    if (w.typed.isEmpty()) continue;
    w.dot = w.typed.size() > 1 && w.typed.back() == u'.';
    w.capital = w.typed.front().isUpper();
    if (!w.quoted) {
      const QStringView bare = w.dot ? w.typed.chopped(1) : w.typed;
      w.classes = ClassesOf(bare);
      w.digits = digitsOf(w.typed);
      if (w.classes == 0 && w.digits == Digits::None && bare.size() > 2) {
        if (bare.startsWith(u"kw", Qt::CaseInsensitive) && digitsOf(bare.mid(2)) == Digits::Number)
          w.digits = Digits::Date;  // "KW51"
        else if (bare.indexOf(u'-') > 0 || bare.indexOf(u'\u2013') > 0)
          w.classes = compoundClasses(bare);
      }
      // "Akt", "Unit": a noun the table does not know.
      if (w.classes == 0 && w.digits == Digits::None && w.capital && bare.front().isLetter()) w.classes = PlainNoun;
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
// Three groups that make a day, month and year ("21.12.2026", "21/12/26", "21-12-2026") or a
// year, month and day ("2027-01-08", "2027/01/08").
bool dayMonthYear(const DigitShape& s) {
  const auto& v = s.values;
  const auto& l = s.lengths;
  // A year of one digit is no year a user means, but the day and month still make a date ("31.2.1").
  return (dayMonth(v[0], v[1]) && (l[2] <= 2 || l[2] == 4)) || (l[0] == 4 && dayMonth(v[2], v[1]));
}

// Digits with letters after them: an ordinal day ("18ter", "1ste"), a length ("15min",
// "2std", "3-tägig") or a time ("10uhr"). "4b" is none of them.
Digits letteredDigits(QStringView typed) {
  qsizetype k = 0;
  while (k < typed.size() && (typed[k].isDigit() || typed[k] == u',' || typed[k] == u'.')) ++k;
  const QStringView number = typed.left(k);
  QStringView letters = typed.mid(k);
  if (!letters.isEmpty() && isDash(letters.front())) letters = letters.mid(1);
  if (letters.size() > 1 && letters.back() == u'.') letters.chop(1);
  if (letters.isEmpty() || !letters.front().isLetter()) return Digits::None;
  const quint64 c = ClassesOf(letters);
  if (c & OrdinalEnding) {
    bool ok = false;
    const int day = number.toInt(&ok);
    return ok && day >= 1 && day <= 31 ? Digits::Ordinal : Digits::None;
  }
  if ((c & PeriodUnit) && !(c & AmountUnit)) return Digits::Length;
  return (c & Uhr) ? Digits::Time : Digits::None;
}

// A word with one dash between two pieces of digits: a span of days when either piece is a
// date ("22.-24.12.", "22.12.-3.1.", "1.-3."), a span of hours when either is a time.
Digits dashedDigits(QStringView typed) {
  qsizetype dash = -1;
  for (qsizetype i = 1; i + 1 < typed.size(); ++i) {
    if (!isDash(typed[i])) continue;
    if (dash >= 0) return Digits::None;
    dash = i;
  }
  if (dash < 0) return Digits::None;
  const Digits a = digitsOf(typed.left(dash)), b = digitsOf(typed.mid(dash + 1));
  if (a == Digits::Date || b == Digits::Date || (a == Digits::DayDot && b == Digits::DayDot)) return Digits::Date;
  return a == Digits::Time || b == Digits::Time ? Digits::Span : Digits::None;
}

Digits digitsOf(QStringView typed) {
  if (typed.isEmpty() || !typed.front().isDigit()) return Digits::None;
  DigitShape s;
  if (!digitShape(typed, s)) return letteredDigits(typed);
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
  if (p == u"n/n") return dayMonth(v[0], v[1]) ? Digits::Date : Digits::None;
  if (p == u"n.n.n" || p == u"n/n/n" || p == u"n-n-n") return dayMonthYear(s) ? Digits::Date : Digits::None;
  if (p == u"n-n") {
    if (hour(v[0]) && hour(v[1])) return Digits::Span;
    return dayMonth(v[0], v[1]) ? Digits::Date : Digits::None;
  }
  if (p == u"n:n" || p == u"n:n:n" || p == u"n:nh" || p == u"n.nh") return clock(s, 0) ? Digits::Time : Digits::None;
  if (p == u"nh" || p == u"n,nh") return hour(v[0]) ? Digits::Time : Digits::None;
  return dashedDigits(typed);
}

// ---- Words ----------------------------------------------------------------------------------

bool isWeekday(const Word& w) { return isWeekdayWord(w.classes, w.typed, w.dot); }

// ---- The title's own numbers and names --------------------------------------------------------

// A number, name or ordinal that a neighbour makes the title's own: it would be no day or
// time there, so it stays in the title. This table is the one place that decides it.
enum class Own {
  Number,   // digits without a final full stop, at most two groups ("12", "4.2", "2-5", "5/6", "2.17"),
            // or two of them with "bis" or a dash between ("3 bis 5"); never before "Uhr" or a length
  Span,     // two bare numbers that read as no date, only as hours: "2-3", "4 - 6", "2 bis 3"; never
            // before "Uhr" or a length
  Name,     // a weekday word without its full stop, or "Lang"; a comma after it ends the name only
            // at the title's end ("Kaffee mit Mo, für" is no title)
  Ordinal,  // "3.", "3ter", "dritten"
  Dotted,   // two groups of digits with a full stop between and none after ("4.2", "3.2"), read as a date
  DayName,  // a word of a day or feast written with its capital ("Morgen", "Sonntag")
};
enum class Side {
  Before,      // the neighbour stands right before it
  BeforeList,  // right before it, or before the name and "und" before it ("mit Tim und Mo")
  AfterName,   // right before it, after a word that is no day ("Anna und Mo"; "Montag und Freitag")
  Inside,      // right before it, and not the title's first word ("Probe Akt 2-3"; "Workshop 9-12" is
               // the workshop's time)
  After,       // the neighbour stands right after it
};
struct OwnRule {
  Side side;
  quint64 neighbour;  // the classes of the neighbour
  Own what;
  quint64 unlessBefore;  // a word of these classes before it makes it a day or length again
  bool dayElsewhere = false;  // only when the sentence names the entry's day elsewhere (not today's)
};
constexpr OwnRule kOwnRules[] = {
    // A noun that takes a number: "Version 4.2", "Modul 2.3", "Kapitel 2-5", "Seite 12 bis 20",
    // "Raum 2.17", "Klasse 5/6", "Nr. 7".
    {Side::Before, NumberNoun, Own::Number, 0},
    // A unit after a number or span: "3 bis 5 Jahre", "10.5 km", "12-15 Personen"; after "für",
    // "in", "alle" ... years are a length ("für 2 Jahre").
    {Side::After, AmountUnit, Own::Number, LengthLead | In | Alle},
    // Any other noun inside the title with numbers that can be no date: "Probe Akt 2-3", "Klausur
    // Unit 4-6". The sentence's day and time are read elsewhere; a number that could be a date
    // ("Akt 2.3") needs a noun of the table.
    {Side::Inside, PlainNoun, Own::Span, 0},
    // A name after "Herr", "Frau", "Familie", "Prof.", "Dr.": "Familie Sonntag", "bei Herrn
    // Montag", "Prof. Lang", also at the title's end.
    {Side::Before, PersonWord, Own::Name, 0},
    // A person after "mit" or "bei", also later in its list: "Kaffee mit Mo und Tim", "mit Tim
    // und Mo", "Essen bei Mo".
    {Side::BeforeList, With, Own::Name, 0},
    // A person after "und": "Anna und Mo".
    {Side::AfterName, Und, Own::Name, 0},
    // An ordinal before a feast names it: "3. Advent bei Tante Ilse", "zweiten Weihnachtsfeiertag";
    // "am 3. Advent", "bis zum dritten Advent" are days.
    {Side::After, Feast, Own::Ordinal, DayLead},
    // A surname that is a day word, after "Herr", "Frau" ...: "Meeting mit Frau Morgen".
    {Side::Before, PersonWord, Own::DayName, 0},
    // A number with a full stop and without its closing one right after a noun, in a sentence
    // that names the entry's day elsewhere: "Sprint 4.2 Review Mi. 11 Uhr", "Kapitelentwurf 3.2
    // an Lektorin schicken Mi. 9 Uhr". Where no other day is named it is the day ("Elternabend
    // 17.12 19 Uhr").
    {Side::Before, PlainNoun, Own::Dotted, 0, true},
};

// Digits that may be a number of the title's own: no final full stop (it ends a date), at
// most two groups of digits, joined by a full stop, a slash, a dash or a comma, or a version of
// three groups joined by full stops whose last has one digit ("5.2.1").
bool ownNumberForm(const Word& w) {
  if (w.quoted || w.dot || w.typed.isEmpty() || !w.typed.front().isDigit()) return false;
  int groups = 0, lastDigits = 0;
  bool inDigits = false, dotsOnly = true;
  for (const QChar c : w.typed) {
    if (c.isDigit()) {
      if (!inDigits) {
        ++groups;
        lastDigits = 0;
      }
      ++lastDigits;
      inDigits = true;
    } else if (inDigits && (c == u'.' || c == u'/' || c == u',' || isDash(c))) {
      dotsOnly = dotsOnly && c == u'.';
      inDigits = false;
    } else {
      return false;
    }
  }
  return inDigits && (groups <= 2 || (groups == 3 && dotsOnly && lastDigits == 1));
}

class Scan {
 public:
  Scan(const Words& words, TitleRole role) : w_(words), role_(role) {}

  // The first words that make a day or a time; empty when there are none.
  QString find() const {
    // "Aufgabe Bericht" as the title of an appointment is a task that could not be read.
    if (is(0, KindWord)) return joined(0, 1);
    const qsizetype last = w_.size() - 1;
    bool endsOnOwn = false;
    for (qsizetype i = 0; i < w_.size(); ++i) {
      if (w_[i].quoted) continue;
      if (const qsizetype own = ownAt(i); own > 0) {
        i += own - 1;
        endsOnOwn = i >= last;
        continue;
      }
      const qsizetype n = dayOrTimeAt(i);
      if (n > 0) return joined(i, n);
    }
    if (onlyLeftovers()) return joined(0, w_.size());
    // "Update Version" of "Update Version 4.2 9 Uhr", "Kaffee mit" of "Kaffee mit Mo 15 Uhr",
    // "Essen bei Frau" of "Essen bei Frau Sonntag 19 Uhr": the date or time took the title's own
    // number or name ("Sprechstunde bei Prof. Lang" keeps it).
    if (!endsOnOwn && (is(last, NoTitleEnd) || (is(last, PersonWord) && is(last - 1, With | Und))))
      return joined(last, 1);
    if (is(0, NoTitleStart)) return joined(0, 1);
    // "Stunden Klausur" of "10 Uhr 2 Stunden Klausur" read as 10:02: a length lost its number.
    if (is(0, LengthUnit) && w_[0].typed.size() > 1) return joined(0, 1);
    // "abend Chor" of "19 Uhr Montag abend Chor": the day took its weekday, the day part is left
    // ("Abend der offenen Tür" with its capital is a title).
    if (is(0, DayPart) && !w_[0].capital) return joined(0, 1);
    return {};
  }

 private:
  // How many words from i on are the title's own by a rule of kOwnRules (0: none).
  qsizetype ownAt(qsizetype i) const {
    if (i < 0 || i >= w_.size() || w_[i].quoted) return 0;
    const Word& w = w_[i];
    const bool number = ownNumberForm(w);
    const bool name = !w.dot && (!w.comma || i + 1 == w_.size()) && (isWeekday(w) || (w.classes & Lang));
    const bool ordinal = w.digits == Digits::DayDot || w.digits == Digits::Ordinal || (w.classes & DayOrdinal);
    const bool dotted = number && w.digits == Digits::Date && w.typed.indexOf(u'.') > 0;
    const bool dayName = !w.dot && w.capital && (w.classes & (DayOrTime | NamedDay)) != 0;
    if (!number && !name && !ordinal && !dayName) return 0;
    // A number may go on to a span ("3 bis 5", "12 - 20", "zwischen 3 und 5").
    const bool spanWord = is(i + 1, Bis | Dash) || (is(i + 1, Und) && is(i - 1, Zwischen));
    const qsizetype end =
        number && spanWord && i + 2 < w_.size() && ownNumberForm(w_[i + 2]) && w_[i + 2].digits == Digits::Number
            ? i + 3
            : i + 1;
    const bool span = number && (end == i + 3 ? w.digits == Digits::Number : w.digits == Digits::Span);
    const auto isA = [&](Own what) {
      switch (what) {
        case Own::Number: return number;
        case Own::Span: return span;
        case Own::Name: return name;
        case Own::Ordinal: return ordinal;
        case Own::Dotted: return dotted && end == i + 1;
        case Own::DayName: return dayName;
      }
      return false;
    };
    for (const OwnRule& rule : kOwnRules) {
      if (!isA(rule.what) || (rule.dayElsewhere && role_ == TitleRole::Today)) continue;
      if (is(i - 1, rule.unlessBefore)) continue;
      switch (rule.side) {
        case Side::Before:
        case Side::BeforeList:
        case Side::AfterName:
        case Side::Inside: {
          if (!neighbourBefore(rule, i)) break;
          if ((rule.what == Own::Number || rule.what == Own::Span || rule.what == Own::Dotted) && timeOrLengthAt(end))
            break;
          if (rule.side == Side::Inside && daytimeSpan(i, end)) break;
          return end - i;
        }
        case Side::After:
          if (is(end, rule.neighbour)) return end - i + 1;
          break;
      }
    }
    return 0;
  }
  // Whether the span of the words i to end reads as hours of an ordinary day ("Meeting 14-16",
  // "Projekt 8 bis 10"): after a noun the table does not know that is the meeting's time, not a
  // number of the title; "Akt 2-3", "Unit 4-6" are no such hours.
  bool daytimeSpan(qsizetype i, qsizetype end) const {
    int from = -1, to = -1;
    if (end == i + 3) {
      from = w_[i].typed.toInt();
      to = w_[i + 2].typed.toInt();
    } else {
      const QStringView typed = w_[i].typed;
      for (qsizetype k = 1; k + 1 < typed.size(); ++k) {
        if (!isDash(typed[k])) continue;
        from = typed.left(k).toInt();
        to = typed.mid(k + 1).toInt();
        break;
      }
    }
    return from >= 7 && to > from && to <= 24;
  }
  // Whether the neighbour of a rule that stands before the word at i is there.
  bool neighbourBefore(const OwnRule& rule, qsizetype i) const {
    if (!is(i - 1, rule.neighbour)) {
      // "mit Tim und Mo": the name after "und" in the list of "mit".
      return rule.side == Side::BeforeList && is(i - 1, Und) && is(i - 3, rule.neighbour);
    }
    switch (rule.side) {
      case Side::AfterName: return i >= 2 && !w_[i - 2].quoted && !isDayWord(w_[i - 2]);
      case Side::Inside: return i >= 2;
      default: return true;
    }
  }
  static bool isDayWord(const Word& w) {
    return isWeekday(w) || w.digits != Digits::None || (w.classes & (DayOrTime | Month | DayOrdinal));
  }
  // "Uhr" or a unit of a length: "Raum 12 Uhr" is a time.
  bool timeOrLengthAt(qsizetype i) const {
    return is(i, Uhr | LengthUnit) || (is(i, PeriodUnit) && !is(i, AmountUnit));
  }

  // How many words from i on make a day or time (0: none starts here).
  qsizetype dayOrTimeAt(qsizetype i) const {
    const Word& w = w_[i];
    switch (w.digits) {
      case Digits::Date:
      case Digits::Time:
      case Digits::Span:
      case Digits::Length: return 1;
      case Digits::DayDot:
      case Digits::Ordinal: return ordinalAt(i);
      case Digits::Number:
        // A day of the month after "am", "vom", "zum", "den" ("am 5" with its full stop gone)
        // or before its month ("18 Dezember").
        if (dayOfMonthAt(i) && is(i + 1, Month)) return 2;
        if (is(i - 1, DayLead) && !is(i - 1, TimeLead) && dayOfMonthAt(i)) return 1;
        // A year that opens the title is the year of a date read before it ("am Dienstag,
        // 12. Januar 2027 Zahnarzt" split after "Januar").
        if (i == 0 && w_.size() > 1 && yearAt(0) && w_[0].typed.toInt() >= 1950 && w_[0].typed.toInt() <= 2099)
          return 1;
        return numberAt(i);
      case Digits::None: break;
    }
    if (isWeekday(w) || (w.classes & DayOrTime)) return 1;
    // A feast's name is the day of an entry put on today for want of one ("Ostermontag
    // Familienessen 12 Uhr"), not a day "für", "vor", "nach" ... it ("Geschenke für Weihnachten").
    if (role_ == TitleRole::Today && !is(i - 1, LengthLead)) {
      if (w.classes & NamedDay) return 1;
      if (const qsizetype n = namedDayOfWordsAt(i); n > 0) return n;
    }
    if (w.classes & Uhr) return w_.size() == 1 ? 1 : 0;
    if (w.classes & Month) return monthAt(i);
    if (w.classes & DayOrdinal) return ordinalAt(i);
    if ((w.classes & PeriodNoun) && is(i - 1, NextWord)) return 1;
    return wordAt(i);
  }

  // How many words from i on name a day together: "Tag der Arbeit", "Tag der Deutschen Einheit",
  // "Heilige Drei Könige"; 0 for none.
  qsizetype namedDayOfWordsAt(qsizetype i) const {
    static const std::initializer_list<const char16_t*> kNames[] = {
        {u"tag", u"der", u"arbeit"}, {u"tag", u"der", u"deutschen", u"einheit"}, {u"heilige", u"drei", u"könige"}};
    for (const auto& name : kNames) {
      qsizetype k = i;
      bool all = true;
      for (const char16_t* part : name) {
        all = all && k < w_.size() && !w_[k].quoted && w_[k].typed.compare(QStringView(part), Qt::CaseInsensitive) == 0;
        ++k;
      }
      if (all) return qsizetype(name.size());
    }
    return 0;
  }

  // A month is a date beside a day ("Dez. 21", "18 Dezember", "achtzehnten Dezember"), after
  // "Ende", "im", "bis" ..., before a year, or as the whole title (what is left of "am 3.
  // Oktober"). Alone among other words it names what the entry is about ("Abrechnung
  // Januar", "Tanz in den Mai").
  qsizetype monthAt(qsizetype i) const {
    if (dayAt(i + 1) || dayAt(i - 1) || is(i - 1, MonthLead) || yearAt(i + 1) || w_.size() == 1) return 1;
    return 0;
  }

  // An ordinal ("3.", "18ter", "achtzehnten") is a day before its month or a feast ("3.
  // Advent"), and after "am", "den", "vom", "zum", "bis", "ab" unless a noun or "Mal" follows
  // ("am ersten Schultag", "zum zweiten Mal"): "am 8.", "am achtzehnten um 9".
  qsizetype ordinalAt(qsizetype i) const {
    if (is(i + 1, Month | Feast)) return 2;
    if (!is(i - 1, DayLead)) return 0;
    if (w_[i].digits == Digits::DayDot) return 1;
    const bool nounAfter = i + 1 < w_.size() && (w_[i + 1].capital || is(i + 1, AmountUnit));
    return nounAfter ? 0 : 1;
  }

  // A number: a length ("45 Minuten", "2 Wochen"; "80 Jahre" is an age unless "für" or "seit"
  // leads to it), a time ("9 Uhr", "10 nach 9"), a span ("9 bis 12", "9 - 12"), or a number
  // of its own ("Zimmer 12").
  qsizetype numberAt(qsizetype i) const {
    if (is(i + 1, LengthUnit | Uhr) || lengthAt(i)) return 2;
    if (!hourAt(i)) return 0;
    if (is(i + 1, Bis | Dash) && hourAt(i + 2)) return 3;
    if (is(i + 1, NachVor) && hourAt(i + 2) && !is(i + 3, AmountUnit)) return 3;
    return 0;
  }
  bool lengthAt(qsizetype i) const {
    return is(i + 1, PeriodUnit) && (!is(i + 1, AmountUnit) || is(i - 1, LengthLead | In | Alle));
  }

  // The words that lead to a day or a time: "um 9", "halb 3", "von 14 bis 16", "in 3 Tagen",
  // "alle 2 Wochen", "jeden Tag", "eine halbe Stunde", "zwei Wochen", "KW 51".
  qsizetype wordAt(qsizetype i) const {
    const quint64 c = w_[i].classes;
    if ((c & ~quint64(PlainNoun)) == 0) return 0;
    if ((c & NumberWord) && (is(i + 1, LengthUnit | Uhr) || lengthAt(i))) return 2;
    if ((c & TimeLead) && (hourAt(i + 1) || timeAt(i + 1)) && !ownAt(i + 1) && !is(i + 2, AmountUnit)) return 2;
    if ((c & Von) && (hourAt(i + 1) || timeAt(i + 1)) && (i + 2 == w_.size() || is(i + 2, Bis | Dash | Uhr)) &&
        !ownAt(i + 1))
      return 2;
    if ((c & Zwischen) && hourAt(i + 1) && is(i + 2, Und) && hourAt(i + 3) && !ownAt(i + 1)) return 4;
    if ((c & (Halb | Dreiviertel)) && hourAt(i + 1)) return 2;
    if ((c & Viertel) && is(i + 1, NachVor)) return 2;
    if ((c & (In | Alle)) && (isNumber(i + 1) || is(i + 1, NumberWord)) && is(i + 2, PeriodUnit)) return 3;
    if ((c & Every) && i + 1 < w_.size() &&
        (is(i + 1, EveryNext) || isWeekday(w_[i + 1]) || w_[i + 1].digits == Digits::DayDot))
      return 2;
    if ((c & WeekLead) && isNumber(i + 1)) return 2;
    return 0;
  }

  // A title of nothing but the words that lead to a day, time or repetition ("am", "Jedes
  // Jahr am", "am letzten") or of a bare number ("15" of "9 Uhr 15") is what is left of one.
  bool onlyLeftovers() const {
    if (w_.isEmpty()) return false;
    if (w_.size() == 1 && w_[0].digits == Digits::Number && !w_[0].quoted) return true;
    constexpr quint64 leading = DayLead | TimeLead | NextWord | MonthLead | Every | EveryNext | Von | Zwischen | In |
                                Alle | PeriodUnit | Und;
    for (const Word& w : w_)
      if (w.quoted || !(w.classes & leading)) return false;
    return true;
  }

  bool is(qsizetype i, quint64 classes) const {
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
  // A day of a month in any form: "21", "21.", "21ter", "einundzwanzigsten".
  bool dayAt(qsizetype i) const {
    if (i < 0 || i >= w_.size() || w_[i].quoted) return false;
    const Word& w = w_[i];
    if (w.digits == Digits::DayDot || w.digits == Digits::Ordinal || (w.classes & DayOrdinal)) return true;
    return w.digits == Digits::Number && dayOfMonthAt(i);
  }
  bool timeAt(qsizetype i) const { return i < w_.size() && w_[i].digits == Digits::Time; }
  bool yearAt(qsizetype i) const { return isNumber(i) && w_[i].typed.size() == 4; }
  QString joined(qsizetype from, qsizetype count) const {
    QStringList parts;
    for (qsizetype i = from; i < from + count && i < w_.size(); ++i) parts << w_[i].typed.toString();
    return parts.join(u' ');
  }

  const Words& w_;
  TitleRole role_;
};

}  // namespace

QString DayOrTimeInTitle(const QString& Title, TitleRole Role) {
  const Words words = wordsOf(Title);
  // A reminder's own text, which may say anything after its first word.
  if (Role == TitleRole::ReminderText && !words.isEmpty() && (words[0].classes & ReminderLead)) return {};
  return Scan(words, Role).find();
}

bool EndsOnACount(const QString& TimeText) {
  const QStringView text(TimeText);
  qsizetype end = text.size();
  while (end > 0 && text[end - 1] == u' ') --end;
  qsizetype from = end;
  while (from > 0 && text[from - 1].isDigit()) --from;
  const QStringView number = text.mid(from, end - from);
  if (number.isEmpty() || from == 0 || text[from - 1] != u' ') return false;
  qsizetype wordEnd = from - 1;
  while (wordEnd > 0 && text[wordEnd - 1] == u' ') --wordEnd;
  bool separated = false;
  while (wordEnd > 0 && (text[wordEnd - 1] == u',' || text[wordEnd - 1] == u':')) {
    separated = true;
    --wordEnd;
  }
  qsizetype wordStart = wordEnd;
  while (wordStart > 0 && text[wordStart - 1] != u' ') --wordStart;
  const QStringView word = text.mid(wordStart, wordEnd - wordStart);
  if (word.compare(u"uhr", Qt::CaseInsensitive) == 0 || word.compare(u"h", Qt::CaseInsensitive) == 0)
    return separated || number.size() == 1;
  // "abend 2" of "Donnerstagabend, 7.1. 2 Kisten Wasser kaufen": the evening, and two crates.
  return number.size() == 1 && (ClassesOf(word) & (DayPart | DayOrTime)) != 0 &&
         word.compare(u"heute", Qt::CaseInsensitive) != 0 && word.compare(u"morgen", Qt::CaseInsensitive) != 0;
}

}  // namespace calendar_commands
