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

}  // namespace testsupport
