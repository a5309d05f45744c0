// A second start of the program while it runs: the second process shows the notice and
// ends by itself after it; the running one is asked to come to the front and keeps running.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include "TestSupport.h"

namespace {

// A file that cannot be opened reads as an empty string, so polling a trace that does not exist
// yet finds no match.
QString readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Each process gets its own trace file through ORBELIN_TRACE, which keeps the events of the two
// apart; the rest of the environment is inherited.
void startProgram(QProcess& p, const QString& traceFile) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("ORBELIN_TRACE"), traceFile);
  p.setProcessEnvironment(env);
  p.setProgram(testsupport::programDir() + QStringLiteral("/orbelin"));
  p.setProcessChannelMode(QProcess::ForwardedChannels);
  p.start();
}

}  // namespace

TEST(SecondStart, ShowsTheNoticeBringsTheRunningOneToTheFrontAndEnds) {
  const QString firstTrace = testsupport::sandboxDir() + QStringLiteral("/first.trace");
  const QString secondTrace = testsupport::sandboxDir() + QStringLiteral("/second.trace");
  QProcess first;
  startProgram(first, firstTrace);
  ASSERT_TRUE(first.waitForStarted(5000));
  QElapsedTimer t;
  t.start();
  while (!readAll(firstTrace).contains(QStringLiteral("start")) && t.elapsed() < 15000) QThread::msleep(50);
  // The loop above also ends after 15 s without the event, so the trace is read again before a
  // second process starts.
  ASSERT_TRUE(readAll(firstTrace).contains(QStringLiteral("start")));

  QProcess second;
  // Restarted before the launch, so the measured time includes process startup; the 7500 ms bound
  // leaves 500 ms of slack below the notice's 8 seconds.
  t.restart();
  startProgram(second, secondTrace);
  ASSERT_TRUE(second.waitForStarted(5000));
  EXPECT_TRUE(second.waitForFinished(20000));
  const qint64 took = t.elapsed();
  EXPECT_GE(took, 7500) << "the notice stays for 8 seconds";
  EXPECT_TRUE(readAll(secondTrace).contains(QStringLiteral("already-running")));
  EXPECT_TRUE(readAll(firstTrace).contains(QStringLiteral("activate")));
  EXPECT_EQ(first.state(), QProcess::Running);

  first.terminate();
  // Kills the process only when it has not ended within 5 s of the terminate request.
  if (!first.waitForFinished(5000)) first.kill();
  first.waitForFinished(2000);
}
