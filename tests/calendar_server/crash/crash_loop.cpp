// The long crash check of the calendar's saves, outside the test suite:
//
//   calendar_crash_loop [--kills N] [--folder PATH] [--longest MS] [--seed S]
//
// Runs the crash writer with random changes on one data folder and kills it with SIGKILL
// at a random moment, N times (1000 by default); after each kill a fresh process loads
// the folder and compares it with what the writer acknowledged: every acknowledged change
// must be there, the change whose save was cut either whole or not at all. The next
// writer goes on from there. Prints the counts; exits 1 when anything was lost, doubled
// or brought back.
#include "CrashRun.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>

#include <cstdio>

using namespace crashtest;

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Kills a calendar writer at random moments and checks after each kill that the files hold every "
      "acknowledged change, and the change of the save that was cut whole or not at all."));
  parser.addHelpOption();
  const QCommandLineOption kills(QStringLiteral("kills"), QStringLiteral("How many kills (1000)."), QStringLiteral("N"),
                                 QStringLiteral("1000"));
  const QCommandLineOption folder(QStringLiteral("folder"), QStringLiteral("The data folder (made empty first)."),
                                  QStringLiteral("PATH"), QDir::tempPath() + QStringLiteral("/calendar-crash-loop"));
  const QCommandLineOption longest(QStringLiteral("longest"),
                                   QStringLiteral("The longest time a writer runs before its kill (400 ms)."),
                                   QStringLiteral("MS"), QStringLiteral("400"));
  const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("Seed of the kill times and changes (1)."),
                                QStringLiteral("S"), QStringLiteral("1"));
  parser.addOptions({kills, folder, longest, seed});
  parser.process(app);

  const QString writer = QStringLiteral(CRASH_WRITER);
  const QString path = parser.value(folder);
  QDir(path).removeRecursively();
  QDir().mkpath(path);
  const int total = parser.value(kills).toInt();
  const int longestMs = qMax(1, parser.value(longest).toInt());
  QRandomGenerator random(parser.value(seed).toUInt());

  Damage sum;
  int acknowledgedChanges = 0, cutSaves = 0, failedChecks = 0;
  QElapsedTimer clock;
  clock.start();
  for (int kill = 1; kill <= total; ++kill) {
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(writer, {path, QStringLiteral("random"), QString::number(random.generate() & 0x7FFFFFFF), QStringLiteral("0")});
    QByteArray output;
    // The kill comes at a random moment after the writer started its calendar.
    while (!output.contains("START ") && p.waitForReadyRead(30000)) output += p.readAllStandardOutput();
    QThread::usleep(random.bounded(quint32(longestMs) * 1000));
    p.kill();
    p.waitForFinished(30000);
    output += p.readAllStandardOutput();
    const Acknowledged a = acknowledged(output);
    acknowledgedChanges += a.acks;
    if (a.pending) ++cutSaves;
    const auto found = loadedSnapshot(writer, path);
    if (!found) {
      ++failedChecks;
      std::fprintf(stderr, "kill %d: the folder could not be loaded\n", kill);
      continue;
    }
    const Damage damage = damageOf(a, *found);
    if (damage.total() > 0)
      std::fprintf(stderr, "kill %d: %d lost, %d doubled, %d reverted\n", kill, damage.lost, damage.doubled,
                   damage.reverted());
    sum += damage;
    if (kill % 100 == 0) std::fprintf(stderr, "%d kills ...\n", kill);
  }
  std::printf("kills: %d, acknowledged changes: %d, saves cut by the kill: %d, seconds: %.0f\n", total,
              acknowledgedChanges, cutSaves, double(clock.elapsed()) / 1000.0);
  std::printf("lost: %d, doubled: %d, reverted: %d, loads failed: %d\n", sum.lost, sum.doubled, sum.reverted(),
              failedChecks);
  return sum.total() > 0 || failedChecks > 0 ? 1 : 0;
}
