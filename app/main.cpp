// The program's entry: the one place that knows every part of the program. It hands the
// wiring of the higher layers to the program entry of the shell.
#include "app/AppWiring.h"
#include "figure/FigureStart.h"
#include "figure/SheetPrefetch.h"
#include "figure/frmSplash.h"
#include "shell/ui/modMain.h"

int main(int argc, char** argv) {
  // The figure's first sheet is decoded while the application object is made.
  figure::SheetPrefetch firstSheet;
  shell::ProgramParts parts;
  parts.beforeApplication = [&firstSheet] { firstSheet.Start(); };
  parts.wire = app::WireProgram;
  parts.showFigureWindow = [&firstSheet] { figure::showFigureWindow(&firstSheet); };
  parts.activateRunningInstance = figure::activateRunningInstance;
  parts.showAlreadyRunningNotice = figure::RunAlreadyRunningNotice;
  parts.showSplash = figure::ShowLauncherSplash;
  parts.closeSplash = figure::CloseLauncherSplash;
  parts.endWithoutQuestions = figure::EndWithoutQuestions;
  return shell::runMain(argc, argv, parts);
}
