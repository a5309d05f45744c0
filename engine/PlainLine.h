#pragma once
// The plain form of a typed line, made once before the line is matched: the same sentence
// means the same with an end mark, with more spaces between its words or with "ae", "oe",
// "ue" and "ss" for "ä", "ö", "ü" and "ß".
//  - The marks at the end of the line the user typed (".", "?", "!", "…", ":", "=") are
//    taken off and remembered.
//  - Runs of spaces and tabs become one space.
//  - For matching, the line is in lower case with "ä", "ö", "ü" and "ß" written "ae", "oe",
//    "ue" and "ss"; syntaxes are made ready the same way, so either spelling fits. A comma
//    or colon between two words ("Dienstag, 18 Uhr: Chorprobe") reads as if it were not
//    there, in the line the user typed and in the texts that commands hand on. A syntax that
//    writes a comma or a colon itself ("%1, %2", "wt %1, %2") is matched with them: the
//    interpreter asks for that form (Separators::Kept) when the line has any.
// What a placeholder takes is cut from the plain line at the matching place, so it keeps
// the user's spelling. A "!" typed right after the last word stays with the text that ends
// there when that is a word (a title's "!"), not after a number or time ("19:30!"); a line
// that one placeholder takes whole keeps it too (a factorial, "5!"). The other end marks
// belong to no placeholder. A comma or colon between words belongs to no placeholder either
// when the place ends or begins there, and stays in a place that holds both words.
// A full stop may be the last word's own rather than the line's end mark: a date written
// with its dots ("17.12.", "am 15.") or an abbreviation ("Mo.", "Dr."). The typed line is
// read with it first (Marks::AllButOwnDot), and only when that finds no command without it.
// In the line the user typed, a weekday and a part of the day written as one word
// ("Donnerstagabend", "Montagfrüh") are the two words ("Montagmorgen" is "Montag morgens",
// "Montagvormittag" "Montag vormittags"),
// so that every syntax that reads the two reads the one.
#include <QString>
#include <QVarLengthArray>

namespace engine {

class PlainLine {
 public:
  // Which end marks are taken off: all of them from the line the user typed; from the texts
  // that commands hand on to other blocks only the "!" that a title or term kept (their
  // other marks, as in "24.12." or "Mo.", belong to what they say); none from a syntax.
  // AllButOwnDot: all of them but a full stop that is its word's own (see above).
  enum class Marks { All, AllButOwnDot, Exclamation, None };
  // Whether the match form leaves out the commas and colons between words.
  enum class Separators { LeftOut, Kept };

  PlainLine(const QString& Typed, Marks Which, Separators Between = Separators::LeftOut);

  // The line trimmed, its spaces made single and its end marks taken off.
  const QString& plain() const { return plain_; }
  // The plain line in lower case with "ae", "oe", "ue", "ss" for the umlauts and "ß".
  const QString& match() const { return match_; }
  // The end marks taken off ("" when there were none), without the spaces between them.
  const QString& endMarks() const { return endMarks_; }
  // Whether a full stop stayed as its word's own (only with Marks::AllButOwnDot).
  bool keptOwnDot() const { return keptOwnDot_; }
  // Whether the match form left out a comma or colon between words.
  bool leftOutSeparators() const { return !left_.isEmpty(); }

  // The plain line's text at the 0-based place From..From+Length of match(), trimmed, with
  // a "!" typed right after the last word when the place reaches the end.
  QString cut(qsizetype From, qsizetype Length) const;
  // The whole plain line as one placeholder takes it (with the "!" as said above).
  QString whole() const;

 private:
  bool keptAfterWord() const;
  // The place in plain_ of a place in match_ (or of its end).
  qsizetype plainPosition(qsizetype MatchPosition) const {
    qsizetype position = MatchPosition;
    for (const qsizetype second : seconds_)
      if (second < MatchPosition) --position;
    for (const qsizetype left : left_)
      if (left < MatchPosition) ++position;
    return position;
  }

  QString plain_;
  QString match_;
  QString endMarks_;
  QString kept_;  // the "!" typed right after the last word
  bool keptWhole_ = false;  // the user's line keeps it when taken whole
  bool keptOwnDot_ = false;
  // The places in match_ of the second letters of "ae", "oe", "ue", "ss" written for one
  // letter of plain_, and the places in match_ where a comma or colon of plain_ was left
  // out; both empty when the places are the same in both.
  QVarLengthArray<qsizetype, 8> seconds_;
  QVarLengthArray<qsizetype, 4> left_;
};

// A syntax text in the form lines are matched in (PlainLine::match()), its end marks kept.
QString PlainMatchText(const QString& Text);
// Text in lower case with the umlauts and "ß" written with two letters, as in the match form.
QString MatchLetters(const QString& Text);
// Whether Word (without its full stop) keeps a full stop typed after it at the end of a
// line, Previous being the word before it: a day and month in digits ("17.12",
// "22.-24.12"), a day alone after a word that names a day ("am 15", "bis 15"), or a German
// abbreviation ("Mo", "Dr", "Str").
bool OwnsItsDot(QStringView Word, QStringView Previous);

}  // namespace engine
