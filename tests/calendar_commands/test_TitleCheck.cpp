// The title check of typed entries: a title that still holds a day, a time, a length or a
// repetition is refused (the word that makes it so is named), and one whose numbers and
// words only look like them passes.
#include <gtest/gtest.h>

#include "calendar_commands/TitleCheck.h"

using calendar_commands::DayOrTimeInTitle;
using calendar_commands::TitleRole;

TEST(TitleCheck, TitlesThatHoldNoDayOrTimePass) {
  for (const char* title :
       {"Zahnarzt", "Klasse 4b", "Zimmer 12", "Geburtstag Oma 80", "3 Äpfel", "1000 Dinge erledigen", "Meeting mit 3 Kollegen",
        "Besprechung mit dem Team über das Budget 2027", "Heiligabend", "Silvester bei Familie Weber", "Ostern",
        "Tag der Einheit", "Einkaufen: Milch, Eier", "Party!", "Wette um 5 Euro", "Party ab 18 Jahren", "Elternabend",
        "Mittagessen mit Anna", "Feierabendbier", "Uhr reparieren lassen", "Mach es so", "Woche der Vielfalt",
        "Tanz in den Mai", "Telefon 0171-1234567", "Film „Zwölf Uhr mittags“",
        "Kino \"Morgen ist auch ein Tag\"", "Sprechstunde", "Seminarwoche", "Neuer Termin", "Neue Aufgabe",
        // A month on its own names what the entry is about; ordinals and numbers before a noun
        // or as an age are no day or length.
        "Mai-Feier", "Juni-Ausflug", "Abrechnung Januar", "Miete Dezember überweisen", "Oktoberfest",
        "Geburtstag Oma 80 Jahre", "Jubiläum 25 Jahre Firma", "Kerzen zum zweiten Mal", "Feier für den ersten Preis",
        "2ter Versuch", "3. Mahnung", "Seite 25-30", "Do-It-Yourself-Kurs", "Bericht an Jan",
        "Abend der offenen Tür"})
    EXPECT_EQ(DayOrTimeInTitle(QString::fromUtf8(title)), QString()) << title;
}

// A number, weekday word or ordinal is the title's own where its neighbour says so: a noun
// that takes a number before it, a unit after it, "Herr", "Frau", "Familie", "Prof.", "Dr.",
// "mit", "bei" or "und" before a name (also at the title's end, and "Lang"), any noun inside
// the title before numbers that can be no date, a feast after an ordinal.
TEST(TitleCheck, ANeighbourKeepsANumberOrNameInTheTitle) {
  for (const char* title :
       {"Update auf Version 4.2", "Prüfung Modul 2.3", "Lesen Kapitel 2-5", "Seite 12-20 lernen", "S. 12-20",
        "Seite 12 bis 20 lernen", "Lesen Kapitel 2 - 5", "Besprechung Raum 2.17", "Zimmer 3.12", "Gleis 9-10",
        "Elternabend Klasse 5/6", "Blatt 7/8", "Rechnung Nr. 17.12", "Kinderturnen 3 bis 5 Jahre",
        "Kinderturnen 3-5 Jahre", "Kinder von 3 bis 5 Jahren", "Kinder zwischen 3 und 5 Jahren",
        "Kinderturnen ab 3 Jahren", "Ausflug 12-15 Personen", "Laufen 10.5 km", "Spende 2,50 Euro",
        "Kaffee mit Mo und Tim", "Spieleabend mit Tim und Mo bei Anna", "Familie Sonntag besuchen",
        "bei Herrn Montag vorsprechen",
        "Frau Freitag anrufen", "3. Advent bei Tante Ilse", "Adventsfeier 3. Advent", "3ter Advent bei Oma",
        "Feier zweiten Weihnachtsfeiertag", "Kaffee mit Mo", "Kaffee mit Mo,", "Essen bei Familie Sonntag",
        "Anruf bei Herrn Sonntag", "Sprechstunde bei Prof. Lang", "Termin bei Dr. Freitag", "Essen bei Fam. Montag",
        "Essen bei Mo", "Kaffee Anna und Mo", "Kino mit Tim und Sonntag", "Brief an Frau Lang",
        "Blumen für meine Frau",
        "Probe Akt 2-3", "Klausur Unit 4-6", "Probe Akt 2 bis 3", "Probe Akt 2 - 3 lesen"})
    EXPECT_EQ(DayOrTimeInTitle(QString::fromUtf8(title)), QString()) << title;
}

// Only the neighbour itself keeps a word: a time or length right after the number, a date
// with its final full stop, a weekday with its dot, after a day and "und", or without its
// neighbour, "am" before a feast and a number without its noun stay days and times, and a title
// that ends on the noun, "mit", "bei", "Prof." or "für", on "Frau" or "Familie" right after "mit"
// or "bei", or begins with "Advent" lost its own number or name to the date or time.
TEST(TitleCheck, AKeepingNeighbourStopsAtTheDayOrTime) {
  const struct {
    const char* title;
    const char* word;
  } rows[] = {
      {"Raum 12 Uhr", "12 Uhr"},
      {"Seite 12 bis 20 Uhr", "12 bis 20"},
      {"Raum 9 - 12 Uhr", "9 - 12"},
      {"Version 4.2 Wochen", "4.2"},
      {"Wohnung 3 Zimmer 12 Uhr", "12 Uhr"},
      {"Modul 18.12.", "18.12."},
      {"Raum 2.17 Montag", "Montag"},
      {"Elternabend 5/6", "5/6"},
      {"Kaffee 14.30", "14.30"},
      {"Vertrag für 3 bis 5 Jahre", "3 bis 5"},
      {"Kaffee mit Mo.", "Mo."},
      {"Kaffee mit Anna Mo", "Mo"},
      {"Sport Montag und Donnerstag", "Montag"},
      {"und Donnerstag Chor", "Donnerstag"},
      {"Probe Akt 2-3 Uhr", "2-3"},
      {"Workshop 9-12", "9-12"},
      {"Team Meeting 14-16", "14-16"},
      {"Vorlesung Block 8 bis 10", "8 bis 10"},
      {"Kaffee mit Mo 2-3", "2-3"},
      {"Kerzen am dritten Advent", "dritten Advent"},
      {"Kerzen bis zum 3. Advent", "3. Advent"},
      {"Update auf Version", "Version"},
      {"Kaffee mit", "mit"},
      {"Termin bei Herrn", "Herrn"},
      {"Essen bei", "bei"},
      {"Sprechstunde bei Prof.", "Prof."},
      {"Essen bei Frau", "Frau"},
      {"Urlaub mit Familie", "Familie"},
      {"Kaffee mit Mo, für", "Mo"},
      {"Kaffee mit Mo lang", "lang"},
      {"Advent bei Tante Ilse", "Advent"},
      // A day part in lower case that its weekday left behind ("19 Uhr Montag abend Chor").
      {"abend Chor", "abend"},
      {"vormittag Elternabend", "vormittag"},
  };
  for (const auto& row : rows)
    EXPECT_EQ(DayOrTimeInTitle(QString::fromUtf8(row.title)), QString::fromUtf8(row.word)) << row.title;
}

TEST(TitleCheck, TitlesThatStillHoldADayTimeOrLengthAreRefused) {
  const struct {
    const char* title;
    const char* word;  // what the check names
  } rows[] = {
      // Dates in digits, with or without their dots and year, and spans of days.
      {"Elternabend 17.12.", "17.12."},
      {"Reifen bis 8.1.27.", "8.1.27."},
      {"Kellerregal bauen bis 2027-01-08.", "2027-01-08."},
      {"Messe 24.12.2027", "24.12.2027"},
      {"Skifreizeit 22.-24.12.", "22.-24.12."},
      {"am 28.12.", "28.12."},
      {"Heizung am 8.", "8."},
      // A year that opens the title is left over from a date before it.
      {"2027 Zahnarzt", "2027"},
      {"am 5", "5"},
      {"Zahlen im Monat", "Monat"},
      {"Treffen 3. Mai", "3. Mai"},
      {"Inventur Ende Juni", "Juni"},
      // Dates with slashes or dashes, a month before or after its day, ordinals as days.
      {"Tierarzt mit Bello 21/12", "21/12"},
      {"Tierarzt 21/12/2026", "21/12/2026"},
      {"Bericht schreiben bis 18/12.", "18/12."},
      {"Tierarzt 21-12-2026", "21-12-2026"},
      {"Messe 2027/01/08", "2027/01/08"},
      {"Urlaub 22.12.-3.1.", "22.12.-3.1."},
      {"Tierarzt Dez. 21", "Dez."},
      {"Bericht Dezember 18", "Dezember"},
      {"Bericht 18 Dezember", "18 Dezember"},
      {"Ausflug im Juni", "Juni"},
      {"Tierarzt am einundzwanzigsten", "einundzwanzigsten"},
      {"Bericht am achtzehnten Dezember", "achtzehnten Dezember"},
      {"Frist bis zum dritten um 9", "dritten"},
      {"Kerzen am dritten Advent", "dritten Advent"},
      {"Bericht 18ter Dezember", "18ter Dezember"},
      {"Bericht am 18ten", "18ten"},
      {"Bericht KW51", "KW51"},
      {"Bericht KW 51", "KW 51"},
      {"Oktober", "Oktober"},
      // What is left of a day or time: its leading words, or a bare number.
      {"am letzten", "letzten"},
      {"Jahr am", "Jahr am"},
      {"15", "15"},
      // Weekdays long and short, with or without their dot or a comma, and day words.
      {"So., 11 Uhr: Brunch bei Jana", "So."},
      {"Dienstag, 19 Uhr: Kochkurs", "Dienstag"},
      {"Sport Do", "Do"},
      {"Yoga montags", "montags"},
      {"Bericht Mo-Fr", "Mo-Fr"},
      {"Kurs Mo.–Fr.", "Mo.–Fr."},
      {"Brunch Sonntag-Vormittag", "Sonntag-Vormittag"},
      {"Brunch So", "So"},
      {"Kino morgen", "morgen"},
      {"Zahnarzt übermorgen", "übermorgen"},
      {"Urlaub nächste Woche", "Woche"},
      {"Anruf in 3 Tagen", "in 3 Tagen"},
      // Clock times, "Uhr" after a number or alone, and the words that lead to a time.
      {"Uhr", "Uhr"},
      {"Kochkurs 19 Uhr", "19 Uhr"},
      {"Kino 19:30", "19:30"},
      {"Kaffee um 5", "um 5"},
      {"Kaffee um 5 bei Anna", "um 5"},
      {"Treffen gegen 10", "gegen 10"},
      {"Essen halb drei", "halb drei"},
      {"Bus Viertel nach 8", "Viertel nach"},
      {"Treffen acht Uhr", "acht Uhr"},
      {"Joggen abends", "abends"},
      {"Party ab 18", "ab 18"},
      // Spans of hours.
      {"Workshop 9-12", "9-12"},
      {"Team Meeting 14-16", "14-16"},
      {"Vorlesung Block 8 bis 10", "8 bis 10"},
      {"Workshop 9 - 12", "9 - 12"},
      {"Meeting 9 bis 12", "9 bis 12"},
      {"Sprechstunde von 14 bis 16", "von 14"},
      {"Treffen zwischen 9 und 10", "zwischen 9 und 10"},
      // Lengths and repetitions.
      {"Klavier, 45 Minuten", "45 Minuten"},
      {"Massage 2 Stunden", "2 Stunden"},
      {"Pause eine halbe Stunde", "halbe Stunde"},
      {"Tierarzt 2 Wochen", "2 Wochen"},
      {"Urlaub zwei Wochen", "zwei Wochen"},
      {"Kur 3 Monate", "3 Monate"},
      {"Projekt 1 Jahr", "1 Jahr"},
      {"Vertrag für 2 Jahre", "2 Jahre"},
      {"Bericht 15min", "15min"},
      {"Sport 1,5h", "1,5h"},
      {"Seminar 3-tägig", "3-tägig"},
      {"Treffen vierzehntägig", "vierzehntägig"},
      {"Biotonne alle 2 Wochen", "alle 2 Wochen"},
      {"Blumen gießen jeden Tag", "jeden Tag"},
      {"Tabletten täglich", "täglich"},
      // What is left of a task or reminder that could not be read.
      {"Aufgabe Bericht", "Aufgabe"},
      {"todo: Keller", "todo"},
      {"Erinnerung an Bericht", "Erinnerung"},
  };
  for (const auto& row : rows)
    EXPECT_EQ(DayOrTimeInTitle(QString::fromUtf8(row.title)), QString::fromUtf8(row.word)) << row.title;
}

TEST(TitleCheck, AReminderKeepsItsOwnTextAfterAnOrDass) {
  for (const char* text : {"an das Meeting um 10", "an den Zahnarzttermin am 17.12.", "dass Tom um 9 kommt",
                           "daran, dass morgen Müll ist"}) {
    EXPECT_EQ(DayOrTimeInTitle(QString::fromUtf8(text), TitleRole::ReminderText), QString()) << text;
    EXPECT_NE(DayOrTimeInTitle(QString::fromUtf8(text)), QString()) << text;
  }
  EXPECT_EQ(DayOrTimeInTitle(QStringLiteral("Müll 7 Uhr"), TitleRole::ReminderText), QStringLiteral("7 Uhr"));
}

// What the sentence says of the entry's day decides two things: a number with a full stop and
// none after it, right after a noun, is the title's own where the day is named elsewhere ("Sprint
// 4.2 Review Mi. 11 Uhr") and the date of an entry put on today; a feast's name is the day of an
// entry put on today ("Ostermontag Familienessen 12 Uhr"), unless "für", "vor" ... lead to it.
TEST(TitleCheck, TheDayOfTheSentenceDecidesNumbersAfterNounsAndFeasts) {
  const struct {
    const char* title;
    const char* elsewhere;  // the word found with the day named elsewhere
    const char* today;      // ... in an entry put on today
  } rows[] = {
      {"Sprint 4.2 Review", "", "4.2"},
      {"Kapitelentwurf 3.2 an Lektorin schicken", "", "3.2"},
      {"Probe Akt 2.3", "", "2.3"},
      {"Sprint 4.2. Review", "4.2.", "4.2."},
      {"sprint 4.2 review", "4.2", "4.2"},
      {"Update auf Version 5.2.1", "", ""},
      {"Ostermontag Familienessen", "", "Ostermontag"},
      {"Familienessen am Karfreitag", "", "Karfreitag"},
      {"Familienessen am Tag der Deutschen Einheit", "", "Tag der Deutschen Einheit"},
      {"Grillen Tag der Arbeit", "", "Tag der Arbeit"},
      {"Geschenke für Weihnachten kaufen", "", ""},
      {"Einkauf vor Ostern", "", ""},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(DayOrTimeInTitle(QString::fromUtf8(row.title)), QString::fromUtf8(row.elsewhere)) << row.title;
    EXPECT_EQ(DayOrTimeInTitle(QString::fromUtf8(row.title), TitleRole::Today), QString::fromUtf8(row.today))
        << row.title;
  }
}

// What is left of a length, a feast without its ordinal or a multi-word feast without its first
// word is no title; a surname that is a day word after "Frau", "Herrn" ... is the title's own.
TEST(TitleCheck, LeftoversOfLengthsAndFeastsAndDayWordsAsNames) {
  const struct {
    const char* title;
    const char* word;
  } rows[] = {
      {"Stunden Klausur", "Stunden"},         {"Stunde Deutschkurs", "Stunde"},
      {"Minuten Yoga", "Minuten"},            {"Weihnachtstag Kirche", "Weihnachtstag"},
      {"Kino mit Herrn Freitag an Christi", "Christi"}, {"Meeting mit Frau Morgen", ""},
      {"Meeting mit Frau morgen", "morgen"},  {"Kino mit Herrn Freitag", ""},
      {"Stundenplan machen", ""},             {"H-Milch kaufen", ""},
  };
  for (const auto& row : rows)
    EXPECT_EQ(DayOrTimeInTitle(QString::fromUtf8(row.title)), QString::fromUtf8(row.word)) << row.title;
}

// A time typed right before a title ends on a count or a length of what the title names, not on
// its minutes, where that number has one digit, or follows "Uhr" and a comma or colon, or a part
// of the day.
TEST(TitleCheck, ANumberAfterTheHourBeforeATitleIsACount) {
  const struct {
    const char* time;
    bool count;
  } rows[] = {
      {"14 Uhr 3", true},  {"14 Uhr 30", false}, {"9 Uhr: 2", true},  {"9 Uhr: 15", true}, {"14 Uhr", false},
      {"14 uhr 05", false}, {"14 h 3", true},    {"abend 2", true},   {"abends 8", true},  {"abend 20", false},
      {"um 14", false},    {"18:30", false},     {"morgen 2", false}, {"halb 3", false},   {"3", false},
  };
  for (const auto& row : rows)
    EXPECT_EQ(calendar_commands::EndsOnACount(QString::fromUtf8(row.time)), row.count) << row.time;
}
