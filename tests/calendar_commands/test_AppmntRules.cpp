// Appointment rules: which titles fit, what they apply, and the rules file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "RecordingHost.h"
#include "TestSupport.h"
#include "calendar_commands/AppmntRules.h"
#include "cycalendar/AppointmentReal.h"
#include "cycalendar/DateTimeNormal.h"
#include "platform/Paths.h"
#include "platform/Runtime.h"

using namespace calendar_commands;

namespace {

// A timed appointment of one hour: dates are day numbers with the time as fraction, so 45000.5 is
// noon and 1.0 / 24 later is 13:00. Tests that expect an untouched end compare with that 13:00.
std::shared_ptr<cycalendar::AppointmentReal> appointment(const QString& title, bool allDay = false) {
  auto a = std::make_shared<cycalendar::AppointmentReal>();
  auto p = std::make_shared<cycalendar::DateTimeNormal>();
  p->setStartDateTime(45000.5);
  p->setEndDateTime(45000.5 + 1.0 / 24);
  a->setDateTime(p);
  a->setTitle(title);
  a->setAllDay(allDay);
  return a;
}

// Only the criterion is set; duration, category and reminder keep the defaults of CAppmntRule
// until a test fills them.
AppmntRulePtr makeRule(int type, const QString& text) {
  auto r = std::make_shared<CAppmntRule>();
  r->CriterionType = type;
  r->CriterionText = text;
  return r;
}

class RulesTest : public ::testing::Test {
 protected:
  // The rule list and the host pointer live outside the fixture, so each test has to start by
  // emptying the list and putting its own host in place.
  void SetUp() override {
    engine::setEngineHost(&host);
    SetAppmntRuleCount(0);
    // Only the rules this test writes: none in the program folder.
    platform::setProgramFolder(testsupport::sandboxDir() + QStringLiteral("/program/"));
  }
  // The engine must let go of the host before the fixture, which owns it, is destroyed. The rules
  // stay in the list; the next SetUp drops them.
  void TearDown() override {
    engine::setEngineHost(nullptr);
    platform::setProgramFolder(QString());
  }
  // Takes raw bytes, so a test decides encoding and line ends itself. The file is closed when f
  // goes out of scope, before the caller loads it. A failed ASSERT_TRUE leaves only this helper,
  // not the test that called it.
  static void writeFile(const QByteArray& bytes) {
    QFile f(platform::programFileForWrite(QStringLiteral("ApmRules.ini")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  calendartest::RecordingHost host;
};

}  // namespace

// Type 1 looks for the text anywhere in the title, 2 at its start, 3 at its end, 4 compares the
// whole; -1 fits every title here and -2 all-day appointments. The other numbers tried, 0, 5 and
// -3, fit nothing. Case does not count. For types 2 to 4 outer spaces of the title are ignored but
// those of the criterion are not: " zahn" fails even on " zahnarzt".
TEST_F(RulesTest, CriteriaFit) {
  struct Case {
    int type;
    const char* criterion;
    const char* title;
    bool allDay;
    bool fits;
  } cases[] = {
      {1, "arzt", "Zahnarzt Dr. Weiß", false, true},
      {1, "ARZT", "zahnarzt", false, true},
      {1, "", "irgendwas", false, true},
      {1, "oma", "Geburtstag", false, false},
      {2, "zahn", "   ZAHNarzt", false, true},
      {2, " zahn", " zahnarzt", false, false},
      {3, "arzt", "Zahnarzt  ", false, true},
      {3, "zahn", "Zahnarzt", false, false},
      {4, "zahnarzt", " ZahnArzt ", false, true},
      {4, "zahn", "Zahnarzt", false, false},
      {-1, "x", "egal", false, true},
      {-2, "", "Urlaub", true, true},
      {-2, "", "Termin", false, false},
      {0, "", "Termin", false, false},
      {5, "", "Termin", false, false},
      {-3, "", "Termin", true, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(makeRule(c.type, QString::fromUtf8(c.criterion))->Fits(*appointment(QString::fromUtf8(c.title), c.allDay)),
              c.fits)
        << c.type << " " << c.criterion << " / " << c.title;
}

// "Mittagessen" contains "essen", so rule a sets category A, 1.5 hours and the reminder. Rule b
// then overwrites the category only, as its duration and reminder were never set. Rule d asks for
// the whole title and does not fit. The result mixes both: category B, end 13:30, reminder at
// -900.
TEST_F(RulesTest, ApplyInOrderLaterRulesWin) {
  auto a = makeRule(1, QStringLiteral("essen"));
  a->Category = QStringLiteral("A");
  a->Duration = 1.5 / 24;
  a->RemindSet = true;
  a->Remind = true;
  a->RemindAt = -900;
  auto b = makeRule(-1, QString());
  b->Category = QStringLiteral("B");
  auto c = makeRule(-1, QString());  // empty category and no reminder: changes nothing
  // A negative duration must count as none; otherwise the end would move before the start.
  c->Duration = -1;
  auto d = makeRule(4, QStringLiteral("kein treffer"));
  d->Category = QStringLiteral("D");
  SetAppmntRuleCount(4);
  SetAppmntRule(1, a);
  SetAppmntRule(2, b);
  SetAppmntRule(3, c);
  SetAppmntRule(4, d);
  auto apm = appointment(QStringLiteral("Mittagessen"));
  ApplyAppmntRules(*apm, true);
  EXPECT_EQ(apm->Category(), QStringLiteral("B"));
  EXPECT_NEAR(apm->DateTime()->EndDateTime(), 45000.5 + 1.5 / 24, 1e-9);
  EXPECT_TRUE(apm->Remind());
  EXPECT_EQ(apm->RemindAt(), -900);
  // Without UseDuration the end stays, category and reminder still apply.
  auto other = appointment(QStringLiteral("Abendessen"));
  ApplyAppmntRules(*other, false);
  EXPECT_NEAR(other->DateTime()->EndDateTime(), 45000.5 + 1.0 / 24, 1e-9);
  EXPECT_EQ(other->Category(), QStringLiteral("B"));
  // A rule that switches reminders off.
  auto off = makeRule(-1, QString());
  off->RemindSet = true;
  off->RemindAt = 30;
  auto reminded = appointment(QStringLiteral("x"));
  reminded->setRemind(true);
  // Apply is called on the rule itself, without the list. RemindSet says that the rule decides
  // about the reminder, Remind says which way; RemindAt is taken over even when the reminder goes
  // off.
  off->Apply(*reminded, true);
  EXPECT_FALSE(reminded->Remind());
  EXPECT_EQ(reminded->RemindAt(), 30);
}

// GrowAppmntRules keeps spare room (11 rules get 20 places, 20 need no more), while
// SetAppmntRuleCount sizes the list exactly.
TEST_F(RulesTest, Capacity) {
  GrowAppmntRules(11);
  EXPECT_EQ(AppmntRuleCount(), 11);
  EXPECT_EQ(AppmntRuleCapacity(), 20);
  GrowAppmntRules(20);
  EXPECT_EQ(AppmntRuleCapacity(), 20);
  GrowAppmntRules(0);
  EXPECT_EQ(AppmntRuleCapacity(), 0);
  SetAppmntRuleCount(3);
  EXPECT_EQ(AppmntRuleCount(), 3);
  EXPECT_EQ(AppmntRuleCapacity(), 3);
  // Places are counted from 1 and stay empty until SetAppmntRule fills them, so code that walks
  // the list can meet a null rule.
  EXPECT_FALSE(AppmntRule(1));
}

// Doubled separators, blank lines and a "#" at the end make no empty rules, so three remain. Key
// names are read in any case and with spaces around them, flags are lines without a value, an
// unknown key passes without a warning, and durations use a decimal comma.
TEST_F(RulesTest, FileReadsRulesAndSeparators) {
  writeFile(
      "CriterionText=Essen\r\nCriterionType=1\r\nCategory=\r\nDuration=0,0416666666666667\r\n"
      "#\r\n#\r\n\r\n"
      "  criteriontype = -2 \r\nCategory=Urlaub\r\nRemindSet\r\nRemind\r\nRemindAt=-3600\r\nUnknown=1\r\n"
      "#\r\nCriterionText=Schl\xfc\x73sel\r\n#\r\n");
  EXPECT_TRUE(LoadAppmntRules());
  EXPECT_TRUE(host.texts.isEmpty());
  ASSERT_EQ(AppmntRuleCount(), 3);
  EXPECT_EQ(AppmntRule(1)->CriterionText, QStringLiteral("Essen"));
  EXPECT_NEAR(AppmntRule(1)->Duration, 1.0 / 24, 1e-12);
  EXPECT_EQ(AppmntRule(2)->CriterionType, -2);
  EXPECT_EQ(AppmntRule(2)->Category, QStringLiteral("Urlaub"));
  EXPECT_TRUE(AppmntRule(2)->RemindSet);
  EXPECT_TRUE(AppmntRule(2)->Remind);
  EXPECT_EQ(AppmntRule(2)->RemindAt, -3600);
  // Windows-1252 text is read as well.
  EXPECT_EQ(AppmntRule(3)->CriterionText, QStringLiteral("Schlüssel"));
  // The third rule has no CriterionType line, so it keeps type 1, text anywhere in the title.
  EXPECT_EQ(AppmntRule(3)->CriterionType, 1);

  auto apm = appointment(QStringLiteral("MITTAGESSEN"));
  ApplyAppmntRules(*apm, true);
  EXPECT_NEAR(apm->DateTime()->EndDateTime() - apm->DateTime()->StartDateTime(), 1.0 / 24, 1e-9);
}

// Two places exist beforehand to show that a failed load empties the list instead of keeping the
// old rules.
TEST_F(RulesTest, MissingFileIsReportedAndLeavesNoRules) {
  GrowAppmntRules(2);
  EXPECT_FALSE(LoadAppmntRules());
  EXPECT_EQ(AppmntRuleCount(), 0);
  ASSERT_EQ(host.texts.size(), 1);
  EXPECT_TRUE(host.texts[0].contains(QStringLiteral("ApmRules.ini\" konnte nicht geladen werden (Fehler 53)")));
}

// A bad value costs only its own field, which keeps its default: rule 2 stays at type 1 but still
// gets category K. LoadAppmntRules returns false although all four rules are there, so false does
// not mean an empty list.
TEST_F(RulesTest, BadValueKeepsTheOtherRules) {
  writeFile("CriterionText=a\nDuration=0,5\n#\nCriterionText=b\nCriterionType=zwei\nCategory=K\n#\n"
            "CriterionText=c\nRemindAt=nie\n#\nCriterionText=d\n");
  EXPECT_FALSE(LoadAppmntRules());
  ASSERT_EQ(AppmntRuleCount(), 4);
  EXPECT_EQ(AppmntRule(1)->Duration, 0.5);
  EXPECT_EQ(AppmntRule(2)->CriterionType, 1);
  EXPECT_EQ(AppmntRule(2)->Category, QStringLiteral("K"));
  EXPECT_EQ(AppmntRule(4)->CriterionText, QStringLiteral("d"));
  // One warning, naming the first bad line.
  ASSERT_EQ(host.texts.size(), 1);
  EXPECT_TRUE(host.texts[0].contains(QStringLiteral("Zeile 5")));
}

TEST_F(RulesTest, WrittenAndReadAgain) {
  auto a = makeRule(2, QStringLiteral("Team"));
  a->Duration = 1.5 / 24;
  a->Category = QStringLiteral("Arbeit");
  a->RemindSet = true;
  a->Remind = true;
  a->RemindAt = -600;
  auto b = makeRule(1, QStringLiteral("still"));
  b->RemindSet = true;  // switches reminders off
  b->RemindAt = 99;
  SetAppmntRuleCount(2);
  SetAppmntRule(1, a);
  SetAppmntRule(2, b);
  // A flag line is written only when the flag is on, so rule b has RemindSet but no Remind. The
  // "#" stands between rules, not after the last one.
  EXPECT_EQ(AppmntRulesText(),
            QStringLiteral("CriterionText=Team\r\nCriterionType=2\r\nCategory=Arbeit\r\nDuration=0,0625\r\n"
                           "RemindSet\r\nRemind\r\nRemindAt=-600\r\n#\r\nCriterionText=still\r\nCriterionType=1\r\n"
                           "Category=\r\nDuration=0\r\nRemindSet\r\nRemindAt=99\r\n"));
  ASSERT_TRUE(SaveAppmntRules());
  // Emptied so that what is checked below can only come from the file.
  SetAppmntRuleCount(0);
  ASSERT_TRUE(LoadAppmntRules());
  ASSERT_EQ(AppmntRuleCount(), 2);
  EXPECT_EQ(AppmntRule(1)->Category, QStringLiteral("Arbeit"));
  EXPECT_DOUBLE_EQ(AppmntRule(1)->Duration, 0.0625);
  EXPECT_EQ(AppmntRule(1)->RemindAt, -600);
  EXPECT_TRUE(AppmntRule(2)->RemindSet);
  EXPECT_FALSE(AppmntRule(2)->Remind);
  EXPECT_EQ(AppmntRule(2)->RemindAt, 99);  // kept without a Remind line
}

// 3000000 days are over 8000 years, and 400 nines are too large for a double; both leave the
// duration at 0. The 14 days and the -86400 of the last rule lie within the limit and are kept.
TEST_F(RulesTest, SpansBeyondTenYearsAreRefusedLikeValuesThatAreNoNumber) {
  writeFile("CriterionText=a\nDuration=3000000\n#\nCriterionText=b\nDuration=" + QByteArray(400, '9') +
            "\n#\nCriterionText=c\nRemindAt=-400000000\n#\nCriterionText=d\nDuration=14\nRemindAt=-86400\n");
  EXPECT_FALSE(LoadAppmntRules());
  ASSERT_EQ(AppmntRuleCount(), 4);
  EXPECT_EQ(AppmntRule(1)->Duration, 0);
  EXPECT_EQ(AppmntRule(2)->Duration, 0);
  EXPECT_EQ(AppmntRule(3)->RemindAt, 0);
  EXPECT_EQ(AppmntRule(4)->Duration, 14);
  EXPECT_EQ(AppmntRule(4)->RemindAt, -86400);
  ASSERT_EQ(host.texts.size(), 1);
  EXPECT_TRUE(host.texts[0].contains(QStringLiteral("Zeile 2")));
}

TEST_F(RulesTest, ADurationCountsOnTheTimeLineAndNeverLeavesTheCalendar) {
  auto rule = makeRule(-1, QString());
  rule->Duration = 2.0 / 24;
  SetAppmntRuleCount(1);
  SetAppmntRule(1, rule);
  // 1.1.100 12:00 gets its end two hours later, not before its start.
  auto early = appointment(QStringLiteral("x"));
  // Day numbers before 30.12.1899 are negative, and their time fraction counts away from zero:
  // -2.5 is noon of day -2, and simply adding 2.0 / 24 would give 10:00 instead of 14:00. That is
  // why DatePlusTime builds the moment and OleSeconds measures the distance.
  const double noon = platform::DatePlusTime(platform::DateSerial(100, 1, 1), 0.5);
  early->DateTime()->setStartDateTime(noon);
  ApplyAppmntRules(*early, true);
  EXPECT_EQ(platform::OleSeconds(early->DateTime()->EndDateTime()) - platform::OleSeconds(noon), 7200);
  // On the calendar's last evening the end stays where it was.
  auto late = appointment(QStringLiteral("y"));
  // 23:00 plus two hours would be 1:00 on 1.1.10000, beyond the last date, so the rule's duration
  // is skipped and the end stays at 23:30.
  const double lastEvening = platform::DatePlusTime(platform::DateSerial(9999, 12, 31), 23.0 / 24);
  late->DateTime()->setStartDateTime(lastEvening);
  late->DateTime()->setEndDateTime(lastEvening + 0.5 / 24);
  ApplyAppmntRules(*late, true);
  EXPECT_EQ(late->DateTime()->EndDateTime(), lastEvening + 0.5 / 24);
}

TEST_F(RulesTest, FailedWriteKeepsTheRulesInMemory) {
  auto rule = makeRule(1, QStringLiteral("neu"));
  SetAppmntRuleCount(1);
  SetAppmntRule(1, rule);
  // A folder in place of the file makes the write fail, whatever the user's rights.
  ASSERT_TRUE(QDir().mkpath(platform::programFileForWrite(QStringLiteral("ApmRules.ini"))));
  EXPECT_FALSE(SaveAppmntRules());
  EXPECT_EQ(AppmntRuleCount(), 1);
  // Compares pointers: the list must still hold the very same rule object, not one rebuilt from a
  // file.
  EXPECT_EQ(AppmntRule(1), rule);
  ASSERT_EQ(host.texts.size(), 1);
  EXPECT_TRUE(host.texts[0].contains(QStringLiteral("ApmRules.ini\" konnte nicht gespeichert werden (Fehler 75)")));
}
