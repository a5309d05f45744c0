#include "shell/ui/modMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <QTranslator>

#include <unistd.h>

#include "platform/EndSaves.h"
#include "platform/LocalServer.h"
#include "platform/LocalSocket.h"
#include "platform/Paths.h"
#include "platform/Runtime.h"
#include "platform/Trace.h"
#include "platform/ui/MessageBoxes.h"
#include "shell/ui/IconCollection.h"
#include "shell/ui/OrderlyEnd.h"
#include "shell/modOrbelin.h"

namespace shell {

QString AppPath;
QString ExeName;
QString HelpFileUrl;
bool IsNT = true;
QString GreetingCode;
std::unique_ptr<IconCollection> SmallIcons;
std::unique_ptr<IconCollection> LargeIcons;

namespace {

// Put in front of user names shorter than four characters, and added to the product.
const QString kGreetingPrefix = QStringLiteral("kobri");
constexpr qint64 kGreetingConstant = 41857;

const QByteArray kActivateRequest = "activate\n";

// The program's higher parts, handed over by main().
ProgramParts g_parts;

// The name of this user's instance socket, in the user's private runtime folder.
QString instanceSocketName() {
  return platform::runtimeFolder() + QStringLiteral("/orbelin-") + QString::number(getuid()) + QStringLiteral(".instance");
}

// Asks a running instance to come to the front. False when none answers.
bool askRunningInstanceToActivate() {
  platform::LocalSocket socket;
  socket.connectToServer(instanceSocketName());
  if (!socket.waitForConnected(1000)) return false;
  socket.write(kActivateRequest);
  socket.waitForBytesWritten(1000);
  // Wait until the running instance has read the request and closed the connection.
  if (socket.state() == platform::LocalSocket::ConnectedState) socket.waitForDisconnected(1000);
  return true;
}

// Runs the event loop for the given time, measured on a steady clock.
void waitPumping(qint64 ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) {
    const int left = int(ms - timer.elapsed());
    if (left <= 0) break;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, left);
  }
}

// Takes over the instance socket unless another instance answers on it. A socket file
// left by an instance that ended without cleaning up (nobody answers) is replaced.
bool tryListen(platform::LocalServer* s) {
  const QString name = instanceSocketName();
  if (s->listen(name)) return true;
  platform::LocalSocket probe;
  probe.connectToServer(name);
  if (probe.waitForConnected(500)) {
    probe.abort();
    return false;
  }
  platform::LocalServer::removeServer(name);
  return s->listen(name);
}

// Listens for later starts of the program and brings the host window to the front when
// one asks for it. Only this user can connect (the socket lives in the user's 0700
// runtime folder and is created for the owner only). An instance started with "-f" beside
// a running one takes the socket over when that one ends, so that every running instance
// counts.
void startInstanceServer() {
  static QPointer<platform::LocalServer> server;
  if (server) return;
  auto* s = new platform::LocalServer(qApp);
  if (!tryListen(s)) {
    auto* retry = new QTimer(s);
    QObject::connect(retry, &QTimer::timeout, s, [s, retry] {
      if (tryListen(s)) retry->stop();
    });
    retry->start(3000);
  }
  QObject::connect(s, &platform::LocalServer::newConnection, s, [s] {
    while (platform::LocalSocket* c = s->nextPendingConnection()) {
      QObject::connect(c, &platform::LocalSocket::disconnected, c, &QObject::deleteLater);
      QObject::connect(c, &platform::LocalSocket::readyRead, c, [c] {
        if (!c->canReadLine()) {
          if (c->bytesAvailable() > 64) c->abort();  // not one of ours
          return;
        }
        const QByteArray line = c->readLine(64);
        c->disconnectFromServer();
        if (line == kActivateRequest) {
          platform::trace(QStringLiteral("activate"));
          if (g_parts.activateRunningInstance) g_parts.activateRunningInstance();
        }
      });
    }
  });
  server = s;
}

}  // namespace

void InitWindowsVersion() { IsNT = true; }

QString MakeGreetingCodeFor(const QString& userName) {
  QString n = userName;
  if (n.size() < 4) n = kGreetingPrefix + n;
  qint64 p = 1;
  for (int i = 0; i < 4; ++i) p *= platform::Asc(n.mid(i, 1)) % 100;
  const qint64 first = QString::number(p).left(5).toLongLong();
  return QString::number(QString::number(first + kGreetingConstant).left(5).toLongLong());
}

QString MakeGreetingCode() { return MakeGreetingCodeFor(GetWinUserName()); }

StartMode ParseCommandLine(const QString& commandLine) {
  const QString c = commandLine.toLower();
  if (c == QLatin1String("-f")) return StartMode::Forced;
  if (c == QLatin1String("-s")) return StartMode::Launcher;
  return StartMode::Normal;
}

void InitProgramGlobals() {
  AppPath = platform::programFolder();
  if (!AppPath.endsWith(QLatin1Char('/'))) AppPath += QLatin1Char('/');
  const QString exe = QCoreApplication::instance() ? QFileInfo(QCoreApplication::applicationFilePath()).fileName() : QString();
  ExeName = exe.isEmpty() ? QStringLiteral("orbelin") : exe;
  HelpFileUrl = QStringLiteral("mk:@MSITStore:") + AppPath + QStringLiteral("Orbelin.chm::/");
  if (!SmallIcons) SmallIcons = std::make_unique<IconCollection>();
  if (!LargeIcons) {
    LargeIcons = std::make_unique<IconCollection>();
    LargeIcons->Large = true;
  }
}

bool InstallQtTranslations() {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return false;
  const QString name = QStringLiteral("qtbase_de");
  if (app->findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly)) return true;
  auto translator = std::make_unique<QTranslator>(app);
  translator->setObjectName(name);
  if (!translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) return false;
  QCoreApplication::installTranslator(translator.release());
  return true;
}

int runMain(int argc, char** argv, const ProgramParts& parts) {
  g_parts = parts;
  if (parts.beforeApplication) parts.beforeApplication();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("orbelin"));
  QApplication::setOrganizationName(QStringLiteral("calyra"));
  // The program ends on its own road (the figure's good-bye), never because its last
  // ordinary window, the help window, was closed.
  QApplication::setQuitOnLastWindowClosed(false);
  InstallQtTranslations();

  InitWindowsVersion();
  GreetingCode = MakeGreetingCode();
  QStringList args = QCoreApplication::arguments();
  if (!args.isEmpty()) args.removeFirst();
  const StartMode mode = ParseCommandLine(args.join(QLatin1Char(' ')));

  if (mode == StartMode::Normal && askRunningInstanceToActivate()) {
    // Already running: that instance shows its host window; this one ends.
    platform::trace(QStringLiteral("already-running"));
    if (parts.showAlreadyRunningNotice) parts.showAlreadyRunningNotice();
    return 0;
  }

  if (mode == StartMode::Launcher) {
    // Show the start picture for 2 seconds, start the program once more with "-f"
    // (directly, not through a shell), wait 2 more seconds and end.
    if (parts.showSplash) parts.showSplash();
    waitPumping(2000);
    if (parts.closeSplash) parts.closeSplash();
    const bool started = QProcess::startDetached(QCoreApplication::applicationFilePath(), {QStringLiteral("-f")});
    platform::trace(QStringLiteral("launcher"), started ? QStringLiteral("started") : QStringLiteral("failed"));
    waitPumping(2000);
    return 0;
  }

  InitProgramGlobals();
  startInstanceServer();
  platform::trace(QStringLiteral("start"), (mode == StartMode::Forced ? QStringLiteral("-f") : QString()) +
                                              QStringLiteral(" pid ") + QString::number(QCoreApplication::applicationPid()));
  platform::installMessageBoxes();
  if (g_parts.wire) g_parts.wire();
  if (g_parts.showFigureWindow) g_parts.showFigureWindow();
  // Ended by the session, not the user: the same road without questions.
  catchEndSignals(g_parts.endWithoutQuestions);
  followSessionManager();
  saveAtExit(true);
  const int rc = app.exec();
  saveAtExit(false);
  // Whatever ended the loop, what the parts keep is written now, after aboutToQuit.
  platform::runEndSaves();
  SmallIcons.reset();
  LargeIcons.reset();
  return rc;
}

}  // namespace shell
