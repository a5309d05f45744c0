// cycalntf: the calendar's notifier hub. Started on demand by the calendar library; ends
// when no calendar has been connected for a while. Only one hub runs per user.
#include "notifier/HubLog.h"
#include "notifier/HubProtocol.h"
#include "notifier/HubServer.h"

#include <QCoreApplication>
#include <QLockFile>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("cycalntf"));

  QLockFile lock(hub::lockPath());
  lock.setStaleLockTime(0);  // stale only when its process is gone
  if (!lock.tryLock(0)) return 0;  // another hub is running or starting

  hub::HubServer server(3000, hub::kAckTimeoutMs, hub::kHoldTimeoutMs);
  QObject::connect(&server, &hub::HubServer::idle, &app, &QCoreApplication::quit);
  QString error;
  if (!server.listen(hub::socketPath(), &error)) {
    hub::logLine(error);
    return 1;
  }
  return app.exec();
}
