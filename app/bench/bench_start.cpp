// Start benchmark: how long the program takes from its start to the figure's first paint,
// and how much memory the idle figure holds, each against a minimal Qt window of the same
// size started the same way. Runs pairs (the order alternating) and prints the median of
// the pairs' ratios. Needs an X display (DISPLAY); the program runs on a fresh home folder.
//   bench_start [pairs]   (default 7)
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "shell/modRegTools.h"

namespace {

constexpr int kIdleMs = 3000;  // the figure's intro is over by then

struct Sample {
  double startMs = -1;
  double rssKiB = -1;
};

double residentKiB(qint64 pid) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toDouble();
  return -1;
}

void stop(QProcess& p) {
  p.terminate();
  if (!p.waitForFinished(5000)) {
    p.kill();
    p.waitForFinished(2000);
  }
}

// The minimal window: painted when it says so on its output.
Sample runMinimal() {
  Sample s;
  QProcess p;
  QElapsedTimer clock;
  clock.start();
  p.start(QStringLiteral(MINIMAL_WINDOW), {});
  while (p.state() != QProcess::NotRunning && clock.elapsed() < 20000) {
    if (p.waitForReadyRead(1) && p.readAll().contains("painted")) {
      s.startMs = double(clock.nsecsElapsed()) / 1e6;
      break;
    }
  }
  QThread::msleep(kIdleMs);
  s.rssKiB = residentKiB(p.processId());
  stop(p);
  return s;
}

// The program: painted when its trace says so.
Sample runProgram(const QString& trace) {
  Sample s;
  QFile::remove(trace);
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("ORBELIN_TRACE"), trace);
  p.setProcessEnvironment(env);
  p.setStandardOutputFile(QProcess::nullDevice());
  p.setStandardErrorFile(QProcess::nullDevice());
  QElapsedTimer clock;
  clock.start();
  p.start(QStringLiteral(ORBELIN_PROGRAM), {QStringLiteral("-f")});
  QFile f(trace);
  while (p.state() != QProcess::NotRunning && clock.elapsed() < 20000) {
    if (!f.isOpen()) f.open(QIODevice::ReadOnly);
    if (f.isOpen()) {
      f.seek(0);
      if (f.readAll().contains("figure painted")) {
        s.startMs = double(clock.nsecsElapsed()) / 1e6;
        break;
      }
    }
    QThread::usleep(500);
  }
  QThread::msleep(kIdleMs);
  s.rssKiB = residentKiB(p.processId());
  stop(p);
  return s;
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int pairs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
  if (qEnvironmentVariableIsEmpty("DISPLAY")) {
    std::fprintf(stderr, "bench_start: no X display (DISPLAY is empty)\n");
    return 2;
  }
  // A fresh home: not the first start, no welcome screen, no one-time hints.
  QTemporaryDir home(QDir::tempPath() + QStringLiteral("/orbelin-bench-XXXXXX"));
  for (const auto& [var, sub] : {std::pair{"HOME", ""}, std::pair{"XDG_CONFIG_HOME", "/.config"},
                                 std::pair{"XDG_DATA_HOME", "/.local/share"}, std::pair{"XDG_CACHE_HOME", "/.cache"},
                                 std::pair{"XDG_RUNTIME_DIR", "/run"}}) {
    const QString path = home.path() + QString::fromLatin1(sub);
    QDir().mkpath(path);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv(var, path.toLocal8Bit());
  }
  qunsetenv("QT_QPA_PLATFORM");
  const QString key = QStringLiteral("Software\\Calyra\\Orbelin");
  shell::SaveRegString(key, QStringLiteral("FirstStart"), QStringLiteral("NO"));
  shell::SaveRegString(key, QStringLiteral("WelcomeDlg"), QStringLiteral("0"));
  shell::SaveRegString(key + QStringLiteral("\\DontShowAgain"), QStringLiteral("WinStart"), QString());
  const QString trace = home.path() + QStringLiteral("/trace");

  runProgram(trace);  // warms the caches and makes the data folders
  std::vector<double> startRatios, memoryRatios;
  std::printf("%-6s %14s %14s %14s %14s\n", "pair", "window ms", "program ms", "window KiB", "program KiB");
  for (int i = 0; i < pairs; ++i) {
    Sample window, program;
    if (i % 2 == 0) {
      window = runMinimal();
      program = runProgram(trace);
    } else {
      program = runProgram(trace);
      window = runMinimal();
    }
    std::printf("%-6d %14.1f %14.1f %14.0f %14.0f\n", i + 1, window.startMs, program.startMs, window.rssKiB,
                program.rssKiB);
    if (window.startMs > 0 && program.startMs > 0) startRatios.push_back(program.startMs / window.startMs);
    if (window.rssKiB > 0 && program.rssKiB > 0) memoryRatios.push_back(program.rssKiB / window.rssKiB);
  }
  std::printf("start to first paint: %.2fx a minimal Qt window (median of %zu pairs)\n", median(startRatios),
              startRatios.size());
  std::printf("resident memory when idle: %.2fx a minimal Qt window (median of %zu pairs)\n", median(memoryRatios),
              memoryRatios.size());
  return startRatios.empty() || memoryRatios.empty() ? 1 : 0;
}
