/*
 * Takes the place of the engine's message output and of the calendar windows, so that a test can
 * read back what would have been shown. Each call that is recorded appends to a public list or
 * raises a counter, in call order. Nothing here empties them, so a test that counts entries clears
 * them itself or starts with fresh objects.
 */
#pragma once
// An engine host that records the figure's bubbles and answers questions as told, and
// calendar windows that record what they were asked to show.
#include <QStringList>
#include <vector>

#include "calendar_commands/CalendarWindows.h"
#include "engine/EngineHost.h"

namespace calendartest {

class RecordingHost : public engine::EngineHost {
 public:
  // ShowMessage fills texts and icons together, so the same index in both belongs to the same
  // bubble.
  QStringList texts;
  QList<platform::AnswerIcon> icons;
  platform::MsgResult answer = platform::IdOk;  // the button every bubble returns
  platform::MsgResult ShowMessage(const engine::MessageRequest& Request) override {
    texts << Request.Text;
    icons << Request.Icon;
    return answer;
  }
  // These calls leave no trace: texts counts bubbles from ShowMessage only, not lists of
  // alternatives.
  void ShowAlternatives(const QString&, platform::AnswerIcon, const engine::AlternativesList&, const QString&, bool, int,
                        const QString&, bool) override {}
  void ShowWelcome() override {}
  void Minimize() override {}
  void ClockOn() override {}
  void ShowMenu() override {}
  void Quit() override {}
  void StopInput() override {}
  void ShowStopWatch() override {}
};

class RecordingWindows : public calendar_commands::CalendarWindows {
 public:
  std::vector<cycalendar::AppointmentPtr> newAppointments;
  std::vector<cycalendar::TaskPtr> newTasks;
  std::vector<cycalendar::AppointmentPtr> editors;
  std::vector<cycalendar::TaskPtr> taskEditors;
  // The date is the plain day number, not a formatted date, so expected values must be built from
  // the same number.
  QStringList shown;  // "day <date>", "week <date>", "tasks"
  QStringList hints;
  int inputClosed = 0;
  void CloseInput() override { ++inputClosed; }
  void ShowNewAppointment(const cycalendar::AppointmentPtr& a) override { newAppointments.push_back(a); }
  void ShowNewTask(const cycalendar::TaskPtr& t) override { newTasks.push_back(t); }
  bool ShowCalendarDay(cycalendar::Date d, const cycalendar::AppointmentPtr&) override {
    shown << QStringLiteral("day ") + QString::number(d);
    return true;
  }
  bool ShowCalendarWeek(cycalendar::Date d, const cycalendar::AppointmentPtr&) override {
    shown << QStringLiteral("week ") + QString::number(d);
    return true;
  }
  bool ShowTasks() override {
    shown << QStringLiteral("tasks");
    return true;
  }
  // The flags are dropped; only the appointment is kept.
  bool ShowAppointment(const cycalendar::AppointmentPtr& a, bool, bool, bool, bool) override {
    editors.push_back(a);
    return true;
  }
  bool ShowTask(const cycalendar::TaskPtr& t, bool, bool, bool) override {
    taskEditors.push_back(t);
    return true;
  }
  void ShowHint(const QString& Text, const QString&, const QString&, bool, bool) override { hints << Text; }
};

}  // namespace calendartest
