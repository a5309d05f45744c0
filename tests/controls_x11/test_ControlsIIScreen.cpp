// The demo window's combo boxes, scroll bars, picture views and HTML view on a real X
// display: a screenshot shows each of them, and the date field's picker takes a day
// clicked with xdotool.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include "ControlsDemoII.h"
#include "DemoOnScreen.h"
#include "controls/ctlButton.h"
#include "controls/ctlOBCombo.h"
#include "controls/frmDTPicker.h"

namespace {

class ControlsIIScreen : public DemoOnScreen {
 protected:
  QImage shot() { return demo.screen()->grabWindow(0).toImage(); }
  QRect onScreen(const QWidget* w) const {
    return QRect(w->mapToGlobal(QPoint(0, 0)) - demo.screen()->geometry().topLeft(), w->size());
  }
};

TEST_F(ControlsIIScreen, EveryNewControlShowsContent) {
  const QImage image = shot();
  ASSERT_FALSE(image.isNull());
  const QColor background = demo.palette().color(QPalette::Window);
  const QList<QWidget*> areas = demo.part2()->areas();
  ASSERT_GE(areas.size(), 13);
  for (QWidget* w : areas) {
    const QRect area = onScreen(w);
    ASSERT_TRUE(image.rect().contains(area)) << w->objectName().toStdString();
    const Ink ink = inkIn(image, area, background);
    // A blank area would be the window background only.
    EXPECT_GT(ink.colours, 3) << w->objectName().toStdString();
    EXPECT_GT(ink.differing, 40) << w->objectName().toStdString();
  }
  // Combo boxes wear their blue frame (the disabled one a grey one).
  for (ctlOBCombo* c : demo.part2()->combos()) {
    const QRect area = onScreen(c);
    const QColor frame = image.pixelColor(area.left(), area.center().y());
    EXPECT_EQ(frame, c->isEnabled() ? ctlOBCombo::FrameBlue() : QColor(0x80, 0x80, 0x80)) << c->objectName().toStdString();
  }
}

TEST_F(ControlsIIScreen, DatePickerTakesTheClickedDay) {
  ctlOBCombo* field = demo.part2()->dateField();
  ASSERT_EQ(field->Text(), QStringLiteral("18.06.2025"));
  ASSERT_TRUE(field->btnList()->isVisible());
  ASSERT_TRUE(clickAt(field->btnList()->mapToGlobal(field->btnList()->rect().center())));
  frmDTPicker& picker = frmDTPicker::Shared();
  ASSERT_TRUE(QTest::qWaitFor([&] { return picker.isVisible(); }, 3000));
  EXPECT_EQ(picker.CurMonth(), 6);
  QTest::qWait(200);
  // 2 June 2025 is the Monday of the second row.
  const QPoint cell = picker.cellOrigin(2, 1) + QPoint(picker.columnWidth() / 2, picker.rowHeight() / 2);
  ASSERT_TRUE(clickAt(picker.picList()->mapToGlobal(cell)));
  (void)QTest::qWaitFor([&] { return field->Text() == QStringLiteral("02.06.2025"); }, 3000);
  EXPECT_EQ(field->Text(), QStringLiteral("02.06.2025"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !picker.isVisible(); }, 3000));
}

}  // namespace
