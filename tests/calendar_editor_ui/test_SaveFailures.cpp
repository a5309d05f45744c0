// When the calendar refuses to save or delete an edited appointment (a text longer than the
// calendar relays, a notifier that cannot be reached), the stored appointment stays as it
// was — a moved one is put back where it was taken out — and the editor stays open with
// what the user typed. The notifier is cut by ending the test's own hub and pointing the
// runtime folder where no hub can listen.
#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTest>
#include <QThread>

#include "EditorFixture.h"
#include "calendar_commands/AppointmentEditing.h"
#include "calendar_commands/ui/frmAppointment.h"
#include "cycalendar/DateTime.h"
#include "platform/MessageBox.h"

using namespace editortest;
using calendar_commands_ui::frmAppointment;

namespace {

// Makes the calendar refuse an edit in two ways, by notes over the limit and by a notifier that is
// gone, and checks the command functions as well as the editor window. SaveFailure files one
// appointment as the state to compare with. cutNotifier() and heal() form a pair around the
// refused step, and heal() has to run before the Save() whose result is read back. held() looks at
// the calendar in memory, readBack() at what a Save() left behind.
class SaveFailure : public EditorTest {
 protected:
  // The runtime folder is remembered before cutNotifier() can overwrite it, and the hub runs
  // before the base fixture and the first Save(), so the calendar meets a hub that this fixture
  // owns and can end.
  void SetUp() override {
    runtime = qgetenv("XDG_RUNTIME_DIR");
    startHub();
    EditorTest::SetUp();
    apm = stored(QStringLiteral("Zahnarzt"), at(2027, 1, 29, 9), at(2027, 1, 29, 10));
    apm->setNotes(QStringLiteral("Kontrolle"));
    apm->NotifyChange();
    calendar->Save();
  }
  // Healing comes first because a test may end, or fail, with the notifier cut; the base fixture
  // then cleans up with the real runtime folder in place. The hub goes last.
  void TearDown() override {
    heal();
    EditorTest::TearDown();
    hub.kill();
    hub.waitForFinished();
  }

  // Read from the environment at each call, so the path follows cutNotifier() and heal().
  QString socket() const { return qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/cycalntf.socket"); }
  void startHub() {
    // heal() runs in test bodies and again in TearDown(), so a hub that is already running is left
    // alone.
    if (hub.state() != QProcess::NotRunning) return;
    hub.start(testsupport::programDir() + QStringLiteral("/cycalntf"), {});
    ASSERT_TRUE(hub.waitForStarted());
    // Waits at most 200 times 20 ms, 4 seconds, for the socket file. Binding creates the file
    // before the socket listens, hence the short extra pause after it.
    for (int i = 0; i < 200 && !QFile::exists(socket()); ++i) QThread::msleep(20);
    QThread::msleep(100);
  }
  // No hub, and none can be started: no socket fits a folder with a path this long.
  void cutNotifier() {
    hub.kill();
    hub.waitForFinished();
    // A Unix socket path holds about 108 bytes, so 120 characters in the folder name alone are too
    // many, while a file name may still have that length and the folder can be created.
    const QString unusable = testsupport::sandboxDir() + u'/' + QString(120, u'x');
    QDir().mkpath(unusable);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(unusable));
  }
  void heal() {
    // The environment is restored before the hub starts: the new process inherits it, and the wait
    // in startHub() looks for the socket there.
    qputenv("XDG_RUNTIME_DIR", runtime);
    startHub();
  }
  // "title start-end notes" of each appointment the test's own calendar holds in January
  // and February 2027.
  QStringList held() const {
    // The range covers 29 January and 2 February, so a moved appointment shows up whether it
    // stands in the old place, the new one or both.
    cycalendar::DateTimeNormal period;
    period.setStartDateTime(at(2027, 1, 1));
    period.setEndDateTime(at(2027, 3, 1));
    QStringList out;
    const auto found = calendar->AllAppointmentsInPeriod(period, true, true, false, false, 0, 0);
    for (const auto& a : *found)
      out << a->Title() + u' ' + show(a->DateTime()->StartDateTime()) + u'-' + show(a->DateTime()->EndDateTime()) +
                 u' ' + a->Notes();
    return out;
  }
  // Changes title, notes, category, reminder and picture together, so that a save which stops
  // halfway leaves a trace in one of the fields checked afterwards.
  calendar_commands::AppointmentEdit edit(bool move, bool longNotes) const {
    calendar_commands::AppointmentEdit e;
    e.Title = QStringLiteral("Zahnarzt Dr. Dvořák");
    // One character over the limit is the smallest text that has to be refused.
    e.Notes = longNotes ? QString(calendar_commands::MaxNotesLength + 1, u'n') : QStringLiteral("Kontrolle, Bohrer");
    e.Category = QStringLiteral("Gesundheit");
    e.RemindKind = calendar_commands::RemindBefore;
    e.RemindSeconds = 3600;
    e.PictureChanged = true;
    e.Picture = QStringLiteral("/home/nutzer/Bilder/praxis.jpg");
    // The new dates go into a copy; the period of the stored appointment must not change before
    // the save is accepted.
    e.Period = calendar_commands::CopyPeriod(*apm->DateTime());
    if (move) {
      e.Period->setStartDateTime(at(2027, 2, 2, 9));
      e.Period->setEndDateTime(at(2027, 2, 2, 10));
    }
    return e;
  }

  QByteArray runtime;
  QProcess hub;
  cycalendar::AppointmentPtr apm;
  const QStringList asStored{QStringLiteral("Zahnarzt 29.01.2027 09:00-29.01.2027 10:00 Kontrolle")};
};

// One refused edit: offline cuts the notifier first, move shifts the period to February, remove
// deletes instead of saving (longNotes then plays no part), and says is a piece of the expected
// message.
struct Case {
  const char* name;
  bool offline, longNotes, move, remove;
  const char* says;
};

class RefusedEdits : public SaveFailure, public ::testing::WithParamInterface<Case> {};

const Case cases[] = {
    {"LongNotes", false, true, false, false, "1.048.576"},
    {"LongNotesMoved", false, true, true, false, "1.048.576"},
    {"NotifierGone", true, false, false, false, "Benachrichtiger"},
    {"NotifierGoneMoved", true, false, true, false, "Benachrichtiger"},
    {"NotifierGoneDelete", true, false, false, true, "Benachrichtiger"},
};

}  // namespace

TEST_P(RefusedEdits, LeaveTheStoredAppointmentAsItWas) {
  ORBELIN_RUN_IN_A_PROCESS_OF_ITS_OWN();
  const Case& c = GetParam();
  ASSERT_EQ(held(), asStored);
  // Kept to compare the pointer later: after a refusal the appointment must hold the very same
  // period object, not an equal copy.
  const cycalendar::DateTimePtr period = apm->DateTime();
  if (c.offline) cutNotifier();
  // Both commands return the message for the user, and an empty string when they succeeded.
  const QString message = c.remove ? calendar_commands::RemoveAppointment(*apm)
                                   : calendar_commands::SaveAppointmentEdit(*apm, edit(c.move, c.longNotes));
  EXPECT_TRUE(message.startsWith(c.remove ? QStringLiteral("der Termin konnte nicht gelöscht werden. ")
                                          : QStringLiteral("der Termin konnte nicht gespeichert werden. ")))
      << message.toStdString();
  EXPECT_TRUE(message.contains(QString::fromUtf8(c.says))) << message.toStdString();
  EXPECT_EQ(apm->Title(), QStringLiteral("Zahnarzt"));
  EXPECT_EQ(apm->Notes(), QStringLiteral("Kontrolle"));
  EXPECT_FALSE(apm->Remind());
  EXPECT_EQ(apm->Category(), QString());
  // The picture is stored as a tag, so a count of zero shows that it was not attached.
  EXPECT_EQ(apm->TagsCount(), 0);
  EXPECT_EQ(apm->DateTime(), period);
  EXPECT_EQ(held(), asStored);

  heal();
  calendar->Save();
  // The text from readBack() has no notes, unlike that from held().
  EXPECT_EQ(readBack(at(2027, 1, 1), at(2027, 3, 1)),
            QStringList{QStringLiteral("Zahnarzt 29.01.2027 09:00-29.01.2027 10:00")});
  // The calendar goes on working: the same edit, now within the limits, is stored.
  const QString again = c.remove ? calendar_commands::RemoveAppointment(*apm)
                                 : calendar_commands::SaveAppointmentEdit(*apm, edit(c.move, false));
  EXPECT_EQ(again, QString());
  calendar->Save();
  // A deleted appointment leaves nothing, a moved one stands only on 2 February, and any other
  // keeps 29 January under the new title.
  const QStringList after = c.remove ? QStringList()
                            : c.move ? QStringList{QStringLiteral("Zahnarzt Dr. Dvořák 02.02.2027 09:00-02.02.2027 10:00")}
                                     : QStringList{QStringLiteral("Zahnarzt Dr. Dvořák 29.01.2027 09:00-29.01.2027 10:00")};
  EXPECT_EQ(readBack(at(2027, 1, 1), at(2027, 3, 1)), after);
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Calendar, RefusedEdits, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST_F(SaveFailure, TheEditorStaysOpenWithTheInputAndSavesOnceTheCalendarWorksAgain) {
  ORBELIN_RUN_IN_A_PROCESS_OF_ITS_OWN();
  frmAppointment w;
  bool showPic = false;
  w.Init(apm, false, showPic);
  w.show();
  w.Form_Show();
  typeInto(&w, "txtTitle", QStringLiteral("Zahnarzt Dr. Dvořák"));
  // The date is typed but not yet taken over; the click on OK below makes the field read it, which
  // is why it later shows as 02.02.2027.
  typeInto(&w, "cmbStartDate", QStringLiteral("2.2.2027"));
  cutNotifier();
  testsupport::clickControl(&w, "cmdOK");
  EXPECT_FALSE(w.Closed());
  ASSERT_EQ(host.texts.size(), 1);
  EXPECT_TRUE(host.texts.first().contains(QStringLiteral("der Termin konnte nicht gespeichert werden. Der "
                                                         "Benachrichtiger des Kalenders")))
      << host.texts.first().toStdString();
  EXPECT_EQ(text(&w, "txtTitle"), QStringLiteral("Zahnarzt Dr. Dvořák"));
  EXPECT_EQ(text(&w, "cmbStartDate"), QStringLiteral("02.02.2027"));
  EXPECT_EQ(held(), asStored);

  heal();
  // Nothing is typed again: the second click saves what the window kept.
  testsupport::clickControl(&w, "cmdOK");
  EXPECT_TRUE(w.Closed());
  calendar->Save();
  EXPECT_EQ(readBack(at(2027, 1, 1), at(2027, 3, 1)),
            QStringList{QStringLiteral("Zahnarzt Dr. Dvořák 02.02.2027 09:00-02.02.2027 10:00")});
}

TEST_F(SaveFailure, DeletingThatFailsKeepsTheEditorOpen) {
  ORBELIN_RUN_IN_A_PROCESS_OF_ITS_OWN();
  frmAppointment w;
  bool showPic = false;
  w.Init(apm, false, showPic);
  w.show();
  host.answer = platform::IdYes;
  cutNotifier();
  testsupport::clickControl(&w, "cmdDelete");
  EXPECT_FALSE(w.Closed());
  // The first text is the question answered with yes, the second the message about the failure.
  ASSERT_EQ(host.texts.size(), 2);
  EXPECT_TRUE(host.texts.last().contains(QStringLiteral("der Termin konnte nicht gelöscht werden. Der "
                                                        "Benachrichtiger des Kalenders")))
      << host.texts.last().toStdString();
  EXPECT_EQ(held(), asStored);
}

TEST_F(SaveFailure, TheNotesFieldTakesNoMoreThanTheCalendarStores) {
  frmAppointment w;
  bool showPic = false;
  w.Init(apm, false, showPic);
  w.show();
  testsupport::clickControl(&w, "btnMore");
  auto* notes = testsupport::findControl<QPlainTextEdit>(&w, "txtNotes");
  ASSERT_TRUE(notes);
  ASSERT_TRUE(notes->isVisible());
  QTest::mouseClick(notes->viewport(), Qt::LeftButton);
  // The caret goes behind the stored "Kontrolle", so the paste is appended to it.
  QTest::keyClick(notes, Qt::Key_End, Qt::ControlModifier);
  // Pasting a text that would pass the limit keeps only what fits, the start of the paste.
  const QString line = QString(79, u'x') + u'\n';
  // Lines of 80 characters, one more than fit whole into the limit, so the paste alone is already
  // too long.
  const QString paste = QStringLiteral("ab") + line.repeated(calendar_commands::MaxNotesLength / line.size() + 1);
  QGuiApplication::clipboard()->setText(paste);
  QTest::keyClick(notes, Qt::Key_V, Qt::ControlModifier);
  const QString typed = notes->toPlainText();
  EXPECT_EQ(typed.size(), calendar_commands::MaxNotesLength);
  // The 9 stored characters stay in front, then come "ab" and the first x of the pasted lines.
  EXPECT_TRUE(typed.startsWith(QStringLiteral("Kontrolleabxx")));
  EXPECT_EQ(notes->textCursor().position(), calendar_commands::MaxNotesLength);
  // At the limit a typed letter is refused; taking one away makes room for one again.
  QTest::keyClick(notes, Qt::Key_Y);
  EXPECT_EQ(notes->toPlainText(), typed);
  QTest::keyClick(notes, Qt::Key_Backspace);
  QTest::keyClick(notes, Qt::Key_Y);
  EXPECT_EQ(notes->toPlainText().size(), calendar_commands::MaxNotesLength);
  EXPECT_TRUE(notes->toPlainText().endsWith(u'y'));
  testsupport::clickControl(&w, "cmdOK");
  ASSERT_TRUE(w.Closed());
  calendar->Save();
  // A text of exactly the limit is stored; edit() covers the refusal at one more.
  EXPECT_EQ(apm->Notes().size(), calendar_commands::MaxNotesLength);
}
