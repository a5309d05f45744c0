#pragma once
// What the program entry needs of the figure.
namespace figure {

// Shows the figure window; its load procedure starts the application proper.
void showFigureWindow();

// Another start of the program asked this running instance to come to the front:
// activates the host window titled "Calyra Orbelin".
void activateRunningInstance();

}  // namespace figure
