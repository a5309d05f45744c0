// The real program with a message of the calendar open:
//  - A damaged "SpRmdTim.ini" is told at the start. Left open, the message keeps the program
//    answering: the figure's reminder timer that asks for the calendar meanwhile finds it
//    made (its message is told once it is), Enter closes the message and the figure takes a
//    sentence afterwards.
//  - SIGTERM while a message is open (a damaged month met by a typed appointment) ends the
//    program within two seconds, and what was typed before is in the month files.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <csignal>

// Includes X11 last: its macros would clash with other headers.
#include "ProgramOnScreen.h"

namespace {

using testsupport::waitFor;

QString calendarFolder() { return qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/calyra/calendar"); }

void writeFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

QByteArray monthFiles() {
  QByteArray months;
  const QDir calendar(calendarFolder());
  for (const QString& name : calendar.entryList({QStringLiteral("*.kmf")}, QDir::Files)) {
    QFile f(calendar.filePath(name));
    if (f.open(QIODevice::ReadOnly)) months += f.readAll();
  }
  return months;
}

class CalendarMessagesOnScreen : public testsupport::ProgramOnScreen {
 protected:
  void SetUp() override {
    quietStart();
    QDir(calendarFolder()).removeRecursively();
  }
  void typeAppointment(const QString& sentence) {
    const int followUps = count(QStringLiteral("state opened\tNewAppointment"));
    ASSERT_TRUE(openInput()) << traceEvents();
    ASSERT_TRUE(typeAndEnter(sentence));
    ASSERT_TRUE(waitFor(10000, [&] { return count(QStringLiteral("state opened\tNewAppointment")) > followUps; }))
        << sentence.toStdString() << "\n" << traceEvents();
  }
};

}  // namespace

TEST_F(CalendarMessagesOnScreen, ADamagedFilesMessageLeftOpenKeepsTheProgramAnswering) {
  writeFile(calendarFolder() + QStringLiteral("/SpRmdTim.ini"), "kaputt\r\n");
  startProgram(traceOfThisTest());
  const QString told = QStringLiteral("message\tCalyra Calendar: In der Datei der verschobenen Erinnerungen");
  ASSERT_TRUE(waitFor(20000, [&] { return traced(told); })) << traceEvents();
  EXPECT_TRUE(traceText().contains(QStringLiteral("ist Zeile 1 beschädigt und wird übergangen")));
  // The reminder timer (every ten seconds) asks for the calendar while the message is open.
  ASSERT_TRUE(waitFor(25000, [&] { return traced(QStringLiteral("calendar reached during its start message")); }))
      << traceEvents();
  xdotool({QStringLiteral("key"), QStringLiteral("Return")});
  typeAppointment(QStringLiteral("morgen 12:00 Mittagessen"));
  EXPECT_EQ(count(told), 1) << "told once";
}

TEST_F(CalendarMessagesOnScreen, SigtermWhileAMessageIsOpenEndsWithinTwoSecondsWithTheChangesSaved) {
  // A month before today: a new month reads only the later ones (for their long entries).
  writeFile(calendarFolder() + QStringLiteral("/202001.kmf"), "kaputt");
  startProgram(traceOfThisTest());
  typeAppointment(QStringLiteral("morgen 12:00 Mittagessen"));
  ASSERT_FALSE(monthFiles().contains("Mittagessen")) << "saved before the end: the test shows nothing";
  ASSERT_TRUE(openInput()) << traceEvents();
  ASSERT_TRUE(typeAndEnter(QStringLiteral("am 3.1.2020 um 9 Uhr Zahnarzt")));
  ASSERT_TRUE(waitFor(10000, [&] { return traced(QStringLiteral("message\tCalyra Calendar: Schwerwiegender Fehler")); }))
      << traceEvents();
  ASSERT_EQ(::kill(pid_t(program.processId()), SIGTERM), 0);
  QElapsedTimer clock;
  clock.start();
  ASSERT_TRUE(program.waitForFinished(4000)) << traceEvents();
  EXPECT_LT(clock.elapsed(), 2000);
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0) << "the program's own end road, not its deadline";
  EXPECT_TRUE(traced(QStringLiteral("figure unloaded"))) << traceEvents();
  EXPECT_TRUE(monthFiles().contains("Mittagessen")) << traceEvents();
  EXPECT_EQ(QFile(calendarFolder() + QStringLiteral("/202001.kmf")).size(), 6) << "the damaged month stays as it was";
}
