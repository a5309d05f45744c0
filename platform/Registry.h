#pragma once
// A small stand-in for the Windows registry: a tree of keys holding string values.
// Key paths ("Software\Calyra\Orbelin") and value names compare without regard to letter
// case; one trailing "\" of a key path is ignored. The current user's hive is kept in
// $XDG_CONFIG_HOME/calyra/orbelin/registry.reg and written atomically; a change made by
// another process is seen on the next read. The machine hive is read-only, from
// /etc/xdg/calyra/orbelin/registry.reg and then "registry.reg" in the program folder.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform {

enum class Hive : quint32 { CurrentUser = 0x80000001u, LocalMachine = 0x80000002u };

class Registry {
 public:
  // The process-wide store.
  static Registry& instance();

  bool keyExists(Hive hive, const QString& key);
  // std::nullopt when the key or the value does not exist.
  std::optional<QString> value(Hive hive, const QString& key, const QString& name);
  // Creates every missing key on the path. False on failure (machine hive, disk error).
  bool setValue(Hive hive, const QString& key, const QString& name, const QString& data);
  bool deleteValue(Hive hive, const QString& key, const QString& name);
  // Deletes the key with everything below it; its parent stays.
  bool deleteKey(Hive hive, const QString& key);
  // Names as stored (original letter case), in the order they were created.
  QStringList subKeys(Hive hive, const QString& key);
  QList<QPair<QString, QString>> values(Hive hive, const QString& key);

  // Forget cached contents (tests that change the environment between cases).
  void reload();
};

}  // namespace platform
