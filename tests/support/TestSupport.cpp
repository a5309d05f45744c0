#include "TestSupport.h"

namespace testsupport {

QString sandboxDir() { return qEnvironmentVariable("ORBELIN_TEST_SANDBOX"); }
QString programDir() { return QStringLiteral(ORBELIN_PROGRAM_DIR); }
QString sourceDir() { return QStringLiteral(ORBELIN_SOURCE_DIR); }
QString binaryDir() { return QStringLiteral(ORBELIN_BINARY_DIR); }

}  // namespace testsupport
