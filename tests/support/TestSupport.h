#pragma once
// Helpers shared by all test executables.
#include <QString>

#include <functional>

namespace testsupport {

// The fresh temporary folder that HOME, XDG_CONFIG_HOME, XDG_DATA_HOME and
// XDG_RUNTIME_DIR point into for this test process.
QString sandboxDir();

// Folder of the staged program files next to the built executable.
QString programDir();

// Folder of the source tree (for fixtures under tests/).
QString sourceDir();

// Folder of the build tree (for built helper programs).
QString binaryDir();

// Asks done() every 50 ms until it is true or ms have passed; its last answer.
bool waitFor(int ms, const std::function<bool()>& done);

}  // namespace testsupport
