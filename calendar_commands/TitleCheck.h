#pragma once
// The title check of typed entries. A typed sentence can often be split into its parts in
// more than one way; a split that leaves a day, a time or a length in the title ("Elternabend
// 17.12." on Thursday because "Do." was taken for the day) would make an entry on another
// day or at another time without a word. The commands that make an entry from a typed
// sentence take a split only when its title is clean, so the next split is tried, and a
// sentence without a clean one gets the usual answer instead of a wrong entry.
//
// A title is not clean when it holds what the date, time, length and repetition readers
// know or what a user plainly means as one: a date in digits, with dots, slashes or dashes,
// with or without its year ("17.12.", "8.1.27", "21/12", "21-12-2026", "2027-01-08",
// "22.-24.12.", "KW 51"), a month beside its day or after "im", "bis", "Ende" ... ("3. Mai",
// "Dez. 21", "achtzehnten Dezember", "im Juni"), a day as an ordinal after "am", "den",
// "zum" ... ("am einundzwanzigsten", "am 18ten"), a weekday or a range of them (long or
// short, with or without its dot, "Mo-Fr"; "so" in lower case is the word, not Sunday),
// "heute", "morgen", "übermorgen", "nächste Woche", "in 3 Tagen", a clock time ("19:30", "19
// Uhr", "halb 3", "um 9", "ab 18:00", "abends"), "Uhr" after a number or alone, a span of
// hours ("9-12", "von 14 bis 16", "zwischen 9 und 10"), a length ("45 Minuten", "15min", "2
// Wochen", "drei Tage", "für 2 Jahre") or a repetition ("alle 2 Wochen", "jeden Tag",
// "täglich", "montags"). Numbers that are no date or time stay ("Klasse 4b", "Zimmer 12",
// "Geburtstag Oma 80", "Oma 80 Jahre", "3 Äpfel", "Budget 2027"), as do a month on its own
// ("Abrechnung Januar", "Mai-Feier"), the names of holidays ("Heiligabend", "Silvester bei
// Familie Weber"; in the title of an entry put on today they are its day, see TitleRole) and
// words in quotation marks.
//
// A number, weekday word or ordinal that looks like a day or time is the title's own where a
// neighbour says so (one table in TitleCheck.cpp decides it): a noun that takes a number
// before it ("Version 4.2", "Modul 2.3", "Kapitel 2-5", "Seite 12 bis 20", "Raum 2.17",
// "Klasse 5/6"), a unit after a number or span ("3 bis 5 Jahre", "10.5 km"), any other noun
// inside the title before numbers that can be no date ("Probe Akt 2-3", "Klausur Unit 4-6";
// "Workshop 9-12" is the workshop's time), or before a number with a full stop and none after it
// where the sentence names its day elsewhere ("Sprint 4.2 Review"), "Herr", "Frau", "Familie",
// "Fam.", "Prof.", "Dr.", "mit", "bei" or "und" before a name, a weekday word or "Lang", also
// at the title's end ("Familie Sonntag", "Kaffee mit Mo und Tim", "Mittagessen mit Mo",
// "Sprechstunde bei Prof. Lang"; after "Herr", "Frau" ... also a day word with its capital:
// "Frau Morgen"), a feast after an ordinal ("3. Advent", but "am 3. Advent" is a day), a version
// of three groups ("Version 5.2.1"). Such a number keeps no final full stop ("Modul 18.12." is a date) and no "Uhr"
// or length after it ("Raum 12 Uhr"); such a name keeps no full stop ("Kaffee mit Mo."). A
// title that ends on such a noun ("Version", "Raum", "Seite" ..., not "Klasse": "erste
// Klasse"), "Herr", "Prof.", "Dr.", "mit", "bei", "und", "für" or "lang", or on "Frau" or
// "Familie" right after "mit", "bei" or "und" ("Update Version" of "Update Version 4.2 9 Uhr",
// "Kaffee mit" of "Kaffee mit Mo 15 Uhr", "Essen bei Frau" of "Essen bei Frau Sonntag 19
// Uhr") lost its own number or name, or a length, to the date or time and is not clean
// either, as is one that begins with "Advent" or "Weihnachtstag" ("3. Advent bei Ilse um 9" is no
// entry on the 3rd titled "Advent bei Ilse"), with a unit of a length ("Stunden Klausur" of "10
// Uhr 2 Stunden Klausur"), ends on "Christi" (of "Christi Himmelfahrt"), or begins with a day
// part in lower case that its weekday left behind ("abend Chor" of "19 Uhr Montag abend Chor";
// "Abend der offenen Tür" is a title).
//
// A title that begins with the word that asks for a task or a reminder ("Aufgabe", "todo",
// "Erinnerung") is what is left of one that could not be read. It is a test of the words one
// by one and of their neighbours, not a second reading of the sentence.
#include <QString>

namespace calendar_commands {

enum class TitleRole {
  // The title of an entry whose day the sentence names elsewhere (or that has none, a task): a
  // number with a full stop and none after it, right after a noun, is the title's own ("Sprint
  // 4.2 Review Mi. 11 Uhr").
  Entry,
  // A reminder's own text: after "an", "ans", "daran" or "dass" at its beginning anything
  // may follow ("an das Meeting um 10").
  ReminderText,
  // The title of an entry put on today because the sentence names no day: a feast's name in it
  // is the day the user meant ("Ostermontag Familienessen 12 Uhr"), and a number with a full stop
  // after a noun is its date ("Elternabend 17.12").
  Today,
};

// The first word of Title that belongs to a day, time, length or repetition (with the
// word before or after it that makes it one: "um 9", "45 Minuten"); empty for a clean title.
QString DayOrTimeInTitle(const QString& Title, TitleRole Role = TitleRole::Entry);

// Whether a time typed right before a title ends on a number that is no minute of it but a count
// or a length of what the title names: one digit after "Uhr" ("14 Uhr 3" of "14 Uhr 3 Säcke
// Rindenmulch holen") or after a part of the day ("abend 2" of "Donnerstagabend, 7.1. 2 Kisten
// Wasser kaufen"), or any number after "Uhr" and a comma or colon ("9 Uhr: 2" of "9 Uhr: 2 Pakete
// abholen"). "14 Uhr 30" keeps its minutes.
bool EndsOnACount(const QString& TimeText);

inline bool IsCleanTitle(const QString& Title, TitleRole Role = TitleRole::Entry) {
  return DayOrTimeInTitle(Title, Role).isEmpty();
}

}  // namespace calendar_commands
