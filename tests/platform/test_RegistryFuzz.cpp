// The user's registry file as found on disk: hand-edited, truncated or damaged files must
// load without harm, and a later write must keep every value that could be read.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "TestSupport.h"

using namespace platform;

namespace {

Registry& reg() { return Registry::instance(); }

QString userFile() { return userConfigFolder() + QStringLiteral("registry.reg"); }

void putFile(const QByteArray& bytes) {
  ASSERT_TRUE(writeFileAtomic(userFile(), bytes));
  reg().reload();
}

// Every key path below the user's hive with its values.
using Dump = QMap<QString, QList<QPair<QString, QString>>>;
void dumpKey(const QString& key, Dump& out) {
  const auto values = reg().values(Hive::CurrentUser, key);
  if (!values.isEmpty()) out[key.toLower()] = values;
  for (const QString& sub : reg().subKeys(Hive::CurrentUser, key))
    dumpKey(key.isEmpty() ? sub : key + QLatin1Char('\\') + sub, out);
}
Dump dump() {
  Dump out;
  dumpKey(QString(), out);
  return out;
}

// After a write of an unrelated value, everything read before is still there. With
// `whole`: every value read is one of the whole file's, letter for letter.
void expectWriteKeepsWhatWasRead(const QByteArray& bytes, const std::string& what, const Dump* whole = nullptr) {
  putFile(bytes);
  Dump before = dump();
  if (whole) {
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
      for (const auto& v : it.value()) {
        EXPECT_TRUE(whole->value(it.key()).contains(v))
            << what << ": " << it.key().toStdString() << " " << v.first.toStdString() << "=" << v.second.toStdString();
      }
    }
  }
  ASSERT_TRUE(reg().setValue(Hive::CurrentUser, QStringLiteral("Software\\Zusatz"), QStringLiteral("Neu"),
                             QStringLiteral("1")))
      << what;
  reg().reload();
  Dump after = dump();
  after[QStringLiteral("software\\zusatz")].removeAll(QPair<QString, QString>(QStringLiteral("Neu"), QStringLiteral("1")));
  if (after[QStringLiteral("software\\zusatz")].isEmpty()) after.remove(QStringLiteral("software\\zusatz"));
  before.remove(QStringLiteral("software\\zusatz"));
  after.remove(QStringLiteral("software\\zusatz"));
  EXPECT_EQ(before, after) << what;
}

const QByteArray kValid =
    "; Calyra Orbelin - Einstellungen des Benutzers\n"
    "\n"
    "[Software\\Calyra\\Orbelin]\n"
    "\"Left\"=\"1200\"\n"
    "\"Top\"=\"900\"\n"
    "\"Benutzer\"=\"Jürgen Weiß\"\n"
    "@=\"Standard\"\n"
    "\"Pfad\"=\"C:\\\\Programme\\\\Orbelin\"\n"
    "\"Zeilen\"=\"a\\r\\nb\\tc \\u0001\"\n"
    "\n"
    "[Software\\Calyra\\Orbelin\\Calendar]\n"
    "\"Grüße\"=\"€ \\\"zitiert\\\"\"\n"
    "\n"
    "[Software\\Calyra\\Orbelin\\DontShowAgain]\n"
    "\"Hinweis\"=\"\"\n";

}  // namespace

TEST(RegistryFile, EveryTruncationLoadsAndAWriteKeepsWhatWasRead) {
  putFile(kValid);
  EXPECT_EQ(reg().value(Hive::CurrentUser, QStringLiteral("Software\\Calyra\\Orbelin"), QStringLiteral("Zeilen")),
            QStringLiteral("a\r\nb\tc \x01"));
  EXPECT_EQ(reg().value(Hive::CurrentUser, QStringLiteral("Software\\Calyra\\Orbelin\\Calendar"), QStringLiteral("Grüße")),
            QStringLiteral("€ \"zitiert\""));
  const Dump whole = dump();
  for (int cut = 0; cut <= kValid.size(); ++cut)
    expectWriteKeepsWhatWasRead(kValid.left(cut), "cut at " + std::to_string(cut), &whole);
}

TEST(RegistryFile, DamagedBytesLoadAndAWriteKeepsWhatWasRead) {
  QRandomGenerator random(4711);
  const char interesting[] = {'\0', '\n', '\r', '"', '\\', '[', ']', '=', '@', 'u', char(0xff), char(0xc3)};
  for (int round = 0; round < 300; ++round) {
    QByteArray bytes = kValid;
    const int flips = 1 + int(random.bounded(4));
    for (int f = 0; f < flips; ++f) {
      const int at = int(random.bounded(bytes.size()));
      bytes[at] = random.bounded(2) ? interesting[random.bounded(int(sizeof interesting))] : char(random.bounded(256));
    }
    expectWriteKeepsWhatWasRead(bytes, "round " + std::to_string(round));
  }
}

TEST(RegistryFile, HandEditedLines) {
  struct Case {
    const char* file;
    const char* key;
    const char* name;
    const char* expected;  // nullptr: no such value
  };
  const Case cases[] = {
      // Blanks around "=" are what people type.
      {"[Software\\A]\n\"Left\" = \"1200\"\n", "Software\\A", "Left", "1200"},
      {"[Software\\A]\n\t\"Left\"\t=\t\"1200\"\n", "Software\\A", "Left", "1200"},
      {"[Software\\A]\n@ = \"x\"\n", "Software\\A", "", "x"},
      // A damaged key line does not pour its values into the key above it.
      {"[Software\\A]\n\"X\"=\"1\"\n[Software\\B\n\"Y\"=\"2\"\n", "Software\\A", "Y", nullptr},
      {"[Software\\A]\n\"X\"=\"1\"\n[Software\\\\B]\n\"Y\"=\"2\"\n", "Software\\A", "Y", nullptr},
      {"[Software\\A]\n\"X\"=\"1\"\n[Software\\B] ; Kommentar\n\"Y\"=\"2\"\n", "Software\\A", "Y", nullptr},
      // Broken escapes and unfinished texts are skipped, the rest still reads.
      {"[Software\\A]\n\"X\"=\"\\u12\"\n\"Z\"=\"ok\"\n", "Software\\A", "Z", "ok"},
      {"[Software\\A]\n\"X\"=\"\\uzzzz\"\n", "Software\\A", "X", nullptr},
      {"[Software\\A]\n\"X\"=\"ende\\\n", "Software\\A", "X", nullptr},
      {"[Software\\A]\n\"X\"=\"\\u00e4\"\n", "Software\\A", "X", "ä"},
      // An ANSI file from an editor that does not write UTF-8.
      {"[Software\\A]\n\"X\"=\"Gr\xfc\xdf" "e\"\n", "Software\\A", "X", "Grüße"},
      // One ANSI line in a UTF-8 file leaves the other lines' texts as they are.
      {"[Software\\A]\n\"X\"=\"Grüße €\"\n\"Y\"=\"Gr\xfc\xdf" "e\"\n", "Software\\A", "X", "Grüße €"},
      {"[Software\\A]\n\"X\"=\"Grüße €\"\n\"Y\"=\"Gr\xfc\xdf" "e\"\n", "Software\\A", "Y", "Grüße"},
  };
  for (const Case& c : cases) {
    putFile(c.file);
    const auto v = reg().value(Hive::CurrentUser, QString::fromUtf8(c.key), QString::fromUtf8(c.name));
    if (c.expected)
      EXPECT_EQ(v, QString::fromUtf8(c.expected)) << c.file;
    else
      EXPECT_FALSE(v.has_value()) << c.file;
    expectWriteKeepsWhatWasRead(c.file, c.file);
  }
}

// A socket in place of the file stands for a registry file that is there but cannot be
// opened by anyone (root included); a plain write could still replace it.
TEST(RegistryFile, AFileThatCannotBeReadIsNotReplacedByAWrite) {
  putFile(kValid);
  ASSERT_TRUE(QFile::remove(userFile()));
  const QByteArray path = QFile::encodeName(userFile());
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(size_t(path.size()), sizeof(address.sun_path));
  std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
  reg().reload();
  EXPECT_FALSE(reg().setValue(Hive::CurrentUser, QStringLiteral("Software\\Calyra\\Orbelin"), QStringLiteral("Left"),
                              QStringLiteral("5")));
  const QFileInfo info(userFile());
  EXPECT_TRUE(info.exists() && !info.isFile()) << "the socket is still there, not replaced by a new file";
  ::close(fd);
}
