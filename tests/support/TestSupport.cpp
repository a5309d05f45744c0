#include "TestSupport.h"

#include <QElapsedTimer>
#include <QThread>

namespace testsupport {

QString sandboxDir() { return qEnvironmentVariable("ORBELIN_TEST_SANDBOX"); }
QString programDir() { return QStringLiteral(ORBELIN_PROGRAM_DIR); }
QString sourceDir() { return QStringLiteral(ORBELIN_SOURCE_DIR); }
QString binaryDir() { return QStringLiteral(ORBELIN_BINARY_DIR); }

bool waitFor(int ms, const std::function<bool()>& done) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) {
    if (done()) return true;
    QThread::msleep(50);
  }
  return done();
}

}  // namespace testsupport
