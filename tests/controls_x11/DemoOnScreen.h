#pragma once
// The demo window on the X display, shown at (10, 10) with the program's pictures (scroll
// marks, bullets, ticks, fades), drawn and settled; a fixture that needs the keyboard waits
// until the window has it. With the xdotool calls the tests drive it by, and a count of the
// ink in a part of a screenshot.
#include <gtest/gtest.h>

#include <QProcess>
#include <QSet>
#include <QTest>

#include "ControlsDemo.h"
#include "TestSupport.h"
#include "platform/Paths.h"
#include "shell/ui/frmEmpty.h"

class DemoOnScreen : public ::testing::Test {
 protected:
  explicit DemoOnScreen(bool needsKeyboard = false) : needsKeyboard_(needsKeyboard) {}
  void SetUp() override {
    platform::setProgramFolder(testsupport::programDir());
    shell::frmEmpty::instance().Form_Load();
    demo.move(10, 10);
    demo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&demo));
    demo.activateWindow();
    if (needsKeyboard_) {
      ASSERT_TRUE(QTest::qWaitForWindowActive(&demo, 3000));
    }
    demo.drawAll();
    QTest::qWait(300);  // let the window manager and the server finish drawing
  }
  ControlsDemo demo;

 private:
  bool needsKeyboard_;
};

inline bool xdotool(const QStringList& args) { return QProcess::execute(QStringLiteral("xdotool"), args) == 0; }

// Moves the pointer to a point of the screen and clicks a button there (1 the left one;
// 4 and 5 turn the wheel away from and towards the user) as many times as asked.
inline bool clickAt(QPoint global, const QString& button = QStringLiteral("1"), int times = 1) {
  QStringList args = {QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
                      QStringLiteral("click")};
  if (times > 1)
    args << QStringLiteral("--repeat") << QString::number(times) << QStringLiteral("--delay") << QStringLiteral("50");
  return xdotool(args << button);
}

// What a part of a screenshot shows besides the window's background: how many colours
// (in the pixels it looks at, every step-th of a row and a column) and how many pixels
// differ from the background.
struct Ink {
  qsizetype colours = 0;
  int differing = 0;
};
inline Ink inkIn(const QImage& shot, const QRect& area, const QColor& background, int step = 1) {
  QSet<QRgb> colours;
  Ink ink;
  for (int y = area.top(); y <= area.bottom(); y += step) {
    for (int x = area.left(); x <= area.right(); x += step) {
      const QRgb c = shot.pixel(x, y);
      colours.insert(c);
      if (QColor(c) != background) ++ink.differing;
    }
  }
  ink.colours = colours.size();
  return ink;
}
