// Common main() of every test executable. ctest runs each test case in a process of
// its own, so each one gets a fresh sandbox folder for its home and XDG folders,
// the German locale, and (unless it runs under Xvfb) the offscreen platform. Tests of
// windows link the variant built with ORBELIN_TEST_WIDGETS, which starts a QApplication.
#include <gtest/gtest.h>

#ifdef ORBELIN_TEST_WIDGETS
#include <QApplication>
#else
#include <QCoreApplication>
#endif
#include <QDir>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdlib>

#include "TestSupport.h"

int main(int argc, char** argv) {
  QTemporaryDir sandbox(QDir::tempPath() + QStringLiteral("/orbelin-test-XXXXXX"));
  testsupport::pointSandboxAt(sandbox.path());
  // Tests marked as needing X run under tests/run-x11-test, which sets ORBELIN_X11_TEST.
  if (!qEnvironmentVariableIsEmpty("ORBELIN_X11_TEST") && !qEnvironmentVariableIsEmpty("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "xcb");
  else
    qputenv("QT_QPA_PLATFORM", "offscreen");
  qunsetenv("ORBELIN_TRACE");
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
#ifdef ORBELIN_TEST_WIDGETS
  QApplication app(argc, argv);
#else
  // Tests of logic without windows run without a display connection.
  QCoreApplication app(argc, argv);
#endif
  QCoreApplication::setApplicationName(QStringLiteral("orbelin-tests"));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
