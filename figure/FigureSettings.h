#pragma once
// The figure's settings globals (read at start, written at a normal end).
namespace figure {

struct FigureSettings {
  bool StratadeskEnabled = false;
  bool SimpleGraph = false;
  bool WelcomeDlg = true;
  bool WelcomeHelp = true;
  bool FastMenu = false;
  bool RemindMessage = true;
};

FigureSettings& Settings();

}  // namespace figure
