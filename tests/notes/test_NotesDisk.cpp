// Category files on a disk that fails its flush, and files filled up with NUL bytes.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QtEndian>

#include <algorithm>

#include "NotesTestSupport.h"
#include "notes/CNotesCategory.h"
#include "notes/NotesCategoryFile.h"
#include "tests/platform/FailingFlush.h"

using namespace notes;
using notestest::readBytes;
using notestest::writeBytes;

namespace {

CNotePtr textNote(const QString& text) {
  auto n = std::make_shared<CNote>();
  n->Text = text;
  return n;
}

QStringList textsOf(const NoteList& list) {
  QStringList out;
  for (const CNotePtr& n : list) out << n->Text;
  return out;
}

// Start followed by `nuls` NUL bytes, made in one piece (the large ones take a while).
QByteArray nulFilled(const QByteArray& start, qsizetype nuls) {
  QByteArray b(start.size() + nuls, '\0');
  std::copy(start.begin(), start.end(), b.begin());
  return b;
}

QByteArray version10000() {
  QByteArray b(4, '\0');
  qToLittleEndian(kNotesVersion, b.data());
  return b;
}

}  // namespace

TEST(NotesDisk, ASaveWhoseFlushFailsKeepsTheOldFileAndIsTold) {
  notestest::FreshStore store;
  const CNotesCategoryPtr c = GetNoteCategory(QStringLiteral("_Default"));
  ASSERT_TRUE(c);
  c->Notes = {textNote(QStringLiteral("Alt"))};
  ASSERT_TRUE(c->Save());
  const QByteArray before = readBytes(c->FileName);
  c->Notes.append(textNote(QStringLiteral("Neu")));
  {
    const FailingFlush failing(store.path.toStdString());
    EXPECT_FALSE(c->Save());
  }
  EXPECT_TRUE(c->Changed);
  EXPECT_EQ(readBytes(c->FileName), before);
  ASSERT_EQ(store.host.texts.size(), 1);
  EXPECT_TRUE(store.host.texts[0].endsWith(QStringLiteral("_Default.knc\" konnte nicht gespeichert werden.")));
  ASSERT_TRUE(c->Save());
  EXPECT_EQ(textsOf(DecodeNotes(readBytes(c->FileName))), (QStringList{QStringLiteral("Alt"), QStringLiteral("Neu")}));
}

// NUL bytes up to the damage read as one empty note every 20 bytes; they are part of the
// damage, found at once however large the file. Empty notes the writer wrote stay.
TEST(NotesDisk, NulBytesUpToTheDamageAreNoNotes) {
  const QByteArray one = EncodeNotes({textNote(QStringLiteral("Einkaufen"))});
  const QByteArray oneUnmarked = one.left(one.size() - 4);
  const struct {
    const char* what;
    QByteArray bytes;
    QStringList read;
    bool damaged;
  } cases[] = {
      {"250 MB of NULs after the version", nulFilled(version10000(), 250 * 1000 * 1000), {}, true},
      {"a note, then 20 MB of NULs", nulFilled(oneUnmarked, 20 * 1000 * 1000 + 7), {QStringLiteral("Einkaufen")}, true},
      {"a note, then a few NULs", nulFilled(oneUnmarked, 100), {QStringLiteral("Einkaufen")}, true},
      {"empty notes the writer wrote",
       EncodeNotes({std::make_shared<CNote>(), textNote(QStringLiteral("Mitte")), std::make_shared<CNote>()}),
       {QString(), QStringLiteral("Mitte"), QString()},
       false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    QElapsedTimer clock;
    clock.start();
    bool damaged = !k.damaged;
    EXPECT_EQ(textsOf(DecodeNotes(k.bytes, &damaged)), k.read);
    EXPECT_EQ(damaged, k.damaged);
    EXPECT_LT(clock.elapsed(), 1000);
  }
}

// Through the store: the damage is told and the original kept beside the category.
TEST(NotesDisk, ACategoryFilledWithNulBytesIsKeptAsideAndTold) {
  notestest::FreshStore store;
  const QString file = store.path + QStringLiteral("_Default.knc");
  const QByteArray bytes = nulFilled(version10000(), 20 * 1000 * 1000);
  ASSERT_TRUE(writeBytes(file, bytes));
  QElapsedTimer clock;
  clock.start();
  const CNotesCategoryPtr c = GetNoteCategory(QStringLiteral("_Default"));
  ASSERT_TRUE(c);
  EXPECT_LT(clock.elapsed(), 3000);
  EXPECT_TRUE(c->Notes.isEmpty());
  ASSERT_EQ(store.host.texts.size(), 1);
  EXPECT_TRUE(store.host.texts[0].startsWith(QStringLiteral("Die Ablage \"Notizen\" ist beschädigt")));
  EXPECT_EQ(QFileInfo(file + QStringLiteral(".beschädigt")).size(), bytes.size());
}
