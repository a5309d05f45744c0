// What a load finds in the staging folder ".speichern" of a save that spans files, table
// by table row: a finished journal is taken, anything that is not as such a save leaves it
// (a link, a FIFO, a folder where a file belongs, a foreign or NUL-bearing name, an
// oversized journal, a new file cut short, missing or changed) is refused and told once.
// After each load nothing outside the calendar's folder changed, the calendar holds the
// state before the save or the one after it whole, and a later save over two months
// works without a message.
//
// The save in question moves "Alt" from April to July, where "Juli" is.
#include "CalendarFixture.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>

#include <functional>
#include <map>

#include <sys/stat.h>
#include <unistd.h>

using namespace caltest;

namespace {

enum class State { Before, After };

// Every file below a folder with its bytes (links as their target).
std::map<QString, QByteArray> contentsBelow(const QString& folder) {
  std::map<QString, QByteArray> found;
  QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QFileInfo info(path);
    found[path] = info.isSymLink() ? info.symLinkTarget().toUtf8() : info.isFile() ? readAll(path) : QByteArray("<>");
  }
  return found;
}

QByteArray sha(const QByteArray& bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(); }

}  // namespace

class DamagedStaging : public CalendarTest {
 protected:
  void SetUp() override {
    CalendarTest::SetUp();
    outside = testsupport::sandboxDir() + QStringLiteral("/outside");
    QDir(outside).removeRecursively();
    QDir().mkpath(outside);
    writeAll(outside + QStringLiteral("/202604.kmf"), "draussen");
    writeAll(outside + QStringLiteral("/journal"), "draussen");
    // The months before and after the move, as a save writes them.
    const QString scratch = dataPath + QStringLiteral("-scratch");
    QDir(scratch).removeRecursively();
    auto c = std::make_shared<Calendar>();
    c->InitCalendarObject(scratch);
    const AppointmentPtr alt = make(c, QStringLiteral("Alt"), at(2026, 4, 10, 9), at(2026, 4, 10, 10));
    make(c, QStringLiteral("Juli"), at(2026, 7, 1, 9), at(2026, 7, 1, 10));
    c->Save();
    april = readAll(scratch + QStringLiteral("/202604.kmf"));
    july = readAll(scratch + QStringLiteral("/202607.kmf"));
    alt->BeforeDateTimeChange();
    alt->DateTime()->setStartDateTime(at(2026, 7, 10, 9));
    alt->DateTime()->setEndDateTime(at(2026, 7, 10, 10));
    alt->AfterDateTimeChange();
    c->Save();
    newApril = readAll(scratch + QStringLiteral("/202604.kmf"));
    newJuly = readAll(scratch + QStringLiteral("/202607.kmf"));
    ASSERT_FALSE(newApril.isEmpty());
    ASSERT_NE(newJuly, july);
  }

  QString staging() const { return dataPath + QStringLiteral("/.speichern"); }
  // A journal of the current version over the two new months (or the lines given).
  QByteArray journal(const QList<QByteArray>& lines = {}) const {
    QByteArray text = "Orbelin-Speicherjournal 2\n";
    const QList<QByteArray> names =
        lines.isEmpty() ? QList<QByteArray>{line("202604.kmf", newApril), line("202607.kmf", newJuly)} : lines;
    for (const QByteArray& l : names) text += l + '\n';
    return text + "Ende\n";
  }
  static QByteArray line(const QByteArray& name, const QByteArray& bytes) {
    return name + '\t' + QByteArray::number(bytes.size()) + '\t' + sha(bytes);
  }
  // The data folder before the save, with its staging folder as the save left it.
  void stageWhole() {
    QDir().mkpath(staging());
    writeAll(staging() + QStringLiteral("/202604.kmf"), newApril);
    writeAll(staging() + QStringLiteral("/202607.kmf"), newJuly);
    writeAll(staging() + QStringLiteral("/journal"), journal());
  }
  static void fifo(const QString& path) {
    QFile::remove(path);
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
  }
  static void link(const QString& target, const QString& path) {
    QFile::remove(path);
    ASSERT_TRUE(QFile::link(target, path));
  }
  static void folder(const QString& path) {
    QFile::remove(path);
    ASSERT_TRUE(QDir().mkpath(path));
  }

  // What a fresh calendar shows in April and July.
  QStringList shown() {
    const CalendarPtr c = open();
    QStringList found;
    for (const int month : {4, 7}) {
      const AppointmentsPtr in = c->AllAppointmentsInPeriod(DateTimeNormal(at(2026, month, 1), at(2026, month + 1, 1)));
      for (const AppointmentPtr& a : in ? in->ConvertToCollection() : AppointmentCollection())
        found << QStringLiteral("%1:%2").arg(month).arg(a->Title());
    }
    return found;
  }

  struct Row {
    const char* what;
    std::function<void()> make;
    State state;
    bool told;
  };
  // Each row: the data folder before the save with its staging folder as the row makes
  // it; a load, then a save over two months.
  void expectRows(const std::vector<Row>& rows) {
    const QStringList before{QStringLiteral("4:Alt"), QStringLiteral("7:Juli")};
    const QStringList after{QStringLiteral("7:Juli"), QStringLiteral("7:Alt")};
    for (const Row& row : rows) {
      SCOPED_TRACE(row.what);
      QDir(dataPath).removeRecursively();
      QDir().mkpath(dataPath);
      writeAll(dataPath + QStringLiteral("/202604.kmf"), april);
      writeAll(dataPath + QStringLiteral("/202607.kmf"), july);
      row.make();
      const auto outsideBefore = contentsBelow(outside);
      messages.clear();
      QElapsedTimer clock;
      clock.start();
      QStringList found = shown();
      EXPECT_LT(clock.elapsed(), 5000);
      found.sort();
      QStringList want = row.state == State::Before ? before : after;
      want.sort();
      EXPECT_EQ(found, want);
      EXPECT_EQ(messages.size(), row.told ? 1 : 0) << messages.join(u'\n').toStdString();
      EXPECT_EQ(messages.value(0).startsWith(QStringLiteral("Ein unterbrochenes Speichern")), row.told);
      EXPECT_FALSE(QFileInfo::exists(staging()) || QFileInfo(staging()).isSymLink()) << "finished or set aside";
      // Told once: the next load finds nothing more, and a save over two months works.
      messages.clear();
      const CalendarPtr c = open();
      const AppointmentsPtr all = c->AllAppointmentsInPeriod(DateTimeNormal(at(2026, 4, 1), at(2026, 8, 1)));
      ASSERT_TRUE(all);
      for (const AppointmentPtr& a : all->ConvertToCollection()) {
        a->getAppointment()->BeforeDateTimeChange();
        const double shift = a->DateTime()->StartDateTime() < at(2026, 6, 1) ? 91 : -91;
        a->getAppointment()->DateTime()->setStartDateTime(a->DateTime()->StartDateTime() + shift);
        a->getAppointment()->DateTime()->setEndDateTime(a->DateTime()->EndDateTime() + shift);
        a->getAppointment()->AfterDateTimeChange();
      }
      c->Save();
      EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
      EXPECT_EQ(shown().size(), want.size()) << "the two-month save landed whole";
      EXPECT_EQ(contentsBelow(outside), outsideBefore) << "nothing outside the calendar's folder changed";
    }
  }

  QString outside;
  QByteArray april, july, newApril, newJuly;
};

TEST_F(DamagedStaging, AWholeSaveIsTakenAndOneThatNeverCountedIsDropped) {
  expectRows({
      {"a whole save", [this] { stageWhole(); }, State::After, false},
      {"a save half done: April is in place",
       [this] {
         stageWhole();
         QFile::remove(staging() + QStringLiteral("/202604.kmf"));
         writeAll(dataPath + QStringLiteral("/202604.kmf"), newApril);
       },
       State::After, false},
      {"a save of an older version, whole",
       [this] {
         stageWhole();
         writeAll(staging() + QStringLiteral("/journal"), "Orbelin-Speicherjournal 1\n202604.kmf\n202607.kmf\nEnde\n");
       },
       State::After, false},
      {"a save of an older version half done: April is in place",
       [this] {
         stageWhole();
         writeAll(staging() + QStringLiteral("/journal"), "Orbelin-Speicherjournal 1\n202604.kmf\n202607.kmf\nEnde\n");
         QFile::remove(staging() + QStringLiteral("/202604.kmf"));
         writeAll(dataPath + QStringLiteral("/202604.kmf"), newApril);
       },
       State::After, false},
      {"new files without a journal: a save that never counted",
       [this] {
         stageWhole();
         QFile::remove(staging() + QStringLiteral("/journal"));
       },
       State::Before, false},
  });
}

TEST_F(DamagedStaging, LinksFifosAndFoldersAreRefusedAndNeverFollowed) {
  const QString& out = outside;
  expectRows({
      {"the staging folder is a link", [this, &out] {
         QDir().mkpath(out + QStringLiteral("/link"));
         writeAll(out + QStringLiteral("/link/202604.kmf"), newApril);
         writeAll(out + QStringLiteral("/link/202607.kmf"), newJuly);
         writeAll(out + QStringLiteral("/link/journal"), journal());
         link(out + QStringLiteral("/link"), staging());
       },
       State::Before, true},
      {"the staging folder is a file", [this] { writeAll(staging(), journal()); }, State::Before, true},
      {"the staging folder is a FIFO", [this] { fifo(staging()); }, State::Before, true},
      {"a new month is a link",
       [this, &out] {
         stageWhole();
         link(out + QStringLiteral("/202604.kmf"), staging() + QStringLiteral("/202604.kmf"));
       },
       State::Before, true},
      {"a new month is a FIFO",
       [this] {
         stageWhole();
         fifo(staging() + QStringLiteral("/202604.kmf"));
       },
       State::Before, true},
      {"the second new month is a folder (its replacement fails)",
       [this] {
         stageWhole();
         folder(staging() + QStringLiteral("/202607.kmf"));
       },
       State::Before, true},
      {"the journal is a link",
       [this, &out] {
         stageWhole();
         writeAll(out + QStringLiteral("/journal"), journal());
         link(out + QStringLiteral("/journal"), staging() + QStringLiteral("/journal"));
       },
       State::Before, true},
      {"the journal is a FIFO",
       [this] {
         stageWhole();
         fifo(staging() + QStringLiteral("/journal"));
       },
       State::Before, true},
      {"a save that never counted left a link",
       [this, &out] {
         stageWhole();
         QFile::remove(staging() + QStringLiteral("/journal"));
         link(out + QStringLiteral("/202604.kmf"), staging() + QStringLiteral("/202604.kmf"));
       },
       State::Before, true},
  });
}

TEST_F(DamagedStaging, ForeignNamesAnOversizedJournalAndDamagedNewFilesAreRefused) {
  expectRows({
      {"a name in the journal holds a NUL byte",
       [this] {
         stageWhole();
         writeAll(staging() + QStringLiteral("/journal"),
                  journal({line(QByteArray("202604.kmf\0../x", 15), newApril), line("202607.kmf", newJuly)}));
       },
       State::Before, true},
      {"the journal names a file outside the data files",
       [this] {
         stageWhole();
         writeAll(staging() + QStringLiteral("/journal"),
                  journal({line("../202604.kmf", newApril), line("202607.kmf", newJuly)}));
       },
       State::Before, true},
      {"the journal is over its size limit",
       [this] {
         stageWhole();
         QFile big(staging() + QStringLiteral("/journal"));
         ASSERT_TRUE(big.resize(64LL * 1024 * 1024));
       },
       State::Before, true},
      {"a new month is cut short",
       [this] {
         stageWhole();
         writeAll(staging() + QStringLiteral("/202607.kmf"), newJuly.left(newJuly.size() - 3));
       },
       State::Before, true},
      {"a new month is missing",
       [this] {
         stageWhole();
         QFile::remove(staging() + QStringLiteral("/202607.kmf"));
       },
       State::Before, true},
      {"a new month has other bytes of its length",
       [this] {
         stageWhole();
         QByteArray other = newJuly;
         other[other.size() - 2] = char(other[other.size() - 2] ^ 1);
         writeAll(staging() + QStringLiteral("/202607.kmf"), other);
       },
       State::Before, true},
      {"a save of an older version with its last new month missing (never moved in)",
       [this] {
         stageWhole();
         writeAll(staging() + QStringLiteral("/journal"), "Orbelin-Speicherjournal 1\n202604.kmf\n202607.kmf\nEnde\n");
         QFile::remove(staging() + QStringLiteral("/202607.kmf"));
       },
       State::Before, true},
      {"a save of an older version with a new month cut short",
       [this] {
         stageWhole();
         writeAll(staging() + QStringLiteral("/journal"), "Orbelin-Speicherjournal 1\n202604.kmf\n202607.kmf\nEnde\n");
         writeAll(staging() + QStringLiteral("/202607.kmf"), newJuly.left(newJuly.size() - 3));
       },
       State::Before, true},
  });
}

// A month file that is a symbolic link leads out of the data folder: no save writes through
// it, neither the finishing of a save a crash interrupted nor a save of that month with
// another. The file it leads to stays as it was, the link stays, and the user is told.
TEST_F(DamagedStaging, AMonthThatIsALinkIsNeverWrittenThrough) {
  const QString target = outside + QStringLiteral("/202604.kmf");
  const QString month = dataPath + QStringLiteral("/202604.kmf");
  const auto prepare = [&] {
    QDir(dataPath).removeRecursively();
    QDir().mkpath(dataPath);
    writeAll(target, april);
    link(target, month);
    writeAll(dataPath + QStringLiteral("/202607.kmf"), july);
    messages.clear();
  };
  const auto leftAlone = [&] {
    EXPECT_EQ(readAll(target), april);
    EXPECT_TRUE(QFileInfo(month).isSymLink() && QFileInfo(month).symLinkTarget() == target);
    EXPECT_FALSE(messages.isEmpty());
  };

  // A save that counted, naming the link: refused and set aside, never finished through it.
  prepare();
  stageWhole();
  EXPECT_EQ(shown(), QStringList{QStringLiteral("7:Juli")});
  leftAlone();
  EXPECT_FALSE(QFileInfo::exists(staging()));
  EXPECT_TRUE(messages.join(u'\n').contains(QStringLiteral("ist eine Verknüpfung"))) << messages.join(u'\n').toStdString();

  // A change in the linked month saved with another month.
  prepare();
  {
    const CalendarPtr c = open();
    make(c, QStringLiteral("April"), at(2026, 4, 3, 9), at(2026, 4, 3, 10));
    make(c, QStringLiteral("Juli"), at(2026, 7, 3, 9), at(2026, 7, 3, 10));
    c->Save();
  }
  leftAlone();
  EXPECT_TRUE(readAll(dataPath + QStringLiteral("/202607.kmf")).contains("Juli"));
}

// A damaged save that cannot even be set aside (every name ".speichern.defekt.1" to
// ".999" is taken) keeps every save from writing: told once, each save leaves its changes
// marked in memory (nothing counts as saved), and once a name is free the next save sets
// the damaged one aside and writes them.
TEST_F(DamagedStaging, WhileADamagedSaveCannotBeSetAsideNothingCountsAsSaved) {
  writeAll(dataPath + QStringLiteral("/202604.kmf"), april);
  writeAll(dataPath + QStringLiteral("/202607.kmf"), july);
  stageWhole();
  writeAll(staging() + QStringLiteral("/202607.kmf"), newJuly.left(newJuly.size() - 3));
  for (int n = 1; n <= 999; ++n) writeAll(dataPath + QStringLiteral("/.speichern.defekt.%1").arg(n), "belegt");
  const CalendarPtr c = open();
  const AppointmentPtr neu = make(c, QStringLiteral("Neu"), at(2026, 4, 20, 9), at(2026, 4, 20, 10));
  c->Save();
  EXPECT_EQ(messages.size(), 1) << messages.join(u'\n').toStdString();
  EXPECT_TRUE(neu->Changed());
  c->Save();
  EXPECT_EQ(messages.size(), 1) << "told once";
  EXPECT_TRUE(neu->Changed()) << "still not saved";
  EXPECT_EQ(readAll(dataPath + QStringLiteral("/202604.kmf")), april);
  QFile::remove(dataPath + QStringLiteral("/.speichern.defekt.5"));
  c->Save();
  EXPECT_FALSE(neu->Changed());
  EXPECT_TRUE(QFileInfo(dataPath + QStringLiteral("/.speichern.defekt.5")).isDir());
  QStringList found = shown();
  found.sort();
  EXPECT_EQ(found, (QStringList{QStringLiteral("4:Alt"), QStringLiteral("4:Neu"), QStringLiteral("7:Juli")}));
}
