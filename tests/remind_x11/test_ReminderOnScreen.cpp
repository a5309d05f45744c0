// The real program on an X display with a window manager: a reminder typed for one minute
// ahead falls due and its bubble appears on the screen once; F4 on its postpone row opens the
// drop-down there.
#include <QThread>
#include <QTime>

// Includes X11 last: its macros would clash with other headers.
#include "ProgramOnScreen.h"

namespace {

using testsupport::waitFor;
using testsupport::windowPid;

// The reminder bubble's width.
constexpr int kReminderWidth = 393;

// A mapped window of the process below w that is as wide as the reminder bubble.
bool bubbleShown(::Display* dpy, Window w, long pid, int width) {
  XWindowAttributes attrs;
  if (XGetWindowAttributes(dpy, w, &attrs) && attrs.map_state == IsViewable && attrs.width == width &&
      windowPid(dpy, w) == pid)
    return true;
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(dpy, w, &root, &parent, &children, &count)) return false;
  bool found = false;
  for (unsigned int i = 0; i < count && !found; ++i) found = bubbleShown(dpy, children[i], pid, width);
  if (children) XFree(children);
  return found;
}

class ReminderOnScreen : public testsupport::ProgramOnScreen {
 protected:
  void SetUp() override {
    quietStart();
    startProgram(testsupport::sandboxDir() + QStringLiteral("/trace-reminder"));
  }
};

}  // namespace

TEST_F(ReminderOnScreen, AReminderForOneMinuteAheadAppearsOnce) {
  ASSERT_TRUE(openInput()) << traceEvents();
  ASSERT_TRUE(typeAndEnter(QStringLiteral("erinnere mich in 1 Minute an den Tee")));
  ASSERT_TRUE(waitFor(10000, [&] { return count(QStringLiteral("state opened\tNewAppointment")) > 0; }))
      << traceEvents();
  // Another window takes the pointer's attention: the reminder must not depend on the focus.
  ASSERT_EQ(xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("2"), QStringLiteral("2"),
                     QStringLiteral("click"), QStringLiteral("1")}),
            0);
  const long pid = long(program.processId());
  ASSERT_TRUE(waitFor(80000, [&] {
    return count(QStringLiteral("reminders\tTee")) > 0 && bubbleShown(dpy, DefaultRootWindow(dpy), pid, kReminderWidth);
  })) << traceEvents();
  EXPECT_EQ(count(QStringLiteral("state opened\tNewAppointment")), 1) << "typed once";
  EXPECT_FALSE(traceText().contains(QStringLiteral("nicht verfügbar"))) << traceEvents();
  // Two more checks of the figure: the reminder is not delivered again.
  QThread::msleep(21000);
  EXPECT_EQ(count(QStringLiteral("reminders\t")), 1) << traceEvents();
  EXPECT_TRUE(bubbleShown(dpy, DefaultRootWindow(dpy), pid, kReminderWidth)) << "it waits for the user";
}

// With the reminder clicked, its list has the keyboard: End highlights "erneut erinnert
// werden in:", and F4 there opens the drop-down beside it; a choice from it postpones the
// reminder.
TEST_F(ReminderOnScreen, F4OnThePostponeRowOpensItsDropDown) {
  ASSERT_TRUE(openInput()) << traceEvents();
  // The next whole minute, at least 15 seconds ahead.
  const QTime at = QTime::currentTime().addSecs(75);
  ASSERT_TRUE(typeAndEnter(QStringLiteral("erinnere mich heute um %1 an den Tee").arg(at.toString(QStringLiteral("HH:mm")))));
  ASSERT_TRUE(waitFor(10000, [&] { return count(QStringLiteral("state opened\tNewAppointment")) > 0; }))
      << traceEvents();
  const long pid = long(program.processId());
  ASSERT_TRUE(waitFor(90000, [&] {
    return count(QStringLiteral("reminders\tTee")) > 0 && bubbleShown(dpy, DefaultRootWindow(dpy), pid, kReminderWidth);
  })) << traceEvents();
  const auto shown = [&] {
    QList<QPair<Window, QRect>> all;
    testsupport::windowsOf(dpy, DefaultRootWindow(dpy), pid, all);
    return all;
  };
  QRect reminder;
  for (const auto& w : shown())
    if (w.second.width() == kReminderWidth) reminder = w.second;
  // A click on "Darf ich Sie erinnern..." gives the reminder the keyboard.
  click(reminder.topLeft() + QPoint(90, 44));
  ASSERT_TRUE(waitFor(8000, [&] {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(dpy, &focus, &revert);
    for (const auto& w : shown())
      if (w.first == focus && w.second == reminder) return true;
    return false;
  })) << "the reminder has not the keyboard";
  QThread::msleep(300);
  const int windows = int(shown().size());
  const auto key = [&](const QString& name) { return xdotool({QStringLiteral("key"), name}) == 0; };
  key(QStringLiteral("End"));
  key(QStringLiteral("F4"));
  ASSERT_TRUE(waitFor(5000, [&] { return int(shown().size()) > windows; })) << "F4 opened no drop-down";
  key(QStringLiteral("Down"));
  key(QStringLiteral("Return"));
  EXPECT_TRUE(waitFor(10000, [&] { return traced(QStringLiteral("state closed\tRemind")); })) << traceEvents();
}
