// The long check of several writers on one calendar, outside the test suite:
//
//   calendar_multi_crash_loop [--writers N] [--kills N] [--check-every N] [--hub-every N]
//                             [--folder PATH] [--longest MS] [--seed S] [--seconds N]
//
// Runs N writers of random changes (crash_writer "shared") on one data folder, each on
// entries of its own, with the notifier hub between them. At random moments one writer is
// killed with SIGKILL and a new one starts in its place; every few kills the hub is
// killed instead (and started again by the next writer that needs it). Every few kills
// all writers are killed at once and a fresh process loads the folder: every change a
// writer acknowledged must be there, the change it was saving when it died whole or not at
// all; nothing lost, stale, doubled or brought back after its removal. An entry a writer
// was changing in memory when it died (it said "CHANGE", no snapshot yet) is not judged.
// With --kills 0 nothing is killed while they write: after --seconds they all stop at once
// and the folder is checked.
// Prints the counts; exits 1 when anything was lost, stale, doubled or brought back, or
// the folder could not be loaded.
#include "CrashRun.h"
#include "notifier/HubProtocol.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QMap>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>

#include <signal.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

using namespace crashtest;

namespace {

// What the files must hold of one writer's entries: the acknowledged snapshot, or one of
// the snapshots of saves it had begun since; the entries it was changing are not judged.
struct Expected {
  QStringList acked;
  QList<QStringList> pending;
  QSet<QString> inFlight;
};

struct Counts {
  Damage damage;
  int acks = 0, failedSaves = 0, writerKills = 0, hubKills = 0, checks = 0, loadsFailed = 0, notJudged = 0;
  int revertedInMemory = 0;
};

// The expectation a writer's output leaves (shared mode).
Expected expectedOf(const QByteArray& output, Counts& counts) {
  Expected e;
  QList<QByteArray> lines = output.split('\n');
  lines.removeLast();  // cut by the kill, or empty
  for (const QByteArray& line : lines) {
    if (line.startsWith("START ")) {
      e.acked = decode(line.mid(6));
    } else if (line.startsWith("CHANGE ")) {
      for (const QString& title : decode(line.mid(7))) e.inFlight.insert(title);
    } else if (line.startsWith("PENDING ")) {
      e.pending << decode(line.mid(8));
      e.inFlight.clear();  // the snapshot holds the change whole
    } else if (line == "ACK" && !e.pending.isEmpty()) {
      e.acked = e.pending.back();
      e.pending.clear();
      ++counts.acks;
    } else if (line.startsWith("REVERTED ")) {
      // Taken back in the writer's own memory before its save: what it saves and
      // acknowledges is no longer what it did.
      ++counts.revertedInMemory;
      std::fprintf(stderr, "taken back in memory: %s\n", qPrintable(decode(line.mid(9)).join(u' ')));
    } else if (line == "FAILED") {
      ++counts.failedSaves;  // the change stays in memory: its snapshot may still land
    }
  }
  return e;
}

QStringList without(const QStringList& lines, const QSet<QString>& titles) {
  QStringList kept;
  for (const QString& line : lines)
    if (!titles.contains(titleOf(line))) kept << line;
  return kept;
}

// The damage of what was found against the closest of the allowed snapshots.
Damage judge(const Expected& e, const QStringList& found) {
  const QStringList seen = without(found, e.inFlight);
  Damage best = compare(without(e.acked, e.inFlight), seen);
  for (const QStringList& p : e.pending) {
    const Damage d = compare(without(p, e.inFlight), seen);
    if (d.total() < best.total()) best = d;
  }
  return best;
}

class Writer {
 public:
  Writer(const QString& folder, const QString& prefix, quint32 seed, const QString& log, const QString& trace)
      : m_prefix(prefix) {
    m_process.setStandardErrorFile(log, QIODevice::Append);
    if (!trace.isEmpty()) {
      QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
      env.insert(QStringLiteral("ORBELIN_TRACE"), trace);
      m_process.setProcessEnvironment(env);
    }
    m_process.start(QStringLiteral(CRASH_WRITER), {folder, QStringLiteral("shared"), prefix, QString::number(seed)});
  }
  ~Writer() { kill(); }
  void drain() {
    m_process.waitForReadyRead(0);
    m_output += m_process.readAllStandardOutput();
  }
  void kill() {
    if (m_process.state() == QProcess::NotRunning) return;
    m_process.kill();
    m_process.waitForFinished(30000);
    m_output += m_process.readAllStandardOutput();
  }
  const QString& prefix() const { return m_prefix; }
  qint64 pid() const { return m_process.processId(); }
  const QByteArray& output() const { return m_output; }

 private:
  QProcess m_process;
  QString m_prefix;
  QByteArray m_output;
};

// Kills the hub of the loop's own runtime folder: the process its lock file names, when it
// is a hub that runs on that folder (a lock file left behind may name a process that has
// nothing to do with it).
void killHub() {
  QFile lock(hub::lockPath());
  if (!lock.open(QIODevice::ReadOnly)) return;
  const qint64 pid = lock.readLine().trimmed().toLongLong();
  if (pid <= 0) return;
  QFile comm(QStringLiteral("/proc/%1/comm").arg(pid)), environ(QStringLiteral("/proc/%1/environ").arg(pid));
  if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != "cycalntf") return;
  if (!environ.open(QIODevice::ReadOnly) ||
      !environ.readAll().split('\0').contains("XDG_RUNTIME_DIR=" + qgetenv("XDG_RUNTIME_DIR")))
    return;
  ::kill(pid_t(pid), SIGKILL);
}

struct Settings {
  QString folder;
  int writers = 2, kills = 300, checkEvery = 5, hubEvery = 12, hubShare = 0, longestMs = 600, seconds = 60;
  quint32 seed = 1;
  // ORBELIN_LOOP_DETAILS: each writer's output and error output in files of its own, the
  // library's trace of all of them, and what was expected and found where they differ.
  bool details = false;
};

class Loop {
 public:
  explicit Loop(const Settings& s) : m_s(s), m_random(s.seed) {}

  int run() {
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < m_s.writers; ++i) startWriter();
    if (m_s.kills == 0) {
      pause(qint64(m_s.seconds) * 1000);
      check();
    }
    for (int step = 1; m_counts.writerKills < m_s.kills; ++step) {
      pause(m_random.bounded(m_s.longestMs));
      const bool hubTurn = m_s.hubShare > 0 ? int(m_random.bounded(100)) < m_s.hubShare
                                            : m_s.hubEvery > 0 && step % m_s.hubEvery == 0;
      if (hubTurn) {
        note(QStringLiteral("kill hub"));
        killHub();
        ++m_counts.hubKills;
        continue;
      }
      killWriter(m_random.bounded(quint32(m_running.size())));
      ++m_counts.writerKills;
      if (m_counts.writerKills % m_s.checkEvery == 0 || m_counts.writerKills == m_s.kills) check();
      while (int(m_running.size()) < m_s.writers && m_counts.writerKills < m_s.kills) startWriter();
    }
    const Damage& d = m_counts.damage;
    std::printf("writers: %d, writer kills: %d, hub kills: %d, checks: %d, acknowledged changes: %d, saves told as "
                "failed: %d, entries not judged (changed at the kill): %d, seconds: %.0f\n",
                m_s.writers, m_counts.writerKills, m_counts.hubKills, m_counts.checks, m_counts.acks,
                m_counts.failedSaves, m_counts.notJudged, double(clock.elapsed()) / 1000.0);
    std::printf("lost: %d, stale: %d, doubled: %d, brought back: %d, loads failed: %d, taken back in memory: %d\n",
                d.lost, d.stale, d.doubled, d.back, m_counts.loadsFailed, m_counts.revertedInMemory);
    return d.total() > 0 || m_counts.loadsFailed > 0 || m_counts.revertedInMemory > 0 ? 1 : 0;
  }

 private:
  QString trace() const { return m_s.folder + QStringLiteral("-trace"); }

  void pause(qint64 ms) {
    QElapsedTimer wait;
    wait.start();
    while (wait.elapsed() < ms) {
      for (auto& w : m_running) w->drain();
      QThread::msleep(2);
    }
  }
  void note(const QString& what) const {
    if (!m_s.details) return;
    QFile file(trace());
    if (file.open(QIODevice::Append))
      file.write(QStringLiteral("loop\t%1 %2\n").arg(QDateTime::currentMSecsSinceEpoch() % 100000000).arg(what).toUtf8());
  }
  void startWriter() {
    const QString prefix = QStringLiteral("W%1-").arg(m_nextWriter++);
    const QString log = m_s.folder + (m_s.details ? u'-' + prefix + QStringLiteral("err") : QStringLiteral("-writers.log"));
    m_running.push_back(std::make_unique<Writer>(m_s.folder, prefix, m_random.generate() & 0x7FFFFFFF, log,
                                                 m_s.details ? trace() : QString()));
  }
  void killWriter(size_t i) {
    Writer& w = *m_running[i];
    note(QStringLiteral("kill %1 %2").arg(w.pid()).arg(w.prefix()));
    w.kill();
    if (m_s.details) {
      QFile out(m_s.folder + u'-' + w.prefix() + QStringLiteral("out"));
      if (out.open(QIODevice::WriteOnly)) out.write(w.output());
    }
    m_expected[w.prefix()] = expectedOf(w.output(), m_counts);
    m_running.erase(m_running.begin() + qsizetype(i));
  }
  // Every writer killed, a fresh process loads the folder: each writer's entries are judged.
  void check() {
    while (!m_running.empty()) killWriter(0);
    ++m_counts.checks;
    note(QStringLiteral("check %1").arg(m_counts.checks));
    const std::optional<QStringList> all = dump();
    if (!all) {
      ++m_counts.loadsFailed;
      std::fprintf(stderr, "check %d: the folder could not be loaded\n", m_counts.checks);
      return;
    }
    for (auto it = m_expected.begin(); it != m_expected.end(); ++it) {
      const QStringList found = linesOf(*all, it.key());
      const Damage d = judge(*it, found);
      m_counts.notJudged += int(it->inFlight.size());
      if (d.total() > 0) {
        std::fprintf(stderr, "check %d, writer %s: %d lost, %d stale, %d doubled, %d brought back\n", m_counts.checks,
                     qPrintable(it.key()), d.lost, d.stale, d.doubled, d.back);
        if (m_s.details)
          std::fprintf(stderr, "  acknowledged:\n    %s\n  found:\n    %s\n", qPrintable(it->acked.join(u"\n    ")),
                       qPrintable(found.join(u"\n    ")));
      }
      m_counts.damage += d;
      // From here on the files as they are now are what is expected of it.
      *it = Expected{found, {}, {}};
    }
    std::fprintf(stderr, "%d kills ...\n", m_counts.writerKills);
  }
  std::optional<QStringList> dump() const {
    QProcess p;
    if (m_s.details) {
      QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
      env.insert(QStringLiteral("ORBELIN_TRACE"), trace());
      p.setProcessEnvironment(env);
    }
    p.start(QStringLiteral(CRASH_WRITER), {m_s.folder, QStringLiteral("dump")});
    if (!p.waitForFinished(120000) || p.exitCode() != 0) return std::nullopt;
    for (const QByteArray& line : p.readAllStandardOutput().split('\n'))
      if (line.startsWith("ALL ")) return decode(line.mid(4));
    return std::nullopt;
  }

  Settings m_s;
  QRandomGenerator m_random;
  QMap<QString, Expected> m_expected;
  Counts m_counts;
  int m_nextWriter = 1;
  std::vector<std::unique_ptr<Writer>> m_running;
};

Settings settingsOf(const QCoreApplication& app) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Kills writers of one calendar and its notifier hub at random moments and checks that every acknowledged "
      "change stays: nothing lost, stale, doubled or brought back."));
  parser.addHelpOption();
  const auto option = [&parser](const char* name, const char* text, const char* value) {
    const QCommandLineOption o(QLatin1String(name), QLatin1String(text), QStringLiteral("N"), QLatin1String(value));
    parser.addOption(o);
    return o;
  };
  const auto writers = option("writers", "How many writers at once (2).", "2");
  const auto kills = option("kills", "How many writers are killed (300).", "300");
  const auto checkEvery = option("check-every", "All writers are killed and the folder checked every N kills (5).", "5");
  const auto hubEvery = option("hub-every", "The hub is killed instead of a writer every N kills (12; 0: never).", "12");
  const auto hubShare = option("hub-share",
                               "The hub is killed instead of a writer at N % of the kills, at random (0: by --hub-every).",
                               "0");
  const auto longest = option("longest", "The longest time in ms before the next kill (600).", "600");
  const auto seed = option("seed", "Seed of the kill times and changes (1).", "1");
  const auto folder = option("folder", "The data folder (made empty first).", "");
  const auto seconds = option("seconds", "With --kills 0: how long the writers write before the check (60).", "60");
  parser.process(app);
  Settings s;
  s.folder = parser.value(folder).isEmpty() ? QDir::tempPath() + QStringLiteral("/calendar-multi-crash-loop")
                                            : parser.value(folder);
  s.writers = qMax(1, parser.value(writers).toInt());
  s.kills = parser.value(kills).toInt();
  s.checkEvery = qMax(1, parser.value(checkEvery).toInt());
  s.hubEvery = parser.value(hubEvery).toInt();
  s.hubShare = qBound(0, parser.value(hubShare).toInt(), 99);
  s.longestMs = qMax(1, parser.value(longest).toInt());
  s.seed = parser.value(seed).toUInt();
  s.seconds = qMax(1, parser.value(seconds).toInt());
  s.details = qEnvironmentVariableIsSet("ORBELIN_LOOP_DETAILS");
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const Settings s = settingsOf(app);
  QDir(s.folder).removeRecursively();
  QDir().mkpath(s.folder);
  QFile::remove(s.folder + QStringLiteral("-writers.log"));
  QFile::remove(s.folder + QStringLiteral("-trace"));
  // A hub of its own (which it kills now and then), not the one of a running program.
  const QString runtime = s.folder + QStringLiteral("-runtime");
  QDir(runtime).removeRecursively();
  QDir().mkpath(runtime);
  QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
  return Loop(s).run();
}
