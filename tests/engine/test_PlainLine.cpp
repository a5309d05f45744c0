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
