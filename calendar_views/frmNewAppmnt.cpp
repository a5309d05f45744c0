/*
 * Fills the follow-up bubble for a newly made appointment and supplies what its steps do. Open
 * fills the single window before it goes on the figure; a clicked word later comes back through
 * ActionFor, which pairs it with the stored appointment.
 */
#include "calendar_views/frmNewAppmnt.h"

#include "calendar_commands/CalendarWindows.h"
#include "calendar_views/AnswerBubble.h"
#include "calendar_commands/DateExpr.h"
#include "calendar_views/frmNewTask.h"
#include "cycalendar/Appointment.h"
#include "cycalendar/DateTime.h"
#include "figure/frmFigure.h"
#include "shell/ui/frmEmpty.h"

namespace calendar_views {

frmNewAppmnt::frmNewAppmnt(QWidget* parent) : FollowUpBubble("frmNewAppmnt", 1, parent) {}

// Appmnt must not be null: it is dereferenced for all the texts.
void frmNewAppmnt::Init(const cycalendar::AppointmentPtr& Appmnt) {
  appointment_ = Appmnt;
  Fill(calendar_commands::NewAppointmentHeadline(*Appmnt), calendar_commands::NewAppointmentInformation(*Appmnt),
       calendar_commands::NewAppointmentActions(*Appmnt));
}

QString frmNewAppmnt::HelpTopic() const {
  return appointment_ ? calendar_commands::NewAppointmentHelpTopic(*appointment_) : QString();
}

void frmNewAppmnt::Open(const cycalendar::AppointmentPtr& Appmnt) {
  frmNewAppmnt* form = Instance();
  form->Init(Appmnt);
  OpenFollowUpState(QStringLiteral("NewAppointment"), form, shell::frmEmpty::instance().imgCalendBG());
}

namespace {

// Each action captures its own copy of the appointment pointer, so it still works once the bubble
// is gone. An unknown word gives an empty action, and the click then just closes the bubble.
std::function<void()> plainAction(const cycalendar::AppointmentPtr& apm, const QString& Word) {
  if (!apm) return {};
  if (Word == u"edit")
    return [apm] {
      if (!calendar_commands::ShowAppointment(apm, false, false, false, false)) ShowAnswerBubble();
    };
  if (Word == u"gotoday")
    return [apm] {
      // For a series this is the day of its first occurrence, without the time.
      if (!calendar_commands::ShowCalendarDay(calendar_commands::DateOnly(apm->DateTime()->FirstOccurency()), apm))
        ShowAnswerBubble();
    };
  if (Word == u"task")
    return [apm] {
      const cycalendar::TaskPtr task = calendar_commands::AppointmentToTask(apm);
      frmNewTask::Open(task);
    };
  if (Word == u"undo")
    return [apm] {
      // If the removal throws, the input is not reopened and GuardedAction reports the error.
      apm->Remove();
      if (figure::frmFigure* f = figure::frmFigure::instance()) {
        f->StartInput(true);
        f->Show3DotsDlg(true);
      }
    };
  return {};
}

}  // namespace

std::function<void()> frmNewAppmnt::ActionFor(const QString& Word) { return GuardedAction(plainAction(appointment_, Word)); }

}  // namespace calendar_views
