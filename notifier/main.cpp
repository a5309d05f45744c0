// cycalntf: the calendar's notifier hub. Started on demand by the calendar library; ends
// when no calendar has been connected for a while. Only one hub runs per user.
#include "notifier/HubLog.h"
#include "notifier/HubProtocol.h"
#include "notifier/HubServer.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Takes the lock that makes this the user's one hub: a lock on its lock file, held as long
// as the hub runs and let go by the system however it ends. The file itself stays (two hubs
// starting at once after one died could each remove the other's file and both run, each
// with clients of its own that never hear of the others' changes). It names the hub's
// process. False when another hub holds it.
bool becomeTheHub() {
  const int fd = ::open(QFile::encodeName(hub::lockPath()).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) return false;  // the descriptor stays open
  const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
  if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.constData(), size_t(pid.size()), 0) != pid.size())
    hub::logLine(QStringLiteral("Die Sperrdatei des Benachrichtigers kann nicht beschrieben werden."));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("cycalntf"));
  if (!becomeTheHub()) return 0;  // another hub is running or starting

  hub::HubServer server(3000, hub::kAckTimeoutMs, hub::kHoldTimeoutMs);
  QObject::connect(&server, &hub::HubServer::idle, &app, &QCoreApplication::quit);
  QString error;
  // Listens anew: a socket file left behind belongs to no hub that runs.
  if (!server.listen(hub::socketPath(), &error)) {
    hub::logLine(error);
    return 1;
  }
  return app.exec();
}
