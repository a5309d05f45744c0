// Nothing the user filed is lost: stored files never take the names of the store's own
// files, damaged category files are kept beside what is saved over them, and files that
// are too large or no regular files are never read or saved over.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QtEndian>

#include <algorithm>

#include "NotesTestSupport.h"
#include "TestSupport.h"
#include "notes/CNotesCategory.h"
#include "notes/DropFiling.h"

using namespace notes;
using notestest::readBytes;
using notestest::writeBytes;

namespace {

CNotePtr note(const QString& text, qint32 type = 0, const QString& file = {}) {
  auto n = std::make_shared<CNote>();
  n->Text = text;
  n->NoteType = type;
  n->File = file;
  return n;
}

// The offset of the record at Index (0-based) in a category file (Index = the number of
// notes: the end marker).
qsizetype recordOffset(const QByteArray& bytes, int Index) {
  qsizetype pos = 4;
  for (int i = 0; i < Index; ++i) {
    pos += 4;  // type
    for (int s = 0; s < 4; ++s) pos += 4 + qMax(0, qFromLittleEndian<qint32>(bytes.constData() + pos));
  }
  return pos;
}

// The offset of the length of string Field (0 Text, 1 Link, 2 File, 3 PreviewID) of the
// record at Index.
qsizetype lengthOffset(const QByteArray& bytes, int Index, int Field) {
  qsizetype pos = recordOffset(bytes, Index) + 4;
  for (int s = 0; s < Field; ++s) pos += 4 + qMax(0, qFromLittleEndian<qint32>(bytes.constData() + pos));
  return pos;
}

qsizetype textLengthOffset(const QByteArray& bytes, int Index) { return lengthOffset(bytes, Index, 0); }

QByteArray withTextLength(QByteArray bytes, int Index, qint32 length) {
  qToLittleEndian(length, bytes.data() + textLengthOffset(bytes, Index));
  return bytes;
}

qint32 textLength(const QByteArray& bytes, int Index) {
  return qFromLittleEndian<qint32>(bytes.constData() + textLengthOffset(bytes, Index));
}

}  // namespace

TEST(NotesSafety, StoredFilesNeverTakeTheNamesOfTheStoresOwnFiles) {
  notestest::FreshStore store;
  const CNotesCategoryPtr links = GetNoteCategory(QStringLiteral("_Links"));
  ASSERT_TRUE(links);
  links->Notes = {note(QStringLiteral("https://a.de"))};
  ASSERT_TRUE(links->Save());
  const QByteArray linksFile = readBytes(links->FileName);
  ASSERT_TRUE(writeBytes(store.path + QStringLiteral("1F.prv"), "vorschau"));

  // Dropped files named like the store's own files get a name of their own.
  struct Drop {
    const char* name;
    const char* stored;
  };
  const Drop drops[] = {
      {"_Links.knc", "_Links.knc.datei"},
      {"1F.PRV", "1F.PRV.datei"},
      {"_Default.knc.beschädigt", "_Default.knc.beschädigt.datei"},
      {"_Default.knc.beschädigt (2)", "_Default.knc.beschädigt (2).datei"},
      {"_Links.knc.Ab12Cd", "_Links.knc.Ab12Cd.datei"},
      {"Brief.knc.odt", "Brief.knc.odt"},
  };
  const QString src = store.dir.path() + QStringLiteral("/quelle/");
  QDir().mkpath(src);
  DropProposal p;
  for (const Drop& d : drops) {
    ASSERT_TRUE(writeBytes(src + QString::fromUtf8(d.name), d.name));
    p.Files << src + QString::fromUtf8(d.name);
  }
  const NoteList filed = MakeDropNotes(p, QStringLiteral("copy"));
  ASSERT_EQ(filed.size(), int(std::size(drops)));
  for (int i = 0; i < filed.size(); ++i) {
    SCOPED_TRACE(drops[i].name);
    EXPECT_EQ(filed[i]->File, QString::fromUtf8(drops[i].stored));
    EXPECT_EQ(readBytes(filed[i]->FilePath()), QByteArray(drops[i].name));
    filed[i]->RemoveAllFiles();  // the note is deleted
    EXPECT_FALSE(QFileInfo::exists(store.path + QString::fromUtf8(drops[i].stored)));
  }
  EXPECT_EQ(readBytes(links->FileName), linksFile);

  // Notes that name them anyway (crafted records, or set in memory) never delete them.
  ASSERT_TRUE(writeBytes(store.path + QStringLiteral("_Links.knc.beschädigt"), "kopie"));
  ASSERT_TRUE(writeBytes(store.path + QStringLiteral("_Links.knc.beschädigt (1)"), "zweite kopie"));
  ASSERT_TRUE(writeBytes(store.path + QStringLiteral("_Links.knc.beschädigt (12)"), "dreizehnte kopie"));
  ASSERT_TRUE(writeBytes(store.path + QStringLiteral("_Files.knc"),
                         EncodeNotes({note(QStringLiteral("a"), 2, QStringLiteral("_Links.knc"))})));
  const CNotesCategoryPtr files = GetNoteCategory(QStringLiteral("_Files"));
  ASSERT_TRUE(files);
  ASSERT_EQ(files->Notes.size(), 1);
  files->Notes[0]->RemoveAllFiles();
  for (const QString& name :
       {QStringLiteral("_Links.knc"), QStringLiteral("_Files.knc"), QStringLiteral("1F.prv"),
        QStringLiteral("_Links.knc.beschädigt"), QStringLiteral("_Links.knc.beschädigt (1)"),
        QStringLiteral("_Links.knc.beschädigt (12)")}) {
    SCOPED_TRACE(name.toStdString());
    const CNotePtr crafted = note(QStringLiteral("b"), 2, name);
    EXPECT_TRUE(crafted->FilePath().isEmpty());
    crafted->RemoveAllFiles();
    EXPECT_TRUE(QFileInfo::exists(store.path + name));
  }
  EXPECT_EQ(readBytes(links->FileName), linksFile);
  EXPECT_EQ(readBytes(store.path + QStringLiteral("1F.prv")), QByteArray("vorschau"));
}

// A category file that stops before its end marker: what could be read is shown, the
// original is kept beside it before anything is saved over it, and the user hears once
// which category it is and where the copy lies.
TEST(NotesSafety, ADamagedCategoryIsKeptBesideWhatIsSavedOverIt) {
  const NoteList three = {note(QStringLiteral("Erste Notiz")), note(QStringLiteral("Zweite Notiz")),
                          note(QStringLiteral("Dritte Notiz"))};
  const QByteArray good = EncodeNotes(three);
  struct Case {
    const char* what;
    QByteArray bytes;
    int read;
  };
  const Case cases[] = {
      {"second length past the end", withTextLength(good, 1, 0x7fffff00), 3},
      {"second length two bytes short", withTextLength(good, 1, textLength(good, 1) - 2), 3},
      {"last record cut off", good.left(good.size() - 10), 2},
      {"a piece of the end marker", good.left(good.size() - 2), 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    notestest::FreshStore store;
    const QString file = store.path + QStringLiteral("_Default.knc");
    const QString kept = file + QStringLiteral(".beschädigt");
    ASSERT_TRUE(writeBytes(file, c.bytes));
    const CNotesCategoryPtr category = GetNoteCategory(QStringLiteral("_Default"));
    ASSERT_TRUE(category);
    ASSERT_EQ(category->Notes.size(), c.read);
    EXPECT_EQ(category->Notes[0]->Text, QStringLiteral("Erste Notiz"));
    EXPECT_EQ(readBytes(kept), c.bytes);
    ASSERT_EQ(store.host.texts.size(), 1);
    EXPECT_EQ(store.host.texts[0],
              QStringLiteral("Die Ablage \"Notizen\" ist beschädigt; ich zeige die Notizen, die sich lesen ließen. "
                             "Die ursprüngliche Datei habe ich als \"%1\" aufbewahrt.")
                  .arg(kept));

    // A new note is saved over the file; the copy stays as it was.
    category->Notes.append(note(QStringLiteral("Neu")));
    category->Changed = true;
    ASSERT_TRUE(SaveChangedNoteCategories());
    EXPECT_EQ(DecodeNotes(readBytes(file)).size(), c.read + 1);
    EXPECT_EQ(readBytes(kept), c.bytes);
    EXPECT_EQ(store.host.texts.size(), 1);

    // Another instance finds the same damage: the copy it would make is there already.
    QThread::msleep(20);
    ASSERT_TRUE(writeBytes(file, c.bytes));
    ASSERT_TRUE(ReloadChangedNoteCategories());
    EXPECT_EQ(store.host.texts.size(), 2);
    EXPECT_TRUE(store.host.texts[1].endsWith(QStringLiteral("\"%1\" aufbewahrt.").arg(kept)));
    EXPECT_EQ(QDir(store.path).entryList({QStringLiteral("*beschädigt*")}, QDir::Files).size(), 1);
    // A different damage is kept beside the first copy.
    QThread::msleep(20);
    ASSERT_TRUE(writeBytes(file, c.bytes + "x"));
    ASSERT_TRUE(ReloadChangedNoteCategories());
    EXPECT_EQ(readBytes(kept + QStringLiteral(" (1)")), c.bytes + "x");
    EXPECT_EQ(readBytes(kept), c.bytes);
  }
}

// Six notes: a text whose length is 18 (0x12), four more of texts, a link, a stored
// picture and a linked file.
NoteList sixNotes() {
  auto with = [](const char* text, qint32 type, const char* link, const char* file, const char* preview) {
    auto n = note(QString::fromUtf8(text), type, QString::fromUtf8(file));
    n->Link = QString::fromUtf8(link);
    n->PreviewID = QString::fromUtf8(preview);
    return n;
  };
  return {with("Zahnarzt anrufen!!", 0, "", "", ""),
          with("Milch und Brot für Sonntag", 0, "", "", ""),
          with("Hilfe", 0, "https://www.calyra.de/hilfe", "", ""),
          with("Urlaubsfoto", 1, "", "1A2B.jpg", "1A2C"),
          with("Brief", -2, "", "/home/anna/Briefe/Vermieter.odt", ""),
          with("Geschenk für Oma kaufen, Karte schreiben", 0, "", "", "")};
}

bool sameNote(const CNote& a, const CNote& b) {
  return a.Text == b.Text && a.Link == b.Link && a.File == b.File && a.PreviewID == b.PreviewID &&
         a.NoteType == b.NoteType;
}

QStringList textsOf(const NoteList& list) {
  QStringList out;
  for (const CNotePtr& n : list) out << n->Text;
  return out;
}

// Damage the old reader did not see, each read as damaged: the original is kept, the user
// is told, and every note that can still be read is there.
TEST(NotesSafety, DamageIsFoundHoweverItFallsAndEveryReadableNoteStays) {
  const NoteList six = sixNotes();
  const QByteArray good = EncodeNotes(six);
  ASSERT_EQ(good[8], char(0x12));
  const QStringList all = textsOf(six);
  QByteArray lengthByte = good;
  // Raised so far that the first text swallows the next notes and the reading comes out
  // at a record's end again: it read as one complete note.
  lengthByte[8] = char(0xE6);
  QByteArray swallowed = good;
  // The third note's link swallows the fourth note whole; the reading goes on aligned.
  const qint32 linkLength = qFromLittleEndian<qint32>(good.constData() + lengthOffset(good, 2, 1));
  const qint32 fourth = qint32(recordOffset(good, 4) - recordOffset(good, 3));
  qToLittleEndian(qint32(linkLength + fourth), swallowed.data() + lengthOffset(good, 2, 1));
  struct Case {
    const char* what;
    QByteArray bytes;
    QStringList read;
  };
  const Case cases[] = {
      {"a length byte raised", lengthByte, all},
      {"cut at a record boundary", good.left(recordOffset(good, 4)), all.mid(0, 4)},
      {"a length raised over a whole note", swallowed, all},
      {"the end marker hit", QByteArray(good).replace(good.size() - 1, 1, "\x2f"), all},
      {"the first note's type hit", QByteArray(good).replace(4, 1, "\x09"), all},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool damaged = false;
    (void)DecodeNotes(c.bytes, &damaged);
    EXPECT_TRUE(damaged);
    notestest::FreshStore store;
    const QString file = store.path + QStringLiteral("_Default.knc");
    ASSERT_TRUE(writeBytes(file, c.bytes));
    const CNotesCategoryPtr category = GetNoteCategory(QStringLiteral("_Default"));
    ASSERT_TRUE(category);
    EXPECT_EQ(textsOf(category->Notes), c.read);
    for (int i = 0; i < category->Notes.size(); ++i) EXPECT_TRUE(sameNote(*category->Notes[i], *six[i])) << i;
    EXPECT_EQ(readBytes(file + QStringLiteral(".beschädigt")), c.bytes);
    ASSERT_EQ(store.host.texts.size(), 1);
    EXPECT_TRUE(store.host.texts[0].startsWith(QStringLiteral("Die Ablage \"Notizen\" ist beschädigt")));
    // A typed note is saved with every note read.
    category->Notes.append(note(QStringLiteral("Neu")));
    category->Changed = true;
    ASSERT_TRUE(SaveChangedNoteCategories());
    EXPECT_EQ(textsOf(DecodeNotes(readBytes(file))), c.read + QStringList{QStringLiteral("Neu")});
  }
}

// Every single-byte change and every cut of a category file: it reads whole, or it is
// found damaged and every note the change did not touch is there as it was.
TEST(NotesSafety, EveryChangedByteAndEveryCutIsReadWholeOrFoundDamaged) {
  const NoteList six = sixNotes();
  const QByteArray good = EncodeNotes(six);
  const auto check = [&](const QByteArray& bytes, qsizetype touchedFrom, qsizetype touchedTo, const char* what,
                         qsizetype where) {
    bool damaged = false;
    const NoteList read = DecodeNotes(bytes, &damaged);
    if (!damaged) {
      ASSERT_EQ(read.size(), six.size()) << what << " at " << where << ": notes lost without notice";
      return;
    }
    for (int i = 0; i < six.size(); ++i) {
      if (recordOffset(good, i) < touchedTo && recordOffset(good, i + 1) > touchedFrom) continue;  // touched
      const bool there = std::any_of(read.begin(), read.end(), [&](const CNotePtr& n) { return sameNote(*n, *six[i]); });
      ASSERT_TRUE(there) << what << " at " << where << ": note " << i << " lost";
    }
  };
  for (qsizetype at = 0; at < good.size(); ++at) {
    for (int value = 0; value < 256; ++value) {
      if (char(value) == good[at]) continue;
      QByteArray changed = good;
      changed[at] = char(value);
      check(changed, at, at + 1, "byte changed", at);
    }
  }
  for (qsizetype n = 1; n < good.size(); ++n) check(good.left(n), n, good.size(), "cut", n);
}

// Files that are not read at all (too large, a FIFO) are never saved over.
TEST(NotesSafety, CategoryFilesThatAreNotReadAreNeverSavedOver) {
  notestest::FreshStore store;
  const QString big = store.path + QStringLiteral("_Images.knc");
  {
    QFile f(big);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(kMaxNotesFileSize + 1));  // sparse: nothing is written
  }
  EXPECT_FALSE(GetNoteCategory(QStringLiteral("_Images")));
  ASSERT_EQ(store.host.texts.size(), 1);
  EXPECT_TRUE(store.host.texts[0].endsWith(
      QStringLiteral("die Notizendatei \"%1\" ist zu groß (über 256 MB) und wird nicht geladen.").arg(big)))
      << store.host.texts[0].toStdString();
  // Asked for again, the same file is not told about again; once it has changed, it is.
  EXPECT_FALSE(GetNoteCategory(QStringLiteral("_Images")));
  EXPECT_EQ(store.host.texts.size(), 1);
  {
    QFile f(big);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.resize(kMaxNotesFileSize + 2));
  }
  EXPECT_FALSE(GetNoteCategory(QStringLiteral("_Images")));
  ASSERT_EQ(store.host.texts.size(), 2);
  store.host.texts.removeLast();

  notestest::FifoGuard fifo(store.path + QStringLiteral("_Files.knc"));
  ASSERT_TRUE(fifo.Made());
  EXPECT_FALSE(GetNoteCategory(QStringLiteral("_Files")));
  EXPECT_FALSE(fifo.Blocked());
  ASSERT_EQ(store.host.texts.size(), 2);
  EXPECT_TRUE(store.host.texts[1].endsWith(QStringLiteral("\" konnte nicht geladen werden.")));

  for (const QString& name : {QStringLiteral("_Images"), QStringLiteral("_Files")})
    FindNoteCategory(name)->Changed = true;
  EXPECT_TRUE(SaveChangedNoteCategories());
  EXPECT_EQ(QFileInfo(big).size(), kMaxNotesFileSize + 2);
  EXPECT_FALSE(QFileInfo(store.path + QStringLiteral("_Files.knc")).isFile());
}

// Two processes in turn: the second files a typed note into a category whose second
// record's length was damaged; the original bytes stay on disk.
TEST(NotesSafety, ASecondProcessKeepsTheOriginalOfADamagedCategory) {
  QTemporaryDir data;
  const auto interpret = [&](const QByteArray& lines) {
    QProcess p;
    p.start(QStringLiteral(INTERPRET_PATH), {QStringLiteral("--data"), data.path(), testsupport::programDir()});
    EXPECT_TRUE(p.waitForStarted());
    p.write(lines);
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(60000));
    return QString::fromUtf8(p.readAllStandardOutput());
  };
  QByteArray thirty;
  for (int i = 1; i <= 30; ++i) thirty += "notiz Eintrag " + QByteArray::number(i) + "\n";
  interpret(thirty);
  const QString file = data.path() + QStringLiteral("/Notes/_Default.knc");
  const QByteArray written = readBytes(file);
  ASSERT_EQ(DecodeNotes(written).size(), 30);
  const QByteArray damaged = withTextLength(written, 1, 0x01000000);
  ASSERT_TRUE(writeBytes(file, damaged));

  const QString out = interpret("notiz Milch kaufen\n");
  EXPECT_TRUE(out.contains(QStringLiteral("Die Ablage \"Notizen\" ist beschädigt"))) << out.toStdString();
  EXPECT_EQ(readBytes(file + QStringLiteral(".beschädigt")), damaged);
  // The note with the damaged length is mended; none is lost.
  const NoteList now = DecodeNotes(readBytes(file));
  ASSERT_EQ(now.size(), 31);
  for (int i = 0; i < 30; ++i) EXPECT_EQ(now[i]->Text, QStringLiteral("Eintrag %1").arg(i + 1));
  EXPECT_EQ(now[30]->Text, QStringLiteral("Milch kaufen"));
}
