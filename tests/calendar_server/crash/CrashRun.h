#pragma once
// Runs the crash writer and tells what its output acknowledged: the snapshot the files
// held at its start, the last acknowledged one and, when it died in the middle of a save,
// the one that save would have made.
#include "CalendarSnapshot.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <optional>

namespace crashtest {

struct Acknowledged {
  bool started = false;
  int acks = 0;
  QStringList acked;                   // what the files must hold at least
  std::optional<QStringList> pending;  // or this, when the last save may have happened
};

inline Acknowledged acknowledged(const QByteArray& output) {
  Acknowledged a;
  for (const QByteArray& line : output.split('\n')) {
    if (line.startsWith("START ")) {
      a.started = true;
      a.acked = decode(line.mid(6));
    } else if (line.startsWith("PENDING ")) {
      a.pending = decode(line.mid(8));
    } else if (line == "ACK" && a.pending) {
      a.acked = *a.pending;
      a.pending.reset();
      ++a.acks;
    }
  }
  return a;
}

// Damage of the files against what was acknowledged: none when they hold either state.
inline Damage damageOf(const Acknowledged& a, const QStringList& found) {
  const Damage toAcked = compare(a.acked, found);
  if (toAcked.total() == 0 || !a.pending) return toAcked;
  const Damage toPending = compare(*a.pending, found);
  return toPending.total() < toAcked.total() ? toPending : toAcked;
}

// The snapshot a fresh process loads from the folder ("check" of the writer).
inline std::optional<QStringList> loadedSnapshot(const QString& writer, const QString& folder) {
  QProcess p;
  p.start(writer, {folder, QStringLiteral("check")});
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return std::nullopt;
  for (const QByteArray& line : p.readAllStandardOutput().split('\n'))
    if (line.startsWith("START ")) return decode(line.mid(6));
  return std::nullopt;
}

}  // namespace crashtest
