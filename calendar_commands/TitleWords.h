#pragma once
// The words the title check of typed entries knows (calendar_commands/TitleCheck): for each,
// what it may be part of (a day, a time, a length, a repetition) or what it says of the number
// or name beside it ("Version 4.2", "Herrn Montag"). The table is made by the compiler.
#include <QStringView>
#include <QtGlobal>

namespace calendar_commands::titlewords {

// What a word may be part of; a word may be several ("morgen" is a day and a day part).
enum Class : quint64 {
  Weekday = 1u << 0,     // "montag", "montags" ...
  ShortDay = 1u << 1,    // "mo" ... "so"
  Month = 1u << 2,       // "januar", "jan" ...
  NumberWord = 1u << 3,  // "eine", "zwei", "halbe", "paar" ...
  HourWord = 1u << 4,    // "eins" ... "zwoelf"
  LengthUnit = 1u << 5,  // "minuten", "stunde", "std" ...
  PeriodUnit = 1u << 6,  // "tage", "wochen" ... and the length units
  AmountUnit = 1u << 7,  // "euro", "jahren", "personen" ...: "um 5 Euro" is no time, "80 Jahre" an age
  DayOrTime = 1u << 8,   // a day or time wherever it stands: "heute", "abends", "täglich" ...
  DayLead = 1u << 9,     // before a day alone: "am 8.", "bis 15.", "am achtzehnten"
  MonthLead = 1u << 10,  // before a month: "Ende Juni", "im Juni", "bis Dezember"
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
  ReminderLead = 1u << 28,      // "an", "ans", "daran", "dass"
  DayOrdinal = 1u << 29,        // "ersten" ... "einunddreißigsten"
  LengthLead = 1u << 30,        // before a length that could be an age: "für 2 Jahre"
  WeekLead = 1u << 31,          // "KW", "Kalenderwoche" before a week's number
  OrdinalEnding = quint64(1) << 32,  // "ter", "ten" ... after digits: "18ter"
  Feast = quint64(1) << 33,          // after an ordinal a day: "3. Advent", "zweiten Weihnachtsfeiertag"
  KindWord = quint64(1) << 34,       // first in a sentence, it asks for a task or reminder: "Aufgabe", "todo"
  NumberNoun = quint64(1) << 35,     // a noun that takes a number: "Version 4.2", "Kapitel 2-5", "Raum 2.17"
  PersonWord = quint64(1) << 36,     // before a name: "Familie Sonntag", "Herrn Montag", "Prof. Lang"
  With = quint64(1) << 37,           // "mit", "bei": a weekday word after it is a person ("mit Mo und Tim")
  NoTitleEnd = quint64(1) << 38,     // no title ends on it: "Update Version" lost its "4.2" to the date
  NoTitleStart = quint64(1) << 39,   // no title begins with it: "Advent bei Ilse" lost its "3." to the date
  Lang = quint64(1) << 40,           // "lang": a length's last word ("2 Stunden lang"), or a name ("Prof. Lang")
  PlainNoun = quint64(1) << 41,      // not in the table: a word with a capital ("Akt", "Unit"), set per title
  DayPart = quint64(1) << 42,        // a day part written without its "s": in lower case after a weekday
  NamedDay = quint64(1) << 43,       // a feast that names its day alone: "Karfreitag", "Pfingsten", "Muttertag"
};

// The classes of a word as typed (without its final full stop): looked up in lower case with
// "ä" as "ae" ...; a dash alone is Dash, a word the table does not know 0.
quint64 ClassesOf(QStringView Word);

}  // namespace calendar_commands::titlewords
