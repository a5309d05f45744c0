#pragma once
// The one place where the program reads and writes its registry settings. All values are
// texts; a failure is never reported, a caller tells success only by the result.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace shell {

inline constexpr quint32 HKEY_CURRENT_USER = 0x80000001u;
inline constexpr quint32 HKEY_LOCAL_MACHINE = 0x80000002u;

// The value's text; Default when the key or the value does not exist; "" for a value
// stored with an empty text.
QString GetRegString(const QString& Key, const QString& ValueName, const QString& Default = QString(),
                     quint32 Hive = HKEY_CURRENT_USER);
// Writes a text value, creating every missing key on the path.
void SaveRegString(const QString& Key, const QString& ValueName, const QString& Value,
                   quint32 Hive = HKEY_CURRENT_USER);
// Deletes the value, or with an empty ValueName the last key of Key (its parent stays).
void DeleteRegEntry(const QString& Key, const QString& ValueName, quint32 Hive = HKEY_CURRENT_USER);
// Names of the subkeys; an empty list ("Empty") for a missing key and for a key without any.
QStringList GetRegSubKeys(const QString& Key, quint32 Hive = HKEY_CURRENT_USER);
// (name, data) of every value; an empty list ("Empty") for a missing key and for one without values.
QList<QPair<QString, QString>> GetRegValues(const QString& Key, quint32 Hive = HKEY_CURRENT_USER);

}  // namespace shell
