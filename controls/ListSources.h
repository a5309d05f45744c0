#pragma once
// What the list control reads of the objects it is filled from: calendar appointments
// and tasks, and notes. The calendar and the notes store hand their objects to the list
// through these views (see ListCalendarSources.h for the calendar's own classes).
#include <QString>
#include <memory>
#include <vector>

#include "controls/ListObject.h"
#include "platform/Runtime.h"

class ListAppointment {
 public:
  virtual ~ListAppointment() = default;
  virtual QString Title() const = 0;
  virtual bool AllDay() const = 0;
  virtual bool Remind() const = 0;
  virtual qint32 Flags() const = 0;  // bit 8: reminder-only appointment
  virtual qint32 Color() const = 0;  // BGR colour of the category, -1 none
  virtual platform::Date StartDateTime() const = 0;
  virtual platform::Date EndDateTime() const = 0;  // exclusive
  // The object kept in the item (compared by identity).
  virtual ListObject Object() const = 0;
};

class ListAppointments {
 public:
  virtual ~ListAppointments() = default;
  virtual int Count() const = 0;
  // All-day appointments first, then by start.
  virtual void Sort() = 0;
  virtual std::shared_ptr<ListAppointment> Item(int index) const = 0;  // 1-based
};

class ListTask {
 public:
  virtual ~ListTask() = default;
  virtual bool Completed() const = 0;
  virtual QString Title() const = 0;
  virtual platform::Date EndDateTime() const = 0;  // the planned end
  virtual ListObject Object() const = 0;
};
using ListTaskCollection = std::vector<std::shared_ptr<ListTask>>;

class ListNote {
 public:
  virtual ~ListNote() = default;
  virtual QString Text() const = 0;
  virtual QString Link() const = 0;
  // -2 link to a file, -1 link to a picture, 0 text or web link, 1 stored picture, 2 stored file
  virtual qint32 NoteType() const = 0;
  virtual qint64 hIcon() const = 0;
  virtual void LoadIcon() = 0;
};
using ListNoteCollection = std::vector<std::shared_ptr<ListNote>>;
