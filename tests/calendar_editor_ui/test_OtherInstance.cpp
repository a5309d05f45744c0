// An edit saved in this process reaches a second running calendar process through the
// hub, the picture tag included.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include "EditorFixture.h"
#include "calendar_commands/ui/frmAppointment.h"
#include "platform/MessageBox.h"

using namespace editortest;

namespace {

// Starts a second calendar process and checks that an edit made in the editor window here becomes
// visible there. Peer wraps that process and talks to it over its standard input and output, one
// command line for one answer line. The test files an appointment, asks the peer for it, edits it
// through the window and repeats the same query, so the two answers differ only by the edit.
class Peer {
 public:
  Peer() {
    process.start(QStringLiteral(EDITOR_PEER), {});
    EXPECT_TRUE(process.waitForStarted());
    EXPECT_EQ(line(), QStringLiteral("ready"));
  }
  ~Peer() {
    process.write("quit\n");
    process.waitForFinished(5000);
  }
  QString ask(const QString& command) {
    process.write(command.toUtf8() + '\n');
    return line();
  }

 private:
  // Gives an empty string when no line came within 20 seconds, so a silent peer fails a comparison
  // instead of hanging the test.
  QString line() {
    QElapsedTimer t;
    t.start();
    // This process keeps handling its events meanwhile, so the hub's relay goes on.
    while (!process.canReadLine() && t.elapsed() < 20000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      process.waitForReadyRead(10);
    }
    return QString::fromUtf8(process.readLine()).trimmed();
  }
  QProcess process;
};

}  // namespace

TEST(EditorOtherInstance, AnEditArrivesWithItsPictureTag) {
  ORBELIN_RUN_IN_A_PROCESS_OF_ITS_OWN();
  platform::setMessageBoxHandler([](const platform::MessageBoxRequest&) { return platform::IdOk; });
  cycalendar::CalendarMain main;
  const cycalendar::CalendarPtr calendar = main.Calendar();
  calendar_commands::setCommandsCalendar(calendar);
  RecordingHost host;
  engine::setEngineHost(&host);
  platform::setProgramFolder(testsupport::sourceDir() + QStringLiteral("/data/"));

  auto apm = main.Appointment(at(2027, 3, 3, 9), at(2027, 3, 3, 10), false, false);
  apm->setTitle(QStringLiteral("Ausflug"));
  apm->AfterDateTimeChange();
  calendar->Save();

  Peer peer;
  // 17 significant digits carry a double through text and back without loss.
  const QString query = QStringLiteral("query %1 %2")
                            .arg(QString::number(at(2027, 3, 1), 'g', 17), QString::number(at(2027, 4, 1), 'g', 17));
  // Nothing follows the colon yet: the appointment has no picture.
  ASSERT_EQ(peer.ask(query), QStringLiteral("ok Ausflug:"));

  calendar_commands_ui::frmAppointment w;
  bool pic = false;
  w.Init(apm, false, pic);
  typeInto(&w, "txtTitle", QStringLiteral("Ausflug ans Meer"));
  testsupport::clickControl(&w, "btnMore");
  typeInto(&w, "txtPicture", QStringLiteral("/bilder/meer.jpg"));
  testsupport::clickControl(&w, "cmdOK");
  ASSERT_TRUE(w.Closed());
  EXPECT_EQ(peer.ask(query), QStringLiteral("ok Ausflug ans Meer:/bilder/meer.jpg"));

  // The host lives on this function's stack, so the global pointer to it is cleared before it
  // goes.
  engine::setEngineHost(nullptr);
  calendar_commands::setCommandsCalendar(nullptr);
}
