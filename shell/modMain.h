#pragma once
// Program entry: command-line switches, single-instance rule, process-wide globals.
#include <QString>

#include <memory>

namespace shell {

class IconCollection;

// Process-wide globals, set by the normal start (InitProgramGlobals).
extern QString AppPath;       // program folder, ending in "/"
extern QString ExeName;       // file name of the program ("orbelin")
extern QString HelpFileUrl;   // "mk:@MSITStore:" + AppPath + "Orbelin.chm::/"
extern bool IsNT;             // always true here
extern QString GreetingCode;  // code word of the hidden greeting
extern std::unique_ptr<IconCollection> SmallIcons;  // 16-pixel icons for lists, menus and buttons
extern std::unique_ptr<IconCollection> LargeIcons;  // 32-pixel icons

int runMain(int argc, char** argv);

void InitWindowsVersion();
QString MakeGreetingCode();
// The greeting code of a given user name (MakeGreetingCode uses the login name).
QString MakeGreetingCodeFor(const QString& userName);

// Sets AppPath, ExeName, HelpFileUrl and creates the icon caches (once); also used by
// tests that need the globals without starting the program.
void InitProgramGlobals();

// What a command line (the arguments after the program name, joined by blanks) asks for.
enum class StartMode { Normal, Forced, Launcher };
StartMode ParseCommandLine(const QString& commandLine);

}  // namespace shell
