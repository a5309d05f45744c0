#include "app/AppWiring.h"

#include "app/AppFigureWindows.h"
#include "app/AppMenuTargets.h"
#include "app/CalendarWaitNotice.h"
#include "calendar_commands/AppmntRules.h"
#include "calendar_commands/CalendarActions.h"
#include "calendar_commands/CalendarWindows.h"
#include "calendar_views/CalendarFigureWindows.h"
#include "calendar_views/CalendarViewsWindows.h"
#include "controls/ListIcons.h"
#include "engine/outside/OutsideActions.h"
#include "engine/ui/MenuActions.h"
#include "engine/ui/MenuWindows.h"
#include "notes/NotesActions.h"
#include "notes/ui/NotesUiWindows.h"
#include "shell/ui/IconCollection.h"
#include "tools/ToolsActions.h"
#include "tools/ui/OutsideWindowHost.h"
#include "tools/ui/ResultWindowHost.h"
#include "tools/ui/DesktopTools.h"
#include "tools/ui/ToolsFigureWindows.h"

namespace app {

void WireProgram() {
  // Lists draw the icon handles of the caches.
  controls::setIconResolver([](qint64 handle, int size) { return shell::IconPixmap(handle, size); });
  engine::registerOutsideActions();
  calendar_commands::registerActions();
  // Typed appointments and tasks end in the follow-up bubbles; new appointments get the rules.
  static calendar_views::CalendarViewsWindows calendarWindows;
  calendar_commands::setCalendarWindows(&calendarWindows);
  calendar_commands::LoadAppmntRules();
  notes::registerActions();
  // The notes windows for the figure, the menus and the appointment editor.
  static notes_ui::NotesUiWindows notesWindows;
  notes::setNotesWindows(&notesWindows);
  tools::registerActions();
  // Results of the calculator and the conversion open result windows beside the figure.
  static tools::ResultWindowHost resultWindows;
  tools::setResultHost(&resultWindows);
  static tools::OutsideWindowHost outsideWindows;
  engine::setOutsideHost(&outsideWindows);
  // The figure's windows: each layer sets its part (calendar views, tools, menus).
  static app::AppFigureWindows figureWindows;
  static calendar_views::CalendarFigureWindows calendarFigureWindows;
  figureWindows.setCalendarPart(&calendarFigureWindows);
  figure::setFigureWindows(&figureWindows);
  // Clock panel, stop watch and desktop layers.
  static tools::ToolsFigureWindows toolsWindows;
  figureWindows.setToolsPart(&toolsWindows);
  tools::InstallDesktopTools();
  // Menus, quick-access menu, input assistant and completion; typed menu captions.
  engine::registerMenuActions();
  static engine::MenuWindows menuWindows;
  figureWindows.setMenuPart(&menuWindows);
  engine::setQAMenuEditorLink(&menuWindows);
  static app::AppMenuTargets menuTargets;
  engine::setMenuTargets(&menuTargets);
  // While the calendar waits for another program, the windows answer and the user is told.
  static app::CalendarWaitNotice calendarWaits;
  cycalendar::setWaitHost(&calendarWaits);
}

}  // namespace app

