// The demo window on a real X display: a screenshot shows content in every style's area.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QSet>
#include <QTest>

#include "ControlsDemo.h"
#include "TestSupport.h"
#include "controls/ctlOBList.h"
#include "platform/Paths.h"
#include "shell/ui/frmEmpty.h"

TEST(ControlsDemoScreen, EveryDisplayStyleShowsContent) {
  // the host window's pictures (scroll marks, bullets, ticks, fades) as the program has them
  platform::setProgramFolder(testsupport::programDir());
  shell::frmEmpty::instance().Form_Load();
  ControlsDemo demo;
  demo.move(20, 20);
  demo.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&demo));
  demo.drawAll();
  QTest::qWait(300);  // let the window manager and the server finish drawing

  QScreen* screen = demo.screen();
  ASSERT_NE(screen, nullptr);
  const QImage shot = screen->grabWindow(0).toImage();
  ASSERT_FALSE(shot.isNull());
  const QColor background = demo.palette().color(QPalette::Window);
  const auto lists = demo.lists();
  ASSERT_EQ(lists.size(), 5);
  for (ctlOBList* list : lists) {
    const QRect area(list->mapToGlobal(QPoint(0, 0)) - screen->geometry().topLeft(), list->size());
    ASSERT_TRUE(shot.rect().contains(area)) << list->objectName().toStdString() << " at " << area.x() << "," << area.y();
    QSet<QRgb> colours;
    int differing = 0;
    for (int y = area.top(); y <= area.bottom(); y += 2) {
      for (int x = area.left(); x <= area.right(); x += 2) {
        const QRgb c = shot.pixel(x, y);
        colours.insert(c);
        if (QColor(c) != background) ++differing;
      }
    }
    // A blank area would be one colour: the window background.
    EXPECT_GT(colours.size(), 8) << list->objectName().toStdString();
    EXPECT_GT(differing, 200) << list->objectName().toStdString();
  }
}
