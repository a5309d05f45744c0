// The end saves: every registered save runs once per call, in order; a save whose owner is
// gone is left out, and one that throws does not keep the others from running. The program
// is ending, so a failure and any message box asked for meanwhile go to the log.
#include <gtest/gtest.h>

#include <QObject>
#include <QStringList>
#include <memory>
#include <stdexcept>

#include "platform/EndSaves.h"
#include "platform/MessageBox.h"
#include "LogLines.h"

namespace {

using testsupport::LogLines;

}  // namespace

TEST(EndSaves, RunInOrderSkipTheGoneAndLogAFailingOne) {
  LogLines log;
  // Static: the save without an owner stays registered for the life of the process.
  static QStringList ran;
  ran.clear();
  auto owner = std::make_unique<QObject>();
  QObject keeper;
  platform::addEndSave(nullptr, [&] { ran << QStringLiteral("process"); });
  platform::addEndSave(owner.get(), [&] { ran << QStringLiteral("gone"); });
  platform::addEndSave(&keeper, [&] { throw std::runtime_error("Datenträger voll"); });
  platform::addEndSave(&keeper, [&] { throw 42; });
  platform::addEndSave(&keeper, [&] {
    ran << QStringLiteral("kept");
    platform::runEndSaves();  // a save that ends the program again does not start over
  });
  owner.reset();
  platform::runEndSaves();
  EXPECT_EQ(ran, (QStringList{QStringLiteral("process"), QStringLiteral("kept")}));
  ASSERT_EQ(LogLines::lines().size(), 2);
  EXPECT_TRUE(LogLines::lines()[0].contains(QStringLiteral("Datenträger voll")));
  EXPECT_TRUE(LogLines::lines()[0].startsWith(QStringLiteral("orbelin: Beim Speichern am Programmende")));
  EXPECT_TRUE(LogLines::lines()[1].contains(QStringLiteral("unbekannter Fehler")));
  platform::runEndSaves();
  EXPECT_EQ(ran.size(), 4);
  EXPECT_FALSE(platform::endSavesRunning());
}

TEST(EndSaves, AMessageAskedForWhileEndingGoesToTheLog) {
  LogLines log;
  int shown = 0;
  platform::setMessageBoxHandler([&](const platform::MessageBoxRequest&) { return ++shown, platform::IdCancel; });
  QObject owner;
  int answer = 0;
  platform::addEndSave(&owner, [&] {
    EXPECT_TRUE(platform::endSavesRunning());
    answer = platform::messageBox(QStringLiteral("Die Datei \"x\" konnte nicht\r\ngespeichert werden."),
                                  QStringLiteral("Calyra Calendar"), platform::MbOk, platform::MbCritical);
  });
  platform::runEndSaves();
  platform::setMessageBoxHandler({});
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(answer, 1);
  ASSERT_EQ(LogLines::lines().size(), 1);
  EXPECT_EQ(LogLines::lines()[0],
            QStringLiteral("orbelin: Calyra Calendar: Die Datei \"x\" konnte nicht gespeichert werden."));
}
