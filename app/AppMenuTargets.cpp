/*
 * Turns menu picks into calls on the tools, calendar and notes layers. All but the repetition
 * editor are single forwards; that one is built here and shown as a state of the figure.
 */
#include "app/AppMenuTargets.h"

#include "calendar_commands/ui/frmCalSettings.h"
#include "calendar_commands/ui/frmRepetition.h"
#include "figure/FigureState.h"
#include "figure/frmFigure.h"
#include "notes/NotesOpeners.h"
#include "notes/ui/NotesUiWindows.h"
#include "tools/ui/frmCurrencies.h"
#include "tools/ui/frmMouse.h"

namespace app {

void AppMenuTargets::OpenMouseSettings() { tools::ShowMouseSettings(); }

void AppMenuTargets::OpenCalendarSettings() { calendar_commands_ui::ShowCalSettings(); }

void AppMenuTargets::OpenCurrencies() { tools::frmCurrencies::Open(); }

void AppMenuTargets::OpenNotesCategories() { notes_ui::ShowNotesCategories(); }

void AppMenuTargets::NewNote() { notes::NewNoteOrLink(true, false); }

void AppMenuTargets::AddNoteFromClipboard() { notes_ui::ShowClipboardNote(); }

void AppMenuTargets::EditRepetition(QWidget* Destination, const QString& InitStr) {
  // The form is shown as a state of the figure, so the figure is asked for first: without one, no
  // form is created that nobody would take over.
  figure::frmFigure* f = figure::frmFigure::instance();
  if (!f) return;
  auto* form = new calendar_commands_ui::frmRepetition;
  form->setDestination(Destination);
  form->Init(InitStr, 0);
  figure::NewStateArgs args = figure::WindowArgs(form, true, false);
  args.DontClosePrevious = true;
  args.AlsoIfAlreadyExists = true;
  f->NewState(QStringLiteral("SeriesRepetition"), f->Animations().MessageAnimation, args);
}

}  // namespace app
