// Common main() of every test executable. Each test case gets an empty sandbox folder for
// its home and XDG folders, whether ctest runs it in a process of its own or all run in one,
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

namespace {

// Every test starts from an empty sandbox, also when several run in one process: what the
// test before left is removed, the folders stay where they are (libraries such as GLib
// keep the paths they read once).
class EmptySandboxPerTest : public ::testing::EmptyTestEventListener {
 public:
  explicit EmptySandboxPerTest(QTemporaryDir& dir) : dir_(dir) {}
  void OnTestStart(const ::testing::TestInfo&) override {
    testsupport::noteTestStarted();
    if (first_) {
      first_ = false;
      return;
    }
    QDir root(dir_.path());
    for (const QFileInfo& entry : root.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
      if (entry.isDir() && !entry.isSymLink())
        QDir(entry.filePath()).removeRecursively();
      else
        QFile::remove(entry.filePath());
    }
    testsupport::pointSandboxAt(dir_.path());
  }

 private:
  QTemporaryDir& dir_;
  bool first_ = true;
};

}  // namespace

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
  ::testing::UnitTest::GetInstance()->listeners().Append(new EmptySandboxPerTest(sandbox));
  return RUN_ALL_TESTS();
}
