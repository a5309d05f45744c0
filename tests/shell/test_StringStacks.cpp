/*
 * Checks two growing, 1-based stacks, one of plain strings and one of text, number and data
 * triples. Adding returns the new item's position, or 0 when the optional duplicate check refuses
 * it. Capacity is asserted beside the count, because storage is held in whole steps until
 * CloseStack trims it to the count.
 */
#include <gtest/gtest.h>

#include "shell/CStringLongStringStack.h"
#include "shell/CStringStack.h"

using namespace shell;

TEST(StringStack, GrowsInStepsAndTrims) {
  CStringStack s;
  EXPECT_EQ(s.Count(), 0);
  EXPECT_EQ(s.Capacity(), 0);
  EXPECT_EQ(s.AddItem(QStringLiteral("eins")), 1);
  EXPECT_EQ(s.Capacity(), 10);
  // Items 2 to 10 fill the first block of ten; the eleventh opens the second, so the capacity
  // becomes 20.
  for (int i = 2; i <= 11; ++i) s.AddItem(QString::number(i));
  EXPECT_EQ(s.Count(), 11);
  EXPECT_EQ(s.Capacity(), 20);
  s.AddItem(QStringLiteral("12"));
  s.AddItem(QStringLiteral("13"));
  s.CloseStack();
  EXPECT_EQ(s.Capacity(), 13);
  EXPECT_EQ(s.Item(13), QStringLiteral("13"));
  // Growth after a trim goes to the next multiple of the step: 13 + 1 gives 20, not 23.
  EXPECT_EQ(s.AddItem(QStringLiteral("14")), 14);
  EXPECT_EQ(s.Capacity(), 20);
  // A lowered count keeps the storage up to the capacity.
  s.setCount(12);
  EXPECT_EQ(s.Capacity(), 20);
  EXPECT_EQ(s.Item(14), QStringLiteral("14"));
  s.setCount(0);
  EXPECT_EQ(s.Capacity(), 0);
  EXPECT_EQ(s.Item(1), QString());
  s.setItem(5, QStringLiteral("ausserhalb"));  // beyond the capacity: ignored
  EXPECT_EQ(s.Item(5), QString());
}

TEST(StringStack, DuplicateCheckComparesExactly) {
  CStringStack s;
  s.AddItem(QStringLiteral("Termin"));
  EXPECT_EQ(s.AddItem(QStringLiteral("Termin"), true), 0);
  EXPECT_EQ(s.AddItem(QStringLiteral("termin"), true), 2);
  EXPECT_EQ(s.AddItem(QStringLiteral("Termin"), false), 3);
  s.SizeStep = 4;
  // setCount applies the current SizeStep: a count of 5 in steps of 4 needs two steps, hence 8.
  s.setCount(5);
  EXPECT_EQ(s.Capacity(), 8);
}

TEST(StringLongStringStack, KeepsTriplesAndRefusesRepeats) {
  CStringLongStringStack s;
  EXPECT_EQ(s.AddItem(QStringLiteral("cmd1"), 17, QStringLiteral("Notiz")), 1);
  // Only the text decides about a repeat: cmd2 and 4 are new, but Notiz is already stored.
  EXPECT_EQ(s.AddItem(QStringLiteral("cmd2"), 4, QStringLiteral("Notiz"), true), 0);
  EXPECT_EQ(s.AddItem(QStringLiteral("cmd2"), 4, QStringLiteral("NOTIZ"), true), 2);
  EXPECT_EQ(s.Count(), 2);
  EXPECT_EQ(s.Capacity(), 10);
  EXPECT_EQ(s.ItemIndex(1), 17);
  EXPECT_EQ(s.ItemText(2), QStringLiteral("NOTIZ"));
  EXPECT_EQ(s.ItemData(2), QStringLiteral("cmd2"));
  s.setItemIndex(2, 99);
  s.setItemText(2, QStringLiteral("Neu"));
  s.setItemData(2, QStringLiteral("d"));
  EXPECT_EQ(s.ItemIndex(2), 99);
  EXPECT_EQ(s.ItemText(2), QStringLiteral("Neu"));
  EXPECT_EQ(s.ItemData(2), QStringLiteral("d"));
  for (int i = 0; i < 9; ++i) s.AddItem(QString(), i, QString::number(i));
  EXPECT_EQ(s.Capacity(), 20);
  s.setCount(0);
  EXPECT_EQ(s.Capacity(), 0);
  EXPECT_EQ(s.ItemText(1), QString());
}
