// The phrase table: typed German sentences and the entries they must create, run through
// the interpret tool with the delivered command files and a pinned clock. A line "#now
// yyyy-mm-dd hh:mm" sets the clock for the sentences below it (the first ones use the one
// named in the table's head). A sentence that creates nothing but is answered ("answer"
// and the answer's text) is told apart from one that is not understood ("none"). The
// share of sentences that come out right is printed; every one must.
#include <gtest/gtest.h>

#include <QFile>
#include <functional>

#include "InterpretTool.h"
#include "TestSupport.h"

namespace {

struct Phrase {
  QString input;
  QString expected;  // the "created" line without its first field, "answer" and its text, or "none"
};

// What one input came to, in the table's columns.
struct Outcome {
  QStringList created;
  QString answer;
};

struct Section {
  QString now;
  QList<Phrase> phrases;
};

QList<Section> readTable() {
  QFile f(testsupport::sourceDir() + QStringLiteral("/tests/calendar_commands/phrases/phrases.tsv"));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  QList<Section> sections{{QStringLiteral("2026-03-11 10:00"), {}}};
  for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n')) {
    if (line.startsWith(QStringLiteral("#now "))) {
      sections.append({line.mid(5).trimmed(), {}});
      continue;
    }
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    const qsizetype tab = line.indexOf(u'\t');
    sections.last().phrases.append({line.left(tab), line.mid(tab + 1)});
  }
  return sections;
}

// The created lines and the answer of each input line, the clock at Now and every question
// answered yes.
QList<Outcome> interpret(const QString& now, const QList<Phrase>& phrases) {
  QStringList lines;
  for (const Phrase& p : phrases) lines << p.input;
  QList<Outcome> outcomes;
  for (const QStringList& printed : interprettool::Run(now, lines)) {
    Outcome o;
    for (const QString& line : printed) {
      if (line.startsWith(QStringLiteral("created\t"))) o.created << line.mid(8);
      else if (line.startsWith(QStringLiteral("answer\t"))) o.answer = line.section(u'\t', 2);
    }
    outcomes.append(o);
  }
  return outcomes;
}

// The outcome in the table's form: the entries made; else the answer, unless it only says
// that the sentence was not understood ("none").
QString tableForm(const Outcome& o) {
  if (!o.created.isEmpty()) return o.created.join(QStringLiteral(" | "));
  if (o.answer.isEmpty() || o.answer.startsWith(QStringLiteral("ich kann mit "))) return QStringLiteral("none\t\t\t\t");
  return QStringLiteral("answer\t") + o.answer + QStringLiteral("\t\t\t");
}

}  // namespace

TEST(Phrases, TypedSentencesCreateTheRightEntries) {
  const QList<Section> sections = readTable();
  int passed = 0, total = 0;
  QStringList failures;
  for (const Section& section : sections) {
    if (section.phrases.isEmpty()) continue;
    const QList<Outcome> outcomes = interpret(section.now, section.phrases);
    ASSERT_EQ(outcomes.size(), section.phrases.size()) << section.now.toStdString();
    for (qsizetype i = 0; i < section.phrases.size(); ++i) {
      const Phrase& p = section.phrases[i];
      const QString got = tableForm(outcomes[i]);
      ++total;
      if (got == p.expected) ++passed;
      else failures << p.input + QStringLiteral(" (") + section.now + QStringLiteral(")\n    expected ") + p.expected +
                           QStringLiteral("\n    got      ") + got;
    }
  }
  ASSERT_GT(total, 0);
  std::printf("Phrase table: %d of %d sentences right (%.1f %%)\n", passed, total, 100.0 * passed / double(total));
  for (const QString& f : failures) std::printf("  %s\n", f.toUtf8().constData());
  EXPECT_EQ(passed, total);
}

namespace {

// The row's expected outcome for its sentence with Mark appended: the same entries, except
// that a "!" typed right after a title that ends the sentence stays in that title.
QString expectedWithMark(const Phrase& p, QChar mark) {
  if (mark != u'!') return p.expected;
  QStringList fields = p.expected.split(u'\t');
  if (fields.size() > 3 && fields[0] != u"answer" && fields[0] != u"none" && !fields[3].isEmpty() &&
      p.input.endsWith(fields[3]) && p.input.back().isLetter())
    fields[3] += u'!';
  return fields.join(u'\t');
}

}  // namespace

// Every sentence of the table means the same with an end mark after it and with its spaces
// doubled: the entries, their times and titles stay those of the sentence as written.
TEST(Phrases, EndMarksAndDoubledSpacesChangeNothing) {
  struct Variant {
    const char* name;
    std::function<QString(const QString&)> typed;
    QChar mark;
  };
  const QList<Variant> variants{
      {"full stop", [](const QString& s) { return s + u'.'; }, u'.'},
      {"question mark", [](const QString& s) { return s + u'?'; }, u'?'},
      {"exclamation mark", [](const QString& s) { return s + u'!'; }, u'!'},
      {"spaced full stop", [](const QString& s) { return s + QStringLiteral(" ."); }, u'.'},
      {"doubled spaces", [](const QString& s) { return QString(s).replace(u' ', QStringLiteral("  ")); }, QChar()},
      {"tab and trailing spaces", [](const QString& s) { return QString(s).replace(u' ', u'\t') + QStringLiteral("  "); },
       QChar()},
  };
  QStringList failures;
  int total = 0;
  for (const Variant& v : variants) {
    for (const Section& section : readTable()) {
      if (section.phrases.isEmpty()) continue;
      QList<Phrase> typed;
      for (const Phrase& p : section.phrases) typed.append({v.typed(p.input), p.expected});
      const QList<Outcome> outcomes = interpret(section.now, typed);
      ASSERT_EQ(outcomes.size(), typed.size()) << v.name;
      for (qsizetype i = 0; i < typed.size(); ++i) {
        ++total;
        const QString want = v.mark.isNull() ? section.phrases[i].expected : expectedWithMark(section.phrases[i], v.mark);
        const QString got = tableForm(outcomes[i]);
        if (got != want)
          failures << QStringLiteral("%1: \"%2\"\n    expected %3\n    got      %4")
                          .arg(QString::fromUtf8(v.name), typed[i].input, want, got);
      }
    }
  }
  ASSERT_GT(total, 0);
  for (const QString& f : failures) std::printf("  %s\n", f.toUtf8().constData());
  EXPECT_TRUE(failures.isEmpty()) << failures.size() << " sentences changed";
}
