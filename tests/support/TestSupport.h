#pragma once
// Helpers shared by all test executables.
#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>

namespace testsupport {

// The fresh temporary folder that HOME, XDG_CONFIG_HOME, XDG_DATA_HOME and
// XDG_RUNTIME_DIR point into for this test process.
QString sandboxDir();

// Points HOME, the XDG folders and sandboxDir() at folders below root (made as needed).
void pointSandboxAt(const QString& root);

// Folder of the staged program files next to the built executable.
QString programDir();

// Folder of the source tree (for fixtures under tests/).
QString sourceDir();

// Folder of the build tree (for built helper programs).
QString binaryDir();

// Asks done() every 50 ms until it is true or ms have passed; its last answer.
bool waitFor(int ms, const std::function<bool()>& done);

// Starts the built program with -f on the display (the test's own when empty), its trace
// written to traceFile and its output forwarded to the test's.
void launchProgram(QProcess& program, const QString& traceFile, const QString& display = QString());

// What a command prints, once it has finished (at most 10 s).
QString outputOf(const QString& command, const QStringList& args);

// A text file's content, empty when it cannot be read.
QString fileText(const QString& path);

// The visible window of the process with the given size in xdotool's words ("124x96" is the
// figure), as xdotool names it; empty if there is none.
QString programWindow(qint64 pid, const QString& size);

// For a test of what a process does when it starts the calendar (its notifier connection,
// its calendar object and instance number are the process's own, made once): true when
// other tests ran in this process before, in which case the test has been run by a child
// process of this test program, alone, and its result (a failure with the child's output)
// has been told here; the caller returns. False when the test is the first of its process
// (as ctest runs each test), and it goes on here.
bool ranInAProcessOfItsOwn();

// Called by the common main() as each test starts.
void noteTestStarted();

}  // namespace testsupport

// At the start of such a test's body.
#define ORBELIN_RUN_IN_A_PROCESS_OF_ITS_OWN() \
  do {                                        \
    if (testsupport::ranInAProcessOfItsOwn()) return; \
  } while (false)
