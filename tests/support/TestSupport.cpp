/*
 * Gives the tests their sandbox through environment variables, runs programs as child processes
 * and reads back what they print or write. The sandbox path is kept in the environment alone, so
 * sandboxDir() is right only after pointSandboxAt() has run, and children started later inherit
 * the same folders. A counter raised at each test start tells whether a test needs a fresh
 * process.
 */
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

namespace testsupport {

QString sandboxDir() { return qEnvironmentVariable("ORBELIN_TEST_SANDBOX"); }

void pointSandboxAt(const QString& root) {
  const auto setDir = [&root](const char* var, const QString& sub) {
    const QString path = root + QLatin1Char('/') + sub;
    QDir().mkpath(path);
    // Owner-only (0700), which the XDG rules demand of the runtime folder.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv(var, path.toLocal8Bit());
  };
  setDir("HOME", QStringLiteral("home"));
  setDir("XDG_CONFIG_HOME", QStringLiteral("home/.config"));
  setDir("XDG_DATA_HOME", QStringLiteral("home/.local/share"));
  setDir("XDG_CACHE_HOME", QStringLiteral("home/.cache"));
  setDir("XDG_RUNTIME_DIR", QStringLiteral("runtime"));
  qputenv("ORBELIN_TEST_SANDBOX", root.toLocal8Bit());
}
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
  // One last ask, so a condition met during the final sleep still counts and a wait of 0 ms asks
  // once. The sleeps run no Qt event loop: a done() that depends on this thread's events must
  // process them itself.
  return done();
}

void launchProgram(QProcess& program, const QString& traceFile, const QString& display) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("ORBELIN_TRACE"), traceFile);
  if (!display.isEmpty()) env.insert(QStringLiteral("DISPLAY"), display);
  // The common main() sets this for the tests; an inherited "offscreen" would leave the program
  // without an X window. Only the child's copy of the environment changes.
  env.remove(QStringLiteral("QT_QPA_PLATFORM"));
  program.setProcessEnvironment(env);
  program.setProcessChannelMode(QProcess::ForwardedChannels);
  program.start(programDir() + QStringLiteral("/orbelin"), {QStringLiteral("-f")});
}

QString outputOf(const QString& command, const QStringList& args) {
  QProcess p;
  p.start(command, args);
  // A command still running after this is killed when p goes out of scope; what it printed so far
  // is returned.
  p.waitForFinished(10000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

QString fileText(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString programWindow(qint64 pid, const QString& size) {
  const QStringList windows = outputOf(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                                   QStringLiteral("--pid"), QString::number(pid)})
                                  .split(u'\n', Qt::SkipEmptyParts);
  for (const QString& w : windows)
    if (outputOf(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), w}).contains(size)) return w;
  return QString();
}

namespace {

int& testsStarted() {
  static int count = 0;
  return count;
}

}  // namespace

void noteTestStarted() { ++testsStarted(); }

bool ranInAProcessOfItsOwn() {
  // The count already includes the running test. The child's filter picks one test, so its count
  // is 1 and it runs the body here instead of starting another child.
  if (testsStarted() <= 1) return false;
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const QString name = QString::fromUtf8(test->test_suite_name()) + u'.' + QString::fromUtf8(test->name());
  QProcess child;
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + name});
  const bool finished = child.waitForStarted() && child.waitForFinished(300000);
  const QString output = QString::fromLocal8Bit(child.readAll());
  if (!finished) child.kill();
  // The exit code means something only after a normal exit, so a crash is checked for first.
  if (!finished || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
    ADD_FAILURE() << "run in a process of its own, " << qPrintable(name) << " failed:\n" << qPrintable(output.right(4000));
  return true;
}

}  // namespace testsupport
