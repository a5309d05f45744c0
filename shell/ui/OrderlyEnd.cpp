#include "shell/ui/OrderlyEnd.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>

#include <fcntl.h>
#include <sys/time.h>
#include <unistd.h>

#include "platform/EndSaves.h"
#include "platform/Trace.h"

namespace shell {
namespace {

int g_signalPipe[2] = {-1, -1};
volatile std::sig_atomic_t g_signalled = 0;
std::function<void()> g_endNow;
std::atomic<bool> g_saveAtExit{false};

// The longest an end by a signal may take: whatever window or message is open, or
// whatever the program waits for, it has gone by then. The saves it made by then are
// whole (every data file is replaced in one step).
constexpr long kEndDeadlineMs = 1800;

void onEndDeadline(int) { _exit(128 + int(g_signalled)); }

void onEndSignal(int sig) {
  // Asked again while ending: the user or the session wants it gone now.
  if (g_signalled != 0) _exit(128 + sig);
  g_signalled = sig;
  itimerval deadline{};
  deadline.it_value.tv_sec = kEndDeadlineMs / 1000;
  deadline.it_value.tv_usec = (kEndDeadlineMs % 1000) * 1000;
  setitimer(ITIMER_REAL, &deadline, nullptr);
  const int saved = errno;
  const char c = char(sig);
  [[maybe_unused]] const ssize_t n = write(g_signalPipe[1], &c, 1);
  errno = saved;
}

void signalArrived(int fd) {
  char buffer[16];
  int sig = 0;
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) sig = buffer[n - 1];
  platform::trace(QStringLiteral("end signal"), QString::number(sig));
  if (g_endNow)
    g_endNow();
  else
    QCoreApplication::quit();
}

void saveBeforeExit() {
  if (!g_saveAtExit.exchange(false)) return;
  platform::trace(QStringLiteral("ended from inside"));
  platform::runEndSaves();
}

}  // namespace

void catchEndSignals(std::function<void()> endNow) {
  g_endNow = std::move(endNow);
  if (g_signalPipe[0] >= 0) return;
  if (pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] { signalArrived(g_signalPipe[0]); });
  struct sigaction action {};
  action.sa_handler = onEndSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int sig : {SIGTERM, SIGHUP, SIGINT}) sigaction(sig, &action, nullptr);
  struct sigaction deadline {};
  deadline.sa_handler = onEndDeadline;
  sigemptyset(&deadline.sa_mask);
  sigaction(SIGALRM, &deadline, nullptr);
}

void followSessionManager() {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (!app) return;
  QObject::connect(app, &QGuiApplication::commitDataRequest, app, [](QSessionManager&) {
    platform::trace(QStringLiteral("session save"));
    platform::runEndSaves();
  });
  QObject::connect(app, &QGuiApplication::saveStateRequest, app, [](QSessionManager& manager) {
    manager.setRestartHint(QSessionManager::RestartNever);
  });
}

void saveAtExit(bool on) {
  static const bool registered = std::atexit(saveBeforeExit) == 0;
  (void)registered;
  g_saveAtExit = on;
}

}  // namespace shell
