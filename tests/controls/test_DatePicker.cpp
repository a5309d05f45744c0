// The date picker: the month grid (Monday first, six rows, neighbouring days), leap
// Februaries, hit tests in day and week mode, month stepping, and what clicks report to
// the owner.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "controls/frmDTPicker.h"
#include "controls/ctlButton.h"
#include "platform/Clock.h"
#include "shell/ui/modPopup.h"

namespace {

class Owner : public QObject {
  Q_OBJECT
 public:
  QList<QDate> picks;
  frmDTPicker* picker = nullptr;
  Q_INVOKABLE void DTPickerFinished() {
    EXPECT_TRUE(picker->Loaded());  // still loaded while the owner reads the date
    picks << QDate(picker->SelYear(), picker->SelMonth(), picker->SelDay());
  }
};

class DatePickerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Clock::setNow(QDateTime(QDate(2025, 6, 18), QTime(10, 0)));  // a Wednesday
    anchor.setGeometry(100, 100, 120, 21);
    anchor.show();
    picker = new frmDTPicker();
    owner.picker = picker;
  }
  void TearDown() override {
    delete picker;
    platform::Clock::reset();
  }
  void open(QDate preset, bool week = false) {
    picker->setDestinationObject(&owner);
    picker->setSelDay(preset.day());
    picker->setSelMonth(preset.month());
    picker->setSelYear(preset.year());
    picker->setCurMonth(preset.month());
    picker->setCurYear(preset.year());
    picker->setWholeWeek(week);
    shell::ShowPopupForm(picker, &anchor, true, false);
  }
  // Clicks a day cell of the grid.
  void clickCell(int row, int column) {
    const QPoint at = picker->cellOrigin(row, column) + QPoint(picker->columnWidth() / 2, picker->rowHeight() / 2);
    QTest::mouseClick(picker->picList(), Qt::LeftButton, Qt::NoModifier, at);
  }
  // A point inside a cell that no day number covers.
  QPoint inner() const { return QPoint(1, picker->rowHeight() - 3); }
  QColor cellColour(int row, int column, QPoint offset) {
    return picker->gridSurface().pixelColor(picker->cellOrigin(row, column) + offset);
  }
  QWidget anchor;
  frmDTPicker* picker;
  Owner owner;
};

TEST_F(DatePickerTest, GridStartsOnMondayWithSixRows) {
  struct Row {
    int month, year;
    QDate first;
    int lastDay;
  } rows[] = {
      {9, 2025, QDate(2025, 8, 25), 30},   // starts on a Monday: the whole week before
      {6, 2025, QDate(2025, 5, 26), 30},   // starts on a Sunday: six days before the 1st
      {2, 2024, QDate(2024, 1, 29), 29},   // leap February
      {2, 2023, QDate(2023, 1, 30), 28},
      {2, 2000, QDate(2000, 1, 31), 29},
      {2, 1900, QDate(1900, 1, 29), 28},   // no leap year
      {1, 2026, QDate(2025, 12, 29), 31},  // across the year
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.month << "/" << r.year);
    open(QDate(r.year, r.month, 1));
    EXPECT_EQ(picker->firstCellDate(), r.first);
    EXPECT_EQ(frmDTPicker::LastDayOfMonth(r.month, r.year), r.lastDay);
    int d = 0, m = 0, y = 0;
    const QPoint last = picker->cellOrigin(6, 7) + QPoint(3, 3);
    ASSERT_TRUE(picker->DayFromXY(last.x(), last.y(), d, m, y));
    EXPECT_EQ(QDate(y, m, d), r.first.addDays(41));  // six full weeks, into the next month
    EXPECT_GT(QDate(y, m, d), QDate(r.year, r.month, r.lastDay));
    shell::ClosePopupForm(picker);
  }
}

TEST_F(DatePickerTest, HitTestsGiveTheCellOrTheMondayOfItsRow) {
  open(QDate(2025, 6, 18));
  int d = 0, m = 0, y = 0;
  const QPoint c = picker->cellOrigin(3, 5) + QPoint(3, 3);
  ASSERT_TRUE(picker->DayFromXY(c.x(), c.y(), d, m, y));
  EXPECT_EQ(QDate(y, m, d), QDate(2025, 6, 13));
  // the title and weekday rows are no cells; the outputs stay as they were
  EXPECT_FALSE(picker->DayFromXY(10, 5, d, m, y));
  EXPECT_FALSE(picker->DayFromXY(10, picker->headerHeight() + 4, d, m, y));
  EXPECT_FALSE(picker->DayFromXY(picker->gridWidth(), c.y(), d, m, y));
  EXPECT_EQ(QDate(y, m, d), QDate(2025, 6, 13));
  picker->setWholeWeek(true);
  ASSERT_TRUE(picker->DayFromXY(c.x(), c.y(), d, m, y));
  EXPECT_EQ(QDate(y, m, d), QDate(2025, 6, 9));
}

TEST_F(DatePickerTest, PickedDayIsBlueAndTodayFramedRed) {
  open(QDate(2025, 6, 18));  // today is picked as well
  // 18 June 2025 is row 4, column 3
  EXPECT_EQ(cellColour(4, 3, inner()), frmDTPicker::Blue());
  EXPECT_EQ(cellColour(4, 3, QPoint(0, 0)), frmDTPicker::Red());  // the frame over the fill
  EXPECT_EQ(cellColour(4, 4, inner()), QColor(Qt::white));
  shell::ClosePopupForm(picker);
  // week mode marks the whole row of the picked Monday
  open(QDate(2025, 6, 9), true);
  EXPECT_EQ(picker->cmdToday()->Caption(), QStringLiteral("Diese Woche"));
  for (int c = 1; c <= 7; ++c) EXPECT_EQ(cellColour(3, c, inner()), frmDTPicker::Blue()) << c;
  EXPECT_EQ(cellColour(4, 1, inner()), QColor(Qt::white));
}

// The month and weekday names are German whatever language the user's desktop speaks.
TEST_F(DatePickerTest, NamesAreGermanInAnyLocale) {
  const QLocale before;
  const auto month = [this](const QLocale& locale) {
    QLocale::setDefault(locale);
    open(QDate(2025, 3, 12));  // "März", the one name with an umlaut
    const QImage grid = picker->gridSurface();
    shell::ClosePopupForm(picker);
    return grid;
  };
  const QImage german = month(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(month(QLocale(QLocale::English, QLocale::UnitedStates)), german);
  EXPECT_EQ(month(QLocale(QLocale::French, QLocale::France)), german);
  QLocale::setDefault(before);
}

TEST_F(DatePickerTest, MonthsStepAcrossTheYear) {
  open(QDate(2025, 12, 5));
  QTest::mouseClick(picker->btnFwd(), Qt::LeftButton);
  EXPECT_EQ(picker->CurMonth(), 1);
  EXPECT_EQ(picker->CurYear(), 2026);
  QTest::mouseClick(picker->btnBack(), Qt::LeftButton);
  QTest::mouseClick(picker->btnBack(), Qt::LeftButton);
  EXPECT_EQ(picker->CurMonth(), 11);
  EXPECT_EQ(picker->CurYear(), 2025);
  EXPECT_TRUE(owner.picks.isEmpty());
}

TEST_F(DatePickerTest, ClicksPickTurnOrClose) {
  // a day of the month finishes at once
  open(QDate(2025, 6, 18));
  clickCell(2, 1);
  EXPECT_EQ(owner.picks, QList<QDate>{QDate(2025, 6, 2)});
  EXPECT_FALSE(picker->Loaded());

  // a day of the next month turns the picker there; a second click finishes
  owner.picks.clear();
  open(QDate(2025, 6, 18));
  clickCell(6, 7);  // 6 July
  EXPECT_TRUE(owner.picks.isEmpty());
  EXPECT_TRUE(picker->Loaded());
  EXPECT_EQ(picker->CurMonth(), 7);
  clickCell(1, 7);  // 6 July in July's grid
  EXPECT_EQ(owner.picks, QList<QDate>{QDate(2025, 7, 6)});

  // a click on the title finishes with the unchanged date ...
  owner.picks.clear();
  open(QDate(2025, 6, 18));
  QTest::mouseClick(picker->picList(), Qt::LeftButton, Qt::NoModifier, QPoint(picker->gridWidth() / 2, 8));
  EXPECT_EQ(owner.picks, QList<QDate>{QDate(2025, 6, 18)});
  // ... but after stepping to another month it turns back to the picked one
  owner.picks.clear();
  open(QDate(2025, 6, 18));
  QTest::mouseClick(picker->btnFwd(), Qt::LeftButton);
  QTest::mouseClick(picker->picList(), Qt::LeftButton, Qt::NoModifier, QPoint(picker->gridWidth() / 2, 8));
  EXPECT_TRUE(owner.picks.isEmpty());
  EXPECT_EQ(picker->CurMonth(), 6);

  // week mode: any cell picks the Monday of its row, also in the month before
  owner.picks.clear();
  open(QDate(2025, 6, 18), true);
  clickCell(1, 4);
  EXPECT_EQ(owner.picks, QList<QDate>{QDate(2025, 5, 26)});
  EXPECT_FALSE(picker->WholeWeek());  // reset by closing

  // the copied anchor at the top closes without a pick
  owner.picks.clear();
  open(QDate(2025, 6, 18));
  QTest::mouseClick(picker, Qt::LeftButton, Qt::NoModifier, QPoint(20, 3));
  EXPECT_TRUE(owner.picks.isEmpty());
  EXPECT_FALSE(picker->Loaded());
}

TEST_F(DatePickerTest, DraggingMovesTheSelectionAndTheReleaseActsOnTheLastCell) {
  open(QDate(2025, 6, 18));
  const QPoint a = picker->cellOrigin(2, 2) + QPoint(5, 5);
  const QPoint b = picker->cellOrigin(3, 4) + QPoint(5, 5);
  QTest::mousePress(picker->picList(), Qt::LeftButton, Qt::NoModifier, a);
  EXPECT_EQ(picker->SelDay(), 3);
  QMouseEvent move(QEvent::MouseMove, QPointF(b), picker->picList()->mapToGlobal(QPointF(b)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(picker->picList(), &move);
  EXPECT_EQ(picker->SelDay(), 12);
  EXPECT_EQ(cellColour(3, 4, inner()), frmDTPicker::Blue());
  // released far outside the days: the last cell hit counts
  QTest::mouseRelease(picker->picList(), Qt::LeftButton, Qt::NoModifier, QPoint(500, 500));
  EXPECT_EQ(owner.picks, QList<QDate>{QDate(2025, 6, 12)});
}

TEST_F(DatePickerTest, TodayButtonPicksTodayOrTheMondayOfThisWeek) {
  open(QDate(2024, 1, 10));
  QTest::mouseClick(picker->cmdToday(), Qt::LeftButton);
  EXPECT_EQ(owner.picks, QList<QDate>{QDate(2025, 6, 18)});
  open(QDate(2024, 1, 10), true);
  QTest::mouseClick(picker->cmdToday(), Qt::LeftButton);
  EXPECT_EQ(owner.picks.last(), QDate(2025, 6, 16));
}

// From the keyboard: the arrows move the picked day by a day or a week, the page keys by
// a month, the shown month follows; Enter finishes with the day, Escape closes without one.
TEST_F(DatePickerTest, KeysMoveThePickedDayEnterTakesEscapeCancels) {
  struct Case {
    QDate preset;
    bool week;
    QList<Qt::Key> keys;
    QDate picked;  // the picked day after the keys (the result when they end with Enter)
    int shownMonth;
    bool finished;
  } cases[] = {
      {QDate(2025, 6, 18), false, {Qt::Key_Right}, QDate(2025, 6, 19), 6, false},
      {QDate(2025, 6, 18), false, {Qt::Key_Left, Qt::Key_Up}, QDate(2025, 6, 10), 6, false},
      {QDate(2025, 6, 30), false, {Qt::Key_Right}, QDate(2025, 7, 1), 7, false},
      {QDate(2025, 6, 18), false, {Qt::Key_PageUp}, QDate(2025, 5, 18), 5, false},
      {QDate(2025, 12, 31), false, {Qt::Key_Down, Qt::Key_Return}, QDate(2026, 1, 7), 1, true},
      {QDate(2025, 6, 16), true, {Qt::Key_Down, Qt::Key_Enter}, QDate(2025, 6, 23), 6, true},
      {QDate(2025, 6, 16), true, {Qt::Key_Up, Qt::Key_Up, Qt::Key_Up}, QDate(2025, 5, 26), 6, false},
      {QDate(2025, 6, 18), false, {Qt::Key_Down, Qt::Key_Escape}, QDate(2025, 6, 25), 6, true},
  };
  for (const Case& c : cases) {
    owner.picks.clear();
    open(c.preset, c.week);
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == picker; }));
    EXPECT_TRUE(picker->hasFocus()) << "the picker takes the keyboard, not its buttons";
    for (Qt::Key k : c.keys) QTest::keyClick(picker, k);
    const QDate sel(picker->SelYear(), picker->SelMonth(), picker->SelDay());
    EXPECT_EQ(sel, c.picked) << c.preset.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(picker->CurMonth(), c.shownMonth) << c.preset.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(!picker->Loaded(), c.finished) << c.preset.toString(Qt::ISODate).toStdString();
    const bool entered = c.keys.last() == Qt::Key_Return || c.keys.last() == Qt::Key_Enter;
    EXPECT_EQ(owner.picks, entered ? QList<QDate>{c.picked} : QList<QDate>{}) << c.preset.toString(Qt::ISODate).toStdString();
    if (picker->Loaded()) shell::ClosePopupForm(picker);
  }
}

}  // namespace

#include "test_DatePicker.moc"
