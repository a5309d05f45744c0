// Date questions answered in text, spans between two moments, and the window openers.
#include "CommandsFixture.h"
#include "calendar_commands/CalendarQueries.h"
#include "platform/MessageBox.h"
#include "shell/modRegTools.h"

#include "StoppedLockHolder.h"
#include "engine/Answer.h"

using namespace calendar_commands;
using namespace calendartest;

namespace {
class QueriesTest : public CommandsTest {
 protected:
  // Creates the appointment through the fixture's calendar, so the searches by name below can find
  // it. Title and dates are in place before AfterDateTimeChange is called.
  cycalendar::AppointmentPtr store(platform::Date start, platform::Date end, const QString& title, bool allDay = false) {
    auto a = calendar->Appointment(start, end, allDay, false);
    a->setTitle(title);
    a->AfterDateTimeChange();
    return a;
  }
};
}  // namespace

// Entries come in as month/day/year, answers go out in German form. A part that was not given is
// left out of the text; a date without a time reads as all-day, unless the last argument is true,
// which gives 00:00. The clock stands on 15.05.2024, so "tdy;+1d" is the 16th.
TEST_F(QueriesTest, ReturnTexts) {
  QString out;
  EXPECT_TRUE(ReturnDateTimeText(QStringLiteral("12/24/2025"), QString(), out, false));
  EXPECT_EQ(out, QStringLiteral("am 24.12.2025 (ganztägig)"));
  EXPECT_TRUE(ReturnDateTimeText(QStringLiteral("12/24/2025"), QString(), out, true));
  EXPECT_EQ(out, QStringLiteral("am 24.12.2025 um 00:00"));
  EXPECT_TRUE(ReturnDateTimeText(QString(), QStringLiteral("12:30:0"), out, false));
  EXPECT_EQ(out, QStringLiteral("um 12:30"));
  EXPECT_TRUE(ReturnDateTimeText(QStringLiteral("tdy;+1d"), QStringLiteral("9:5:0"), out, false));
  EXPECT_EQ(out, QStringLiteral("am 16.05.2024 um 09:05"));
  // Filled beforehand to show that a failed call leaves the caller's text alone. "12:30" is
  // refused by ReturnDateText because it holds no date.
  out = QStringLiteral("bleibt");
  EXPECT_FALSE(ReturnDateTimeText(QStringLiteral("kaputt"), QString(), out, false));
  EXPECT_FALSE(ReturnDateText(QStringLiteral("12:30"), true, out));
  EXPECT_EQ(out, QStringLiteral("bleibt"));
  EXPECT_TRUE(ReturnDateText(QStringLiteral("tdy"), false, out));
  EXPECT_EQ(out, QStringLiteral("15.05.2024"));
}

// The number chooses the side of the given moment, or of now when none is given: 1 looks ahead, -1
// back. Answers are date and time split by a tab, without leading zeros, so 9:05 comes out as
// "9:5:0".
TEST_F(QueriesTest, DateOfAppointment) {
  // Started yesterday and still running: the end is the answer, unless the start is asked for.
  store(at(2024, 5, 14, 9, 0), at(2024, 5, 16, 17, 0), QStringLiteral("Messe"));
  store(at(2026, 3, 5, 9, 5), at(2026, 3, 5, 10, 0), QStringLiteral("Zahnarzt"));
  store(at(2024, 5, 10), at(2024, 5, 13), QStringLiteral("Urlaub"), true);
  QString out;
  EXPECT_TRUE(GetDateOfAppointment(QStringLiteral("zahnarzt"), QString(), QString(), 1, out, false));
  EXPECT_EQ(out, QStringLiteral("3/5/2026\t9:5:0"));
  EXPECT_TRUE(GetDateOfAppointment(QStringLiteral("Messe"), QString(), QString(), -1, out, false));
  EXPECT_EQ(out, QStringLiteral("5/16/2024\t17:0:0"));
  EXPECT_TRUE(GetDateOfAppointment(QStringLiteral("Messe"), QString(), QString(), -1, out, true));
  EXPECT_EQ(out, QStringLiteral("5/14/2024\t9:0:0"));
  // An all-day appointment asked about at midnight answers with its last day.
  EXPECT_TRUE(GetDateOfAppointment(QStringLiteral("Urlaub"), QStringLiteral("tdy"), QStringLiteral("0:0:0"), -1, out,
                                   false));
  EXPECT_EQ(out, QStringLiteral("5/13/2024\t0:0:0"));
  EXPECT_FALSE(GetDateOfAppointment(QStringLiteral("Friseur"), QString(), QString(), 0, out, false));
}

// Another program keeps the calendar's files (stopped in its save): a question by name is
// not answered from the months that can be read (the appointment asked for may be in another
// one), and it does not wait: it says that the calendar cannot be read now.
TEST_F(QueriesTest, AQuestionByNameBehindAHeldCalendarSaysItCannotReadIt) {
  store(at(2024, 6, 5, 9, 0), at(2024, 6, 5, 10, 0), QStringLiteral("Zahnarzt"));
  // Written to disk because the second calendar below shares only the path with this one and has
  // to get the appointment from the files.
  calendar->Save();
  const auto fresh = std::make_shared<cycalendar::Calendar>();
  fresh->InitCalendarObject(calendar->Path());
  calendar_commands::setCommandsCalendar(fresh);
  QString out;
  {
    // Holds the lock until the end of this block. The same question after it must succeed, which
    // shows that the refusal was not remembered as an empty calendar.
    const testsupport::StoppedLockHolder holder(calendar->Path());
    // Emptied first, so the text checked below comes from this question.
    engine::ClearAnswer();
    EXPECT_FALSE(GetDateOfAppointment(QStringLiteral("Zahnarzt"), QString(), QString(), 1, out, false));
    EXPECT_TRUE(engine::AnswerText.startsWith(QStringLiteral("der Kalender kann gerade nicht gelesen werden")))
        << engine::AnswerText.toStdString();
  }
  EXPECT_TRUE(GetDateOfAppointment(QStringLiteral("Zahnarzt"), QString(), QString(), 1, out, false));
  EXPECT_EQ(out, QStringLiteral("6/5/2024\t9:0:0"));
}

// The span is split from the asked unit downwards: 50 hours 30 minutes give "2 Tage, 2 Stunden, 30
// Minuten" for "d". Zero units at the end are dropped, those between two filled ones stay. Years
// and months count the turns of the calendar, not full spans: 31.12. to 1.1. is one year, 30.11.
// to 1.2. three months. A reversed span gets a minus, an unknown unit no text.
TEST_F(QueriesTest, TimeBetweenLines) {
  const struct {
    const char* unit;
    platform::Date start, end;
    const char* text;
  } cases[] = {
      {"d", at(2026, 3, 1, 10, 0), at(2026, 3, 3, 12, 30), "\r\n2 Tage\r\n2 Stunden\r\n30 Minuten"},
      {"h", at(2026, 3, 1, 10, 0), at(2026, 3, 3, 12, 30), "\r\n50 Stunden\r\n30 Minuten"},
      {"y", at(2025, 12, 31), at(2026, 1, 1), "\r\n1 Jahr"},
      {"m", at(2025, 11, 30), at(2026, 2, 1), "\r\n3 Monate"},
      {"w", at(2026, 3, 1), at(2026, 3, 16, 0, 0), "\r\n2 Wochen\r\n1 Tag"},
      {"w", at(2026, 3, 1), at(2026, 3, 15, 0, 0) + 1.0 / 86400, "\r\n2 Wochen\r\n0 Tage\r\n0 Stunden\r\n0 Minuten\r\n1 Sekunde"},
      {"min", at(2026, 3, 1), at(2026, 3, 1, 1, 1), "\r\n61 Minuten"},
      {"s", at(2026, 3, 1), at(2026, 3, 1, 0, 1), "\r\n60 Sekunden"},
      {"d", at(2026, 3, 3), at(2026, 3, 1), "\r\n-2 Tage"},
      {"x", at(2026, 3, 1), at(2026, 3, 3), ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TimeBetweenLines(QString::fromUtf8(c.unit), c.start, c.end), QString::fromUtf8(c.text)) << c.unit;
}

// A missing start means now. An end given only as a time that has already passed today moves to
// tomorrow: 20:00 to 8:00 is 12 hours, not -12. When dates are given without times, the bubble
// shows no times either.
TEST_F(QueriesTest, TimeBetweenInABubble) {
  setNow(2024, 5, 15, 20, 0);
  EXPECT_TRUE(TimeBetweenText(QStringLiteral("h"), QString(), QString(), QString(), QStringLiteral("8:0:0")));
  ASSERT_EQ(host.texts.size(), 1);
  EXPECT_EQ(host.texts[0], QStringLiteral("Zwischen 15.05.2024 20:00:00 und 16.05.2024 08:00:00 liegen:\r\n\r\n12 Stunden"));
  EXPECT_EQ(host.icons[0], platform::IconInformation);
  // Cleared so that texts[0] is the bubble of the next call.
  host.texts.clear();
  EXPECT_TRUE(TimeBetweenText(QStringLiteral("d"), QStringLiteral("tdy"), QString(), QStringLiteral("12/24/fy"), QString()));
  EXPECT_EQ(host.texts[0], QStringLiteral("Zwischen 15.05.2024 und 24.12.2024 liegen:\r\n\r\n223 Tage"));
  host.texts.clear();
  // The end with an open year moves on once when it lies before the start.
  EXPECT_TRUE(TimeBetweenText(QStringLiteral("d"), QStringLiteral("tdy"), QString(), QStringLiteral("1/1/fy"), QString()));
  EXPECT_EQ(host.texts[0], QStringLiteral("Zwischen 15.05.2024 und 01.01.2025 liegen:\r\n\r\n231 Tage"));
}

// The week openers hand over a day inside the week, not its Monday: ShowWeekNow(1) is today plus
// seven days, the 22nd, and an empty entry in ShowWeekOf means today.
TEST_F(QueriesTest, Openers) {
  EXPECT_TRUE(ShowDayOf(QStringLiteral("tdy;+1d")));
  EXPECT_TRUE(ShowWeekNow(1));
  EXPECT_TRUE(ShowWeekNow(0));
  EXPECT_TRUE(ShowWeekOf(QString()));
  EXPECT_EQ(windows.shown, QStringList({QStringLiteral("day %1").arg(at(2024, 5, 16)),
                                        QStringLiteral("week %1").arg(at(2024, 5, 22)),
                                        QStringLiteral("week %1").arg(at(2024, 5, 15)),
                                        QStringLiteral("week %1").arg(at(2024, 5, 15))}));
  store(at(2024, 5, 20, 9, 0), at(2024, 5, 20, 10, 0), QStringLiteral("Friseur"));
  EXPECT_TRUE(ShowAppointmentByName(QStringLiteral("friseur"), 1));
  // The only such appointment lies ahead, so looking back finds nothing and opens no window; hence
  // the single editor below.
  EXPECT_FALSE(ShowAppointmentByName(QStringLiteral("friseur"), -1));
  ASSERT_EQ(windows.editors.size(), 1u);
  EXPECT_EQ(windows.editors[0]->Title(), QStringLiteral("Friseur"));
}

TEST_F(QueriesTest, StressAdviceAndTags) {
  ShowStressAdvice(at(2024, 5, 15), 21, false, false);
  ASSERT_EQ(windows.hints.size(), 1);
  EXPECT_TRUE(windows.hints[0].contains(QStringLiteral("Sie haben am 15.05.2024 ganze 21 Termine festgelegt.")));
  // Once the "Stress" entry is stored, the same call adds no further hint and the count stays at
  // 1.
  shell::SaveRegString(QStringLiteral("Software\\Calyra\\Orbelin\\DontShowAgain"), QStringLiteral("Stress"), QString());
  ShowStressAdvice(at(2024, 5, 15), 21, false, false);
  EXPECT_EQ(windows.hints.size(), 1);

  // The two kinds of tag are mixed, and each occurs twice, to show which one wins.
  auto apm = store(at(2024, 5, 20, 9, 0), at(2024, 5, 20, 10, 0), QStringLiteral("Bild"));
  apm->AddTag(QStringLiteral("a"), QStringLiteral("OrbelinFlags"), QStringLiteral("1"));
  apm->AddTag(QStringLiteral("b"), QStringLiteral("AppointmentPicture"), QStringLiteral(" /tmp/a.png "));
  apm->AddTag(QStringLiteral("c"), QStringLiteral("AppointmentPicture"), QStringLiteral("/tmp/b.png"));
  apm->AddTag(QStringLiteral("d"), QStringLiteral("OrbelinFlags"), QStringLiteral("3"));
  // The incoming value steers the search. With -1 the flags are left alone and the first picture
  // is the answer, its outer spaces removed. With 0 the later tags win for both, giving
  // "/tmp/b.png" and 3. A caller must therefore set flags before the call.
  int flags = -1;
  EXPECT_EQ(GetAppointmentTags(*apm, flags), QStringLiteral("/tmp/a.png"));
  EXPECT_EQ(flags, -1);
  flags = 0;
  EXPECT_EQ(GetAppointmentTags(*apm, flags), QStringLiteral("/tmp/b.png"));
  EXPECT_EQ(flags, 3);
}
