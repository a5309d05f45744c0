// A long check of several calendar programs on one calendar, outside the test suite, apart
// from calendar_multi_crash_loop in what it does:
//
//   calendar_program_crash_loop [--programs N] [--kills N] [--check-every N] [--hub-share P]
//                               [--longest MS] [--seed S] [--folder PATH] [--handover P]
//
// Runs N programs (calendar_peer, started as the program starts the calendar, with the
// notifier hub between them and their event loops running) on one home folder. Each program
// has a place of its own: the appointments and tasks whose titles start with its letter.
// It makes random changes of them over six months (adds, moves within and across months,
// stretches over a month's end, retitles, notes, removals; tasks added with and without a
// reminder, their reminders moved and removed, retitled, noted, completed and removed) and
// saves after a random number of them. At random moments a program is killed (SIGKILL) and
// started again a little later in its place, with the same runtime folder: it takes over the
// entries its killed predecessor left (with --handover N, at N % of the changes an entry of
// another place whose every change was saved becomes the changing program's). At P % of the kills (15) the hub is killed instead,
// now and then all programs at once. Every few kills, while the programs keep running, a
// fresh program loads the calendar and what it holds is compared with a model kept here:
// every field a save acknowledged must be there, nothing doubled, nothing brought back after
// an acknowledged removal, no task's reminder left without its task. A change not yet
// acknowledged (a program killed before or while saving it, or a save that told a failure)
// may be there or not, field by field, until a later acknowledged save of the same field.
// Prints the counts (each damage once, at the check that finds it first); exits 1 when
// anything was lost, stale, doubled or brought back.
// With ORBELIN_LOOP_DETAILS=1 the library's trace of every program goes to <folder>/trace and
// each program's commands and answers to <folder>/log, and each difference is printed.
#include "notifier/HubProtocol.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTimer>

#include <signal.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace {

struct Settings {
  QString folder;
  int programs = 3, kills = 300, checkEvery = 4, hubShare = 15, longestMs = 800, handover = 0;
  quint32 seed = 1;
  bool details = false;
};

// The OLE day number of a day and hour (what the calendar's dates are).
double ole(const QDate& day, double hour) { return double(QDate(1899, 12, 30).daysTo(day)) + hour / 24.0; }
QString number(double v) { return QString::number(v, 'f', 6); }

// One field of an entry: the values it may have on disk. One value once a save of it was
// acknowledged; more while a change of it is not.
using Allowed = QSet<QString>;

struct Entry {
  bool task = false;
  int owner = 0;
  QMap<QString, Allowed> fields;  // title, state (A, open, done, gone), when, notes, remind
  QMap<QString, QString> latest;  // the value last set: what its program works with
};

struct Counts {
  int acks = 0, failedSaves = 0, programKills = 0, hubKills = 0, allKills = 0, checks = 0, loadsFailed = 0;
  int lost = 0, stale = 0, doubled = 0, back = 0, orphanReminders = 0, hung = 0, notFound = 0, ops = 0;
  int total() const { return lost + stale + doubled + back + orphanReminders + loadsFailed + hung; }
};

class Loop;

// One running program: the command it waits on and the changes it made since its last
// acknowledged save (entry, field, value).
struct Program {
  int slot = 0;
  std::unique_ptr<QProcess> process;
  bool ready = false, busy = false;
  QString sent;
  struct Change {
    int entry;
    QString field, value;
  };
  std::vector<Change> unsaved;
  std::vector<Change> inCommit;  // the changes the commit now under way saves
  size_t opStart = 0;            // where the changes of the command under way begin
  QByteArray buffer;
  int generation = 0;
};

class Loop : public QObject {
 public:
  explicit Loop(const Settings& s) : m_s(s), m_random(s.seed) {}

  int run() {
    m_clock.start();
    prepareFolders();
    m_programs.resize(size_t(m_s.programs));
    for (int i = 0; i < m_s.programs; ++i) start(i);
    scheduleKill();
    QTimer::singleShot(0, this, [this] { tick(); });
    QCoreApplication::exec();
    for (auto& p : m_programs) stop(p);
    const Counts& c = m_counts;
    std::printf("programs: %d, program kills: %d, hub kills: %d, all at once: %d, checks: %d, changes: %d, "
                "acknowledged saves: %d, saves told as failed: %d, seconds: %.0f\n",
                m_s.programs, c.programKills, c.hubKills, c.allKills, c.checks, c.ops, c.acks, c.failedSaves,
                double(m_clock.elapsed()) / 1000.0);
    std::printf("lost: %d, stale: %d, doubled: %d, brought back: %d, reminders without task: %d, loads failed: %d, "
                "hung: %d, own entries not found by their program: %d\n",
                c.lost, c.stale, c.doubled, c.back, c.orphanReminders, c.loadsFailed, c.hung, c.notFound);
    return c.total() > 0 ? 1 : 0;
  }

 private:
  QString data() const { return m_s.folder + QStringLiteral("/data"); }
  QString runtime() const { return m_s.folder + QStringLiteral("/runtime"); }

  void prepareFolders() {
    QDir(m_s.folder).removeRecursively();
    for (const QString& sub : {QStringLiteral("/data"), QStringLiteral("/config"), QStringLiteral("/home"),
                               QStringLiteral("/runtime")})
      QDir().mkpath(m_s.folder + sub);
    QFile::setPermissions(runtime(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime()));
    m_env = QProcessEnvironment::systemEnvironment();
    m_env.insert(QStringLiteral("XDG_DATA_HOME"), data());
    m_env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_s.folder + QStringLiteral("/config"));
    m_env.insert(QStringLiteral("HOME"), m_s.folder + QStringLiteral("/home"));
    m_env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime());
    if (m_s.details) m_env.insert(QStringLiteral("ORBELIN_TRACE"), m_s.folder + QStringLiteral("/trace"));
  }

  void log(const QString& what) {
    if (!m_s.details) return;
    QFile file(m_s.folder + QStringLiteral("/log"));
    if (file.open(QIODevice::Append))
      file.write(QStringLiteral("%1 %2\n").arg(QDateTime::currentMSecsSinceEpoch() % 100000000).arg(what).toUtf8());
    QFile trace(m_s.folder + QStringLiteral("/trace"));
    if (what.startsWith(QLatin1String("kill")) || what.startsWith(QLatin1String("check")))
      if (trace.open(QIODevice::Append))
        trace.write(QStringLiteral("loop\t%1 %2\n").arg(QDateTime::currentMSecsSinceEpoch() % 100000000).arg(what).toUtf8());
  }

  // ---- programs ----
  void start(int slot) {
    Program& p = m_programs[size_t(slot)];
    p = Program{};
    p.slot = slot;
    p.generation = ++m_generation;
    p.process = std::make_unique<QProcess>();
    p.process->setProcessEnvironment(m_env);
    p.process->setStandardErrorFile(m_s.folder + QStringLiteral("/program-errors"), QIODevice::Append);
    const int generation = p.generation;
    connect(p.process.get(), &QProcess::readyReadStandardOutput, this, [this, slot, generation] {
      Program& q = m_programs[size_t(slot)];
      if (q.generation == generation) answer(q);
    });
    p.process->start(QStringLiteral(CALENDAR_PEER), {});
    log(QStringLiteral("start %1 as %2").arg(slot).arg(generation));
    // Its commands find the appointments of every month the loop uses.
    send(p, QStringLiteral("span %1 %2").arg(number(ole(QDate(2026, 1, 1), 0)), number(ole(QDate(2027, 12, 31), 0))));
  }
  void stop(Program& p) {
    if (!p.process) return;
    p.process->disconnect();
    p.process->kill();
    p.process->waitForFinished(30000);
    p.process.reset();
  }
  void send(Program& p, const QString& command) {
    p.busy = true;
    p.sent = command;
    p.process->write(command.toUtf8() + '\n');
    m_sentAt[p.slot].start();
    log(QStringLiteral("%1> %2").arg(p.slot).arg(command));
  }
  void answer(Program& p) {
    p.buffer += p.process->readAllStandardOutput();
    for (qsizetype end; (end = p.buffer.indexOf('\n')) >= 0;) {
      const QString line = QString::fromUtf8(p.buffer.left(end));
      p.buffer.remove(0, end + 1);
      log(QStringLiteral("%1< %2").arg(p.slot).arg(line));
      if (!p.ready) {
        p.ready = line == QLatin1String("ready");
        continue;
      }
      p.busy = false;
      answered(p, line);
    }
  }
  void answered(Program& p, const QString& line) {
    if (p.sent == QLatin1String("commit")) {
      if (line == QLatin1String("ok")) {
        ++m_counts.acks;
        for (const Program::Change& c : p.inCommit) settle(c);
      } else {
        ++m_counts.failedSaves;
        // Not saved: still the program's, for its next save.
        p.unsaved.insert(p.unsaved.begin(), p.inCommit.begin(), p.inCommit.end());
      }
      p.inCommit.clear();
    } else if (line.startsWith(QLatin1String("error"))) {
      // The change was not made.
      if (line.startsWith(QLatin1String("error no such"))) noteNotFound(p);
      if (p.unsaved.size() > p.opStart) p.unsaved.resize(p.opStart);
    }
  }
  // A save of the change was acknowledged: the field holds its value from now on, unless
  // the program changed it again since (a later change is still open).
  void settle(const Program::Change& c) {
    Entry& e = m_entries[c.entry];
    for (const auto& p : m_programs)
      for (const auto& later : p.unsaved)
        if (later.entry == c.entry && later.field == c.field) return;
    e.fields[c.field] = Allowed{c.value};
  }
  void noteNotFound(Program& p) {
    // An entry whose every field the files must hold, not found by its own program.
    const QString title = p.sent.section(u' ', 1, 1);
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
      if (!it->fields[QStringLiteral("title")].contains(title)) continue;
      bool certain = true;
      for (const Allowed& a : it->fields) certain = certain && a.size() == 1;
      if (certain) {
        ++m_counts.notFound;
        std::fprintf(stderr, "program %d does not find %s (%s)\n", p.slot, qPrintable(title), qPrintable(p.sent));
      }
    }
  }

  // ---- the changes ----
  void tick() {
    if (m_done) return;
    if (!m_checking)
      for (auto& p : m_programs)
        if (p.process && p.ready && !p.busy && m_random.bounded(3) != 0) next(p);
    for (auto& p : m_programs)
      if (p.process && p.busy && m_sentAt[p.slot].elapsed() > 120000) hung(p);
    if (m_checking && idle()) check();
    QTimer::singleShot(int(m_random.bounded(4)), this, [this] { tick(); });
  }
  bool idle() const {
    for (const auto& p : m_programs)
      if (p.process && (p.busy || !p.ready)) return false;
    return true;
  }
  void hung(Program& p) {
    ++m_counts.hung;
    std::fprintf(stderr, "program %d did not answer \"%s\" in 2 minutes\n", p.slot, qPrintable(p.sent));
    kill(p);
  }

  // A change made (told to the model before it is sent: from now on the files may hold it).
  void changed(Program& p, int entry, const QString& field, const QString& value) {
    m_entries[entry].fields[field].insert(value);
    m_entries[entry].latest[field] = value;
    p.unsaved.push_back({entry, field, value});
  }
  QList<int> own(const Program& p, bool task, const QString& state) const {
    QList<int> ids;
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
      if (it->owner == p.slot && it->task == task && it->latest.value(QStringLiteral("state")) == state)
        ids << it.key();
    return ids;
  }
  QString last(int entry, const QString& field) const { return m_entries[entry].latest.value(field); }
  double someDay(int month = 0) {
    if (month == 0) month = 3 + int(m_random.bounded(6));
    return ole(QDate(2026, month, 1 + int(m_random.bounded(28))), 8 + m_random.bounded(10));
  }
  QString fresh(const Program& p, const char* kind) {
    return QStringLiteral("%1%2%3").arg(QChar(u'P' + p.slot)).arg(QLatin1String(kind)).arg(++m_names);
  }

  void next(Program& p) {
    if (!p.unsaved.empty() && m_random.bounded(100) < 35) {
      p.inCommit = std::move(p.unsaved);
      p.unsaved.clear();
      send(p, QStringLiteral("commit"));
      return;
    }
    ++m_counts.ops;
    p.opStart = p.unsaved.size();
    if (m_s.handover > 0 && int(m_random.bounded(100)) < m_s.handover) takeOver(p);
    const QList<int> appointments = own(p, false, QStringLiteral("A")), open = own(p, true, QStringLiteral("open"));
    const auto pick = [this](const QList<int>& l) { return l[int(m_random.bounded(quint32(l.size())))]; };
    const quint32 kind = m_random.bounded(14);
    if (kind <= 1 || appointments.size() < 3) return addAppointment(p);
    if (kind == 2 || (open.size() < 2 && kind > 7)) return addTask(p);
    const int a = pick(appointments);
    const QString at = last(a, QStringLiteral("title"));
    if (kind <= 4) return move(p, a, at);
    if (kind == 5) {
      const QString title = fresh(p, "R");
      changed(p, a, QStringLiteral("title"), title);
      return send(p, QStringLiteral("retitle %1 %2").arg(at, title));
    }
    if (kind == 6) {
      const QString notes = QStringLiteral("N%1").arg(++m_names);
      changed(p, a, QStringLiteral("notes"), notes);
      return send(p, QStringLiteral("notes %1 %2").arg(at, notes));
    }
    if (kind == 7) {
      changed(p, a, QStringLiteral("state"), QStringLiteral("gone"));
      return send(p, QStringLiteral("remove %1").arg(at));
    }
    const int t = pick(open);
    const QString tt = last(t, QStringLiteral("title"));
    if (kind == 8 || kind == 9) {
      const double remind = m_random.bounded(4) == 0 ? 0 : someDay();
      changed(p, t, QStringLiteral("remind"), number(remind));
      return send(p, QStringLiteral("taskremind %1 %2").arg(tt, number(remind)));
    }
    if (kind == 10) {
      const QString notes = QStringLiteral("N%1").arg(++m_names);
      changed(p, t, QStringLiteral("notes"), notes);
      return send(p, QStringLiteral("tasknotes %1 %2").arg(tt, notes));
    }
    if (kind == 11) {
      const QString title = fresh(p, "S");
      changed(p, t, QStringLiteral("title"), title);
      return send(p, QStringLiteral("tasktitle %1 %2").arg(tt, title));
    }
    if (kind == 12) {
      changed(p, t, QStringLiteral("state"), QStringLiteral("done"));
      return send(p, QStringLiteral("complete %1").arg(tt));
    }
    changed(p, t, QStringLiteral("state"), QStringLiteral("gone"));
    send(p, QStringLiteral("taskremove %1").arg(tt));
  }
  // An entry of another program's place becomes this one's (--handover): one whose every
  // field was saved, so that no program holds a change of it that is not acknowledged.
  void takeOver(Program& p) {
    QSet<int> open;
    for (const auto& q : m_programs)
      for (const auto* list : {&q.unsaved, &q.inCommit})
        for (const Program::Change& c : *list) open.insert(c.entry);
    QList<int> candidates;
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
      if (it->owner == p.slot || open.contains(it.key())) continue;
      bool certain = true;
      for (const Allowed& a : it->fields) certain = certain && a.size() == 1;
      const QString state = it->latest.value(QStringLiteral("state"));
      if (certain && (state == QLatin1String("A") || state == QLatin1String("open"))) candidates << it.key();
    }
    if (candidates.isEmpty()) return;
    m_entries[candidates[int(m_random.bounded(quint32(candidates.size())))]].owner = p.slot;
  }
  void addAppointment(Program& p) {
    const int id = ++m_lastEntry;
    Entry& e = m_entries[id];
    e.owner = p.slot;
    const QString title = fresh(p, "A");
    const double start = someDay();
    // Now and then over a month's end: the appointment has links in the months it reaches.
    const double end = m_random.bounded(5) == 0 ? start + 3 + m_random.bounded(4) : start + 1.0 / 24;
    e.fields[QStringLiteral("state")] = Allowed{QStringLiteral("gone")};
    e.fields[QStringLiteral("title")] = Allowed{title};
    e.fields[QStringLiteral("when")] = Allowed{number(start) + u'-' + number(end)};
    e.fields[QStringLiteral("notes")] = Allowed{QString()};
    for (auto f = e.fields.begin(); f != e.fields.end(); ++f) e.latest[f.key()] = *f->begin();
    changed(p, id, QStringLiteral("state"), QStringLiteral("A"));
    send(p, QStringLiteral("add %1 %2 %3").arg(title, number(start), number(end)));
  }
  void move(Program& p, int a, const QString& title) {
    const QString was = last(a, QStringLiteral("when"));
    const double oldStart = was.section(u'-', 0, 0).toDouble();
    const double length = was.section(u'-', 1, 1).toDouble() - oldStart;
    // Half the moves stay in the month, half go to another one.
    const QDate oldDay = QDate(1899, 12, 30).addDays(qint64(oldStart));
    const double start = m_random.bounded(2) == 0 ? someDay(oldDay.month()) : someDay();
    changed(p, a, QStringLiteral("when"), number(start) + u'-' + number(start + length));
    send(p, QStringLiteral("move %1 %2 %3").arg(title, number(start), number(start + length)));
  }
  void addTask(Program& p) {
    const int id = ++m_lastEntry;
    Entry& e = m_entries[id];
    e.owner = p.slot;
    e.task = true;
    const QString title = fresh(p, "T");
    const double due = someDay();
    const double remind = m_random.bounded(2) == 0 ? 0 : someDay();
    e.fields[QStringLiteral("state")] = Allowed{QStringLiteral("gone")};
    e.fields[QStringLiteral("title")] = Allowed{title};
    e.fields[QStringLiteral("remind")] = Allowed{number(0)};
    e.fields[QStringLiteral("notes")] = Allowed{QString()};
    for (auto f = e.fields.begin(); f != e.fields.end(); ++f) e.latest[f.key()] = *f->begin();
    // The task is told before its reminder: another program may write it without one.
    changed(p, id, QStringLiteral("state"), QStringLiteral("open"));
    changed(p, id, QStringLiteral("remind"), number(remind));
    send(p, QStringLiteral("taskat %1 %2 %3 %4").arg(title, number(due - 2), number(due), number(remind)));
  }

  // ---- kills ----
  void scheduleKill() {
    QTimer::singleShot(int(m_random.bounded(quint32(m_s.longestMs))), this, [this] { killSome(); });
  }
  void killSome() {
    if (m_done) return;
    if (m_checking) return scheduleKill();
    const quint32 roll = m_random.bounded(100);
    if (int(roll) < m_s.hubShare) {
      log(QStringLiteral("kill hub"));
      killHub();
      ++m_counts.hubKills;
    } else if (roll >= 95) {
      log(QStringLiteral("kill all"));
      ++m_counts.allKills;
      for (auto& p : m_programs) killAndRestart(p);
    } else {
      Program& p = m_programs[m_random.bounded(quint32(m_programs.size()))];
      if (!p.process) return scheduleKill();
      killAndRestart(p);
    }
    if (m_counts.programKills >= m_s.kills) {
      m_checking = true;
      m_lastCheck = true;
    } else if (m_counts.programKills / m_s.checkEvery != m_checkedAt) {
      m_checkedAt = m_counts.programKills / m_s.checkEvery;
      m_checking = true;
    }
    scheduleKill();
  }
  void killAndRestart(Program& p) {
    if (!p.process) return;
    ++m_counts.programKills;
    kill(p);
    const int slot = p.slot;
    QTimer::singleShot(int(m_random.bounded(300)), this, [this, slot] {
      if (!m_done && !m_programs[size_t(slot)].process) start(slot);
    });
  }
  void kill(Program& p) {
    log(QStringLiteral("kill %1 (pid %2)").arg(p.slot).arg(p.process->processId()));
    stop(p);
    // What it did not save may be on disk or not, field by field: the allowed values stay.
    p.inCommit.clear();
    p.unsaved.clear();
    p.busy = false;
  }
  // The hub of the loop's runtime folder: the process its lock file names, when that is a
  // hub (a lock file left behind may name another process).
  void killHub() {
    QFile lock(hub::lockPath());
    if (!lock.open(QIODevice::ReadOnly)) return;
    const qint64 pid = lock.readLine().trimmed().toLongLong();
    if (pid <= 0) return;
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != "cycalntf") return;
    ::kill(pid_t(pid), SIGKILL);
  }

  // ---- checks ----
  void check() {
    ++m_counts.checks;
    log(QStringLiteral("check %1").arg(m_counts.checks));
    const std::optional<QStringList> found = load();
    if (!found) {
      ++m_counts.loadsFailed;
      std::fprintf(stderr, "check %d: the calendar could not be loaded\n", m_counts.checks);
    } else {
      judge(*found);
    }
    std::fprintf(stderr, "%d kills, %d saves acknowledged, %lld entries found ...\n", m_counts.programKills,
                 m_counts.acks, found ? qint64(found->size()) : -1LL);
    m_checking = false;
    if (m_lastCheck) {
      m_done = true;
      QCoreApplication::quit();
    }
  }
  std::optional<QStringList> load() {
    QProcess p;
    p.setProcessEnvironment(m_env);
    p.setStandardErrorFile(m_s.folder + QStringLiteral("/program-errors"), QIODevice::Append);
    p.start(QStringLiteral(CALENDAR_PEER), {});
    p.write(QStringLiteral("dump %1 %2\nquit\n").arg(number(ole(QDate(2026, 1, 1), 0)), number(ole(QDate(2027, 12, 31), 0))).toUtf8());
    p.closeWriteChannel();
    if (!p.waitForFinished(180000)) {
      p.kill();
      p.waitForFinished();
      return std::nullopt;
    }
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
      if (!line.startsWith("ok ") && line != "ok") continue;
      QStringList lines;
      for (const QByteArray& part : line.mid(3).split(' '))
        if (!part.isEmpty()) lines << QString::fromUtf8(QByteArray::fromPercentEncoding(part));
      return lines;
    }
    return std::nullopt;
  }
  // The found lines by title: A|title|start|end|notes, D|title|notes, T|title|id|remind|notes.
  void judge(const QStringList& found) {
    QMap<QString, QStringList> byTitle;
    QSet<QString> taskIds, reminderIds;
    for (const QString& line : found) {
      const QStringList f = line.split(u'|');
      if (f[0] == QLatin1String("M")) {
        reminderIds.insert(f.value(1));
        continue;
      }
      byTitle[f.value(1)] << line;
      if (f[0] == QLatin1String("T")) taskIds.insert(f.value(2));
    }
    for (const QString& id : reminderIds)
      if (!taskIds.contains(id) && firstTime(QStringLiteral("M") + id)) {
        ++m_counts.orphanReminders;
        std::fprintf(stderr, "check %d: a reminder of task %s, which is not there\n", m_counts.checks, qPrintable(id));
      }
    QSet<QString> claimed;
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
      QStringList lines;
      for (const QString& title : it->fields[QStringLiteral("title")]) {
        lines << byTitle.value(title);
        claimed.insert(title);
      }
      judgeEntry(it.key(), *it, lines);
    }
    for (auto it = byTitle.begin(); it != byTitle.end(); ++it)
      if (!claimed.contains(it.key()) && firstTime(QStringLiteral("?") + it.key())) {
        ++m_counts.back;
        std::fprintf(stderr, "check %d: found unknown %s\n", m_counts.checks, qPrintable(it->join(u' ')));
      }
  }
  void judgeEntry(int id, Entry& e, const QStringList& lines) {
    const Allowed& state = e.fields[QStringLiteral("state")];
    // Each damage of an entry is counted and told once, at the check that finds it first.
    const auto counts = [&](int& count, const char* what) {
      if (!firstTime(QStringLiteral("%1 %2 %3").arg(id).arg(QLatin1String(what), lines.join(u' ')))) return false;
      ++count;
      return true;
    };
    const auto tell = [&](const char* what) {
      std::fprintf(stderr, "check %d: %s entry %d of program %d: expected", m_counts.checks, what, id, e.owner);
      for (auto f = e.fields.begin(); f != e.fields.end(); ++f)
        std::fprintf(stderr, " %s={%s}", qPrintable(f.key()), qPrintable(QStringList(f->values()).join(u',')));
      std::fprintf(stderr, ", found: %s\n", qPrintable(lines.join(u' ')));
    };
    if (lines.isEmpty()) {
      if (!state.contains(QStringLiteral("gone")) && counts(m_counts.lost, "lost")) tell("lost");
      return;
    }
    if (lines.size() > 1) {
      if (counts(m_counts.doubled, "doubled")) tell("doubled");
      return;
    }
    const QStringList f = lines[0].split(u'|');
    const QString kind = f[0] == QLatin1String("A") ? QStringLiteral("A")
                         : f[0] == QLatin1String("T") ? QStringLiteral("open")
                                                        : QStringLiteral("done");
    if (!state.contains(kind)) {
      if (state == Allowed{QStringLiteral("gone")}) {
        if (counts(m_counts.back, "brought back")) tell("brought back");
      } else if (counts(m_counts.stale, "stale state of")) {
        tell("stale state of");
      }
      return;
    }
    bool right = true;
    const auto allows = [&](const char* field, const QString& value) {
      if (!e.fields[QLatin1String(field)].contains(value)) right = false;
    };
    if (kind == QLatin1String("A")) {
      allows("when", f.value(2) + u'-' + f.value(3));
      allows("notes", f.value(4));
    } else if (kind == QLatin1String("open")) {
      allows("remind", f.value(3));
      allows("notes", f.value(4));
    } else {
      allows("notes", f.value(2));
    }
    if (!right && counts(m_counts.stale, "stale")) tell("stale");
  }

  bool firstTime(const QString& damage) {
    if (m_told.contains(damage)) return false;
    m_told.insert(damage);
    return true;
  }

  QSet<QString> m_told;  // the damages counted so far
  Settings m_s;
  QRandomGenerator m_random;
  QProcessEnvironment m_env;
  QElapsedTimer m_clock;
  std::vector<Program> m_programs;
  QMap<int, QElapsedTimer> m_sentAt;
  QMap<int, Entry> m_entries;
  Counts m_counts;
  int m_lastEntry = 0, m_names = 0, m_generation = 0, m_checkedAt = 0;
  bool m_checking = false, m_lastCheck = false, m_done = false;
};

Settings settingsOf(const QCoreApplication& app) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Kills calendar programs and their notifier hub at random moments while they change appointments and tasks, "
      "and checks that every acknowledged change stays: nothing lost, stale, doubled or brought back."));
  parser.addHelpOption();
  const auto option = [&parser](const char* name, const char* text, const char* value) {
    const QCommandLineOption o(QLatin1String(name), QLatin1String(text), QStringLiteral("N"), QLatin1String(value));
    parser.addOption(o);
    return o;
  };
  const auto programs = option("programs", "How many programs at once (3).", "3");
  const auto kills = option("kills", "How many programs are killed (300).", "300");
  const auto checkEvery = option("check-every", "The calendar is checked every N kills (4).", "4");
  const auto hubShare = option("hub-share", "The hub is killed instead of a program at N % of the kills (15).", "15");
  const auto longest = option("longest", "The longest time in ms before the next kill (800).", "800");
  const auto seed = option("seed", "Seed of the kill times and changes (1).", "1");
  const auto handover = option("handover",
                               "At N % of the changes an entry another program saved last becomes the changing "
                               "program's (0: each program keeps to its own entries).",
                               "0");
  const auto folder = option("folder", "The folder of the run (made empty first).", "");
  parser.process(app);
  Settings s;
  s.folder = parser.value(folder).isEmpty() ? QDir::tempPath() + QStringLiteral("/calendar-program-crash-loop")
                                            : parser.value(folder);
  s.programs = qMax(1, parser.value(programs).toInt());
  s.kills = parser.value(kills).toInt();
  s.checkEvery = qMax(1, parser.value(checkEvery).toInt());
  s.hubShare = qBound(0, parser.value(hubShare).toInt(), 90);
  s.longestMs = qMax(1, parser.value(longest).toInt());
  s.seed = parser.value(seed).toUInt();
  s.handover = qBound(0, parser.value(handover).toInt(), 100);
  s.details = qEnvironmentVariableIsSet("ORBELIN_LOOP_DETAILS");
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const Settings s = settingsOf(app);
  return Loop(s).run();
}
