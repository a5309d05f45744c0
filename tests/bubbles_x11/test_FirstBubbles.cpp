// The bubbles a new user meets first, typed into the real program on a plain grey desktop:
// each opens fully on the screen, and less than a tenth of its inside (the bubble without
// the room for its tail and the inner margin) is black. The pictures are kept in this test's
// build folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QThread>

#include "ProgramOnScreen.h"

namespace {

using testsupport::waitFor;

struct Sentence {
  const char* typed;
  const char* state;  // the state the bubble opens as
  const char* picture;
};

const Sentence kSentences[] = {
    {"Menü", "Menu", "menu"},
    {"morgen 12:00 Mittagessen", "NewAppointment", "appointment"},
    {"3*(4+5)", "Result", "term"},
    {"5 km in meilen", "Result", "conversion"},
    {"stoppuhr", "StopWatch", "stopwatch"},
    {"notizen", "Notes", "notes"},
    {"notiz Milch kaufen", "NewNote", "note"},
    {"uhr", "ClockBubble", "clock"},
};

// Where the bubble's inside lies in its window: the frame's room for the tail and margin.
QRect insideOf(const QRect& window) { return window.adjusted(22, 10, -22, -20); }

class FirstBubbles : public testsupport::ProgramOnScreen {
 protected:
  void SetUp() override {
    quietStart();
    // A plain grey desktop, as a window manager without a wallpaper shows it.
    QProcess::execute(QStringLiteral("xsetroot"), {QStringLiteral("-solid"), QStringLiteral("#6e7780")});
    startProgram(traceOfThisTest());
  }
  QList<QPair<Window, QRect>> windows() {
    QList<QPair<Window, QRect>> all;
    testsupport::windowsOf(dpy, DefaultRootWindow(dpy), long(program.processId()), all);
    return all;
  }
  QImage screenPart(const QRect& r) {
    XImage* image = XGetImage(dpy, DefaultRootWindow(dpy), r.x(), r.y(), unsigned(r.width()), unsigned(r.height()),
                              AllPlanes, ZPixmap);
    QImage out(r.size(), QImage::Format_RGB32);
    if (!image) return QImage();
    for (int y = 0; y < r.height(); ++y)
      for (int x = 0; x < r.width(); ++x) out.setPixel(x, y, QRgb(0xff000000 | XGetPixel(image, x, y)));
    XDestroyImage(image);
    return out;
  }
};

TEST_F(FirstBubbles, EachIsOnTheScreenAndLightInside) {
  const QRect screen(0, 0, DisplayWidth(dpy, DefaultScreen(dpy)), DisplayHeight(dpy, DefaultScreen(dpy)));
  const QString folder = testsupport::binaryDir() + QStringLiteral("/tests/bubbles_x11");
  QDir().mkpath(folder);
  for (const Sentence& s : kSentences) {
    SCOPED_TRACE(s.typed);
    const QString opened = QStringLiteral("state opened\t") + QString::fromLatin1(s.state);
    const int before = count(opened);
    // A window counts as new when it was not shown before or shows at another place or size
    // (a window the program keeps may show the next bubble).
    const auto known = windows();
    ASSERT_TRUE(openInput()) << "no input line";
    QThread::msleep(400);
    typeAndEnter(QString::fromUtf8(s.typed));
    ASSERT_TRUE(waitFor(20000, [&] { return count(opened) > before; })) << traceEvents();
    // The bubble: the largest window that was not there before (some show after the
    // figure's animation).
    QRect bubble;
    waitFor(15000, [&] {
      for (const auto& w : windows())
        if (!known.contains(w) && w.second.width() * w.second.height() > bubble.width() * bubble.height())
          bubble = w.second;
      return !bubble.isEmpty();
    });
    QThread::msleep(800);  // drawn and placed
    for (const auto& w : windows())
      if (!known.contains(w) && w.second.width() * w.second.height() > bubble.width() * bubble.height())
        bubble = w.second;
    ASSERT_FALSE(bubble.isEmpty()) << "no new window";
    EXPECT_TRUE(screen.contains(bubble)) << "off the screen: " << bubble.x() << "," << bubble.y() << " "
                                         << bubble.width() << "x" << bubble.height();
    const QRect inside = insideOf(bubble).intersected(screen);
    const QImage picture = screenPart(inside);
    ASSERT_FALSE(picture.isNull());
    screenPart(bubble.intersected(screen)).save(folder + u'/' + QString::fromLatin1(s.picture) + QStringLiteral(".png"));
    int dark = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) dark += qGray(picture.pixel(x, y)) < 40;
    EXPECT_LT(double(dark) / (picture.width() * picture.height()), 0.10);
  }
}

}  // namespace
