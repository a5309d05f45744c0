// The category file against byte fixtures, hostile files, the registry list of
// categories, saving, reloading, renaming, removing and cloning.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include "NotesTestSupport.h"
#include "notes/CNotesCategory.h"
#include "TestSupport.h"

using namespace notes;
using notestest::fromHex;
using notestest::readBytes;
using notestest::writeBytes;

namespace {

// Version 10000; a text note "Grüße" + CR LF + "Ä" with the link "http://a.de"; a stored
// picture "_Bitmap.bmp" with the preview "1A2B"; the end marker.
const char* kTwoNotes =
    "10270000"
    "00000000 08000000 4772fcdf65 0d0a c4 0b000000 687474703a2f2f612e6465 00000000 00000000"
    "01000000 00000000 00000000 0b000000 5f4269746d61702e626d70 04000000 31413242"
    "ffffff0f";

// Builds in memory what kTwoNotes holds as bytes. A call makes new CNote objects, so a test can
// file the list and set flags on its notes without changing the list of a later call.
NoteList twoNotes() {
  auto a = std::make_shared<CNote>();
  // Takes 8 bytes in the fixture: "Grüße" is 5 in Windows-1252, CR LF is 2 and "Ä" is 1. The
  // length before a text counts encoded bytes, so in UTF-8 the same text would need 11.
  a->Text = QStringLiteral("Grüße\r\nÄ");
  a->Link = QStringLiteral("http://a.de");
  auto b = std::make_shared<CNote>();
  b->NoteType = 1;
  b->File = QStringLiteral("_Bitmap.bmp");
  b->PreviewID = QStringLiteral("1A2B");
  return {a, b};
}

}  // namespace

TEST(NotesFile, WritesAndReadsTheLayoutByteForByte) {
  // The fixture goes through fromHex and back to hex, which drops its spaces; comparing hex
  // instead of raw bytes keeps a failure readable.
  EXPECT_EQ(EncodeNotes(twoNotes()).toHex(), fromHex(kTwoNotes).toHex());
  const NoteList read = DecodeNotes(fromHex(kTwoNotes));
  ASSERT_EQ(read.size(), 2);
  EXPECT_EQ(read[0]->Text, QStringLiteral("Grüße\r\nÄ"));
  EXPECT_EQ(read[0]->Link, QStringLiteral("http://a.de"));
  EXPECT_EQ(read[1]->NoteType, 1);
  EXPECT_EQ(read[1]->File, QStringLiteral("_Bitmap.bmp"));
  EXPECT_EQ(read[1]->PreviewID, QStringLiteral("1A2B"));
  // An empty list is the version and the end marker; an empty note is 20 bytes.
  EXPECT_EQ(EncodeNotes({}).toHex(), QByteArray("10270000ffffff0f"));
  // The 20 bytes are five 4-byte numbers: the type and the lengths of text, link, file and
  // preview, all zero here. The two fours around them are the version and the end marker.
  EXPECT_EQ(EncodeNotes({std::make_shared<CNote>()}).size(), 4 + 20 + 4);
}

TEST(NotesFile, KeepsCharactersOutsideWindows1252InUtf8) {
  auto note = std::make_shared<CNote>();
  note->Text = QStringLiteral("Ω 日本 €");
  const QByteArray bytes = EncodeNotes({note});
  // The version depends on the content: "Ω" and "日本" have no place in Windows-1252, so the whole
  // file is written as UTF-8 and says so in its first number, low byte first.
  EXPECT_EQ(bytes.left(4).toHex(), QByteArray("11270000"));  // 10001
  const NoteList read = DecodeNotes(bytes);
  ASSERT_EQ(read.size(), 1);
  EXPECT_EQ(read[0]->Text, note->Text);
  // "€" alone fits Windows-1252 (0x80): the common version stays.
  note->Text = QStringLiteral("5 €");
  EXPECT_EQ(EncodeNotes({note}).toHex(),
            fromHex("10270000 00000000 03000000 352080 00000000 00000000 00000000 ffffff0f").toHex());
}

// Damaged and foreign files: how many notes are read, what the first one keeps, and
// whether the file counts as damaged (it stops before its end marker with bytes left).
TEST(NotesFile, ReadsDamagedAndForeignFilesSafely) {
  // One row is one file. The fields file and preview are compared only where a note is expected,
  // so they stay empty in the rows with no notes.
  struct Case {
    const char* what;
    const char* hex;
    int notes;
    const char* file;     // File of the first note
    const char* preview;  // PreviewID of the first note
    bool damaged;
  };
  // A record is the type, then length and bytes of text, link, file and preview. The flag is about
  // the layout, version, type and text, not about names: "../../evc" as the file of a type 2 note
  // is emptied while damaged stays false. Negative types such as feffffff (-2) are links and keep
  // a full path.
  const Case cases[] = {
      {"empty file", "", 0, "", "", false},
      {"version 0 alone", "00000000", 0, "", "", false},
      {"version 0 with bytes after it", "00000000 00000000 00000000", 0, "", "", true},
      {"a piece of a version", "1027", 0, "", "", true},
      // The writer always ends with the end marker, and writes nothing after it.
      {"no end marker", "10270000 00000000 01000000 41 00000000 00000000 00000000", 1, "", "", true},
      {"a piece of a number after the last note",
       "10270000 00000000 01000000 41 00000000 00000000 00000000 ffff", 1, "", "", true},
      {"bytes after the end marker", "10270000 ffffff0f 0102", 0, "", "", true},
      {"another version", "12270000 00000000 01000000 41 00000000 00000000 00000000 ffffff0f", 1, "", "", true},
      {"an unknown type", "10270000 07000000 01000000 41 00000000 00000000 00000000 ffffff0f", 1, "", "", true},
      {"a NUL in a text", "10270000 00000000 02000000 4100 00000000 00000000 00000000 ffffff0f", 1, "", "", true},
      {"record cut off", "10270000 00000000 05000000 4142", 0, "", "", true},
      {"record cut off after its type", "10270000 00000000 00000000 00000000 00000000 00000000 02000000", 1, "", "",
       true},
      {"length far past the end", "10270000 00000000 ffffff7f 41", 0, "", "", true},
      {"negative length: the note is mended", "10270000 00000000 f6ffffff 00000000 00000000 00000000 ffffff0f", 1,
       "", "", true},
      {"stored file leaving the folder", "10270000 02000000 00000000 00000000 09000000 2e2e2f2e2e2f657663 00000000 ffffff0f",
       1, "", "", false},
      {"stored file in a subfolder", "10270000 01000000 00000000 00000000 03000000 612f62 00000000 ffffff0f", 1, "", "",
       false},
      {"stored file named ..", "10270000 02000000 00000000 00000000 02000000 2e2e 00000000 ffffff0f", 1, "", "", false},
      // "_Links.knc", "1A2B.PRV" and "_Default.knc.beschädigt" are the store's own files.
      {"stored file named like a category file",
       "10270000 02000000 00000000 00000000 0a000000 5f4c696e6b732e6b6e63 00000000 ffffff0f", 1, "", "", false},
      {"stored file named like a preview", "10270000 01000000 00000000 00000000 08000000 314132422e505256 00000000 ffffff0f",
       1, "", "", false},
      {"stored file named like a kept damaged file",
       "11270000 02000000 00000000 00000000 18000000 5f44656661756c742e6b6e632e6265736368c3a464696774 00000000 ffffff0f",
       1, "", "", false},
      {"linked file keeps its full path", "10270000 feffffff 00000000 00000000 04000000 2f746d70 00000000 ffffff0f", 1,
       "/tmp", "", false},
      {"linked category file keeps its full path (never deleted)",
       "10270000 feffffff 00000000 00000000 0d000000 2f782f5f4c696e6b732e6b6e63 00000000 ffffff0f", 1, "/x/_Links.knc",
       "", false},
      {"preview that is not hex", "10270000 01000000 00000000 00000000 05000000 612e626d70 05000000 2e2e2f3132 ffffff0f",
       1, "a.bmp", "", false},
      {"preview marked as impossible", "10270000 01000000 00000000 00000000 00000000 01000000 7c ffffff0f", 1, "", "|",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts as the opposite of the expected value, so a DecodeNotes that never writes the flag
    // fails in every row.
    bool damaged = !c.damaged;
    const NoteList read = DecodeNotes(fromHex(c.hex), &damaged);
    // Stops the whole test at the first wrong count, because read[0] below would be out of range
    // if a note were missing.
    ASSERT_EQ(read.size(), c.notes);
    EXPECT_EQ(damaged, c.damaged);
    if (c.notes > 0) {
      EXPECT_EQ(read[0]->File, QString::fromUtf8(c.file));
      EXPECT_EQ(read[0]->PreviewID, QString::fromUtf8(c.preview));
    }
  }
}

// Version 10001 keeps UTF-8; a text that is not valid UTF-8 there was written in
// Windows-1252 and is read so (each text on its own).
TEST(NotesFile, ReadsTextsOfAUtf8FileThatAreNotUtf8AsWindows1252) {
  // The text holds the bytes fc df, which cannot occur in valid UTF-8, so it falls back to
  // Windows-1252 and gives "Grüße ". The link's e6 97 a5 e6 9c ac is valid UTF-8 and stays "日本".
  const NoteList read = DecodeNotes(fromHex("11270000"
                                            "00000000 06000000 4772fcdf6520 06000000 e697a5e69cac 00000000 00000000"
                                            "ffffff0f"));
  ASSERT_EQ(read.size(), 1);
  EXPECT_EQ(read[0]->Text, QStringLiteral("Grüße "));
  EXPECT_EQ(read[0]->Link, QStringLiteral("日本"));
  // Saved again, the texts keep their characters.
  const NoteList again = DecodeNotes(EncodeNotes(read));
  // "日本" forces UTF-8 for the new file, so the text that was read as Windows-1252 now comes back
  // from real UTF-8 bytes.
  EXPECT_EQ(again[0]->Text, QStringLiteral("Grüße "));
  EXPECT_EQ(again[0]->Link, QStringLiteral("日本"));
}

TEST(NotesStore, StartsWithTheFourDefaultCategoriesInOrder) {
  notestest::FreshStore store;
  QStringList names, captions;
  for (const CNotesCategoryPtr& c : NoteCategoryList()) {
    names << c->Name;
    captions << c->Caption;
  }
  EXPECT_EQ(names, (QStringList{"_Default", "_Links", "_Images", "_Files"}));
  EXPECT_EQ(captions, (QStringList{"Notizen", "Internet-Links", "Bilder", "Dateien"}));
  // The path ends in a slash, which is why the tests can append a bare file name to store.path.
  EXPECT_EQ(store.path, QDir(store.dir.path()).absolutePath() + QStringLiteral("/Notes/"));
  EXPECT_TRUE(QFileInfo(store.path).isDir());
  // Names from the registry that would leave the notes folder are not categories.
  shell::SaveRegString(NoteCategoriesKey(), QStringLiteral("../Fremd"), QStringLiteral("Fremd"));
  // The valid name is the counterpart to "../Fremd": without it, a missing "../Fremd" could just
  // mean that InitNotesIn had not read the registry list at all.
  shell::SaveRegString(NoteCategoriesKey(), QStringLiteral("Eigene"), QStringLiteral("Eigene"));
  InitNotesIn(store.path);
  EXPECT_FALSE(FindNoteCategory(QStringLiteral("../Fremd")));
  // The lookup ignores letter case: "eigene" finds the category registered as "Eigene".
  EXPECT_TRUE(FindNoteCategory(QStringLiteral("eigene")));
}

TEST(NotesStore, NewCategoryLeavesAnEmptyFileAndSavesEightBytes) {
  notestest::FreshStore store;
  // Asked for in lower case, but the file that appears carries the category's own spelling,
  // "_Links.knc". On a case-sensitive file system the other spelling would be a second file.
  const CNotesCategoryPtr c = GetNoteCategory(QStringLiteral("_links"));
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->Notes.isEmpty());
  EXPECT_TRUE(QFileInfo::exists(store.path + QStringLiteral("_Links.knc")));
  // Set by hand because an empty category has no note whose flag could mark it for saving.
  c->Changed = true;
  EXPECT_TRUE(SaveChangedNoteCategories());
  EXPECT_EQ(readBytes(store.path + QStringLiteral("_Links.knc")).toHex(), QByteArray("10270000ffffff0f"));
}

TEST(NotesStore, SavingClearsTheFlagsAndAnotherWriterIsNoticed) {
  notestest::FreshStore store;
  const CNotesCategoryPtr c = GetNoteCategory(QStringLiteral("_Default"));
  ASSERT_TRUE(c);
  c->Notes = twoNotes();
  // The flags are set on the notes and not on the category: AnythingChanged has to look at both,
  // or an edited note would not be saved.
  for (const CNotePtr& n : c->Notes) n->Changed = true;
  EXPECT_TRUE(c->AnythingChanged());
  ASSERT_TRUE(SaveChangedNoteCategories());
  EXPECT_FALSE(c->AnythingChanged());
  EXPECT_EQ(readBytes(c->FileName).toHex(), fromHex(kTwoNotes).toHex());
  // The category's own save must not look like a foreign one, or the next
  // ReloadChangedNoteCategories would read back what was just written.
  EXPECT_FALSE(c->FileChangedExternally());
  EXPECT_FALSE(ReloadChangedNoteCategories());

  // Someone else writes one note; a category with changes of its own is never reloaded.
  QThread::msleep(20);
  // Goes past the category straight to the disk. One note there against two in memory lets the
  // size at the end tell which version is loaded.
  ASSERT_TRUE(writeBytes(c->FileName, EncodeNotes({twoNotes()[1]})));
  // A single flagged note is enough to block the reload, since reading the file would throw that
  // edit away. With the flag cleared the same call reloads and the count drops from 2 to 1.
  c->Notes[0]->Changed = true;
  EXPECT_FALSE(ReloadChangedNoteCategories());
  c->Notes[0]->Changed = false;
  EXPECT_TRUE(ReloadChangedNoteCategories());
  EXPECT_EQ(c->Notes.size(), 1);
}

TEST(NotesStore, AFailedSaveKeepsTheOldFileTellsTheUserAndStaysChanged) {
  notestest::FreshStore store;
  const CNotesCategoryPtr c = GetNoteCategory(QStringLiteral("_Default"));
  ASSERT_TRUE(c);
  c->Notes = twoNotes();
  // Puts a good file with two notes on the disk first, so that the last check can show the failed
  // save left it as it was.
  ASSERT_TRUE(c->Save());
  // A folder in the file's place makes the write fail.
  const QString blocked = store.path + QStringLiteral("blocker");
  ASSERT_TRUE(writeBytes(blocked, "x"));
  // "blocker" is a regular file, so no path below it can be created. Unlike missing write
  // permission, this also holds when the tests run as root.
  c->FileName = blocked + QStringLiteral("/_Default.knc");
  c->Notes.append(std::make_shared<CNote>());
  EXPECT_FALSE(c->Save());
  // The flag has to survive the failure, because SaveChangedNoteCategories goes by it and a later
  // attempt would otherwise skip the unsaved note.
  EXPECT_TRUE(c->Changed);
  ASSERT_EQ(store.host.texts.size(), 1);
  EXPECT_TRUE(store.host.texts[0].endsWith(QStringLiteral("_Default.knc\" konnte nicht gespeichert werden.")));
  EXPECT_EQ(readBytes(store.path + QStringLiteral("_Default.knc")).toHex(), fromHex(kTwoNotes).toHex());
}

TEST(NotesStore, ACategoryWhoseFileCannotBeReadIsNeverSavedOver) {
  notestest::FreshStore store;
  // A directory under the category's file name exists but cannot be read as a file, which makes
  // loading fail for any user.
  ASSERT_TRUE(QDir().mkdir(store.path + QStringLiteral("_Files.knc")));
  EXPECT_FALSE(GetNoteCategory(QStringLiteral("_Files")));
  ASSERT_EQ(store.host.texts.size(), 1);
  EXPECT_TRUE(store.host.texts[0].contains(QStringLiteral("die Notizendatei \"")));
  EXPECT_TRUE(store.host.texts[0].endsWith(QStringLiteral("\" konnte nicht geladen werden.")));
  // FindNoteCategory still returns the category after GetNoteCategory gave null: it looks the
  // entry up, while GetNoteCategory also has to load the notes.
  const CNotesCategoryPtr c = FindNoteCategory(QStringLiteral("_Files"));
  c->Changed = true;
  // The result is true although the category is flagged: one that was not loaded is passed over
  // and does not count as a failed save. Writing it would put an empty list in place of notes
  // nobody could read.
  EXPECT_TRUE(SaveChangedNoteCategories());
  EXPECT_TRUE(QFileInfo(store.path + QStringLiteral("_Files.knc")).isDir());
}

TEST(NotesStore, RenamingKeepsThePlaceAndNeverReplacesAFile) {
  notestest::FreshStore store;
  auto c = std::make_shared<CNotesCategory>();
  c->Caption = QStringLiteral("Rezepte");
  // The first ChangeName gives the new object its name and enters it at the end of the list; later
  // calls rename the entry that is already there.
  ASSERT_TRUE(c->ChangeName(QStringLiteral("Rezepte")));
  EXPECT_EQ(NoteCategoryList().last(), c);
  ASSERT_TRUE(GetNoteCategory(QStringLiteral("Rezepte")));
  c->Notes = twoNotes();
  ASSERT_TRUE(c->Save());
  auto other = std::make_shared<CNotesCategory>();
  other->Caption = QStringLiteral("Ende");
  // With a category behind it, c is no longer the last one. Removing and appending it again during
  // a rename would then show as index 5 instead of 4, the place after the four default categories.
  ASSERT_TRUE(other->ChangeName(QStringLiteral("Ende")));

  // A file of that name exists already: refused, nothing moves.
  ASSERT_TRUE(writeBytes(store.path + QStringLiteral("Kochen.knc"), "fremd"));
  // The refusal must come before anything is touched: the category keeps its name and the foreign
  // file its content.
  EXPECT_FALSE(c->ChangeName(QStringLiteral("Kochen")));
  EXPECT_EQ(c->Name, QStringLiteral("Rezepte"));
  EXPECT_EQ(readBytes(store.path + QStringLiteral("Kochen.knc")), QByteArray("fremd"));
  EXPECT_FALSE(c->ChangeName(QStringLiteral("../Kochen")));

  ASSERT_TRUE(c->ChangeName(QStringLiteral("Backen")));
  EXPECT_EQ(NoteCategoryList().indexOf(c), 4);
  EXPECT_FALSE(QFileInfo::exists(store.path + QStringLiteral("Rezepte.knc")));
  EXPECT_EQ(readBytes(store.path + QStringLiteral("Backen.knc")).toHex(), fromHex(kTwoNotes).toHex());
  // The registry value is named after the category and holds its caption. The rename moves the
  // value to "Backen", but the caption stays "Rezepte".
  EXPECT_EQ(shell::GetRegString(NoteCategoriesKey(), QStringLiteral("Backen")), QStringLiteral("Rezepte"));
  // The default "-" comes back only if the value is gone; without it, a missing value could not be
  // told from an empty one.
  EXPECT_EQ(shell::GetRegString(NoteCategoriesKey(), QStringLiteral("Rezepte"), QStringLiteral("-")),
            QStringLiteral("-"));
  // A change of letter case renames the file too.
  ASSERT_TRUE(c->ChangeName(QStringLiteral("BACKEN")));
  // On a case-sensitive file system these are two different files, so the old spelling has to
  // disappear and the new one has to exist.
  EXPECT_TRUE(QFileInfo::exists(store.path + QStringLiteral("BACKEN.knc")));
  EXPECT_FALSE(QFileInfo::exists(store.path + QStringLiteral("Backen.knc")));
  EXPECT_EQ(NoteCategoryList().indexOf(c), 4);
}

TEST(NotesStore, RemovingACategoryDeletesItsFilesButNoLinkedOnes) {
  notestest::FreshStore store;
  const QString outside = store.dir.path() + QStringLiteral("/fremd.txt");
  ASSERT_TRUE(writeBytes(outside, "x"));
  ASSERT_TRUE(writeBytes(store.path + QStringLiteral("a.txt"), "a"));
  ASSERT_TRUE(writeBytes(store.path + QStringLiteral("1F.prv"), "p"));
  auto c = std::make_shared<CNotesCategory>();
  c->Caption = QStringLiteral("Weg");
  ASSERT_TRUE(c->ChangeName(QStringLiteral("Weg")));
  // Load reads the category's file, so it comes before the test's own notes are put into the list.
  ASSERT_TRUE(c->Load());
  auto stored = std::make_shared<CNote>();
  // A positive type with a bare name means a file inside the notes folder that belongs to the
  // note. The linked note below has a negative type and a full path, and that file belongs to the
  // user.
  stored->NoteType = 1;
  stored->File = QStringLiteral("a.txt");
  stored->PreviewID = QStringLiteral("1F");
  auto linked = std::make_shared<CNote>();
  linked->NoteType = -2;
  linked->File = outside;
  c->Notes = {stored, linked};
  ASSERT_TRUE(c->Save());
  c->Remove();
  EXPECT_FALSE(FindNoteCategory(QStringLiteral("Weg")));
  EXPECT_FALSE(QFileInfo::exists(store.path + QStringLiteral("Weg.knc")));
  EXPECT_FALSE(QFileInfo::exists(store.path + QStringLiteral("a.txt")));
  EXPECT_FALSE(QFileInfo::exists(store.path + QStringLiteral("1F.prv")));
  EXPECT_TRUE(QFileInfo::exists(outside));
}

TEST(NotesStore, CloneCopiesAStoredFileUnderANewHexName) {
  notestest::FreshStore store;
  ASSERT_TRUE(writeBytes(store.path + QStringLiteral("_Bitmap.BMP"), "bild"));
  CNote note;
  note.NoteType = 1;
  note.File = QStringLiteral("_Bitmap.BMP");
  // The clone must not take this ID over: both notes would share one preview file, and deleting
  // one note would take the preview from the other.
  note.PreviewID = QStringLiteral("AB");
  note.Text = QStringLiteral("Bild");
  const CNotePtr clone = note.Clone();
  ASSERT_TRUE(clone);
  EXPECT_TRUE(clone->Changed);
  EXPECT_TRUE(clone->PreviewID.isEmpty());
  EXPECT_EQ(clone->Text, QStringLiteral("Bild"));
  // The new name is made of hex digits and the old ending in lower case, so "_Bitmap.BMP" becomes
  // something like "1F.bmp".
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]+\\.bmp$")).match(clone->File).hasMatch()) << clone->File.toStdString();
  EXPECT_EQ(readBytes(store.path + clone->File), QByteArray("bild"));
  // Only regular files are copied: no clone points at a copy that failed.
  ASSERT_EQ(mkfifo(QFile::encodeName(store.path + QStringLiteral("pipe.txt")).constData(), 0600), 0);
  // Opening a FIFO for reading waits until someone writes to it, so Clone has to find out what
  // kind of file it is before it opens it. It returns null here, as for the missing file below.
  note.File = QStringLiteral("pipe.txt");
  EXPECT_FALSE(note.Clone());
  note.File = QStringLiteral("fehlt.txt");
  EXPECT_FALSE(note.Clone());
}

TEST(NotesStore, TypedNoteFromTheTestToolLandsInItsNotesFolder) {
  QTemporaryDir data;
  QProcess p;
  p.start(QStringLiteral(INTERPRET_PATH), {QStringLiteral("--data"), data.path(), testsupport::programDir()});
  ASSERT_TRUE(p.waitForStarted());
  p.write("notiz Milch kaufen\n");
  // Ends the tool's input, so that it can finish by itself within the 30 seconds below.
  p.closeWriteChannel();
  ASSERT_TRUE(p.waitForFinished(30000));
  // Read from the disk after the process has ended, so the note must have been saved by then; the
  // command word "notiz" is not part of its text.
  const NoteList read = DecodeNotes(readBytes(data.path() + QStringLiteral("/Notes/_Default.knc")));
  ASSERT_EQ(read.size(), 1);
  EXPECT_EQ(read[0]->Text, QStringLiteral("Milch kaufen"));
}
