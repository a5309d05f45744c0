// The start picture window: the already-running notice, the launcher's splash, a missing
// start picture.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QPointer>
#include <QTest>

#include "FindControl.h"
#include "TestSupport.h"
#include "Wait.h"
#include "figure/frmSplash.h"
#include "shell/ui/modMain.h"

using namespace figure;

namespace {

// Clicks at a fixed point in the window's own coordinates, then runs the events the click queued,
// so callers can look at its effect.
void click(QWidget* w) {
  QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
  QCoreApplication::processEvents();
}

}  // namespace

TEST(Splash, NoticeShowsItsTextClosesAfterEightSecondsOrAtAClick) {
  // The QPointer turns null once the window is deleted, so the waits below prove that closing also
  // destroys it; the test never deletes it itself.
  QPointer<frmSplash> notice = new frmSplash;
  notice->InitRestart();
  notice->show();
  EXPECT_TRUE(notice->RestartNotice());
  auto* text = testsupport::findControl<QLabel>(notice, QStringLiteral("lblRestart"));
  auto* subtitle = testsupport::findControl<QLabel>(notice, QStringLiteral("imgSubtitle"));
  auto* closing = testsupport::findControl<QTimer>(notice, QStringLiteral("tmrClose"));
  ASSERT_TRUE(text && subtitle && closing);
  EXPECT_TRUE(text->isVisible());
  EXPECT_FALSE(subtitle->isVisible());
  EXPECT_TRUE(text->text().startsWith(QStringLiteral("Calyra Orbelin läuft bereits.")));
  EXPECT_TRUE(closing->isActive());
  // The real interval is checked before it is cut to 1 ms; changing the interval of an active
  // QTimer restarts it, so the tick comes without an eight second wait.
  EXPECT_EQ(closing->interval(), 8000);
  EXPECT_EQ(notice->size(), QSize(frmSplash::kWidth, frmSplash::kHeight));
  // The timer's tick closes it, as does a click.
  closing->setInterval(1);
  EXPECT_TRUE(waitFor([&] { return notice.isNull(); }));

  // The first window is gone by now, so the click needs a notice of its own.
  QPointer<frmSplash> clicked = new frmSplash;
  clicked->InitRestart();
  clicked->show();
  click(clicked);
  EXPECT_TRUE(waitFor([&] { return clicked.isNull(); }));
}

TEST(Splash, LauncherSplashIgnoresClicksAndOpensWithoutAStartPicture) {
  // The test's program folder holds no start picture: the window shows the screen copy.
  QPointer<frmSplash> splash = new frmSplash;
  // Shown without InitRestart, which leaves the window in its launcher form: the subtitle is
  // visible here and hidden in the notice.
  splash->show();
  EXPECT_FALSE(splash->Picture().isNull());
  click(splash);
  EXPECT_FALSE(splash.isNull());
  auto* subtitle = testsupport::findControl<QLabel>(splash, QStringLiteral("imgSubtitle"));
  ASSERT_TRUE(subtitle);
  EXPECT_TRUE(subtitle->isVisible());
  splash->close();
  EXPECT_TRUE(waitFor([&] { return splash.isNull(); }));
}
