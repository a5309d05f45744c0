// The start picture window: the already-running notice, the launcher's splash, a missing
// start picture.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QPointer>
#include <QTest>

#include "TestSupport.h"
#include "Wait.h"
#include "figure/frmSplash.h"
#include "shell/ui/modMain.h"

using namespace figure;

namespace {

void click(QWidget* w) {
  QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
  QCoreApplication::processEvents();
}

}  // namespace

TEST(Splash, NoticeShowsItsTextClosesAfterEightSecondsOrAtAClick) {
  QPointer<frmSplash> notice = new frmSplash;
  notice->InitRestart();
  notice->show();
  EXPECT_TRUE(notice->RestartNotice());
  EXPECT_TRUE(notice->lblRestart->isVisible());
  EXPECT_FALSE(notice->imgSubtitle->isVisible());
  EXPECT_TRUE(notice->lblRestart->text().startsWith(QStringLiteral("Calyra Orbelin läuft bereits.")));
  EXPECT_TRUE(notice->tmrClose.isActive());
  EXPECT_EQ(notice->tmrClose.interval(), 8000);
  EXPECT_EQ(notice->size(), QSize(frmSplash::kWidth, frmSplash::kHeight));
  // The timer's tick closes it, as does a click.
  notice->tmrClose.setInterval(1);
  EXPECT_TRUE(waitFor([&] { return notice.isNull(); }));

  QPointer<frmSplash> clicked = new frmSplash;
  clicked->InitRestart();
  clicked->show();
  click(clicked);
  EXPECT_TRUE(waitFor([&] { return clicked.isNull(); }));
}

TEST(Splash, LauncherSplashIgnoresClicksAndOpensWithoutAStartPicture) {
  // The test's program folder holds no start picture: the window shows the screen copy.
  QPointer<frmSplash> splash = new frmSplash;
  splash->show();
  EXPECT_FALSE(splash->Picture().isNull());
  click(splash);
  EXPECT_FALSE(splash.isNull());
  EXPECT_TRUE(splash->imgSubtitle->isVisible());
  splash->close();
  EXPECT_TRUE(waitFor([&] { return splash.isNull(); }));
}
