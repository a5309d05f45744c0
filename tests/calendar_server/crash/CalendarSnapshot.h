#pragma once
// What a calendar holds, as sorted text lines: every entry of every month (appointments
// with their fields, links with their destination) and every open task with the month and
// number of its reminder. The writer of the crash tests takes it of its calendar in memory
// before each save; the checker takes it of a calendar freshly loaded from the files.
#include "cycalendar/cycalendar.h"

#include <QByteArray>
#include <QMap>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace crashtest {

// Calls each(month, entry) for every entry of every known month, the months in order.
template <typename Each>
void forEveryEntry(const cycalendar::CalendarPtr& c, Each each) {
  using namespace cycalendar;
  std::vector<Long> months;
  for (const Long k : c->AllFiles()) months.push_back(k);
  std::sort(months.begin(), months.end());
  for (const Long k : months) {
    const FilePtr file = c->GetFileByNumber(k, false);
    if (!file) continue;
    for (const AppointmentPtr& e : file->Appointments()->ConvertToCollection()) each(k, e);
  }
}

inline QStringList snapshot(const cycalendar::CalendarPtr& c) {
  using namespace cycalendar;
  QStringList lines;
  forEveryEntry(c, [&lines](Long k, const AppointmentPtr& e) {
    if (e->AppointmentType() == 1) {
      lines << QStringLiteral("R|%1|%2|%3|%4|%5|%6|%7")
                   .arg(e->Title())
                   .arg(k)
                   .arg(e->OutsideID())
                   .arg(e->DateTime()->StartDateTime(), 0, 'f', 6)
                   .arg(e->DateTime()->EndDateTime(), 0, 'f', 6)
                   .arg(e->Flags())
                   .arg(e->TagsCount());
    } else {
      const auto& link = static_cast<const AppointmentLink&>(*e);
      lines << QStringLiteral("L|%1|%2|%3|%4").arg(k).arg(e->OutsideID()).arg(link.DestinationFile()).arg(link.DestinationID());
    }
  });
  for (const TaskPtr& t : c->IncompleteTasks()) {
    const AppointmentPtr reminder = t->RemindAppointment();
    lines << QStringLiteral("T|%1|%2|%3|%4|%5")
                 .arg(t->Title())
                 .arg(t->ID())
                 .arg(t->DateTime()->EndDateTime(), 0, 'f', 6)
                 .arg(reminder ? reminder->File() : 0)
                 .arg(reminder ? reminder->ID() : 0);
  }
  lines.sort();
  return lines;
}

// What a calendar holds in a form that does not depend on the numbers the entries got
// (with several writers they depend on who wrote first): every appointment with its home
// month, period and flags, every link by its month and the title of its appointment, and
// every open task with its end and the start of its reminder; appointments and tasks with their
// notes, which the writers edit as a change of its own. Only entries whose title
// starts with prefix (all with an empty one); a writer of several owns the titles of its
// prefix and touches no other.
inline QStringList ownSnapshot(const cycalendar::CalendarPtr& c, const QString& prefix) {
  using namespace cycalendar;
  QStringList lines;
  forEveryEntry(c, [&](Long k, const AppointmentPtr& e) {
    if (e->AppointmentType() == 1) {
      if (!e->Title().startsWith(prefix)) return;
      lines << QStringLiteral("R|%1|%2|%3|%4|%5|%6")
                   .arg(e->Title())
                   .arg(k)
                   .arg(e->DateTime()->StartDateTime(), 0, 'f', 6)
                   .arg(e->DateTime()->EndDateTime(), 0, 'f', 6)
                   .arg(e->Flags())
                   .arg(e->Notes());
    } else {
      const auto& link = static_cast<const AppointmentLink&>(*e);
      const AppointmentPtr to = c->GetAppointment(link.DestinationFile(), link.DestinationID());
      // A link that leads nowhere, or to another link, stands for no appointment.
      const QString title = to && to->AppointmentType() == 1
                                ? to->Title()
                                : QStringLiteral("?%1/%2").arg(link.DestinationFile()).arg(link.DestinationID());
      if (title.startsWith(prefix)) lines << QStringLiteral("L|%1|%2").arg(k).arg(title);
    }
  });
  for (const TaskPtr& t : c->IncompleteTasks()) {
    if (!t->Title().startsWith(prefix)) continue;
    const AppointmentPtr reminder = t->RemindAppointment();
    lines << QStringLiteral("T|%1|%2|%3|%4")
                 .arg(t->Title())
                 .arg(t->DateTime()->EndDateTime(), 0, 'f', 6)
                 .arg(reminder && reminder->DateTime() ? reminder->DateTime()->StartDateTime() : 0, 0, 'f', 6)
                 .arg(t->Notes());
  }
  lines.sort();
  return lines;
}

// The title an ownSnapshot line is about: its appointment's or task's, a link's destination's.
inline QString titleOf(const QString& line) {
  const int field = line.startsWith(u'L') ? 2 : 1;
  return line.section(QLatin1Char('|'), field, field);
}

// The lines of an ownSnapshot that belong to the titles of one prefix.
inline QStringList linesOf(const QStringList& all, const QString& prefix) {
  QStringList own;
  for (const QString& line : all)
    if (titleOf(line).startsWith(prefix)) own << line;
  return own;
}

inline QByteArray encode(const QStringList& lines) { return lines.join(QLatin1Char('\n')).toUtf8().toBase64(); }
inline QStringList decode(const QByteArray& text) {
  const QString joined = QString::fromUtf8(QByteArray::fromBase64(text));
  return joined.isEmpty() ? QStringList() : joined.split(QLatin1Char('\n'));
}

// How the files differ from what they should hold, counted by appointment or task (the
// title is the key: the writer never uses one twice).
struct Damage {
  int lost = 0;     // gone altogether
  int doubled = 0;  // there more often than it should be
  int stale = 0;    // there, but as it was before
  int back = 0;     // there again after its removal (or never there)
  int reverted() const { return stale + back; }
  int total() const { return lost + doubled + stale + back; }
  Damage& operator+=(const Damage& d) {
    lost += d.lost;
    doubled += d.doubled;
    stale += d.stale;
    back += d.back;
    return *this;
  }
};

inline Damage compare(const QStringList& expected, const QStringList& found) {
  Damage damage;
  if (expected == found) return damage;
  const auto keyed = [](const QStringList& lines) {
    QMap<QString, QStringList> byKey;
    for (const QString& line : lines) {
      const QStringList parts = line.split(QLatin1Char('|'));
      byKey[parts.value(0) == QLatin1String("L") ? line : parts.value(0) + u'|' + parts.value(1)] << line;
    }
    return byKey;
  };
  const auto want = keyed(expected), have = keyed(found);
  for (auto it = want.begin(); it != want.end(); ++it) {
    const QStringList there = have.value(it.key());
    if (there.isEmpty()) ++damage.lost;
    else if (there.size() > it->size()) ++damage.doubled;
    else if (there != *it) ++damage.stale;
  }
  // A task open and done at once counts as doubled; anything else that should not be
  // there came back.
  QSet<QString> titles;
  for (const QString& key : want.keys()) titles.insert(key.section(QLatin1Char('|'), 1));
  for (auto it = have.begin(); it != have.end(); ++it) {
    if (want.contains(it.key())) continue;
    if (!it.key().startsWith(u'L') && titles.contains(it.key().section(QLatin1Char('|'), 1))) ++damage.doubled;
    else ++damage.back;
  }
  return damage;
}

}  // namespace crashtest
