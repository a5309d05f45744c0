/*
 * Passes reads, writes, deletions and listings of text values on to the shared platform::Registry
 * instance. Each function first turns the numeric hive code into a platform::Hive; for a code
 * other than the two known ones, reads give the default or an empty list and writes and deletions
 * do nothing.
 */
#include "shell/modRegTools.h"

#include "platform/Registry.h"
#include "shell/modOrbelin.h"

namespace shell {

namespace {

// Leaves out unset when it returns false, so the result must be tested before out is used.
bool toHive(quint32 hive, platform::Hive& out) {
  if (hive == HKEY_CURRENT_USER) out = platform::Hive::CurrentUser;
  else if (hive == HKEY_LOCAL_MACHINE) out = platform::Hive::LocalMachine;
  else return false;
  return true;
}

}  // namespace

QString GetRegString(const QString& Key, const QString& ValueName, const QString& Default, quint32 Hive) {
  platform::Hive h;
  if (!toHive(Hive, h)) return Default;
  const auto v = platform::Registry::instance().value(h, Key, ValueName);
  return v ? *v : Default;
}

void SaveRegString(const QString& Key, const QString& ValueName, const QString& Value, quint32 Hive) {
  platform::Hive h;
  if (toHive(Hive, h)) platform::Registry::instance().setValue(h, Key, ValueName, Value);
}

void DeleteRegEntry(const QString& Key, const QString& ValueName, quint32 Hive) {
  platform::Hive h;
  if (!toHive(Hive, h)) return;
  if (!ValueName.isEmpty()) {
    platform::Registry::instance().deleteValue(h, Key, ValueName);
    return;
  }
  // The key itself: split at its last "\" into parent and leaf; the parent must exist.
  QString leaf;
  // "A\B" gives parent "A" and leaf "B". An empty Key gives an empty leaf and deletes nothing.
  const QString parent = SplitPathWith(Key, &leaf, false, QLatin1Char('\\'));
  if (leaf.isEmpty()) return;
  // A leaf without a parent is a top-level key and needs no such check.
  if (!parent.isEmpty() && !platform::Registry::instance().keyExists(h, parent)) return;
  platform::Registry::instance().deleteKey(h, parent.isEmpty() ? leaf : parent + QLatin1Char('\\') + leaf);
}

QStringList GetRegSubKeys(const QString& Key, quint32 Hive) {
  platform::Hive h;
  if (!toHive(Hive, h)) return {};
  return platform::Registry::instance().subKeys(h, Key);
}

QList<QPair<QString, QString>> GetRegValues(const QString& Key, quint32 Hive) {
  platform::Hive h;
  if (!toHive(Hive, h)) return {};
  return platform::Registry::instance().values(h, Key);
}

}  // namespace shell
