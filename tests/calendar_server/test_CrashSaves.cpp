// A writer process is killed at each rename, link, unlink and flush to disk its saves
// make, one kill per run; after each kill a fresh process loads the files. They hold
// every acknowledged change and the change of the save that was cut either whole or not
// at all: nothing lost, doubled or brought back.
#include "CalendarFixture.h"
#include "crash/CrashRun.h"

#include <QFileInfo>

#include <vector>

using namespace caltest;
using namespace crashtest;

namespace {

// The saves of the writer's script.
constexpr int kSaves = 7;

QProcessEnvironment writerEnvironment(long killAt, const QString& opsFile) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(KILL_SHIM));
  env.insert(QStringLiteral("ORBELIN_KILL_AT"), QString::number(killAt));
  if (!opsFile.isEmpty()) env.insert(QStringLiteral("ORBELIN_OPS_FILE"), opsFile);
  // A sanitizer build wants its runtime first; the shim comes before it here.
  const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
  env.insert(QStringLiteral("ASAN_OPTIONS"),
             (asan.isEmpty() ? QString() : asan + u':') + QStringLiteral("verify_asan_link_order=0"));
  return env;
}

}  // namespace

class CrashSaveTest : public CalendarTest {
 protected:
  struct Run {
    QStringList arguments;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  };
  // Runs the writer once for each entry, a few at a time; their outputs in order.
  static std::vector<QByteArray> runAll(const std::vector<Run>& runs) {
    std::vector<QByteArray> outputs;
    constexpr size_t kAtOnce = 6;
    for (size_t first = 0; first < runs.size(); first += kAtOnce) {
      std::vector<std::unique_ptr<QProcess>> running;
      for (size_t i = first; i < runs.size() && i < first + kAtOnce; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(runs[i].environment);
        p->start(QStringLiteral(CRASH_WRITER), runs[i].arguments);
        running.push_back(std::move(p));
      }
      for (auto& p : running) {
        p->waitForFinished(60000);
        outputs.push_back(p->readAllStandardOutput());
      }
    }
    return outputs;
  }
  QString folderOf(long n) const { return dataPath + QStringLiteral("/kill-") + QString::number(n); }
};

TEST_F(CrashSaveTest, AKillAtAnyFileOperationLeavesEachSaveWholeOrNotAtAll) {
  // The whole run once, counting its file operations.
  const QString opsFile = dataPath + QStringLiteral("/operations");
  QProcess whole;
  whole.setProcessEnvironment(writerEnvironment(0, opsFile));
  whole.start(QStringLiteral(CRASH_WRITER), {dataPath + QStringLiteral("/whole"), QStringLiteral("script")});
  ASSERT_TRUE(whole.waitForFinished(60000));
  ASSERT_EQ(whole.exitCode(), 0) << whole.readAllStandardError().constData();
  const Acknowledged all = acknowledged(whole.readAllStandardOutput());
  ASSERT_EQ(all.acks, kSaves);
  ASSERT_EQ(loadedSnapshot(QStringLiteral(CRASH_WRITER), dataPath + QStringLiteral("/whole")), all.acked);
  const long operations = readAll(opsFile).trimmed().toLong();
  ASSERT_GT(operations, 50);

  // Killed once at each of them, then each folder loaded by a fresh process.
  std::vector<Run> writers, loads;
  for (long n = 1; n <= operations; ++n) {
    writers.push_back({{folderOf(n), QStringLiteral("script")}, writerEnvironment(n, QString())});
    loads.push_back({{folderOf(n), QStringLiteral("check")}});
  }
  const std::vector<QByteArray> written = runAll(writers);
  const std::vector<QByteArray> loaded = runAll(loads);
  int cutSaves = 0;
  for (long n = 1; n <= operations; ++n) {
    SCOPED_TRACE(QStringLiteral("killed at file operation %1").arg(n).toStdString());
    const Acknowledged a = acknowledged(written[size_t(n - 1)]);
    ASSERT_LT(a.acks, kSaves) << "the writer was not killed";
    if (a.pending) ++cutSaves;
    const Acknowledged found = acknowledged(loaded[size_t(n - 1)]);
    ASSERT_TRUE(found.started);
    const Damage damage = damageOf(a, found.acked);
    EXPECT_EQ(damage.lost, 0);
    EXPECT_EQ(damage.doubled, 0);
    EXPECT_EQ(damage.reverted(), 0);
    EXPECT_FALSE(QFileInfo::exists(folderOf(n) + QStringLiteral("/.speichern"))) << "the load finished the save";
  }
  EXPECT_GT(cutSaves, operations / 2) << "most kills cut a save";
}
