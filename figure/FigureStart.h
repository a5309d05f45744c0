#pragma once
// What the program entry needs of the figure.
namespace figure {

class SheetPrefetch;

// Shows the figure window; its load procedure starts the application proper. A first sheet
// decoded ahead (started before the application object) is handed to the figure.
void showFigureWindow(SheetPrefetch* firstSheet = nullptr);

// Another start of the program asked this running instance to come to the front:
// activates the host window titled "Calyra Orbelin".
void activateRunningInstance();

// The session ends the program (a signal): the figure's quit road without the good-bye and
// without questions; everything it keeps is saved.
void EndWithoutQuestions();

}  // namespace figure
