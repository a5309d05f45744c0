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
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdlib>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include "TestSupport.h"

namespace {

// The calendar's notifier hub that a test's programs started runs on for a few seconds after
// them. It is ended before the sandbox is emptied: ending later, it would remove the socket of
// the hub the next test starts (a hub removes its socket by name), and that hub would hold the
// lock of the one hub with no socket any program could reach. The lock file names the hub.
void endHubIn(const QString& runtime) {
  const QByteArray path = QFile::encodeName(runtime + QStringLiteral("/cycalntf.lock"));
  const int fd = ::open(path.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    const long pid = n > 0 ? std::strtol(text, nullptr, 10) : 0;
    if (pid > 1) ::kill(pid_t(pid), SIGKILL);
    // The lock goes with the process, however it ends.
    if (pid > 1) ::flock(fd, LOCK_EX);
  }
  ::close(fd);
}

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
    endHubIn(dir_.path() + QStringLiteral("/runtime"));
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
