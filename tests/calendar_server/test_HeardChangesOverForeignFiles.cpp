// Another program's change heard while the month or the task list it touches is not the
// calendar's own any more: a link to a file elsewhere, a huge file under its name, or a file
// cut short. Taking the change in reads what it touches first; nothing of that, nor the
// saves after it, writes or removes a file outside the data folder or a copy of the user's
// beside the data files, and the link stays a link.
#include "TwoOnOneCalendar.h"

#include <QFileInfo>

using namespace caltest;

namespace {

QString num(Date d) { return QString::number(d, 'g', 17); }

enum class Foreign { Link, Huge, Cut };

struct Case {
  const char* name;
  const char* file;
  Foreign kind;
};

class HeardChangesOverForeignFiles : public TwoOnOneCalendar, public ::testing::WithParamInterface<Case> {};

TEST_P(HeardChangesOverForeignFiles, TouchNothingOutsideNorTheUsersCopies) {
  ORBELIN_RUN_IN_A_PROCESS_OF_ITS_OWN();
  const Case c = GetParam();
  const QString folder = calendar->Path();
  const QString name = QString::fromLatin1(c.file);
  const QString path = folder + QLatin1Char('/') + name;
  make(calendar, QStringLiteral("Yoga"), at(2026, 5, 20, 9), at(2026, 5, 20, 10));
  calendar->Save();
  ASSERT_EQ(peer->line(), QStringLiteral("ready"));
  ASSERT_EQ(peer->ask(QStringLiteral("clock 2026-05-15T12:00:00")), QStringLiteral("ok"));
  ASSERT_EQ(peer->ask(QStringLiteral("task Steuer")), QStringLiteral("ok"));
  ASSERT_EQ(peer->ask(QStringLiteral("save")), QStringLiteral("ok"));
  ASSERT_TRUE(peer->ask(QStringLiteral("query %1 %2").arg(num(at(2026, 5, 1)), num(at(2026, 6, 1)))).startsWith(u"ok"));
  ASSERT_TRUE(peer->ask(QStringLiteral("tasks")).startsWith(u"ok"));
  // This program starts anew: it has read neither May nor the task list.
  calendar.reset();
  calendar = std::make_shared<Calendar>();
  calendar->InitCalendarObject(folder);
  ASSERT_FALSE(calendar->TaskListLoaded());

  // The user's copies beside the data files, and the file itself made foreign.
  const QByteArray original = readAll(path);
  ASSERT_FALSE(original.isEmpty());
  const QMap<QString, QByteArray> copies{{folder + QStringLiteral("/tasks.ktf.backup"), QByteArray("Sicherung 1")},
                                         {folder + QStringLiteral("/202605.kmf.kopie1"), QByteArray("Sicherung 2")}};
  for (auto it = copies.cbegin(); it != copies.cend(); ++it) writeAll(it.key(), it.value());
  const QString outside = folder + QStringLiteral("-woanders/") + name;
  QDir().mkpath(QFileInfo(outside).path());
  ASSERT_TRUE(QFile::remove(path));
  switch (c.kind) {
    case Foreign::Link:
      writeAll(outside, original);
      ASSERT_TRUE(QFile::link(outside, path));
      break;
    case Foreign::Huge: {
      QFile huge(path);
      ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
      ASSERT_TRUE(huge.resize(qint64(3) << 30));  // sparse: takes no room
      break;
    }
    case Foreign::Cut:
      writeAll(path, original.left(original.size() / 2));
      break;
  }

  // The other program moves the appointment and completes the task: both heard here.
  ASSERT_EQ(peer->ask(QStringLiteral("move Yoga %1 %2").arg(num(at(2026, 5, 21, 9)), num(at(2026, 5, 21, 10)))),
            QStringLiteral("ok"));
  ASSERT_EQ(peer->ask(QStringLiteral("complete Steuer")), QStringLiteral("ok"));
  // (each answered once this process took the change in)
  calendar->Save();
  ASSERT_EQ(peer->ask(QStringLiteral("save")).left(2), QStringLiteral("ok"));

  if (c.kind == Foreign::Link) {
    EXPECT_TRUE(QFileInfo(path).isSymLink()) << "the link stays";
    EXPECT_EQ(readAll(outside), original) << "the file elsewhere is neither written nor removed";
  }
  for (auto it = copies.cbegin(); it != copies.cend(); ++it)
    EXPECT_EQ(readAll(it.key()), it.value()) << it.key().toStdString();
}

INSTANTIATE_TEST_SUITE_P(, HeardChangesOverForeignFiles,
                         ::testing::Values(Case{"AufgabenLink", "tasks.ktf", Foreign::Link},
                                           Case{"AufgabenRiesig", "tasks.ktf", Foreign::Huge},
                                           Case{"AufgabenAbgeschnitten", "tasks.ktf", Foreign::Cut},
                                           Case{"MonatLink", "202605.kmf", Foreign::Link},
                                           Case{"MonatRiesig", "202605.kmf", Foreign::Huge},
                                           Case{"MonatAbgeschnitten", "202605.kmf", Foreign::Cut}),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

}  // namespace
