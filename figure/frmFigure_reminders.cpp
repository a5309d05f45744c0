// The figure's background work on timers: due reminders, the postponed-reminders icon,
// the periodic save and the end of the tint after a refused click.
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <exception>

#include "calendar_commands/CalendarAccess.h"
#include "calendar_commands/CalendarSaves.h"
#include "calendar_server/CalendarWait.h"
#include "cycalendar/Appointment.h"
#include "cycalendar/Calendar.h"
#include "cycalendar/SpecialRemindTime.h"
#include "figure/DepthGuard.h"
#include "figure/FigureSettings.h"
#include "engine/Answer.h"
#include "engine/EngineHost.h"
#include "figure/FigureWindows.h"
#include "figure/frmFigure.h"
#include "notes/NotesStore.h"
#include "platform/Trace.h"

namespace figure {

cycalendar::CalendarPtr frmFigure::ReachCalendar() {
  try {
    cycalendar::CalendarPtr calendar = calendar_commands::CommandsCalendar();
    if (calendar) calendarReached_ = true;
    return calendar;
  } catch (const std::exception& e) {
    QString why = QString::fromUtf8(e.what()).trimmed();
    platform::trace(QStringLiteral("calendar failed"), why);
    if (calendarFailureTold_ || quitting_) return nullptr;
    // Told once: the reminder timer asks again every few seconds.
    calendarFailureTold_ = true;
    while (why.endsWith(u'.')) why.chop(1);
    engine::ShowApologyWarning(
        QStringLiteral("der Kalender konnte nicht gestartet werden") +
        (why.isEmpty() ? QString() : QStringLiteral(" (") + why + u')') +
        QStringLiteral(". Bis er startet, kann ich Sie an keinen Termin erinnern; ich versuche es weiter."));
    return nullptr;
  }
}

void frmFigure::SetUpTimers() {
  tmrRemind->setInterval(10000);
  tmrSave->setInterval(20000);
  tmrUnmark->setInterval(300);
  connect(tmrRemind, &QTimer::timeout, this, &frmFigure::tmrRemind_Timer);
  connect(tmrSave, &QTimer::timeout, this, &frmFigure::tmrSave_Timer);
  connect(tmrUnmark, &QTimer::timeout, this, &frmFigure::tmrUnmark_Timer);
}

void frmFigure::tmrRemind_Timer() {
  // What the reminder timer opens (the reminder, a message that the calendar failed) comes
  // by itself: it takes none of what the user is typing.
  const DepthGuard byItself(openingByItself_);
  const cycalendar::CalendarPtr calendar = ReachCalendar();
  if (!calendar) return;
  cycalendar::AppointmentCollection due;
  try {
    // The check never keeps the figure waiting for another program's save: what it cannot
    // read now it checks again on a later tick.
    bool anyDue = false;
    {
      const cycalendar::CalendarLook quick;
      anyDue = calendar->GetRemindAppointments(due);
    }
    // Postponed reminders of a month that could not be read before may have come in.
    RefreshRemindIcon();
    if (!anyDue) return;
    // Reading the due entries for the window may meet a damaged one: the timer goes on.
    ShowReminder(due, false);
  } catch (const std::exception& e) {
    platform::trace(QStringLiteral("reminder failed"), QString::fromUtf8(e.what()));
  }
}

bool frmFigure::ShowReminder(const cycalendar::AppointmentCollection& Appmnts, bool Silent) {
  const FigureSettings& s = Settings();
  FigureWindows& windows = figureWindows();
  const bool wasOpen = windows.RemindLoaded();
  // Without a reminder window the reminders are not shown in one; the figure then plays
  // the reminder animation only, so that no modal state waits for a window that never comes.
  QWidget* remindForm = s.RemindMessage ? windows.RemindInit(Appmnts, false) : nullptr;
  const bool message = remindForm != nullptr;
  if (!Silent) {
    if (s.RemindSysSound) playAlarmTones();
    if (s.RemindSound != 0) playRemindSound(s.RemindSound);
  }
  // Centring needs a "Remind" state (now or already open) whose end brings the figure back.
  const bool centre = s.RemindScreenCenter && !Silent && (message || s.RemindAnimation);
  if (centre && savedLeft_ == -1000 && savedTop_ == -1000) {
    savedLeft_ = x();
    savedTop_ = y();
    // The middle of the screen the figure is on.
    QScreen* screen = QGuiApplication::screenAt(geometry().center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
  }
  if (!wasOpen) {
    NewStateArgs args;
    // The postponed reminders that the user asked for with a click do not come by themselves.
    args.ByItself = !Silent;
    args.BubbleX = 59;
    args.BubbleY = 40;
    args.DontClosePrevious = true;
    if (centre) args.EndAction = QStringLiteral("backfromscreenctr");
    if (s.RemindAnimation && message) {
      args.Modal = true;
      NewState(QStringLiteral("Remind"), animations_.RemindAnimation, args);
    } else if (s.RemindAnimation) {
      args.CloseWhenOtherShown = true;
      args.CloseAtNextClick = true;
      NewState(QStringLiteral("Remind"), animations_.RemindAnimation, args);
    } else if (message) {
      args.BubbleForm = remindForm;
      args.Modal = true;
      NewState(QStringLiteral("Remind"), animations_.CritMessageAnimation, args);
    }
  }
  raise();
  activateWindow();
  // The window manager may keep another program in front: the task bar asks for attention.
  QApplication::alert(this);
  return message;
}

void frmFigure::RefreshRemindIcon() {
  bool any = false;
  if (Settings().RemindIcon) {
    if (const cycalendar::CalendarPtr calendar = ReachCalendar()) any = calendar->SpecialRemindTimes().Count() > 0;
  }
  if (any == bool(statusFlags_ & 8)) return;  // unchanged: nothing to redraw
  if (any)
    ShowStatusIcon(8);
  else
    HideStatusIcon(8);
}

void frmFigure::ShowPostponedReminders() {
  const cycalendar::CalendarPtr calendar = ReachCalendar();
  if (!calendar) return;
  cycalendar::SpecialRemindTimeCollection& postponed = calendar->SpecialRemindTimes();
  const int n = postponed.Count();
  if (n < 1) return;
  QVector<cycalendar::SpecialRemindTimePtr> taken;
  cycalendar::AppointmentCollection appointments;
  for (int i = 1; i <= n; ++i) {
    const cycalendar::SpecialRemindTimePtr entry = postponed.Item(i);
    if (!entry || !entry->Appointment()) continue;
    taken.append(entry);
    appointments.Add(entry->Appointment());
  }
  if (appointments.Count() < 1) return;
  // Only reminders that reach the reminder window leave the postponed list.
  if (!ShowReminder(appointments, true)) return;
  for (const cycalendar::SpecialRemindTimePtr& entry : taken) {
    for (int i = postponed.Count(); i >= 1; --i) {
      if (postponed.Item(i) == entry) {
        postponed.Remove(i);
        break;
      }
    }
  }
  // A write that fails is told there; the emptied list holds for this run.
  calendar_commands::SavePostponedReminders(*calendar);
  RefreshRemindIcon();
}

void frmFigure::tmrSave_Timer() {
  const DepthGuard byItself(openingByItself_);
  // The program went on after a session's save released the calendar: its end releases it again.
  calendarReleased_ = false;
  // Each tells what it could not write, and keeps it for the next tick.
  notes::SaveChangedNoteCategories();
  if (const cycalendar::CalendarPtr calendar = ReachCalendar()) calendar_commands::SaveCalendar(*calendar);
}

void frmFigure::tmrUnmark_Timer() {
  tmrUnmark->stop();
  ClickTint = false;
  if (topStateWindow()) flashTopStateButtons();
  RefreshView();
}

}  // namespace figure
