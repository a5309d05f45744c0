// Typed entries whose texts Windows-1252 lacks, made by two runs of the interpret tool in turn
// on one data folder: the second run adds to the same month and task file, and both keep
// every text as typed, in UTF-8 on disk. The second run also finds an entry of 1800 that
// the first one made.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "TestSupport.h"

namespace {

// One run of the tool on the given lines; its output lines without the echoed input.
QStringList runTool(const QString& data, const QStringList& lines) {
  QProcess p;
  p.start(QStringLiteral(INTERPRET_PATH), {QStringLiteral("--now"), QStringLiteral("2026-03-11 10:00"),
                                           QStringLiteral("--data"), data, testsupport::programDir()});
  if (!p.waitForStarted()) return {QStringLiteral("(not started)")};
  p.write(lines.join(u'\n').toUtf8() + '\n');
  p.closeWriteChannel();
  if (!p.waitForFinished(30000)) {
    p.kill();
    p.waitForFinished();
    return {QStringLiteral("(did not end)")};
  }
  QStringList out;
  for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n'))
    if (l.startsWith(QStringLiteral("created\t")) || l.startsWith(QStringLiteral("figure\t")) ||
        l.startsWith(QStringLiteral("answer\t")))
      out << l;
  return out;
}

QByteArray readBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray littleEndian(qint32 v) {
  QByteArray b(4, '\0');
  for (int i = 0; i < 4; ++i) b[i] = char((quint32(v) >> (8 * i)) & 0xFF);
  return b;
}

}  // namespace

TEST(TextsOnDisk, TwoRunsInTurnKeepTextsInAnyAlphabet) {
  const QString meeting = QStringLiteral("Treffen mit Łukasz Dvořák → Büro");
  const QString present = QStringLiteral("Geschenk für Zoë 🎁");
  QTemporaryDir data;
  ASSERT_TRUE(data.isValid());

  EXPECT_EQ(runTool(data.path(), {QStringLiteral("morgen 10:00 ") + meeting,
                                  QStringLiteral("Aufgabe ") + present + QStringLiteral(" kaufen"),
                                  QStringLiteral("1.1.1800 12:00 Geburt")}),
            (QStringList{QStringLiteral("created\tappointment\t2026-03-12 10:00\t2026-03-12 11:00\t") + meeting +
                             u'\t',
                         QStringLiteral("created\ttask\t2026-03-11\t2026-03-11\t") + present +
                             QStringLiteral(" kaufen\t"),
                         QStringLiteral("created\tappointment\t1800-01-01 12:00\t1800-01-01 13:00\tGeburt\t")}));
  EXPECT_EQ(runTool(data.path(), {QStringLiteral("übermorgen 11:00 Zahnarzt"), QStringLiteral("Aufgabe Milch kaufen"),
                                  QStringLiteral("wann war Geburt")}),
            (QStringList{QStringLiteral("created\tappointment\t2026-03-13 11:00\t2026-03-13 12:00\tZahnarzt\t"),
                         QStringLiteral("created\ttask\t2026-03-11\t2026-03-11\tMilch kaufen\t"),
                         QStringLiteral("figure\tappointment\tGeburt")}));

  const QByteArray month = readBytes(data.path() + QStringLiteral("/202603.kmf"));
  EXPECT_EQ(month.left(4), littleEndian(10004));
  EXPECT_TRUE(month.contains(meeting.toUtf8()));
  EXPECT_TRUE(month.contains("Zahnarzt"));
  const QByteArray tasks = readBytes(data.path() + QStringLiteral("/tasks.ktf"));
  EXPECT_EQ(tasks.left(4), littleEndian(10002));
  EXPECT_TRUE(tasks.contains(present.toUtf8()));
  EXPECT_TRUE(tasks.contains("Milch kaufen"));
  // The month of 1800 holds only plain texts: it stays in the older format.
  EXPECT_EQ(readBytes(data.path() + QStringLiteral("/180001.kmf")).left(4), littleEndian(10003));
}
