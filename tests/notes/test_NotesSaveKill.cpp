// A process killed while it saves a category leaves the old or the new file, never a cut
// one: every state of the file reads to its end marker.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <csignal>

#include "NotesTestSupport.h"

TEST(NotesSaveKill, TwentyKillsDuringSavesLeaveReadableFiles) {
  QTemporaryDir dir;
  const QString folder = dir.path() + QStringLiteral("/Notes");
  QRandomGenerator random(7);
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    QProcess p;
    p.start(QStringLiteral(SAVE_LOOP_PATH), {folder});
    ASSERT_TRUE(p.waitForStarted());
    ASSERT_TRUE(p.waitForReadyRead(20000));
    QThread::msleep(random.bounded(1, 40));
    ::kill(pid_t(p.processId()), SIGKILL);
    ASSERT_TRUE(p.waitForFinished(10000));
    const QByteArray bytes = notestest::readBytes(folder + QStringLiteral("/_Default.knc"));
    ASSERT_GE(bytes.size(), 8);
    EXPECT_EQ(bytes.right(4).toHex(), QByteArray("ffffff0f"));
    const notes::NoteList read = notes::DecodeNotes(bytes);
    EXPECT_GE(read.size(), 200);
    EXPECT_EQ(notes::EncodeNotes(read), bytes);
  }
}
