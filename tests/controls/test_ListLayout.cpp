// Layout, hit testing and the item methods of the list control.
#include <gtest/gtest.h>

#include "ListFakes.h"
#include "ListTestAccess.h"
#include "controls/ctlOBList.h"
#include "platform/Clock.h"
#include "shell/CStringLongStringStack.h"

namespace {

// A day schedule 400 pixels high with a fixed line height, so the expected pixel values don't
// depend on the installed font. The access object is bound to the list and has to be declared
// after it.
struct Schedule {
  ctlOBList list;
  ctlOBListTestAccess acc{list};
  FakeAppointments apps;
  Schedule() {
    list.resize(300, 400);
    list.setListStyle(1);
    acc.setLineHeight(16);  // one-line items 20 pixels high
  }
};

}  // namespace

TEST(ListLayout, DaySchedulePlacesAppointmentsOnTheHourScale) {
  Schedule s;
  const auto day = at(2026, 3, 2);
  // Handed over out of order on purpose: the list has to sort them by start, so the 14:00 entry
  // becomes item 3.
  s.apps.items = {appointment("Zahnarzt", at(2026, 3, 2, 14), at(2026, 3, 2, 15)),
                  appointment("Besprechung", at(2026, 3, 2, 9), at(2026, 3, 2, 10)),
                  appointment("Telefonat", at(2026, 3, 2, 9, 30), at(2026, 3, 2, 10, 30))};
  s.list.SetAppointments(s.apps, day);
  ASSERT_EQ(s.list.ListCount(), 3);
  // 24 hours of 24 pixels are 576, plus a margin of 3 above and below.
  EXPECT_EQ(s.list.ListHeight(), 582);
  struct Row {
    QString text;
    int top, height, wantedTop;
    bool full;
  };
  // The wanted top is 3 + 24 * hours: 9:00 gives 219, 9:30 gives 231. The first item is cut from
  // 24 to 20 pixels, its one line of text, and ends at 239. The second can't start at 231 and
  // moves down to 239, where it has room for its full 24.
  const Row rows[] = {{"09:00 Besprechung", 219, 20, 219, false},
                      {"09:30 Telefonat", 239, 24, 231, true},
                      {"14:00 Zahnarzt", 339, 24, 339, true}};
  for (int i = 1; i <= 3; ++i) {
    const ListItem& it = s.list.Item(i);
    const Row& r = rows[i - 1];
    EXPECT_EQ(it.Text, r.text) << i;
    EXPECT_EQ(it.Top, r.top) << i;
    EXPECT_EQ(it.Height, r.height) << i;
    EXPECT_EQ(it.WantedTop, r.wantedTop) << i;
    EXPECT_EQ(it.WantedHeight, 24) << i;
    EXPECT_EQ(it.FullHeight, r.full) << i;
    EXPECT_EQ(it.Icon, 0xAF0000) << "default colour bar";
  }
}

TEST(ListLayout, ScheduleTextsAndPositionsOfSpecialAppointments) {
  Schedule s;
  const auto day = at(2026, 3, 2);
  // Starts before the shown day, so its position is cut to midnight: top 3 and 10 hours * 24 = 240
  // high. The text then says since when it has been running.
  auto sinceYesterday = appointment("Nachtschicht", at(2026, 3, 1, 20), at(2026, 3, 2, 10));
  sinceYesterday->remind = true;
  // Runs past midnight, so only the hour from 23:00 counts: top 23 * 24 + 3 = 555, height 24.
  auto lateNight = appointment("Spät", at(2026, 3, 2, 23), at(2026, 3, 3, 1));
  lateNight->flags = 8;
  auto allDay = appointment("Urlaub", day, day + 1, true);
  allDay->color = 0x00FF00;
  auto allDayNoColour = appointment("Feiertag", day, day + 1, true);
  s.apps.items = {lateNight, sinceYesterday, allDay, allDayNoColour};
  s.list.SetAppointments(s.apps, day);
  // all-day first (in their order), then by start
  EXPECT_EQ(s.list.ItemText(1), "Urlaub");
  EXPECT_TRUE(s.list.ItemBold(1));
  EXPECT_EQ(s.list.ItemIcon(1), 0x00FF00);
  EXPECT_EQ(s.list.ItemIcon(2), -1) << "an all-day appointment gets no default colour bar";
  EXPECT_EQ(s.list.ItemText(3), "seit 01.03.2026 20:00 Nachtschicht");
  EXPECT_EQ(s.list.Item(3).WantedTop, 3);
  EXPECT_EQ(s.list.Item(3).WantedHeight, 240);
  // The reminder shows up as 8 in the long tag, while the flags value 8 of the late appointment
  // gives 16 there.
  EXPECT_EQ(s.list.ItemLongTag(3), 8);
  EXPECT_EQ(s.list.Item(4).WantedTop, 555);
  EXPECT_EQ(s.list.Item(4).WantedHeight, 24);
  EXPECT_EQ(s.list.ItemLongTag(4), 16);
  EXPECT_EQ(s.list.ItemIcon(4), -1) << "reminder-only appointments keep their missing colour";
  EXPECT_EQ(s.list.ItemObjectTag(4), ListObject(lateNight));

  // The position is returned through the last argument. An hour is 24 pixels, so a quarter of an
  // hour is 6 and five minutes are 2.
  int pos = 0;
  s.acc.timePos(at(2026, 3, 2, 10, 15), day, pos);
  EXPECT_EQ(pos, 249);  // 10 * 24 + 3 + 6
  s.acc.timePos(at(2026, 3, 2, 0, 5), day, pos);
  EXPECT_EQ(pos, 5);  // 3 + 2.0 -> 5
  s.acc.timePos(at(2026, 3, 2, 0, 15), day, pos);
  EXPECT_EQ(pos, 9);  // 3 + 6
}

TEST(ListLayout, EmptyListsAndFullSchedules) {
  ctlOBList l;
  l.resize(200, 100);
  // A scroll position left over from earlier content must not survive: the layout of an empty list
  // takes it back to 0.
  l.setListPos(40);
  l.CalcSizes();
  EXPECT_EQ(l.ListHeight(), 0);
  EXPECT_EQ(l.ListPos(), 0);
  // A schedule keeps its full hour scale even without items.
  l.setListStyle(1);
  l.CalcSizes();
  EXPECT_EQ(l.ListHeight(), 582);

  // A schedule whose stacked items need 576 pixels or more is a plain stacked list.
  ctlOBListTestAccess acc(l);
  acc.setLineHeight(16);
  // 29 items of 20 pixels need 580 and pass the limit of 576; 28 would need 560 and stay on the
  // hour scale.
  for (int i = 0; i < 29; ++i) l.AddItem(QString("T%1").arg(i));
  // Every item wants midnight. The tops checked below show that the wanted positions no longer
  // count once the list is stacked.
  for (int i = 1; i <= 29; ++i) acc.item(i).WantedTop = 3;
  l.CalcSizes();
  EXPECT_EQ(l.ListHeight(), 3 + 29 * 20 + 3);
  EXPECT_EQ(l.Item(1).Top, 3);
  EXPECT_EQ(l.Item(29).Top, 3 + 28 * 20);
}

TEST(ListLayout, WordWrapAndPreviewLines) {
  ctlOBList l;
  l.resize(200, 300);
  l.setListStyle(3);
  // The width left for text, with a margin of 3 pixels on each side.
  const int W = 200 - 3 - 3;
  // The words are grown with the list's own font until they just pass the limits, so the test
  // holds whatever font is in use.
  const QFontMetrics fm(l.font());
  // Two words joined by a hyphen, too wide together, the first part fits.
  QString first = "Abc";
  while (fm.horizontalAdvance(first + "-") < W - 30) first += "d";
  QString second = "x";
  while (fm.horizontalAdvance(first + "-" + second) <= W) second += "y";
  const int hy = l.AddItem(first + "-" + second);
  // This word is wider than the row but has no place to break, so it stays on one line.
  QString longWord = "Z";
  while (fm.horizontalAdvance(longWord) <= W + 20) longWord += "z";
  const int lw = l.AddItem(longWord);
  const int fits = l.AddItem("kurz");
  const int sep = l.AddItem("beliebiger Text");
  l.setItemType(sep, ListItemType::Separator);
  l.CalcSizes();
  EXPECT_EQ(l.Item(hy).Lines, 2);
  // FirstLineLen counts the characters of the first line including the hyphen. A text that fits on
  // one line has 0 here.
  EXPECT_EQ(l.Item(hy).FirstLineLen, first.size() + 1) << "the first line ends with the hyphen";
  EXPECT_EQ(l.Item(lw).Lines, 1);
  EXPECT_EQ(l.Item(fits).Lines, 1);
  EXPECT_EQ(l.Item(fits).FirstLineLen, 0);
  // A row is its lines times the line height plus 4 pixels. The separator is 7 high, whatever its
  // text.
  EXPECT_EQ(l.Item(fits).Height, l.lineHeight() + 4);
  EXPECT_EQ(l.Item(hy).Height, 2 * l.lineHeight() + 4);
  EXPECT_EQ(l.Item(sep).Height, 7);

  // Changing a text does not re-wrap until the layout runs.
  l.setItemText(fits, first + "-" + second);
  EXPECT_EQ(l.Item(fits).Lines, 1);
  l.CalcSizes();
  EXPECT_EQ(l.Item(fits).Lines, 2);

  // With the preview the first line ends at the line break, which is not counted: "Titel" is 5.
  // Unlike wrapped texts, a single line reports its length too, and no CalcSizes call is needed
  // for it here.
  ctlOBList p;
  p.resize(200, 300);
  p.setUseTextPreview(true);
  p.AddItem("Titel\r\nRest");
  p.AddItem("Titel");
  EXPECT_EQ(p.Item(1).Lines, 2);
  EXPECT_EQ(p.Item(1).FirstLineLen, 5);
  EXPECT_EQ(p.Item(2).Lines, 1);
  EXPECT_EQ(p.Item(2).FirstLineLen, 5);
}

TEST(ListLayout, HeightsByStyleAndDayHeaders) {
  ctlOBList l;
  l.resize(200, 300);
  l.setListStyle(4);
  l.AddItem("a");
  // Style 4 keeps a minimum of 20 pixels, even with a small font.
  EXPECT_EQ(l.Item(1).Height, qMax(20, l.lineHeight() + 4));
  l.setListStyle(2);
  FakeAppointments none;
  // Days and appointment lists are matched by position: the first day gets the empty list, the
  // second the one with "Kino".
  std::vector<platform::Date> days{at(2026, 3, 2), at(2026, 3, 3)};
  FakeAppointments one;
  one.items = {appointment("Kino", at(2026, 3, 3, 20), at(2026, 3, 3, 22))};
  l.SetMultiDayAppointments(days, std::vector<ListAppointments*>{&none, &one});
  // Two headings, the line for the empty day and one appointment.
  ASSERT_EQ(l.ListCount(), 4);
  EXPECT_TRUE(l.Item(1).DayHeader);
  EXPECT_EQ(l.ItemText(1), "Montag, 2. März 2026");
  EXPECT_EQ(l.ItemText(2), "(Keine Termine)");
  EXPECT_EQ(l.ItemIcon(2), -1);
  // The long tag holds the number of the day, counted from 1, on the heading and on the line of an
  // empty day.
  EXPECT_EQ(l.ItemLongTag(2), 1);
  EXPECT_TRUE(l.Item(3).DayHeader);
  EXPECT_EQ(l.ItemLongTag(3), 2);
  EXPECT_EQ(l.ItemText(4), "20:00 Kino");
  EXPECT_EQ(l.Item(1).Height, l.lineHeight() + 4) << "no gap above the first heading";
  // Later headings are 10 pixels taller than the first, which sets the days apart.
  EXPECT_EQ(l.Item(3).Height, l.lineHeight() + 14);
}

// A day with appointments appends its rows into the room reserved for the whole week;
// the days after it keep their headings and "(Keine Termine)" lines.
TEST(ListLayout, WeekListKeepsTheRowsOfEveryDay) {
  ctlOBList l;
  l.resize(200, 300);
  l.setListStyle(2);
  FakeAppointments monday, tuesday, wednesday;
  // "Messe" is given second but is an all-day appointment, so it has to come before "Kino".
  monday.items = {appointment("Kino", at(2026, 3, 2, 20), at(2026, 3, 2, 22)),
                  appointment("Messe", at(2026, 3, 2), at(2026, 3, 3), true)};
  wednesday.items = {appointment("Zahnarzt", at(2026, 3, 4, 9), at(2026, 3, 4, 10))};
  l.SetMultiDayAppointments({at(2026, 3, 2), at(2026, 3, 3), at(2026, 3, 4)},
                            std::vector<ListAppointments*>{&monday, &tuesday, &wednesday});
  // Text and long tag of each row. Headings and empty days carry the day number, and these
  // appointments without a reminder carry 0.
  const std::vector<std::pair<QString, qint32>> rows{
      {"Montag, 2. März 2026", 1},    {"Messe", 0},   {"20:00 Kino", 0}, {"Dienstag, 3. März 2026", 2},
      {"(Keine Termine)", 2},         {"Mittwoch, 4. März 2026", 3},     {"09:00 Zahnarzt", 0}};
  ASSERT_EQ(l.ListCount(), int(rows.size()));
  for (int i = 1; i <= l.ListCount(); ++i) {
    EXPECT_EQ(l.ItemText(i), rows[size_t(i - 1)].first) << "row " << i;
    EXPECT_EQ(l.ItemLongTag(i), rows[size_t(i - 1)].second) << "row " << i;
  }
  EXPECT_TRUE(l.Item(4).DayHeader);
  EXPECT_FALSE(l.Item(5).DayHeader);
  // Rows of the last day must have been laid out as well, not just filled in.
  EXPECT_GT(l.Item(7).Top, l.Item(6).Top);
}

TEST(ListLayout, CellGridColumnsAndHits) {
  ctlOBList l;
  l.resize(100, 200);
  l.setListStyle(4);
  l.setCellWidth(24);
  l.setCellHeight(30);
  for (int i = 0; i < 5; ++i) l.setItemType(l.AddItem("c"), ListItemType::IconCell);
  l.CalcSizes();
  ctlOBListTestAccess acc(l);
  // Columns count from 0: four cells of 24 pixels fit into a width of 100, so the last column is 3
  // and the fifth cell starts a new row.
  EXPECT_EQ(acc.lastColumn(), 3);
  const int cols[] = {0, 1, 2, 3, 0};
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(l.Item(i).Column, cols[i - 1]) << i;
  EXPECT_EQ(l.Item(4).Top, 3);
  EXPECT_EQ(l.Item(5).Top, 33);
  // Two rows of 30 pixels between the margins of 3.
  EXPECT_EQ(l.ListHeight(), 3 + 60 + 3);

  // Set to true when the point is in the first half of the item. The second cell covers x 24 to
  // 47, so 25 is in its left half and 40 in its right.
  bool half = false;
  EXPECT_EQ(l.ItemFromPos(40, 10, false, half), 2);
  EXPECT_FALSE(half);
  EXPECT_EQ(l.ItemFromPos(25, 10, false, half), 2);
  EXPECT_TRUE(half);
  // right of the last cell of row 2: only a drag counts it for that cell
  EXPECT_EQ(l.ItemFromPos(60, 40, false, half), 0);
  EXPECT_EQ(l.ItemFromPos(60, 40, true, half), 5);
}

TEST(ListLayout, ItemFromPosRowsScheduleAndDrag) {
  ctlOBList l;
  l.resize(200, 100);
  ctlOBListTestAccess acc(l);
  acc.setLineHeight(16);
  for (const char* t : {"a", "b", "c"}) l.AddItem(t);
  // rows at 3, 23, 43, each 20 high
  struct Case {
    int x, y;
    bool atDrag;
    int item;
    bool firstHalf;
  };
  // An item owns its top edge but not its bottom edge: y 23 is already item 2, and 63 is below
  // item 3. The halves meet at 13, the middle of item 1. A drag above or below the rows counts for
  // the nearest one, and x has to lie within 0 to 199.
  const Case cases[] = {
      {10, 3, false, 1, true},   {10, 12, false, 1, true},  {10, 13, false, 1, false},
      {10, 23, false, 2, true},  {10, 62, false, 3, false}, {10, 63, false, 0, false},
      {10, 80, true, 3, false},  {10, 1, true, 1, true},    {-1, 10, false, 0, false},
      {200, 10, false, 0, false},
  };
  for (const Case& c : cases) {
    // Preset to the opposite of what is expected, so a call that leaves it untouched fails the
    // check.
    bool half = !c.firstHalf;
    EXPECT_EQ(l.ItemFromPos(c.x, c.y, c.atDrag, half), c.item) << c.x << "," << c.y;
    if (c.item) {
      EXPECT_EQ(half, c.firstHalf) << c.x << "," << c.y;
    }
  }
  // Scrolled by 20, y 5 is 25 in the content, which lies in item 2.
  l.setListPos(20);
  EXPECT_EQ(l.ItemFromPos(10, 5), 2);

  // Day schedule: the hour column hits nothing, the colour-bar column the appointment
  // whose period covers the point, the last one first.
  Schedule s;
  s.apps.items = {appointment("A", at(2026, 3, 2, 9), at(2026, 3, 2, 12)),
                  appointment("B", at(2026, 3, 2, 10), at(2026, 3, 2, 11))};
  s.list.SetAppointments(s.apps, at(2026, 3, 2));
  // Just after 10:00 both periods cover the point and the later item wins. After 11:00 only "A" is
  // left, and at 15:00 nothing is.
  const int y = s.list.GetHourPos(10) + 5;
  EXPECT_EQ(s.list.ItemFromPos(30, s.list.Item(1).Top + 2), 0);
  EXPECT_EQ(s.list.ItemFromPos(20, y), 2);
  EXPECT_EQ(s.list.ItemFromPos(20, s.list.GetHourPos(11) + 5), 1);
  EXPECT_EQ(s.list.ItemFromPos(20, s.list.GetHourPos(15)), 0);
}

TEST(ListItems, AddMoveRemoveClearAndEnsureVisible) {
  ctlOBList l;
  l.resize(200, 100);
  // Position 0 appends, and a position from 1 inserts before the item that is there. The result is
  // the new item's number.
  EXPECT_EQ(l.AddItem("x", 0), 1);
  EXPECT_EQ(l.AddItem("y", 1), 1);
  EXPECT_EQ(l.ItemText(1), "y");
  EXPECT_EQ(l.ItemText(2), "x");
  l.Clear();
  for (const char* t : {"a", "b", "c"}) l.AddItem(t);
  // The moved item is the selected one, so the selection goes with it from 1 to 3.
  l.setSelectedItem(1);
  l.MoveItem(1, 3);
  EXPECT_EQ(l.ItemText(1) + l.ItemText(2) + l.ItemText(3), "bca");
  EXPECT_EQ(l.SelectedItem(), 3);
  // Here another item is moved and the selected number stays at 2, although that row now holds "b"
  // instead of "c".
  l.setSelectedItem(2);
  l.MoveItem(3, 1);
  EXPECT_EQ(l.ItemText(1) + l.ItemText(2) + l.ItemText(3), "abc");
  EXPECT_EQ(l.SelectedItem(), 2);
  l.RemoveItem(1);
  EXPECT_EQ(l.ListCount(), 2);
  EXPECT_EQ(l.ItemText(1), "b");
  // Removing an item runs the layout again: "b" moves up to the top margin without a call to
  // CalcSizes.
  EXPECT_EQ(l.Item(1).Top, 3);

  EXPECT_THROW(l.ItemText(3), std::out_of_range);
  // Types go from 0 to 255. A value beyond that throws before anything is stored, so the old type
  // is still there.
  EXPECT_THROW(l.setItemType(1, 256), std::overflow_error);
  EXPECT_EQ(l.ItemType(1), 0);
  l.setItemType(1, 255);
  EXPECT_EQ(l.ItemType(1), 255);

  l.Clear();
  EXPECT_EQ(l.ListCount(), 0);
  EXPECT_EQ(l.SelectedItem(), 2) << "clearing leaves the selection to the owner";

  // EnsureVisible puts the item's bottom edge at the middle, only when the content is tall.
  ctlOBListTestAccess acc(l);
  acc.setLineHeight(16);
  for (int i = 0; i < 3; ++i) l.AddItem("a");
  // Three rows make 3 + 60 + 3 = 66 pixels, less than the view of 100, so there is nothing to
  // scroll.
  l.EnsureVisible(3);
  EXPECT_EQ(l.ListPos(), 0);
  for (int i = 0; i < 17; ++i) l.AddItem("a");
  l.EnsureVisible(10);  // top 183, height 20 -> 183 - 50 + 20
  EXPECT_EQ(l.ListPos(), 153);
  // The middle rule would give 383 - 50 + 20 = 353, but the content is 406 high, so the position
  // stops at 306.
  l.EnsureVisible(20);
  EXPECT_EQ(l.ListPos(), l.ListHeight() - 100);
  // Number 0 stands for no item and leaves the position alone.
  l.EnsureVisible(0);
  EXPECT_EQ(l.ListPos(), l.ListHeight() - 100);
  EXPECT_TRUE(l.ItemVisible(20));
  EXPECT_FALSE(l.ItemVisible(1));
}

TEST(ListFill, FromStringLists) {
  ctlOBList l;
  l.resize(200, 100);
  FakeStack st;
  st.e = {{11, "eins", "d1"}, {22, "", "d2"}, {33, "drei", "d3"}};
  // The first entry is left out here. The entry with the empty text stays an ordinary item, and
  // the numbers are not used as icons.
  l.SetItemsStrLngStrStack(st, true, false, 0, false);
  ASSERT_EQ(l.ListCount(), 2);
  EXPECT_EQ(l.ItemText(1), "");
  EXPECT_EQ(l.ItemStringTag(2), "d3");
  EXPECT_EQ(l.ItemLongTag(2), 33);
  EXPECT_EQ(l.ItemIcon(2), 0);

  // The second fill replaces the first. It keeps all three entries, gives them type 4, turns the
  // empty text into a separator and takes each entry's number as its icon.
  l.SetItemsStrLngStrStack(st, false, true, 4, true);
  ASSERT_EQ(l.ListCount(), 3);
  EXPECT_EQ(l.ItemType(1), 4);
  EXPECT_EQ(l.ItemType(2), ListItemType::Separator);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(l.ItemIcon(i), l.ItemLongTag(i));

  // An empty list with its first entry left out stays empty (not -1 items).
  shell::CStringLongStringStack empty;
  l.SetItemsStrLngStrStack(empty, true);
  EXPECT_EQ(l.ListCount(), 0);
  l.CalcSizes();
  // Drawing an empty list has to work too.
  l.DrawList();

  shell::CStringLongStringStack three;
  for (const char* t : {"a", "b", "c"}) three.AddItem("", 7, t);
  l.SetItemsStrLngStrStack(three, true);
  ASSERT_EQ(l.ListCount(), 2);
  EXPECT_EQ(l.ItemText(1), "b");
  EXPECT_EQ(l.ItemText(2), "c");
}

TEST(ListFill, TasksAndNotes) {
  // Fixed at 15:00 because the prefixes and colours of the tasks depend on the current time.
  platform::Clock::setNow(QDateTime(QDate(2026, 3, 2), QTime(15, 0)));
  auto task = [](const QString& t, platform::Date e, bool done = false) {
    auto k = std::make_shared<FakeTask>();
    k->title = t;
    k->end = e;
    k->completed = done;
    return std::shared_ptr<ListTask>(k);
  };
  // "Bericht" ended at 8:00 and is past by 15:00, yet counts as due today, because the date
  // decides. "Steuer" ended the day before and is overdue, and "Urlaub planen" lies ahead and
  // stays plain.
  ListTaskCollection open{task("Bericht", at(2026, 3, 2, 8)), task("Steuer", at(2026, 3, 1, 12)),
                          task("Urlaub planen", at(2026, 3, 9))};
  // Its end is long past, but a completed task gets no prefix, colour or bold type, only the
  // ticked type 5.
  ListTaskCollection done{task("Einkauf", at(2026, 2, 1), true)};
  ctlOBList l;
  l.resize(200, 100);
  l.SetTasks(&open, &done);
  struct Row {
    QString text;
    int type;
    qint32 color;
    bool bold;
  };
  const Row rows[] = {{"Heute fällig: Bericht", 4, 0xB4620C, true},
                      {"Überfällig: Steuer", 4, 0xC8, true},
                      {"Urlaub planen", 4, 0, false},
                      {"Einkauf", 5, 0, false}};
  ASSERT_EQ(l.ListCount(), 4);
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(l.ItemText(i), rows[i - 1].text);
    EXPECT_EQ(l.ItemType(i), rows[i - 1].type);
    EXPECT_EQ(l.ItemForeColor(i), rows[i - 1].color);
    EXPECT_EQ(l.ItemBold(i), rows[i - 1].bold);
  }
  // Null stands for a missing collection. With both missing, the items of the previous fill have
  // to go.
  const ListTaskCollection* null = nullptr;
  l.SetTasks(null, null);
  EXPECT_EQ(l.ListCount(), 0);
  // Gives the real time back, so later tests in the same program don't run on the fixed one.
  platform::Clock::reset();

  auto note = [](const QString& text, const QString& link, int type) {
    auto n = std::make_shared<FakeNote>();
    n->text = text;
    n->link = link;
    n->type = type;
    return n;
  };
  auto sel = note("Bild", "", 1);
  // One note for each way of building an item: only the first line of a text is used, a link alone
  // becomes the text, and text and link are joined by " - ". Type 1 makes a picture cell, and type
  // -2 marks the item as a link but shows just its text.
  ListNoteCollection notes{note("Titel\r\nmehr Text", "", 0), note("", "https://example.org", 0),
                           note("Seite", "https://example.org", 0), sel, note("Datei", "/tmp/a.pdf", -2),
                           note("Kopie", "", 2)};
  // The two numbers are the icons for a plain note and for one with a link, as items 1 and 2 show.
  l.SetNotes(notes, 1001, 1002, sel);
  ASSERT_EQ(l.ListCount(), 6);
  EXPECT_EQ(l.ItemText(1), "Titel");
  EXPECT_EQ(l.ItemIcon(1), 1001);
  EXPECT_EQ(l.ItemText(2), "https://example.org");
  EXPECT_EQ(l.ItemIcon(2), 1002);
  EXPECT_EQ(l.ItemText(3), "Seite - https://example.org");
  EXPECT_EQ(l.ItemType(4), ListItemType::PictureCell);
  EXPECT_TRUE(l.Item(5).IsLink);
  EXPECT_EQ(l.ItemText(5), "Datei");
  EXPECT_EQ(l.ItemIcon(6), 4711) << "a stored file shows its file icon";
}
