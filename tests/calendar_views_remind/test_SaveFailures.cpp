// Saves that fail, through the write seam of the platform layer (a write that fails as on
// a full disk, or one that throws): the postponed reminders written by the reminder window
// and by the figure, the figure's periodic save and its save at the end. Each failure
// reaches the user (while the program ends: the log), and what was not written stays for
// the next try.
#include "RemindFixture.h"
#include "calendar_views/frmRemind.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

#include "calendar_commands/CalendarSaves.h"
#include "calendar_server/FolderLock.h"
#include "notes/NotesStore.h"
#include "platform/AtomicFile.h"
#include "platform/EndSaves.h"
#include "platform/MessageBox.h"
#include "LogLines.h"
#include "StoppedLockHolder.h"
#include "UserInput.h"

using namespace remindtest;
using calendar_views::frmRemind;

namespace {

enum class Failure { Fails, Throws };

// Makes every write of a file whose name ends in one of Names fail (or throw) while it lives.
class FailingWrites {
 public:
  FailingWrites(Failure how, QStringList names) {
    platform::setWriteCheck([how, names](const QString& path) {
      for (const QString& name : names) {
        if (!path.endsWith(name)) continue;
        if (how == Failure::Throws) throw std::runtime_error("Schreibfehler");
        return true;
      }
      return false;
    });
  }
  ~FailingWrites() { platform::setWriteCheck({}); }
  FailingWrites(const FailingWrites&) = delete;
  FailingWrites& operator=(const FailingWrites&) = delete;
};

using testsupport::LogLines;

const char* nameOf(Failure how) { return how == Failure::Fails ? "write fails" : "write throws"; }

}  // namespace

class SaveFailures : public RemindRoad {
 protected:
  void SetUp() override {
    RemindRoad::SetUp();
    platform::setMessageBoxHandler([this](const platform::MessageBoxRequest& r) {
      boxes << r.text;
      return platform::IdOk;
    });
  }
  void TearDown() override {
    platform::setMessageBoxHandler({});
    RemindRoad::TearDown();
  }
  QString remindFile() const { return calendar->Path() + QStringLiteral("/SpRmdTim.ini"); }
  QString monthFile(int k) const { return calendar->Path() + QStringLiteral("/%1.kmf").arg(k); }
  // A stored appointment on the 10th of month k (yyyymm); the test removes it.
  cycalendar::AppointmentPtr storedIn(int k, const QString& title) {
    const double day = platform::DateSerial(k / 100, k % 100, 10);
    auto a = calendar->Appointment(day + 0.5, day + 0.55, false, false);
    a->setTitle(title);
    a->AfterDateTimeChange();
    return a;
  }

  QStringList boxes;
};

TEST_F(SaveFailures, APostponeThatCannotBeWrittenIsToldAndKept) {
  for (const Failure how : {Failure::Fails, Failure::Throws}) {
    SCOPED_TRACE(nameOf(how));
    calendar->SpecialRemindTimes().Clear();
    host.messages.clear();
    remindAt(5, QStringLiteral("Wäsche"));
    advance(10);
    tick();
    ASSERT_TRUE(frmRemind::Shown());
    {
      FailingWrites failing(how, {QStringLiteral("/SpRmdTim.ini")});
      // "erneut erinnert werden in:" the preselected span.
      testsupport::clickListRow(testsupport::findControl<ctlOBList>(frmRemind::Shown(), "List"), 3);
      settle();
    }
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_TRUE(host.messages[0].contains(QStringLiteral("die verschobenen Erinnerungen konnten nicht gespeichert werden")))
        << host.messages[0].toStdString();
    ASSERT_EQ(calendar->SpecialRemindTimes().Count(), 1) << "kept for the next write";
    EXPECT_TRUE(calendar_commands::SavePostponedReminders(*calendar));
    EXPECT_TRUE(testsupport::fileText(remindFile()).contains(QStringLiteral("=")));
  }
}

TEST_F(SaveFailures, PostponedRemindersShownAgainTellAFailedWrite) {
  for (const Failure how : {Failure::Fails, Failure::Throws}) {
    SCOPED_TRACE(nameOf(how));
    host.messages.clear();
    auto postponed = std::make_shared<cycalendar::SpecialRemindTime>();
    postponed->setRemindAt(platform::Clock::nowOle() + 1);
    postponed->setAppointment(remindAt(3600, QStringLiteral("Blumen gießen")));
    calendar->SpecialRemindTimes().Add(postponed);
    ASSERT_TRUE(calendar_commands::SavePostponedReminders(*calendar));
    const QByteArray before = testsupport::fileText(remindFile()).toUtf8();
    {
      FailingWrites failing(how, {QStringLiteral("/SpRmdTim.ini")});
      figure->ShowPostponedReminders();
    }
    ASSERT_TRUE(frmRemind::Shown());
    EXPECT_EQ(calendar->SpecialRemindTimes().Count(), 0);
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_TRUE(host.messages[0].contains(QStringLiteral("die verschobenen Erinnerungen konnten nicht gespeichert werden")));
    EXPECT_EQ(testsupport::fileText(remindFile()).toUtf8(), before) << "the old file stays";
    testsupport::clickControl(frmRemind::Shown(), "cmdClose");
    settle();
  }
}

// One month's write fails or throws: the user is told, the months saved with it wait for the
// next tick with it (a change may span them), the notes are saved all the same, and every
// month is written at the next tick.
TEST_F(SaveFailures, ThePeriodicSaveTellsAFailedMonthAndKeepsItsSaveForTheNextTick) {
  notes::InitNotesIn(testsupport::sandboxDir() + QStringLiteral("/notes-periodic"));
  for (const Failure how : {Failure::Fails, Failure::Throws}) {
    SCOPED_TRACE(nameOf(how));
    boxes.clear();
    const cycalendar::AppointmentPtr january = storedIn(202701, QStringLiteral("Januar"));
    const cycalendar::AppointmentPtr february = storedIn(202702, QStringLiteral("Februar"));
    const cycalendar::AppointmentPtr march = storedIn(202703, QStringLiteral("März"));
    ASSERT_TRUE(notes::AddTextNote(QStringLiteral("_Default"), QStringLiteral("erste")));
    const notes::CNotesCategoryPtr category = notes::GetNoteCategory(QStringLiteral("_Default"));
    category->Notes.append(std::make_shared<notes::CNote>());
    category->Changed = true;
    {
      FailingWrites failing(how, {QStringLiteral("/202702.kmf")});
      figure::FigureListenAccess::saveTick(*figure);
    }
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0], QStringLiteral("Die Monatsdatei \"%1\" konnte nicht gespeichert werden. Es besteht die "
                                       "Gefahr, dass Daten verloren gehen.")
                            .arg(monthFile(202702)));
    for (const auto& a : {january, february, march}) EXPECT_TRUE(a->Changed());
    EXPECT_FALSE(category->AnythingChanged());
    figure::FigureListenAccess::saveTick(*figure);
    for (const auto& a : {january, february, march}) EXPECT_FALSE(a->Changed());
    EXPECT_TRUE(QFileInfo::exists(monthFile(202702)));
    EXPECT_EQ(boxes.size(), 1);
    for (const auto& a : {january, february, march}) a->Remove();
    figure::FigureListenAccess::saveTick(*figure);
  }
}

// At the end nothing is asked: what could not be written goes to the log, and every other
// save still runs.
TEST_F(SaveFailures, TheSaveAtTheEndLogsWhatItCannotWrite) {
  notes::InitNotesIn(testsupport::sandboxDir() + QStringLiteral("/notes-end"));
  LogLines log;
  const cycalendar::AppointmentPtr april = storedIn(202704, QStringLiteral("April"));
  const cycalendar::AppointmentPtr may = storedIn(202705, QStringLiteral("Mai"));
  ASSERT_TRUE(notes::AddTextNote(QStringLiteral("_Default"), QStringLiteral("erste")));
  const notes::CNotesCategoryPtr category = notes::GetNoteCategory(QStringLiteral("_Default"));
  category->Notes.append(std::make_shared<notes::CNote>());
  category->Changed = true;
  auto postponed = std::make_shared<cycalendar::SpecialRemindTime>();
  postponed->setRemindAt(platform::Clock::nowOle() + 1);
  postponed->setAppointment(april);
  calendar->SpecialRemindTimes().Add(postponed);
  const QObject owner;
  platform::addEndSave(&owner, [this] { figure->SaveKeptData(); });
  {
    FailingWrites failing(Failure::Throws, {QStringLiteral("/202704.kmf"), QStringLiteral("/_Default.knc"),
                                            QStringLiteral("/SpRmdTim.ini")});
    platform::runEndSaves();
  }
  EXPECT_TRUE(boxes.isEmpty()) << "no window while ending";
  EXPECT_TRUE(host.messages.isEmpty()) << "no bubble while ending";
  const QString lines = LogLines::lines().join(u'\n');
  EXPECT_TRUE(lines.contains(QStringLiteral("Die Monatsdatei \"%1\" konnte nicht gespeichert werden").arg(monthFile(202704))))
      << lines.toStdString();
  EXPECT_TRUE(lines.contains(QStringLiteral("_Default.knc\" konnte nicht gespeichert werden."))) << lines.toStdString();
  EXPECT_TRUE(lines.contains(QStringLiteral("SpRmdTim.ini\" konnte nicht gespeichert werden"))) << lines.toStdString();
  EXPECT_TRUE(april->Changed()) << "kept for the next try";
  EXPECT_FALSE(may->Changed()) << "the next month is written all the same";
  EXPECT_EQ(calendar->SpecialRemindTimes().Count(), 1);
  EXPECT_TRUE(category->AnythingChanged());
  for (const auto& a : {april, may}) a->Remove();
}

// The figure's unload and the end saves after it are one end: behind a calendar another
// program holds, it waits once, keeps the change once and says so once. A session's save
// after which the program goes on does not keep its later changes from the next end.
TEST_F(SaveFailures, OneEndReleasesTheCalendarOnce) {
  cycalendar::FolderLock::SetWaitLimits(600, 200);
  LogLines log;
  const cycalendar::AppointmentPtr august = storedIn(202708, QStringLiteral("August"));
  calendar->Save();
  ASSERT_FALSE(august->Changed());
  august->setTitle(QStringLiteral("August neu"));
  august->NotifyChange();
  const QObject owner;
  platform::addEndSave(&owner, [this] { figure->SaveKeptData(); });
  const QDir copies(calendar->Path() + QStringLiteral("/.nicht-gespeichert"));
  const auto kept = [&] { return (boxes + LogLines::lines()).filter(QStringLiteral("aufbewahrt")).size(); };
  {
    const testsupport::StoppedLockHolder holder(calendar->Path());
    figure->SaveKeptData();   // the figure's unload
    platform::runEndSaves();  // the end saves once the event loop is over
  }
  EXPECT_EQ(kept(), 1) << (boxes + LogLines::lines()).join(u'\n').toStdString();
  EXPECT_EQ(copies.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 1);

  // The program goes on (its periodic save writes the change), and a later end saves again.
  figure::FigureListenAccess::saveTick(*figure);
  EXPECT_FALSE(august->Changed());
  august->setTitle(QStringLiteral("August später"));
  august->NotifyChange();
  platform::runEndSaves();
  EXPECT_FALSE(august->Changed()) << "the end after the program went on did not save";
  EXPECT_EQ(kept(), 1);
  cycalendar::FolderLock::SetWaitLimits(0, 0);
  QDir(copies).removeRecursively();
  august->Remove();
  calendar->Save();
}
