// The plain form of a typed line: end marks off, spaces single, umlauts and "ß" written
// with two letters for matching, and the text of a place cut from the line as typed.
#include <gtest/gtest.h>

#include "engine/PlainLine.h"

using engine::PlainLine;

TEST(PlainLine, TypedLinesBecomeTheirPlainAndMatchForms) {
  const struct {
    const char* typed;
    PlainLine::Marks marks;
    const char* plain;
    const char* match;
    const char* endMarks;
  } rows[] = {
      {"Hilfe.", PlainLine::Marks::All, "Hilfe", "hilfe", "."},
      {"  wie  spät\tist es ? ", PlainLine::Marks::All, "wie spät ist es", "wie spaet ist es", "?"},
      {"Party!", PlainLine::Marks::All, "Party", "party", "!"},
      {"Ende …", PlainLine::Marks::All, "Ende", "ende", "…"},
      {"3*4=", PlainLine::Marks::All, "3*4", "3*4", "="},
      {"Grüße an Jörg, Straße", PlainLine::Marks::All, "Grüße an Jörg, Straße", "gruesse an joerg strasse", ""},
      {"ÄRGER", PlainLine::Marks::All, "ÄRGER", "aerger", ""},
      // A line of marks alone stays as it is.
      {"?", PlainLine::Marks::All, "?", "?", ""},
      // What commands hand on keeps its full stop ("24.12.", "Mo."); only a "!" goes.
      {"24.12.", PlainLine::Marks::Exclamation, "24.12.", "24.12.", ""},
      {"19:30!", PlainLine::Marks::Exclamation, "19:30", "19:30", "!"},
      {"wt mo.", PlainLine::Marks::None, "wt mo.", "wt mo.", ""},
  };
  for (const auto& row : rows) {
    const PlainLine line(QString::fromUtf8(row.typed), row.marks);
    EXPECT_EQ(line.plain(), QString::fromUtf8(row.plain)) << row.typed;
    EXPECT_EQ(line.match(), QString::fromUtf8(row.match)) << row.typed;
    EXPECT_EQ(line.endMarks(), QString::fromUtf8(row.endMarks)) << row.typed;
  }
}

TEST(PlainLine, AWeekdayAndADayPartInOneWordAreTwo) {
  const struct {
    const char* typed;
    PlainLine::Marks marks;
    const char* plain;
  } rows[] = {
      {"Donnerstagabend 19 Uhr Chor", PlainLine::Marks::All, "Donnerstag abend 19 Uhr Chor"},
      {"Chor am SAMSTAGNACHMITTAG.", PlainLine::Marks::All, "Chor am SAMSTAG NACHMITTAGs"},
      {"Montagfrüh Zahnarzt", PlainLine::Marks::AllButOwnDot, "Montag früh Zahnarzt"},
      {"Sonnabendabend", PlainLine::Marks::All, "Sonnabend abend"},
      // "morgen", "mittag" ... after a weekday are the time of day ("morgens"), never tomorrow.
      {"Freitagmittag", PlainLine::Marks::All, "Freitag mittags"},
      {"Montagmorgen Zahnarzt", PlainLine::Marks::All, "Montag morgens Zahnarzt"},
      {"Sonntagnacht Party", PlainLine::Marks::All, "Sonntag nachts Party"},
      // Other words, and what commands hand on, stay as they are.
      {"Sonntagabend-Runde Montagsmaler", PlainLine::Marks::All, "Sonntagabend-Runde Montagsmaler"},
      {"Donnerstagabend", PlainLine::Marks::Exclamation, "Donnerstagabend"},
  };
  for (const auto& row : rows) {
    const PlainLine line(QString::fromUtf8(row.typed), row.marks);
    EXPECT_EQ(line.plain(), QString::fromUtf8(row.plain)) << row.typed;
    EXPECT_EQ(line.match(), engine::MatchLetters(QString::fromUtf8(row.plain))) << row.typed;
  }
  // The places after the split are cut where they stand.
  const PlainLine line(QStringLiteral("Grüße Montagfrüh"), PlainLine::Marks::All);
  EXPECT_EQ(line.cut(line.match().indexOf(u"frueh"), 5), QStringLiteral("früh"));
}

// Before a date the weekday stands beside it and its part of the day after it, so that the
// weekday is checked against the date and the part of the day goes with the time: one word or
// two, with the date in digits, with its month's name and year, or with slashes or dashes.
TEST(PlainLine, AWeekdayWithItsPartOfTheDayBeforeADateStandsBesideIt) {
  const struct {
    const char* typed;
    const char* plain;
  } rows[] = {
      {"Donnerstagmorgen, 7.1., 8 Uhr Zahnarzt", "Donnerstag, 7.1. morgens, 8 Uhr Zahnarzt"},
      {"Mittwochabend, 7.1., 20 Uhr Chor", "Mittwoch, 7.1. abend, 20 Uhr Chor"},
      {"Chor Donnerstagabend 17.12.", "Chor Donnerstag 17.12. abend"},
      {"Donnerstag abend, 7. Januar 2027: Chor", "Donnerstag, 7. Januar 2027 abend: Chor"},
      {"Freitagfrüh 2027-01-08 Sport", "Freitag 2027-01-08 früh Sport"},
      {"Freitag vormittags 18/12 Arzt", "Freitag 18/12 vormittags Arzt"},
      // A time, a number that is no date, or no part of the day: as typed.
      {"Donnerstagabend 8.30 Uhr Chor", "Donnerstag abend 8.30 Uhr Chor"},
      {"Donnerstag abend 19 Uhr Chor", "Donnerstag abend 19 Uhr Chor"},
      {"Donnerstag 17.12. Chor", "Donnerstag 17.12. Chor"},
      {"Donnerstag morgen 17.12.", "Donnerstag morgen 17.12."},
  };
  for (const auto& row : rows) {
    const PlainLine line(QString::fromUtf8(row.typed), PlainLine::Marks::AllButOwnDot);
    EXPECT_EQ(line.plain(), QString::fromUtf8(row.plain)) << row.typed;
  }
  // A title after them is cut as typed.
  const PlainLine line(QStringLiteral("Donnerstagmorgen, 7.1., 8 Uhr Zahnärztin"), PlainLine::Marks::All);
  EXPECT_EQ(line.cut(line.match().indexOf(u"zahnaerztin"), 11), QStringLiteral("Zahnärztin"));
}

TEST(PlainLine, PlacesAreCutFromTheLineAsTyped) {
  // "für" is "fuer" in the match form: the places after it are one further there.
  const PlainLine line(QStringLiteral("Kletterhalle für  2 Stunden Spaß!"), PlainLine::Marks::All);
  ASSERT_EQ(line.match(), QStringLiteral("kletterhalle fuer 2 stunden spass"));
  const auto cutOf = [&](const char* inMatch) {
    const QString m = QString::fromUtf8(inMatch);
    const qsizetype at = line.match().indexOf(m);
    EXPECT_GE(at, 0) << inMatch;
    return line.cut(at, m.size());
  };
  EXPECT_EQ(cutOf("fuer"), QStringLiteral("für"));
  EXPECT_EQ(cutOf(" 2 stunden "), QStringLiteral("2 Stunden"));
  // The "!" typed right after the last word stays with the place that ends there.
  EXPECT_EQ(cutOf("spass"), QStringLiteral("Spaß!"));
  EXPECT_EQ(line.whole(), QStringLiteral("Kletterhalle für 2 Stunden Spaß!"));
  // After a number it is the line's end mark, except for a line taken whole ("5!").
  const PlainLine time(QStringLiteral("Lesung 19:30!"), PlainLine::Marks::All);
  EXPECT_EQ(time.cut(7, 5), QStringLiteral("19:30"));
  EXPECT_EQ(PlainLine(QStringLiteral("5!"), PlainLine::Marks::All).whole(), QStringLiteral("5!"));
  EXPECT_EQ(PlainLine(QStringLiteral("Probe um 10."), PlainLine::Marks::All).whole(), QStringLiteral("Probe um 10"));
}

// A full stop that a date or an abbreviation owns stays with it when the line is read with
// its own dots; any other one is the line's end mark.
TEST(PlainLine, AFullStopStaysWithTheWordThatOwnsIt) {
  const struct {
    const char* typed;
    const char* plain;
    const char* endMarks;
  } rows[] = {
      {"Elternabend 17.12.", "Elternabend 17.12.", ""},
      {"Party 31.12.!", "Party 31.12.", "!"},
      {"Skifreizeit 22.-24.12.", "Skifreizeit 22.-24.12.", ""},
      {"Abgabe Hausarbeit bis 15.", "Abgabe Hausarbeit bis 15.", ""},
      {"Heizungswartung am 8. ", "Heizungswartung am 8.", ""},
      {"Zahnarzt Mo.", "Zahnarzt Mo.", ""},
      {"Termin bei Dr.", "Termin bei Dr.", ""},
      // A number at the end of a term or title, a time, a year: the line's end mark.
      {"Wurzel aus 81.", "Wurzel aus 81", "."},
      {"Geburtstag Oma 80.", "Geburtstag Oma 80", "."},
      {"Probe um 10.", "Probe um 10", "."},
      {"Lesung 19:30.", "Lesung 19:30", "."},
      {"Messe 24.12.2027.", "Messe 24.12.2027", "."},
      {"Aufgabe Reifen bis 8.1.27.", "Aufgabe Reifen bis 8.1.27", "."},
      {"Regal bis 2027-01-08.", "Regal bis 2027-01-08", "."},
      {"Elternabend 17.12 .", "Elternabend 17.12", "."},
      // Two numbers with a dash right between them are a span of numbers, no day.
      {"erinnere mich morgen an Lesen Kapitel 2-5.", "erinnere mich morgen an Lesen Kapitel 2-5", "."},
      {"Urlaub vom 2-5.", "Urlaub vom 2-5.", ""},
      {"morgen Zahnarzt.", "morgen Zahnarzt", "."},
  };
  for (const auto& row : rows) {
    const PlainLine own(QString::fromUtf8(row.typed), PlainLine::Marks::AllButOwnDot);
    EXPECT_EQ(own.plain(), QString::fromUtf8(row.plain)) << row.typed;
    EXPECT_EQ(own.endMarks(), QString::fromUtf8(row.endMarks)) << row.typed;
    EXPECT_EQ(own.keptOwnDot(), own.plain().endsWith(u'.')) << row.typed;
  }
}

// A comma or colon between words reads as absent; the places cut from the line leave the
// sign out where they end or begin there and keep it where they hold both words. The form
// with them (for a syntax that writes one) is asked for.
TEST(PlainLine, CommasAndColonsBetweenWordsReadAsAbsent) {
  const PlainLine line(QStringLiteral("Einkaufen: Milch, Eier übermorgen, 9:30 Uhr"), PlainLine::Marks::All);
  ASSERT_EQ(line.match(), QStringLiteral("einkaufen milch eier uebermorgen 9:30 uhr"));
  const auto cutOf = [&](const char* inMatch) {
    const QString m = QString::fromUtf8(inMatch);
    return line.cut(line.match().indexOf(m), m.size());
  };
  EXPECT_EQ(cutOf("einkaufen"), QStringLiteral("Einkaufen"));
  EXPECT_EQ(cutOf("milch eier"), QStringLiteral("Milch, Eier"));
  EXPECT_EQ(cutOf("uebermorgen"), QStringLiteral("übermorgen"));
  EXPECT_EQ(cutOf("9:30 uhr"), QStringLiteral("9:30 Uhr"));
  EXPECT_TRUE(line.leftOutSeparators());
  for (const PlainLine::Marks handedOn : {PlainLine::Marks::Exclamation, PlainLine::Marks::None}) {
    const QString text = QStringLiteral("wt Montag, Mittwoch");
    EXPECT_EQ(PlainLine(text, handedOn).match(), QStringLiteral("wt montag mittwoch"));
    const PlainLine kept(text, handedOn, PlainLine::Separators::Kept);
    EXPECT_EQ(kept.match(), QStringLiteral("wt montag, mittwoch"));
    EXPECT_FALSE(kept.leftOutSeparators());
  }
  // A comma without a space after it is no separator ("1,5", "7:45").
  EXPECT_FALSE(PlainLine(QStringLiteral("1,5 km um 7:45"), PlainLine::Marks::All).leftOutSeparators());
  EXPECT_EQ(engine::PlainMatchText(QStringLiteral("%1, den %2")), QStringLiteral("%1, den %2"));
}
