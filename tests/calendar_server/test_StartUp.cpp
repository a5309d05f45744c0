// Start-up of the library: without a notifier hub the calendar does not start, and the
// next attempt runs the whole start-up again.
#include "CalendarFixture.h"

#include "calendar_server/modCalendar.h"

#include <QElapsedTimer>

TEST(StartUp, FailsWithoutAHubAndRunsAgainOnTheNextAttempt) {
  // Each test runs in a process of its own: the calendar has not started yet.
  ASSERT_FALSE(cycalendar::CalendarStarted) << "run this test in a fresh process";
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  // No socket can be made in a folder whose path is this long, so no hub can run.
  const QString unusable = testsupport::sandboxDir() + QLatin1Char('/') + QString(120, QLatin1Char('x'));
  QDir().mkpath(unusable);
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(unusable));
  QElapsedTimer clock;
  clock.start();
  try {
    cycalendar::CalendarMain main;
    ADD_FAILURE() << "the calendar started without a hub";
  } catch (const cycalendar::CalendarError& e) {
    EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("Der Benachrichtiger des Kalenders")));
  }
  EXPECT_LT(clock.elapsed(), 15000);
  EXPECT_FALSE(cycalendar::CalendarStarted);
  EXPECT_EQ(cycalendar::InstanceID, 0);

  qputenv("XDG_RUNTIME_DIR", runtime);
  cycalendar::CalendarMain main;
  EXPECT_TRUE(cycalendar::CalendarStarted);
  EXPECT_NE(cycalendar::InstanceID, 0);
  ASSERT_TRUE(main.Calendar());
  EXPECT_TRUE(main.Calendar()->Initialised());
}
