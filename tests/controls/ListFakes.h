/*
 * Supplies in-memory versions of the list's source interfaces, whose public fields a test sets
 * directly and whose overrides hand them back unchanged. Appointments are built as shared pointers
 * and collected in a container that sorts them and serves them by number; tasks, notes and the
 * string stack stand alone. Numbers passed to the containers start at 1.
 */
#pragma once
// Small stand-ins for the objects a list is filled from.
#include <QDateTime>
#include <algorithm>

#include "controls/ListSources.h"
#include "platform/Runtime.h"

// Leaving out h and n gives midnight of that day.
inline platform::Date at(int y, int m, int d, int h = 0, int n = 0) {
  return platform::dateTimeToOle(QDateTime(QDate(y, m, d), QTime(h, n)));
}

struct FakeAppointment : ListAppointment, std::enable_shared_from_this<FakeAppointment> {
  QString title;
  bool allDay = false, remind = false;
  qint32 flags = 0, color = -1;
  platform::Date start = 0, end = 0;
  QString Title() const override { return title; }
  bool AllDay() const override { return allDay; }
  bool Remind() const override { return remind; }
  qint32 Flags() const override { return flags; }
  qint32 Color() const override { return color; }
  platform::Date StartDateTime() const override { return start; }
  platform::Date EndDateTime() const override { return end; }
  // shared_from_this needs an appointment already owned by a shared_ptr and throws otherwise, so
  // build it with appointment() and not on the stack. The cast drops the const that this const
  // method puts on the pointer.
  ListObject Object() const override {
    return std::const_pointer_cast<FakeAppointment>(shared_from_this());
  }
};

inline std::shared_ptr<FakeAppointment> appointment(const QString& title, platform::Date s, platform::Date e,
                                                    bool allDay = false) {
  auto a = std::make_shared<FakeAppointment>();
  a->title = title;
  a->start = s;
  a->end = e;
  a->allDay = allDay;
  return a;
}

struct FakeAppointments : ListAppointments {
  std::vector<std::shared_ptr<FakeAppointment>> items;
  int Count() const override { return int(items.size()); }
  // All-day appointments come first, then the rest by start. The sort is stable, so two with the
  // same start keep the order in which they were added.
  void Sort() override {
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
      if (a->allDay != b->allDay) return a->allDay;
      return a->start < b->start;
    });
  }
  // Item 1 is items[0]. There is no range check, so i must lie between 1 and Count().
  std::shared_ptr<ListAppointment> Item(int i) const override { return items[size_t(i - 1)]; }
};

struct FakeTask : ListTask {
  bool completed = false;
  QString title;
  platform::Date end = 0;
  bool Completed() const override { return completed; }
  QString Title() const override { return title; }
  platform::Date EndDateTime() const override { return end; }
  ListObject Object() const override { return {}; }
};

struct FakeNote : ListNote {
  QString text, link;
  qint32 type = 0;
  qint64 icon = 0;
  QString Text() const override { return text; }
  QString Link() const override { return link; }
  qint32 NoteType() const override { return type; }
  qint64 hIcon() const override { return icon; }
  // Fills the icon only while it is 0, so one set by the test beforehand survives.
  void LoadIcon() override {
    if (!icon) icon = 4711;
  }
};

// A list of (number, text, data) triples as the string lists hand them over.
struct FakeStack {
  struct E {
    qint64 index;
    QString text, data;
  };
  std::vector<E> e;
  int Count() const { return int(e.size()); }
  QString ItemText(int k) const { return e[size_t(k - 1)].text; }
  QString ItemData(int k) const { return e[size_t(k - 1)].data; }
  // The stored number is independent of the position k: the first entry may carry index 7.
  qint64 ItemIndex(int k) const { return e[size_t(k - 1)].index; }
};
