#pragma once
// The figure's settings globals: read once at start (ReadFigureSettings), changed in
// memory by the settings windows, written once at a normal end (SaveFigureSettings).
#include <QPoint>
#include <QString>
#include <array>

namespace figure {

struct FigureSettings {
  bool StratadeskEnabled = false;
  bool SimpleGraph = false;
  bool WelcomeDlg = true;
  bool WelcomeHelp = true;
  bool FastMenu = false;
  // The action word of each mouse button by button number − 1: 0 left, 1 right, 3 middle
  // (2 is never set).
  std::array<QString, 4> ButtonActions{QStringLiteral("Input"), QStringLiteral("Menu"), QString(),
                                       QStringLiteral("Minimize")};
  bool RemindMessage = true;
  bool RemindAnimation = true;
  bool RemindScreenCenter = false;
  bool RemindSysSound = true;
  long RemindSound = 64;  // 0 none, < 0 the standard beep, > 0 a system message sound
  bool RemindIcon = true;
};

FigureSettings& Settings();

// The figure's two poses kept with the settings (0 "Default", 1 "Clock", 2 "Small", 3 "Minimize").
struct FigurePoses {
  long StandByState = 0;
  long NoActionState = 0;
};

// Reads every setting of the figure from the registry. Each value is read on its own: a
// missing value or one that cannot be converted takes its default, the others keep theirs.
void ReadFigureSettings(FigureSettings& settings, FigurePoses& poses);
// Writes every setting of the figure (the standby value under the name "StandByState").
void SaveFigureSettings(const FigureSettings& settings, const FigurePoses& poses);

// Where the window goes at start, all values in twips: "-100" (never saved) and positions
// beyond the right or bottom edge go 5 pixels from the right and 40 pixels above the
// bottom edge; a negative left goes to 0, and then a negative top too.
QPoint PositionByRule(long left, long top, long screenWidth, long screenHeight, long windowWidth, long windowHeight,
                      long twipsPerPixel);

}  // namespace figure
