// A second process for the registry tests: writes <count> values "<prefix><i>" = "<i>"
// under Software\Calyra\Orbelin\Multi of the registry in <config folder>.
// Usage: registry_writer <config folder> <prefix> <count>. Exit code 0 when all were stored.
#include <QCoreApplication>
#include <QStringList>

#include "platform/Registry.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 4) return 2;
  qputenv("XDG_CONFIG_HOME", args[1].toLocal8Bit());
  const QString key = QStringLiteral("Software\\Calyra\\Orbelin\\Multi");
  const int count = args[3].toInt();
  for (int i = 0; i < count; ++i)
    if (!platform::Registry::instance().setValue(platform::Hive::CurrentUser, key, args[2] + QString::number(i),
                                                 QString::number(i)))
      return 1;
  return 0;
}
