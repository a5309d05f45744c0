#pragma once
// Program entry: command-line switches, single-instance rule, process-wide globals.
#include <QString>

#include <functional>
#include <memory>

namespace shell {

class IconCollection;

// Process-wide globals, set by the normal start (InitProgramGlobals).
extern QString AppPath;       // program folder, ending in "/"
extern QString ExeName;       // file name of the program ("orbelin")
extern QString HelpFileUrl;   // "mk:@MSITStore:" + AppPath + "Orbelin.chm::/"
extern bool IsNT;             // always true here: no code asks for the older systems' way
extern QString GreetingCode;  // code word of the hidden greeting
extern std::unique_ptr<IconCollection> SmallIcons;  // 16-pixel icons for lists, menus and buttons
extern std::unique_ptr<IconCollection> LargeIcons;  // 32-pixel icons

// The higher parts of the program that the entry starts; main() knows them all.
struct ProgramParts {
  // Called first, before the application object exists: may only start work on worker
  // threads that needs no application (decoding the first picture).
  std::function<void()> beforeApplication;
  // Called once the application exists, before the figure: installs the services and
  // action words of the higher layers.
  std::function<void()> wire;
  // Shows the figure window; its load procedure starts the application proper.
  std::function<void()> showFigureWindow;
  // Another start asked this running instance to come to the front.
  std::function<void()> activateRunningInstance;
  // A start while the program already runs: shows the notice and returns once it closed.
  std::function<void()> showAlreadyRunningNotice;
  // The launcher's start picture, shown during its waits and closed before it ends.
  std::function<void()> showSplash;
  std::function<void()> closeSplash;
  // The session ends the program (a signal): the program's quit road without questions.
  std::function<void()> endWithoutQuestions;
};

int runMain(int argc, char** argv, const ProgramParts& parts);

// Sets IsNT (true); kept as the start's step for the shared flag.
void InitWindowsVersion();
QString MakeGreetingCode();
// The greeting code of a given user name (MakeGreetingCode uses the login name).
QString MakeGreetingCodeFor(const QString& userName);

// Sets AppPath, ExeName, HelpFileUrl and creates the icon caches (once); also used by
// tests that need the globals without starting the program.
void InitProgramGlobals();

// Qt's own texts (the context menus of text fields, the buttons of standard dialogs) in
// German: installs Qt's translation "qtbase_de" from Qt's translations folder. False, and
// nothing changed, when that translation is not installed.
bool InstallQtTranslations();

// What a command line (the arguments after the program name, joined by blanks) asks for.
enum class StartMode { Normal, Forced, Launcher };
StartMode ParseCommandLine(const QString& commandLine);

}  // namespace shell
