// The end saves: every registered save runs once per call, in order; a save whose owner is
// gone is left out, and one that throws does not keep the others from running.
#include <gtest/gtest.h>

#include <QObject>
#include <QStringList>
#include <memory>
#include <stdexcept>

#include "platform/EndSaves.h"

TEST(EndSaves, RunInOrderSkipTheGoneAndSurviveAFailingOne) {
  QStringList ran;
  auto owner = std::make_unique<QObject>();
  QObject keeper;
  platform::addEndSave(nullptr, [&] { ran << QStringLiteral("process"); });
  platform::addEndSave(owner.get(), [&] { ran << QStringLiteral("gone"); });
  platform::addEndSave(&keeper, [&] { throw std::runtime_error("disk full"); });
  platform::addEndSave(&keeper, [&] {
    ran << QStringLiteral("kept");
    platform::runEndSaves();  // a save that ends the program again does not start over
  });
  owner.reset();
  platform::runEndSaves();
  EXPECT_EQ(ran, (QStringList{QStringLiteral("process"), QStringLiteral("kept")}));
  platform::runEndSaves();
  EXPECT_EQ(ran.size(), 4);
}
