#pragma once
// The action words of the figure's own windows that typed commands reach: "showhelp"
// opens the help window (at the topic of its argument, else at its first chapter),
// "showsettings" the program settings. Registered with the command engine's table of
// action words when the figure becomes the engine's host.
#include <QString>

namespace figure {

// The topic "showhelp" shows without an argument.
inline constexpr const char* HelpContentsTopic = "first";

void registerFigureActions();

}  // namespace figure
