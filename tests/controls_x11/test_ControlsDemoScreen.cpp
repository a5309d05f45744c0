// The demo window on a real X display: a screenshot shows content in every style's area.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include "DemoOnScreen.h"
#include "controls/ctlOBList.h"

using ControlsDemoScreen = DemoOnScreen;

TEST_F(ControlsDemoScreen, EveryDisplayStyleShowsContent) {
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
    const Ink ink = inkIn(shot, area, background, 2);
    // A blank area would be one colour: the window background.
    EXPECT_GT(ink.colours, 8) << list->objectName().toStdString();
    EXPECT_GT(ink.differing, 200) << list->objectName().toStdString();
  }
}
