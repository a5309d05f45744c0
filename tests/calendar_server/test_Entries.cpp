// Appointments, links, plain periods and appointment collections in memory.
#include "CalendarFixture.h"

using namespace caltest;

// The table fixes the rule at the edges. A period with a length needs the other to start before
// its end and to end after its start, both strictly: 10–12 meets the moment 11, but neither 10 nor
// 12. A moment also meets whatever starts exactly at it. This makes the order of the two periods
// matter: the moment 10 overlaps 10–11, while 10–12 does not overlap the moment 10.
TEST(PlainPeriod, OverlapRule) {
  // Dates count in days, so an hour is 1/24. Bounds meant to touch come from the same product,
  // such as 12 * h, and are therefore exactly equal, which the edge cases need.
  const Date h = 1.0 / 24;
  struct Case {
    double s, e, s2, e2;
    bool want;
  } cases[] = {
      {10 * h, 12 * h, 11 * h, 13 * h, true},  {10 * h, 12 * h, 9 * h, 10.5 * h, true},
      {10 * h, 12 * h, 10 * h, 12 * h, true},  {10 * h, 12 * h, 12 * h, 13 * h, false},
      {10 * h, 12 * h, 8 * h, 10 * h, false},  // touching periods do not overlap
      {10 * h, 10 * h, 10 * h, 11 * h, true},  {10 * h, 10 * h, 9 * h, 11 * h, true},
      {10 * h, 10 * h, 9 * h, 10 * h, false},  // a moment belongs to the period starting at it
      {10 * h, 10 * h, 10 * h, 10 * h, true},  {10 * h, 10 * h, 10.0001 * h, 10.0001 * h, false},
      {10 * h, 12 * h, 10 * h, 10 * h, false}, {10 * h, 12 * h, 11 * h, 11 * h, true},
      {10 * h, 12 * h, 12 * h, 12 * h, false},  // not symmetric
      {5, 6, 5, 6, true},                      {5, 6, 6, 7, false},  // an all-day appointment of one day
  };
  for (const Case& k : cases) {
    auto period = std::make_shared<DateTimeNormal>(k.s, k.e);
    EXPECT_EQ(period->OverLapsWith(DateTimeNormal(k.s2, k.e2)), k.want) << k.s << " " << k.e << " " << k.s2 << " " << k.e2;
  }
}

TEST(PlainPeriod, ReturnedPeriodIsTheObjectItselfAndANewPeriodIsEmpty) {
  auto p = std::make_shared<DateTimeNormal>();
  EXPECT_EQ(p->StartDateTime(), 0);
  // A plain period reports type 1 and, further down, no series. Its first and last dates are
  // simply its own start and end.
  EXPECT_EQ(p->DateTimeType(), 1);
  p->setStartDateTime(2);
  p->setEndDateTime(3);
  EXPECT_EQ(p->GetFirstDate(), 2);
  EXPECT_EQ(p->FirstOccurency(), 2);
  EXPECT_EQ(p->GetLastDate(), 3);
  EXPECT_EQ(p->Series(), nullptr);

  PeriodCollection periods;
  // 2.5 to 4 meets 2 to 3, so the period is added to the collection. Positions count from 1, and
  // the pointer comparison below shows that the shared object itself is handed out, so changing
  // the returned period changes the original.
  ASSERT_TRUE(p->OverLapsWith(DateTimeNormal(2.5, 4), &periods, true));
  ASSERT_EQ(periods.Count(), 1);
  EXPECT_EQ(periods.Item(1), p);
  EXPECT_FALSE(p->OverLapsWith(DateTimeNormal(5, 6), &periods, true));
  EXPECT_EQ(periods.Count(), 1) << "no overlap leaves the collection alone";

  // CopyFrom takes over the values, not the object: moving the start of p to 1 afterwards leaves 2
  // in the copy.
  DateTimeNormal copy;
  copy.CopyFrom(*p);
  p->setStartDateTime(1);
  EXPECT_EQ(copy.StartDateTime(), 2);
  EXPECT_EQ(copy.EndDateTime(), 3);
}

TEST(StoredAppointment, IdsTagsAndCopies) {
  auto a = New<AppointmentReal>();
  EXPECT_EQ(a->ID(), 0);
  EXPECT_EQ(a->File(), 0);
  EXPECT_EQ(a->TagsCount(), 0);
  EXPECT_FALSE(a->Changed());
  EXPECT_EQ(a->Color(), -1);
  EXPECT_FALSE(a->Exists());
  EXPECT_EQ(a->getAppointment(), a);
  // On a stored appointment the outside numbers are also what ID and File answer; a link answers
  // with those of its destination instead.
  a->setOutsideID(7);
  a->setOutsideFile(202605);
  EXPECT_EQ(a->ID(), 7);
  EXPECT_EQ(a->File(), 202605);

  // Tags are removed by position, counted from 1, and the later ones move up. Removing 2 from A,
  // B, C leaves C at position 2.
  struct Case {
    Long remove;
    QStringList left;
  } cases[] = {{1, {"B", "C"}}, {2, {"A", "C"}}, {3, {"A", "B"}}};
  for (const Case& k : cases) {
    auto t = New<AppointmentReal>();
    for (const char* n : {"A", "B", "C"})
      t->AddTag(QString::fromLatin1(n), QStringLiteral("T") + QLatin1String(n), QStringLiteral("D") + QLatin1String(n));
    t->RemoveTag(k.remove);
    ASSERT_EQ(t->TagsCount(), 2);
    EXPECT_EQ((QStringList{t->TagName(1), t->TagName(2)}), k.left);
    // Name, type and data of a tag have to move together. After removing 1, position 2 must give
    // "TC" and position 1 "DB"; a mixed result would mean that the three got out of step.
    EXPECT_EQ(t->TagType(2), QStringLiteral("T") + k.left[1]);
    EXPECT_EQ(t->TagData(1), QStringLiteral("D") + k.left[0]);
  }

  auto source = New<AppointmentReal>();
  source->setID(4);
  source->setFile(202605);
  source->setTitle(QStringLiteral("Quelle"));
  source->setFlags(calNoEdit);
  source->AddTag(QString(), QStringLiteral("AppointmentPicture"), QStringLiteral("/tmp/bild.png"));
  source->setDateTime(std::make_shared<DateTimeNormal>(1, 2));
  auto copy = New<AppointmentReal>();
  copy->CopyFrom(*source);
  // The copy counts as changed although it now equals its source, whereas a new appointment starts
  // unchanged.
  EXPECT_TRUE(copy->Changed());
  EXPECT_EQ(copy->ID(), 4);
  EXPECT_EQ(copy->Title(), QStringLiteral("Quelle"));
  EXPECT_EQ(copy->TagType(1), QStringLiteral("AppointmentPicture"));
  // The copy gets a period object of its own. Sharing it would let the new end 9 reach the source,
  // whose end must stay 2; the same holds for the tag data.
  EXPECT_NE(copy->DateTime(), source->DateTime());
  copy->setTagData(1, QStringLiteral("anders"));
  copy->DateTime()->setEndDateTime(9);
  EXPECT_EQ(source->TagData(1), QStringLiteral("/tmp/bild.png"));
  EXPECT_EQ(source->DateTime()->EndDateTime(), 2);
}

TEST(Link, PassesOnToItsDestinationAndFailsWithoutOne) {
  auto link = New<AppointmentLink>();
  link->setOutsideFile(202605);
  link->setOutsideID(3);
  link->setDestinationFile(202606);
  link->setDestinationID(12);
  // Type 2 is a link without a period of its own. Its ID and file are the destination numbers 12
  // and 202606, not its outside numbers 3 and 202605, and they are known before the destination
  // object is set.
  EXPECT_EQ(link->AppointmentType(), 2);
  EXPECT_EQ(link->ID(), 12);
  EXPECT_EQ(link->File(), 202606);
  EXPECT_FALSE(link->Exists());
  EXPECT_EQ(link->Series(), nullptr);
  // Destination numbers alone are not enough for the title: reading or writing it needs the
  // destination object and throws without one.
  EXPECT_THROW(link->Title(), CalendarError);
  EXPECT_THROW(link->setTitle(QStringLiteral("x")), CalendarError);

  auto target = New<AppointmentReal>();
  target->setID(12);
  target->setFile(202606);
  target->setTitle(QStringLiteral("Ziel"));
  auto period = std::make_shared<DateTimeNormal>(1, 2);
  target->setDateTime(period);
  link->setDestinationAppointment(target);
  EXPECT_EQ(link->Title(), QStringLiteral("Ziel"));
  // Writing goes through as well, so a title set on the link changes the appointment that all its
  // other links show.
  link->setTitle(QStringLiteral("Neu"));
  EXPECT_EQ(target->Title(), QStringLiteral("Neu"));
  EXPECT_EQ(link->DateTime(), period);
  EXPECT_EQ(link->getAppointment(), target);

  auto occurrence = New<AppointmentLink>();
  occurrence->setDestinationAppointment(target);
  auto own = std::make_shared<DateTimeNormal>(1.25, 1.5);
  // A period of its own turns the link into an occurrence: the type becomes 3, DateTime answers
  // with that period, and Series gives the destination. ID still comes from the destination, here
  // from the object, as no destination number was set.
  occurrence->setOwnPeriod(own);
  EXPECT_EQ(occurrence->AppointmentType(), 3);
  EXPECT_EQ(occurrence->DateTime(), own);
  EXPECT_EQ(occurrence->Series(), target);
  EXPECT_EQ(occurrence->ID(), 12);
  auto other = std::make_shared<DateTimeNormal>(1.3, 1.4);
  occurrence->setPartDateTime(other);
  EXPECT_EQ(occurrence->DateTime(), other);
  EXPECT_EQ(target->DateTime(), period) << "PartDateTime of an occurrence changes only the entry";
  occurrence->setDateTime(own);
  EXPECT_EQ(target->DateTime(), own) << "DateTime replaces the destination's";
}

namespace {

// Start and end are equal because the list tests need only the start. The title repeats the id so
// that a sorted list can be compared as text.
AppointmentRealPtr real(Long id, bool allDay, Date start) {
  auto a = New<AppointmentReal>();
  a->setOutsideID(id);
  a->setAllDay(allDay);
  a->setTitle(QString::number(id));
  a->setDateTime(std::make_shared<DateTimeNormal>(start, start));
  return a;
}

// Without a period this gives a plain link; with one it gives an occurrence, which RemoveDoubles
// treats differently.
AppointmentLinkPtr linkTo(const AppointmentPtr& a, const DateTimePtr& own = nullptr) {
  auto l = New<AppointmentLink>();
  l->setDestinationAppointment(a);
  l->setOwnPeriod(own);
  return l;
}

}  // namespace

TEST(AppointmentList, KeysRemoveDoublesAndSort) {
  Appointments keyed;
  // AddKeyed uses the id as a text key. Text passed to Item is therefore a key and a number is a
  // position: "2" finds id 2, while 3 finds the third item, id 5.
  for (Long id : {1, 2, 5}) keyed.AddKeyed(real(id, false, 0));
  EXPECT_TRUE(keyed.IDExists(5));
  EXPECT_FALSE(keyed.IDExists(3));
  EXPECT_EQ(keyed.FindByID(3), nullptr);
  EXPECT_EQ(keyed.Item(QStringLiteral("2"))->OutsideID(), 2);
  EXPECT_EQ(keyed.Item(3)->OutsideID(), 5);
  // A second item with id 2 is refused and the count stays at 3.
  EXPECT_THROW(keyed.AddKeyed(real(2, false, 0)), CalendarError);
  EXPECT_EQ(keyed.Count(), 3);
  // The converted collection is the same list seen differently, so an item added through it, here
  // without a key, raises the count of keyed.
  keyed.ConvertToCollection().Add(real(9, false, 0));
  EXPECT_EQ(keyed.Count(), 4);

  // A plain link goes when its destination is in the list, and of two plain links to one
  // destination the last stays. An occurrence stays beside its destination, since its period is
  // its own.
  const auto r = real(1, false, 0), s = real(2, false, 0);
  const auto l1 = linkTo(r), l2 = linkTo(r), occ = linkTo(s, std::make_shared<DateTimeNormal>(0, 0));
  struct Case {
    std::vector<AppointmentPtr> in, want;
  } cases[] = {
      {{r, l1}, {r}}, {{l1, l2}, {l2}}, {{l1}, {l1}}, {{occ, s}, {occ, s}},
  };
  for (const Case& k : cases) {
    Appointments list;
    for (const auto& a : k.in) list.Add(a);
    list.RemoveDoubles();
    // The results are compared as pointers, as l1 and l2 have equal contents and only their
    // identity tells which one was kept.
    std::vector<AppointmentPtr> got;
    for (const AppointmentPtr& a : list) got.push_back(a);
    EXPECT_EQ(got, k.want);
  }

  // All-day entries come first, then the others, each group by start. So 11 at 0.6 still precedes
  // 14 at 0.2.
  Appointments toSort;
  toSort.Add(real(10, false, 0.4));
  toSort.Add(real(11, true, 0.6));
  toSort.Add(real(12, false, 0.3));
  toSort.Add(real(13, true, 0.1));
  toSort.AddKeyed(real(14, false, 0.2));
  toSort.Sort();
  QStringList order;
  for (const AppointmentPtr& a : toSort) order << a->Title();
  EXPECT_EQ(order, (QStringList{"13", "11", "14", "12", "10"}));
  EXPECT_FALSE(toSort.IDExists(14)) << "sorting drops the keys";
  Appointments empty;
  empty.Sort();
  EXPECT_EQ(empty.Count(), 0);
}

TEST(AppointmentList, SortWithALinkLeadingNowhereFailsAndKeepsTheOrder) {
  const auto dangling = New<AppointmentLink>();
  dangling->setDestinationFile(202605);
  dangling->setDestinationID(7);
  const auto undated = New<AppointmentReal>();
  // One entry has no destination object and the other no period, so neither offers a start to sort
  // by. It stands between 0.5 and 0.1, which are in the wrong order, so a sort that failed halfway
  // could show up as moved items.
  for (const AppointmentPtr& odd : std::vector<AppointmentPtr>{dangling, undated}) {
    Appointments list;
    list.Add(real(2, false, 0.5));
    list.Add(odd);
    list.Add(real(1, false, 0.1));
    EXPECT_THROW(list.Sort(), CalendarError);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Item(1)->OutsideID(), 2);
    EXPECT_EQ(list.Item(2), odd);
    EXPECT_EQ(list.Item(3)->OutsideID(), 1);
  }
}

// Items with and without keys in one collection, placed by position and taken out by
// position or key: the order and every key lookup stay right.
TEST(AppointmentList, KeyedAndUnkeyedItemsKeepOrderAndKeys) {
  struct Step {
    const char* op;  // "add" (key, before, after), "remove" (position or key)
    int value;
    QString key;
    // Positions count from 1, and 0 means not given. With before 1, the 4 goes to the front; with
    // after 2, the 5 becomes the third item.
    int before, after;
    QList<Long> want;  // items in order afterwards
  } steps[] = {
      {"add", 1, {}, 0, 0, {1}},
      {"add", 2, {}, 0, 0, {1, 2}},
      {"add", 3, QStringLiteral("Drei"), 0, 0, {1, 2, 3}},
      {"add", 4, {}, 1, 0, {4, 1, 2, 3}},
      {"add", 5, QStringLiteral("fünf"), 0, 2, {4, 1, 5, 2, 3}},
      {"add", 6, {}, 0, 0, {4, 1, 5, 2, 3, 6}},
      {"remove", 1, {}, 0, 0, {1, 5, 2, 3, 6}},
      {"remove", 0, QStringLiteral("DREI"), 0, 0, {1, 5, 2, 6}},
      {"add", 7, QStringLiteral("drei"), 2, 0, {1, 7, 5, 2, 6}},
      {"remove", 3, {}, 0, 0, {1, 7, 2, 6}},
  };
  // One collection runs through all steps, so each expected order builds on the one before, and a
  // step cannot be moved or dropped alone.
  LongCollection c;
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.op) + " " + std::to_string(s.value) + " " + s.key.toStdString());
    if (QLatin1String(s.op) == QLatin1String("add")) c.Add(s.value, s.key, s.before, s.after);
    else if (s.key.isEmpty()) c.Remove(s.value);
    else c.Remove(s.key);
    QList<Long> got;
    for (const Long v : c) got << v;
    EXPECT_EQ(got, s.want);
  }
  // Keys ignore case and can be used again after removal: "Drei" was removed with the 3 and now
  // leads to 7.
  EXPECT_EQ(c.Item(QStringLiteral("Drei")), 7);
  // The 5 was taken out by its position, 3, which must also drop its key. Find answers 0 for a
  // missing key.
  EXPECT_FALSE(c.Exists(QStringLiteral("Fünf")));
  EXPECT_EQ(c.Find(QStringLiteral("fünf")), 0);
  // A taken key, or a position that does not exist, changes nothing.
  EXPECT_THROW(c.Add(8, QStringLiteral("DREI")), CalendarError);
  // The list has four items, so position 9 does not exist. The key must not stay behind from the
  // failed call, or adding "Acht" below would be refused as a duplicate.
  EXPECT_THROW(c.Add(8, QStringLiteral("acht"), 9), CalendarError);
  EXPECT_THROW(c.Remove(5), CalendarError);
  EXPECT_EQ(c.Count(), 4);
  EXPECT_FALSE(c.Exists(QStringLiteral("acht")));
  c.Add(8, QStringLiteral("Acht"));
  EXPECT_EQ(c.Item(5), 8);
  EXPECT_EQ(c.Item(QStringLiteral("ACHT")), 8);
  // Clear has to empty the keys along with the items.
  c.Clear();
  EXPECT_EQ(c.Count(), 0);
  EXPECT_FALSE(c.Exists(QStringLiteral("drei")));
}
