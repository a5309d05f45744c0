// The end the session asks for: each of SIGTERM, SIGHUP and SIGINT reaches the event loop
// and takes the program's own end road there; a second signal while it ends ends the
// process at once; an exit() from inside the event loop (a lost display) runs the end
// saves first. Each case runs in a process of its own, since signal handling is per process.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <csignal>
#include <cstdlib>
#include <unistd.h>

#include "platform/EndSaves.h"
#include "shell/ui/OrderlyEnd.h"

namespace {

// Runs the event loop with a signal pending; exits 20 when the end road ran, saw the loop
// running and quit it (aboutToQuit follows), 30 when the loop had to time out instead.
[[noreturn]] void endBySignal(int sig) {
  static bool roadTaken = false, quitSeen = false;
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { quitSeen = true; });
  shell::catchEndSignals([] {
    roadTaken = true;
    QCoreApplication::quit();
  });
  QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
  std::raise(sig);
  const int rc = QCoreApplication::exec();
  std::_Exit(rc == 0 && roadTaken && quitSeen ? 20 : 30);
}

}  // namespace

TEST(OrderlyEnd, EachEndSignalTakesTheEndRoadInTheEventLoop) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const int sig : {SIGTERM, SIGHUP, SIGINT})
    EXPECT_EXIT(endBySignal(sig), ::testing::ExitedWithCode(20), "") << sig;
}

TEST(OrderlyEnd, ASecondSignalWhileEndingEndsAtOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto endSlowly = [] {
    // The end road is still saving when the session asks again.
    shell::catchEndSignals([] {
      std::raise(SIGTERM);
      std::_Exit(1);
    });
    std::raise(SIGHUP);
    QCoreApplication::exec();
    std::_Exit(2);
  };
  EXPECT_EXIT(endSlowly(), ::testing::ExitedWithCode(128 + SIGTERM), "");
}

// Whatever holds the end road up (a window's own loop, a wait for another process), the
// program has gone within two seconds of the signal.
TEST(OrderlyEnd, AnEndThatHangsEndsWithinTwoSeconds) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto hangs = [] {
    shell::catchEndSignals([] {
      for (;;) ::pause();
    });
    QTimer::singleShot(0, [] { std::raise(SIGTERM); });
    QTimer::singleShot(5000, [] { std::_Exit(3); });
    QCoreApplication::exec();
    std::_Exit(4);
  };
  QElapsedTimer clock;
  clock.start();
  EXPECT_EXIT(hangs(), ::testing::ExitedWithCode(128 + SIGTERM), "");
  EXPECT_LT(clock.elapsed(), 2500);
}

TEST(OrderlyEnd, AnExitFromInsideTheLoopRunsTheEndSavesFirst) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto exitWith = [](bool on) {
    platform::addEndSave(nullptr, [] { std::_Exit(9); });
    shell::saveAtExit(on);
    std::exit(1);
  };
  EXPECT_EXIT(exitWith(true), ::testing::ExitedWithCode(9), "");
  EXPECT_EXIT(exitWith(false), ::testing::ExitedWithCode(1), "");
}
