// What the drop dialog files, the files dragged out of the browser, and the export.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFileInfo>

#include "NotesTestSupport.h"
#include "notes/DragOut.h"
#include "notes/DropFiling.h"
#include "notes/NotesExport.h"
#include "platform/Clock.h"
#include "platform/Paths.h"

using namespace notes;

namespace {
// Notes can carry the date they were added, so the tests that compare such text need a fixed day:
// this one reads as 14.12.2026.
void pinClock() { platform::Clock::setNow(QDateTime(QDate(2026, 12, 14), QTime(9, 0))); }
}  // namespace

// One proposal is filed twice, first as copies and then as links, to show what each does with a
// taken name and with something that is no regular file.
TEST(NotesFiling, CopiesFilesUnderFreeNamesAndLinksOthers) {
  notestest::FreshStore store;
  pinClock();
  const QString src = store.dir.path() + QStringLiteral("/quelle/");
  QDir().mkpath(src);
  ASSERT_TRUE(notestest::writeBytes(src + QStringLiteral("Urlaub.jpg"), "jpg"));
  ASSERT_TRUE(notestest::writeBytes(src + QStringLiteral("Brief.odt"), "odt"));
  // Takes the name in the store beforehand, with other content, so the copy has to move on to
  // "Urlaub (1).jpg".
  ASSERT_TRUE(notestest::writeBytes(store.path + QStringLiteral("Urlaub.jpg"), "alt"));
  // A FIFO without a writer would block a plain open for reading. Copying has to pass over it and
  // report it, so the three paths give two notes and one entry in failed.
  ASSERT_EQ(mkfifo(QFile::encodeName(src + QStringLiteral("pipe")).constData(), 0600), 0);

  DropProposal p;
  p.Files = {src + QStringLiteral("Urlaub.jpg"), src + QStringLiteral("Brief.odt"), src + QStringLiteral("pipe")};
  QStringList failed;
  const NoteList copies = MakeDropNotes(p, QStringLiteral("copy"), &failed);
  ASSERT_EQ(copies.size(), 2);
  EXPECT_EQ(copies[0]->File, QStringLiteral("Urlaub (1).jpg"));
  EXPECT_EQ(copies[0]->NoteType, 1);
  // The picture (type 1) gets its base name and the date line; the document (type 2) below gets
  // the base name only.
  EXPECT_EQ(copies[0]->Text, QStringLiteral("Urlaub\r\n\r\nHinzugefügt: 14.12.2026"));
  EXPECT_EQ(notestest::readBytes(store.path + QStringLiteral("Urlaub (1).jpg")), QByteArray("jpg"));
  EXPECT_EQ(copies[1]->NoteType, 2);
  EXPECT_EQ(copies[1]->Text, QStringLiteral("Brief"));
  EXPECT_EQ(failed, QStringList{src + QStringLiteral("pipe")});

  // Linking reads no content, so the pipe gets a note too and the count is 3. The types are those
  // of the copies with the sign turned, 1 to -1 and 2 to -2, and File keeps the full source path
  // instead of a name in the store. The list of failures may be left out.
  const NoteList links = MakeDropNotes(p, QStringLiteral("link"));
  ASSERT_EQ(links.size(), 3);
  EXPECT_EQ(links[0]->NoteType, -1);
  EXPECT_EQ(links[0]->File, src + QStringLiteral("Urlaub.jpg"));
  EXPECT_EQ(links[1]->NoteType, -2);

  // A stored bitmap of the drop itself is filed as it is, its text only the date line.
  DropProposal stored;
  stored.Files = {QStringLiteral("_Bitmap.bmp")};
  // Keeps the name as given: nothing is copied and no number is added. The test never writes this
  // file, and the note is made all the same.
  stored.DontNeedCopy = true;
  const NoteList bitmap = MakeDropNotes(stored, QStringLiteral("copy"));
  ASSERT_EQ(bitmap.size(), 1);
  EXPECT_EQ(bitmap[0]->File, QStringLiteral("_Bitmap.bmp"));
  EXPECT_EQ(bitmap[0]->Text, QStringLiteral("Hinzugefügt: 14.12.2026"));
}

TEST(NotesFiling, DragOutFilesGoIntoTheCacheFolder) {
  notestest::FreshStore store;
  // Checked before anything is written, because the test empties this folder at the end; with a
  // folder elsewhere it stops here.
  ASSERT_TRUE(DragOutFolder().startsWith(qEnvironmentVariable("XDG_CACHE_HOME")));
  CNote text;
  // The first line gives the file name, without its colon; the file gets the whole text plus a
  // closing CRLF.
  text.Text = QStringLiteral("Einkauf: Milch\r\nBrot");
  const QString t = WriteDragOutFile(text);
  EXPECT_EQ(QFileInfo(t).fileName(), QStringLiteral("Einkauf Milch.txt"));
  EXPECT_EQ(notestest::readBytes(t), QByteArray("Einkauf: Milch\r\nBrot\r\n"));

  // A note with a link and no text goes out as a desktop entry, whose name is made from the
  // address.
  CNote link;
  link.Link = QStringLiteral("https://example.org/");
  const QString l = WriteDragOutFile(link);
  EXPECT_TRUE(l.endsWith(QStringLiteral(".desktop")));
  EXPECT_TRUE(notestest::readBytes(l).contains("Type=Link\nName=Link zu https"));
  EXPECT_TRUE(notestest::readBytes(l).contains("\nURL=https://example.org/\n"));

  ASSERT_TRUE(notestest::writeBytes(store.path + QStringLiteral("_Bitmap (3).bmp"), "BM"));
  CNote picture;
  picture.NoteType = 1;
  // The stored name is not shown to the receiver: "_Bitmap (3).bmp" goes out under a neutral name
  // with the same extension.
  picture.File = QStringLiteral("_Bitmap (3).bmp");
  const QString b = WriteDragOutFile(picture);
  EXPECT_EQ(QFileInfo(b).fileName(), QStringLiteral("Ablageobjekt.bmp"));
  EXPECT_EQ(WriteDragOutFile(picture), b);  // the older one is replaced

  ClearDragOutFolder();
  EXPECT_TRUE(QDir(DragOutFolder()).entryList(QDir::Files).isEmpty());
  // The file must not have been put into the program folder either.
  EXPECT_FALSE(QFileInfo::exists(platform::programFolder() + QStringLiteral("Ablageobjekt.bmp")));
}

TEST(NotesFiling, ExportsIntoANewFolderEachTime) {
  notestest::FreshStore store;
  ASSERT_TRUE(notestest::writeBytes(store.path + QStringLiteral("_Bitmap.bmp"), "1"));
  ASSERT_TRUE(notestest::writeBytes(store.path + QStringLiteral("_Bitmap (1).bmp"), "2"));
  // Built in memory and never saved; the export needs only the caption, the notes and the stored
  // files they name.
  CNotesCategory c;
  // A slash cannot be part of a folder name; it is dropped, which gives "ReisePlan".
  c.Caption = QStringLiteral("Reise/Plan");
  const auto add = [&](int type, const QString& text, const QString& link, const QString& file) {
    auto n = std::make_shared<CNote>();
    n->NoteType = type;
    n->Text = text;
    n->Link = link;
    n->File = file;
    c.Notes.append(n);
  };
  // The three notes cover text alone, a picture with text and a picture without. The last one's
  // file is exported, but it gets no section in Notizen.txt, since it has no text to show.
  add(0, QStringLiteral("Koffer\r\npacken"), QString(), QString());
  add(1, QStringLiteral("Bild 1"), QString(), QStringLiteral("_Bitmap.bmp"));
  add(1, QString(), QString(), QStringLiteral("_Bitmap (1).bmp"));
  const QString target = store.dir.path() + QStringLiteral("/export");
  QDir().mkpath(target);

  const ExportResult first = ExportCategory(c, target);
  ASSERT_TRUE(first.Ok) << first.Error.toStdString();
  EXPECT_EQ(first.Folder, target + QStringLiteral("/ReisePlan"));
  // "_Bitmap" goes out as "Bild" and is numbered afresh in the new folder. The contents "1" and
  // "2" show that each file went to its own name.
  EXPECT_EQ(notestest::readBytes(first.Folder + QStringLiteral("/Bild.bmp")), QByteArray("1"));
  EXPECT_EQ(notestest::readBytes(first.Folder + QStringLiteral("/Bild (1).bmp")), QByteArray("2"));
  EXPECT_FALSE(QFileInfo::exists(first.Folder + QStringLiteral("/Quellen.txt")));
  // The line under the title is as long as the title: 17 characters here, 18 for
  // QUELLENVERZEICHNIS below. Every section ends with the row of stars, the last one included.
  EXPECT_EQ(QString::fromUtf8(notestest::readBytes(first.Folder + QStringLiteral("/Notizen.txt"))),
            QStringLiteral("NOTIZEN UND LINKS\r\n") + QString(17, QChar(0xAF)) +
                QStringLiteral("\r\n\r\nNotiz:\r\nKoffer\r\npacken\r\n\r\n*****\r\n\r\n"
                               "Zu Datei: Bild.bmp\r\nNotiz:\r\nBild 1\r\n\r\n*****\r\n\r\n"));
  EXPECT_TRUE(first.Skipped.isEmpty());

  // A linked file that does not exist, with a source address. The export still succeeds: the path
  // is listed in Skipped, and the source is still written to Quellen.txt, which was absent before
  // because no note had a link.
  add(-2, QString(), QStringLiteral("https://quelle.de"), store.dir.path() + QStringLiteral("/fehlt.pdf"));
  const ExportResult second = ExportCategory(c, target);
  ASSERT_TRUE(second.Ok);
  // ReisePlan is still there from the first export, so the second goes beside it instead of into
  // it.
  EXPECT_EQ(second.Folder, target + QStringLiteral("/ReisePlan (1)"));
  EXPECT_EQ(QString::fromUtf8(notestest::readBytes(second.Folder + QStringLiteral("/Quellen.txt"))),
            QStringLiteral("QUELLENVERZEICHNIS\r\n") + QString(18, QChar(0xAF)) +
                QStringLiteral("\r\n              fehlt.pdf: https://quelle.de\r\n"));
  EXPECT_EQ(second.Skipped, QStringList{store.dir.path() + QStringLiteral("/fehlt.pdf")});
}
