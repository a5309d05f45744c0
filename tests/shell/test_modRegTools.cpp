/*
 * Exercises text values in a Windows-style registry: saving, reading with a default, deleting, and
 * listing values and subkeys. Calls without a root handle work on the current user's hive, where
 * saving also creates the missing keys along the path. Machine-wide values come from a
 * registry.reg file in the program folder and are picked up by a reload; saving and deleting leave
 * them alone.
 */
#include <gtest/gtest.h>

#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "shell/modRegTools.h"
#include "TestSupport.h"

using namespace shell;

namespace {
const QString kKey = QStringLiteral("Software\\Calyra\\Orbelin");
}

TEST(RegTools, ReadingGivesDefaultEmptyTextOrTheValue) {
  SaveRegString(kKey, QStringLiteral("Leer"), QString());
  SaveRegString(kKey + QStringLiteral("\\"), QStringLiteral("Left"), QStringLiteral("1200"));
  const struct { const char* key; const char* name; const char* expected; } cases[] = {
      {"Software\\Calyra\\Orbelin", "Fehlt", "INV"},    // key exists, value does not
      {"Software\\Calyra\\Fehlt", "Left", "INV"},       // key does not exist
      {"Software\\Calyra\\Orbelin", "Leer", ""},        // stored empty: not the default
      {"Software\\Calyra\\Orbelin\\", "left", "1200"},  // trailing "\" and letter case
  };
  for (const auto& c : cases)
    EXPECT_EQ(GetRegString(QString::fromUtf8(c.key), QString::fromUtf8(c.name), QStringLiteral("INV")), QString::fromUtf8(c.expected))
        << c.key << " " << c.name;
  // The same value name under another root handle is not found, so the default x comes back.
  EXPECT_EQ(GetRegString(kKey, QStringLiteral("Left"), QStringLiteral("x"), 0x80000003u), QStringLiteral("x"));
}

TEST(RegTools, DeletingAValueOrOnlyTheLastKey) {
  SaveRegString(kKey + QStringLiteral("\\DontShowAgain"), QStringLiteral("WinStart"), QStringLiteral("1"));
  // A subkey makes the later delete prove that a key goes together with everything below it.
  SaveRegString(kKey + QStringLiteral("\\DontShowAgain\\Tief"), QStringLiteral("x"), QStringLiteral("1"));
  DeleteRegEntry(kKey + QStringLiteral("\\DontShowAgain"), QStringLiteral("WinStart"));
  EXPECT_EQ(GetRegString(kKey + QStringLiteral("\\DontShowAgain"), QStringLiteral("WinStart"), QStringLiteral("INV")), QStringLiteral("INV"));
  // An empty value name means the key itself. The blanks around the path are ignored.
  DeleteRegEntry(QStringLiteral("  ") + kKey + QStringLiteral("\\DontShowAgain "), QString());
  EXPECT_TRUE(GetRegSubKeys(kKey).isEmpty());
  EXPECT_TRUE(platform::Registry::instance().keyExists(platform::Hive::CurrentUser, kKey));
  // Deleting below a missing parent does nothing.
  DeleteRegEntry(QStringLiteral("Software\\Fehlt\\Auch"), QString());
  EXPECT_TRUE(platform::Registry::instance().keyExists(platform::Hive::CurrentUser, kKey));
}

TEST(RegTools, ListsAreEmptyForMissingAndForEmptyKeys) {
  SaveRegString(kKey + QStringLiteral("\\Leer\\Kind"), QStringLiteral("a"), QStringLiteral("1"));
  // Deleting the only value leaves Kind behind as an empty key; GetRegSubKeys still lists it
  // below.
  DeleteRegEntry(kKey + QStringLiteral("\\Leer\\Kind"), QStringLiteral("a"));
  EXPECT_TRUE(GetRegValues(kKey + QStringLiteral("\\Leer")).isEmpty());
  EXPECT_TRUE(GetRegValues(QStringLiteral("Gibt\\Es\\Nicht")).isEmpty());
  EXPECT_TRUE(GetRegSubKeys(kKey + QStringLiteral("\\Leer\\Kind")).isEmpty());
  EXPECT_EQ(GetRegSubKeys(kKey + QStringLiteral("\\Leer")), QStringList{QStringLiteral("Kind")});
  SaveRegString(kKey + QStringLiteral("\\Werte"), QStringLiteral("b"), QStringLiteral("2"));
  // Saved as b, then a: the list must keep this order rather than sort by name.
  SaveRegString(kKey + QStringLiteral("\\Werte"), QStringLiteral("a"), QString());
  const auto vals = GetRegValues(kKey + QStringLiteral("\\Werte"));
  ASSERT_EQ(vals.size(), 2);
  EXPECT_EQ(vals[0], (QPair<QString, QString>(QStringLiteral("b"), QStringLiteral("2"))));
  EXPECT_EQ(vals[1], (QPair<QString, QString>(QStringLiteral("a"), QString())));
}

TEST(RegTools, MachineValuesAreReadOnly) {
  const QString folder = testsupport::sandboxDir() + QStringLiteral("/prog/");
  ASSERT_TRUE(platform::writeFileAtomic(folder + QStringLiteral("registry.reg"),
                                        QByteArray("[Software\\Calyra\\Orbelin]\n\"Pfad\"=\"/opt/orbelin/\"\n")));
  // The folder has to be set before the reload, which then reads the registry.reg written above.
  platform::setProgramFolder(folder);
  platform::Registry::instance().reload();
  EXPECT_EQ(GetRegString(kKey, QStringLiteral("Pfad"), QString(), HKEY_LOCAL_MACHINE), QStringLiteral("/opt/orbelin/"));
  // Both calls must end without effect; the same value is read again afterwards.
  SaveRegString(kKey, QStringLiteral("Pfad"), QStringLiteral("anders"), HKEY_LOCAL_MACHINE);
  DeleteRegEntry(kKey, QString(), HKEY_LOCAL_MACHINE);
  EXPECT_EQ(GetRegString(kKey, QStringLiteral("Pfad"), QString(), HKEY_LOCAL_MACHINE), QStringLiteral("/opt/orbelin/"));
  // The program folder and the registry contents are shared by the whole process, so both are
  // reset; otherwise the machine value could still show in later tests.
  platform::setProgramFolder(QString());
  platform::Registry::instance().reload();
}
