/*
 * Drives the registry store through its one shared instance and checks both the answers and the
 * files behind them. User values go to registry.reg in the user's config folder, machine values
 * come from a registry.reg in the program folder, and one Run value is kept as an autostart
 * desktop file. Calls to reload() separate what the instance remembers from what the files hold.
 * The instance, XDG_CONFIG_HOME and the program folder outlive a single test, so a test that
 * redirects a folder puts it back before it ends.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include <memory>

#include "FileSizeLimit.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "TestSupport.h"

using namespace platform;

namespace {

const QString kKey = QStringLiteral("Software\\Calyra\\Orbelin");
const QString kRun = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Run");

Registry& reg() { return Registry::instance(); }

// The file name is appended directly, so the folder's path has to end in a slash.
QString userFile() { return userConfigFolder() + QStringLiteral("registry.reg"); }

// Starts a writer process on the same registry folder.
std::unique_ptr<QProcess> startWriter(const QString& prefix, int count) {
  // Merged channels let the readAll() in a failed check show the writer's error output too.
  // REGISTRY_WRITER must be defined by the build as a string literal. start() does not wait for
  // the writer to end, and destroying the QProcess kills one that still runs, so the caller keeps
  // the pointer and waits.
  auto p = std::make_unique<QProcess>();
  p->setProcessChannelMode(QProcess::MergedChannels);
  p->start(QStringLiteral(REGISTRY_WRITER),
           {qEnvironmentVariable("XDG_CONFIG_HOME"), prefix, QString::number(count)});
  return p;
}

}  // namespace

TEST(Registry, ValuesReadBackExactlyAndSurviveAReload) {
  // Each special sample holds something a line-based text file could misread: outer spaces, line
  // breaks, quotes, backslashes, a text that looks like a section line, or control characters
  // including NUL.
  const QStringList samples = {QString(), QStringLiteral("1"), QStringLiteral("  Leerzeichen  "),
                               QStringLiteral("Zeile 1\nZeile 2\r\n\tTab"), QStringLiteral("\"C:\\Pfad\\orbelin\" -f"),
                               QStringLiteral("Grüße € 日本"), QStringLiteral("[Abschnitt]"), QStringLiteral("a=\"b\""),
                               QString(QChar(0)) + QStringLiteral("x\x01")};
  for (int i = 0; i < samples.size(); ++i)
    ASSERT_TRUE(reg().setValue(Hive::CurrentUser, kKey, QStringLiteral("Wert ") + QString::number(i), samples[i]));
  // An empty name addresses the key's own default value, which must not collide with the named
  // ones.
  ASSERT_TRUE(reg().setValue(Hive::CurrentUser, kKey, QString(), QStringLiteral("Standard")));
  // This name contains the quote and the equals sign that separate name and value in the file, and
  // it ends in a backslash that could swallow the closing quote.
  ASSERT_TRUE(reg().setValue(Hive::CurrentUser, kKey, QStringLiteral("Name \"mit\" = Zeichen\\"), QStringLiteral("x")));
  // The first pass reads right after the writes. The reload() at its end makes the second pass
  // depend on what reached the file. Names are asked for in another case than they were written.
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < samples.size(); ++i)
      EXPECT_EQ(reg().value(Hive::CurrentUser, kKey, QStringLiteral("wert ") + QString::number(i)), samples[i]) << i;
    EXPECT_EQ(reg().value(Hive::CurrentUser, kKey, QString()), QStringLiteral("Standard"));
    EXPECT_EQ(reg().value(Hive::CurrentUser, kKey, QStringLiteral("NAME \"MIT\" = ZEICHEN\\")), QStringLiteral("x"));
    reg().reload();
  }
  // The file is readable text.
  QByteArray bytes;
  ASSERT_TRUE(readFile(userFile(), bytes));
  EXPECT_TRUE(bytes.contains("[Software\\Calyra\\Orbelin]")) << bytes.constData();
  EXPECT_TRUE(bytes.contains("\"Wert 1\"=\"1\"")) << bytes.constData();
}

TEST(Registry, KeyPathsIgnoreCaseAndOneTrailingBackslash) {
  ASSERT_TRUE(reg().setValue(Hive::CurrentUser, kKey + QStringLiteral("\\Calendar"), QStringLiteral("Left"), QStringLiteral("120")));
  // Writing Calendar also made its parents, so Software\Calyra exists. Two backslashes at the end
  // fail because one at most is ignored, and a doubled one inside the path is not folded into one
  // either.
  const struct { const char* key; bool exists; } cases[] = {
      {"Software\\Calyra\\Orbelin\\Calendar", true}, {"SOFTWARE\\calyra\\ORBELIN\\calendar\\", true},
      {"Software\\Calyra\\Orbelin\\Calendar\\\\", false}, {"Software\\\\Calyra", false},
      {"Software\\Calyra", true}, {"Software\\Calyra\\Orbelin\\Kalender", false},
  };
  // A key is one bracketed line in the file, so a name with a line break is refused.
  EXPECT_FALSE(reg().setValue(Hive::CurrentUser, QStringLiteral("Software\\Zeile\nUmbruch"), QStringLiteral("a"), QStringLiteral("b")));
  for (const auto& c : cases) {
    EXPECT_EQ(reg().keyExists(Hive::CurrentUser, QString::fromUtf8(c.key)), c.exists) << c.key;
    // Left was written under Calendar alone. Software\Calyra exists but does not contain
    // "alendar", so the value must be missing there, while both accepted spellings of the Calendar
    // path must find it.
    EXPECT_EQ(reg().value(Hive::CurrentUser, QString::fromUtf8(c.key), QStringLiteral("LEFT")).has_value(),
              c.exists && QString::fromUtf8(c.key).contains(QStringLiteral("alendar"), Qt::CaseInsensitive))
        << c.key;
  }
  // Writing under another spelling changes the same value and keeps the first spelling.
  ASSERT_TRUE(reg().setValue(Hive::CurrentUser, QStringLiteral("software\\CALYRA\\orbelin\\CALENDAR\\"), QStringLiteral("left"), QStringLiteral("7")));
  const auto vals = reg().values(Hive::CurrentUser, kKey + QStringLiteral("\\Calendar"));
  ASSERT_EQ(vals.size(), 1);
  EXPECT_EQ(vals[0], (QPair<QString, QString>(QStringLiteral("Left"), QStringLiteral("7"))));
  // The first spelling, Orbelin, is still listed after the write through "orbelin", and the deeper
  // Calendar key is not part of the list.
  EXPECT_EQ(reg().subKeys(Hive::CurrentUser, QStringLiteral("software\\calyra")), QStringList{QStringLiteral("Orbelin")});
}

TEST(Registry, ListingAndDeleting) {
  const QString list = kKey + QStringLiteral("\\Liste");
  for (const char* sub : {"Zeta", "Alpha", "Mitte"})
    ASSERT_TRUE(reg().setValue(Hive::CurrentUser, list + QLatin1Char('\\') + QLatin1String(sub), QStringLiteral("v"), QLatin1String(sub)));
  // Subkeys come in the order they were made, not sorted: Alpha would otherwise stand first.
  EXPECT_EQ(reg().subKeys(Hive::CurrentUser, list), (QStringList{QStringLiteral("Zeta"), QStringLiteral("Alpha"), QStringLiteral("Mitte")}));
  ASSERT_TRUE(reg().setValue(Hive::CurrentUser, list + QStringLiteral("\\Alpha\\Tief"), QStringLiteral("x"), QStringLiteral("1")));
  // Deleting a key takes the keys below it along, here Alpha\Tief. A second delete returns false,
  // as nothing is there to remove.
  EXPECT_TRUE(reg().deleteKey(Hive::CurrentUser, list + QStringLiteral("\\ALPHA")));
  EXPECT_FALSE(reg().keyExists(Hive::CurrentUser, list + QStringLiteral("\\Alpha\\Tief")));
  EXPECT_TRUE(reg().keyExists(Hive::CurrentUser, list));  // the parent stays
  EXPECT_FALSE(reg().deleteKey(Hive::CurrentUser, list + QStringLiteral("\\Alpha")));
  EXPECT_TRUE(reg().deleteValue(Hive::CurrentUser, list + QStringLiteral("\\Zeta"), QStringLiteral("V")));
  EXPECT_FALSE(reg().deleteValue(Hive::CurrentUser, list + QStringLiteral("\\Zeta"), QStringLiteral("v")));
  // A key outlives its last value: Zeta still exists and lists no values.
  EXPECT_TRUE(reg().keyExists(Hive::CurrentUser, list + QStringLiteral("\\Zeta")));
  EXPECT_TRUE(reg().values(Hive::CurrentUser, list + QStringLiteral("\\Zeta")).isEmpty());
  EXPECT_TRUE(reg().subKeys(Hive::CurrentUser, QStringLiteral("Gibt\\Es\\Nicht")).isEmpty());
}

TEST(Registry, MachineHiveIsReadOnlyFromTheProgramFolder) {
  const QString folder = testsupport::sandboxDir() + QStringLiteral("/prog/");
  ASSERT_TRUE(writeFileAtomic(folder + QStringLiteral("registry.reg"),
                              QByteArray("; Vorgaben\n[Software\\Calyra\\Orbelin]\n\"Sprache\"=\"Deutsch\"\n")));
  // The folder is set before the reload, so that the machine values read afterwards come from the
  // file just written.
  setProgramFolder(folder);
  reg().reload();
  EXPECT_EQ(reg().value(Hive::LocalMachine, QStringLiteral("software\\calyra\\orbelin"), QStringLiteral("sprache")), QStringLiteral("Deutsch"));
  EXPECT_FALSE(reg().setValue(Hive::LocalMachine, kKey, QStringLiteral("Sprache"), QStringLiteral("Englisch")));
  EXPECT_FALSE(reg().deleteKey(Hive::LocalMachine, kKey));
  // A user lookup does not fall back to the machine value of the same name.
  EXPECT_FALSE(reg().value(Hive::CurrentUser, kKey, QStringLiteral("Sprache")).has_value());
  // A hive number cast in from outside must find nothing, rather than end up in the machine hive,
  // which does hold Sprache.
  EXPECT_FALSE(reg().value(static_cast<Hive>(0x80000003u), kKey, QStringLiteral("Sprache")).has_value());
  setProgramFolder(QString());
  reg().reload();
}

TEST(Registry, AnotherProcessSeesChangesAndNoWriteIsLost) {
  // Reading the value before the writers start gives the instance a state that their writes then
  // make out of date.
  ASSERT_TRUE(reg().setValue(Hive::CurrentUser, kKey, QStringLiteral("Start"), QStringLiteral("eins")));
  EXPECT_EQ(reg().value(Hive::CurrentUser, kKey, QStringLiteral("Start")), QStringLiteral("eins"));
  // Two writer processes and this one write at the same time.
  const auto a = startWriter(QStringLiteral("a"), 40);
  const auto b = startWriter(QStringLiteral("b"), 40);
  for (int i = 0; i < 40; ++i)
    ASSERT_TRUE(reg().setValue(Hive::CurrentUser, kKey + QStringLiteral("\\Multi"), QStringLiteral("c") + QString::number(i), QString::number(i)));
  // The list holds plain pointers because unique_ptr cannot be copied into it. Each writer gets up
  // to 60 seconds.
  for (const auto& p : {a.get(), b.get()}) {
    ASSERT_TRUE(p->waitForFinished(60000));
    EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p->exitCode(), 0) << p->readAll().constData();
  }
  // Seen without a reload; nothing lost.
  const auto vals = reg().values(Hive::CurrentUser, kKey + QStringLiteral("\\Multi"));
  // Three writers with their own prefixes store 40 values each, so no name is used twice and 3 *
  // 40 = 120 must remain. A writer that saved an outdated copy of the file would drop values of
  // the others.
  EXPECT_EQ(vals.size(), 120);
  for (const char* prefix : {"a", "b", "c"})
    for (int i = 0; i < 40; ++i)
      EXPECT_EQ(reg().value(Hive::CurrentUser, kKey + QStringLiteral("\\Multi"), QLatin1String(prefix) + QString::number(i)), QString::number(i));
  EXPECT_EQ(reg().value(Hive::CurrentUser, kKey, QStringLiteral("Start")), QStringLiteral("eins"));
}

TEST(Registry, RunValueIsTheAutostartEntry) {
  const QString desktop = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/autostart/orbelin.desktop");
  // The space, the percent sign and the dollar sign each need care in an Exec line.
  const QString cmd = QStringLiteral("\"/opt/Mein Programm/100%$x/orbelin\"");
  EXPECT_FALSE(reg().value(Hive::CurrentUser, kRun, QStringLiteral("Calyra Orbelin")).has_value());
  ASSERT_TRUE(reg().setValue(Hive::CurrentUser, kRun, QStringLiteral("Calyra Orbelin"), cmd));
  ASSERT_TRUE(QFile::exists(desktop));
  QByteArray bytes;
  ASSERT_TRUE(readFile(desktop, bytes));
  EXPECT_TRUE(bytes.contains("[Desktop Entry]\n"));
  // A percent sign starts a field code in Exec, so it is doubled. The dollar sign needs a
  // backslash inside quotes, and that backslash is escaped once more for the file, so 100%$x is
  // stored as 100%%\\$x.
  EXPECT_TRUE(bytes.contains("\nExec=\"/opt/Mein Programm/100%%\\\\$x/orbelin\"\n")) << bytes.constData();
  EXPECT_TRUE(bytes.contains("\nType=Application\n"));
  EXPECT_TRUE(bytes.contains("\nIcon=de.calyra.Orbelin\n"));  // the installed icon: the figure's face
  EXPECT_EQ(reg().value(Hive::CurrentUser, kRun.toUpper() + QLatin1Char('\\'), QStringLiteral("calyra orbelin")), cmd);
  // Other Run values stay in the store.
  ASSERT_TRUE(reg().setValue(Hive::CurrentUser, kRun, QStringLiteral("Andere"), QStringLiteral("x")));
  // The listing joins both places: the entry from the desktop file and Andere from the store.
  EXPECT_EQ(reg().values(Hive::CurrentUser, kRun).size(), 2);
  // Without the extra key (an entry written by hand) the value is rebuilt from Exec=.
  ASSERT_TRUE(writeFileAtomic(desktop, QByteArray("[Desktop Entry]\nType=Application\nExec=\"/usr/bin/orbelin\"\n")));
  // The rewritten desktop file is seen without a reload.
  EXPECT_EQ(reg().value(Hive::CurrentUser, kRun, QStringLiteral("Calyra Orbelin")), QStringLiteral("\"/usr/bin/orbelin\""));
  EXPECT_TRUE(reg().deleteValue(Hive::CurrentUser, kRun, QStringLiteral("Calyra Orbelin")));
  EXPECT_FALSE(QFile::exists(desktop));
  EXPECT_FALSE(reg().value(Hive::CurrentUser, kRun, QStringLiteral("Calyra Orbelin")).has_value());
  EXPECT_EQ(reg().value(Hive::CurrentUser, kRun, QStringLiteral("Andere")), QStringLiteral("x"));
}

TEST(Registry, AWriteThatCannotBeStoredReportsFailure) {
  const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
  // A plain file stands where a parent folder is needed, so the config folder cannot be made, not
  // even by root.
  const QString blocker = testsupport::sandboxDir() + QStringLiteral("/eine-datei");
  ASSERT_TRUE(writeFileAtomic(blocker, "x"));
  qputenv("XDG_CONFIG_HOME", (blocker + QStringLiteral("/config")).toLocal8Bit());
  EXPECT_FALSE(reg().setValue(Hive::CurrentUser, kKey, QStringLiteral("A"), QStringLiteral("1")));
  // A write that failed must not stay readable from memory.
  EXPECT_FALSE(reg().value(Hive::CurrentUser, kKey, QStringLiteral("A")).has_value());
  // The autostart entry takes another path to the disk and has to report the failure too.
  EXPECT_FALSE(reg().setValue(Hive::CurrentUser, kRun, QStringLiteral("Calyra Orbelin"), QStringLiteral("\"/x\"")));
  qputenv("XDG_CONFIG_HOME", config.toLocal8Bit());
  // The same write works once the folder is back, with no reload in between.
  EXPECT_TRUE(reg().setValue(Hive::CurrentUser, kKey, QStringLiteral("A"), QStringLiteral("1")));
}

TEST(Registry, AFailedWriteKeepsTheOldFile) {
  ASSERT_TRUE(reg().setValue(Hive::CurrentUser, kKey, QStringLiteral("A"), QStringLiteral("1")));
  QByteArray before;
  ASSERT_TRUE(readFile(userFile(), before));
  {
    // The key's line alone is longer than 8 bytes, so the new content cannot be written out. The
    // block lifts the limit before the test goes on.
    const FileSizeLimit diskFull(8);
    EXPECT_FALSE(reg().setValue(Hive::CurrentUser, kKey, QStringLiteral("B"), QStringLiteral("2")));
  }
  QByteArray after;
  ASSERT_TRUE(readFile(userFile(), after));
  EXPECT_EQ(after, before);
  // The lock file stays between writes; a third name here would be a leftover of the failed one.
  EXPECT_EQ(QDir(userConfigFolder()).entryList(QDir::Files),
            (QStringList{QStringLiteral("registry.reg"), QStringLiteral("registry.reg.lock")}));
  EXPECT_EQ(reg().value(Hive::CurrentUser, kKey, QStringLiteral("A")), QStringLiteral("1"));
  EXPECT_FALSE(reg().value(Hive::CurrentUser, kKey, QStringLiteral("B")).has_value());
}

// Texts are UTF-16 like the original's strings, so a value may hold half of a surrogate
// pair. The file keeps such a value letter for letter; a key name cannot hold one.
TEST(Registry, HalfSurrogatesAreKeptOrRefused) {
  const QChar high(0xD83D), low(0xDE00);
  // Only a high half directly followed by a low one forms a pair. The samples cover each half
  // alone, the wrong order, a half between letters, and an extra half before or after a whole
  // pair.
  const QList<QString> samples = {QString(high), QString(low), QString(low) + high, QStringLiteral("a") + high + QStringLiteral("b"),
                                  QString(high) + high + low, QString(high) + low + low, QStringLiteral("ok ") + high + low};
  for (int i = 0; i < samples.size(); ++i) {
    ASSERT_TRUE(reg().setValue(Hive::CurrentUser, kKey, QStringLiteral("Halb %1").arg(i), samples[i]));
    // The same texts serve as value names, which must keep half pairs as well.
    ASSERT_TRUE(reg().setValue(Hive::CurrentUser, kKey, samples[i], QStringLiteral("Name %1").arg(i)));
  }
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < samples.size(); ++i) {
      EXPECT_EQ(reg().value(Hive::CurrentUser, kKey, QStringLiteral("Halb %1").arg(i)), samples[i]) << i;
      EXPECT_EQ(reg().value(Hive::CurrentUser, kKey, samples[i]), QStringLiteral("Name %1").arg(i)) << i;
    }
    reg().reload();
  }
  QByteArray bytes;
  ASSERT_TRUE(readFile(userFile(), bytes));
  // UTF-8 has no form for half a pair, so it is written as an escape in plain letters. The whole
  // pair D83D DE00 is U+1F600, the four bytes F0 9F 98 80.
  EXPECT_TRUE(bytes.contains("\"Halb 0\"=\"\\ud83d\"")) << bytes.constData();
  EXPECT_TRUE(bytes.contains("\"Halb 6\"=\"ok \xf0\x9f\x98\x80\"")) << "a whole pair stays plain UTF-8";
  EXPECT_FALSE(reg().setValue(Hive::CurrentUser, kKey + QStringLiteral("\\") + high, QStringLiteral("x"), QStringLiteral("1")));
  EXPECT_TRUE(reg().setValue(Hive::CurrentUser, kKey + QStringLiteral("\\") + high + low, QStringLiteral("x"), QStringLiteral("1")));
}

// A write that was cut off (the process was killed) may leave its temporary file beside
// the registry file; the next write clears it away and leaves everything else alone.
TEST(Registry, TemporaryFilesOfInterruptedWritesAreRemovedAtTheNextWrite) {
  ASSERT_TRUE(reg().setValue(Hive::CurrentUser, kKey, QStringLiteral("A"), QStringLiteral("1")));
  const QString folder = userConfigFolder();
  // Both names are registry.reg with a suffix of six letters or digits. The names to be kept miss
  // that by length, by other characters (ab-cd_ also has six) or by belonging to another file.
  const QStringList leftovers = {QStringLiteral("registry.reg.aB3xYz"), QStringLiteral("registry.reg.Qt1234")};
  const QStringList others = {QStringLiteral("registry.reg.bak"), QStringLiteral("registry.reg.lock"),
                              QStringLiteral("registry.reg.1"), QStringLiteral("registry.reg.ab-cd_"),
                              QStringLiteral("notizen.reg.aB3xYz")};
  for (const QString& name : leftovers + others) ASSERT_TRUE(writeFileAtomic(folder + name, "[Software]\n"));
  // This write does the clearing. The value A read at the end shows that registry.reg itself was
  // kept.
  ASSERT_TRUE(reg().setValue(Hive::CurrentUser, kKey, QStringLiteral("B"), QStringLiteral("2")));
  for (const QString& name : leftovers) EXPECT_FALSE(QFile::exists(folder + name)) << name.toStdString();
  for (const QString& name : others) EXPECT_TRUE(QFile::exists(folder + name)) << name.toStdString();
  EXPECT_EQ(reg().value(Hive::CurrentUser, kKey, QStringLiteral("A")), QStringLiteral("1"));
}
