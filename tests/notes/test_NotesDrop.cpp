// Dropped MIME data: what the figure takes, and the proposal built for the dialog.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include "NotesTestSupport.h"
#include "notes/NotesDrop.h"

using namespace notes;

namespace {

QMimeData* files(const QStringList& paths) {
  auto* d = new QMimeData;
  QList<QUrl> urls;
  for (const QString& p : paths) urls << QUrl::fromLocalFile(p);
  d->setUrls(urls);
  return d;
}

// Hands out the string's code units as they lie in memory: two bytes each, in the machine's byte
// order, with no byte order mark and no terminator. The doubled size is needed because size()
// counts code units, so "ab" gives 4 bytes. QByteArray copies them, so a temporary string may be
// passed.
QByteArray utf16(const QString& s) {
  return QByteArray(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
}

}  // namespace

TEST(NotesDrop, AcceptsWhatCanBeFiledWithTheOfferedAction) {
  struct Case {
    const char* what;
    // A row holds a maker instead of the data, since a QMimeData is a QObject and cannot be
    // copied.
    std::function<QMimeData*()> data;
    Qt::DropActions offered;
    Qt::DropAction expected;
  };
  const auto text = [] {
    auto* d = new QMimeData;
    d->setText(QStringLiteral("Hallo"));
    return d;
  };
  // The bytes are no real picture; the format name alone has to be enough for the drop to be
  // accepted.
  const auto picture = [] {
    auto* d = new QMimeData;
    d->setData(QStringLiteral("application/x-qt-image"), "png");
    return d;
  };
  const auto web = [] {
    auto* d = new QMimeData;
    d->setUrls({QUrl(QStringLiteral("https://example.org/"))});
    return d;
  };
  // Files take copy before link when both are offered, and link when nothing else is. Text and
  // pictures have nothing a link could point to, so an offer of link alone comes out as
  // IgnoreAction, the same answer as for data with no usable format.
  const Case cases[] = {
      {"files, copy and link", [] { return files({"/tmp/a"}); }, Qt::CopyAction | Qt::LinkAction, Qt::CopyAction},
      {"files, link only", [] { return files({"/tmp/a"}); }, Qt::LinkAction, Qt::LinkAction},
      {"web address, link only", web, Qt::LinkAction, Qt::LinkAction},
      {"text, copy", text, Qt::CopyAction | Qt::MoveAction, Qt::CopyAction},
      {"text, link only", text, Qt::LinkAction, Qt::IgnoreAction},
      {"picture, link only", picture, Qt::LinkAction, Qt::IgnoreAction},
      {"picture, copy", picture, Qt::CopyAction, Qt::CopyAction},
      {"nothing usable", [] { return new QMimeData; }, Qt::CopyAction, Qt::IgnoreAction},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<QMimeData> d(c.data());
    EXPECT_EQ(CanAcceptDrop(*d, c.offered), c.expected);
  }
}

TEST(NotesDrop, FilesTravelAsAListWithFoldersMarked) {
  notestest::FreshStore store;
  const QString dir = store.dir.path();
  ASSERT_TRUE(notestest::writeBytes(dir + QStringLiteral("/a|b.txt"), "a"));
  ASSERT_TRUE(notestest::writeBytes(dir + QStringLiteral("/c.png"), "c"));
  // The same proposal is filled twice, so nothing of the first call may survive the second: Files
  // must end at 3 entries, not 4, and CanLink must go from true back to false.
  DropProposal p;
  std::unique_ptr<QMimeData> one(files({dir + QStringLiteral("/a|b.txt")}));
  ASSERT_TRUE(BuildDropProposal(*one, true, store.path, {}, p));
  EXPECT_EQ(p.Files, QStringList{dir + QStringLiteral("/a|b.txt")});  // "|" stays part of the name
  // For files CanLink follows the second argument: true here, false in the call with three files
  // below.
  EXPECT_TRUE(p.CanLink);
  EXPECT_FALSE(p.Multiples || p.WithFlds || p.DontNeedCopy || p.IsOnlyURL);

  // The third path is the folder itself and is what sets WithFlds; more than one entry sets
  // Multiples.
  std::unique_ptr<QMimeData> three(files({dir + QStringLiteral("/a|b.txt"), dir + QStringLiteral("/c.png"), dir}));
  // The page address travels beside the files in a format of its own, as UTF-16. It fills SrcURL
  // without displacing the file list.
  three->setData(QStringLiteral("text/x-moz-url-priv"), utf16(QStringLiteral("https://seite.de/bild")));
  ASSERT_TRUE(BuildDropProposal(*three, false, store.path, {}, p));
  EXPECT_EQ(p.Files.size(), 3);
  EXPECT_TRUE(p.Multiples);
  EXPECT_TRUE(p.WithFlds);
  EXPECT_FALSE(p.CanLink);
  EXPECT_EQ(p.SrcURL, QStringLiteral("https://seite.de/bild"));
}

TEST(NotesDrop, WebAddressesFromBrowsers) {
  notestest::FreshStore store;
  struct Case {
    const char* what;
    QString format;
    QByteArray bytes;
  };
  // Three spellings of one address: UTF-16 with a title on the second line, the same in 8-bit
  // text, and a URI list ended by CRLF. Each must come out as the bare address, with neither the
  // title nor the line end attached.
  const Case cases[] = {
      {"wide moz url with title", QStringLiteral("text/x-moz-url"),
       utf16(QStringLiteral("https://example.org/a\nBeispiel"))},
      {"netscape url", QStringLiteral("_NETSCAPE_URL"), "https://example.org/a\nBeispiel"},
      {"uri list with a web address", QStringLiteral("text/uri-list"), "https://example.org/a\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QMimeData d;
    d.setData(c.format, c.bytes);
    DropProposal p;
    ASSERT_TRUE(BuildDropProposal(d, false, store.path, {}, p));
    EXPECT_EQ(p.SrcURL, QStringLiteral("https://example.org/a"));
    EXPECT_TRUE(p.IsOnlyURL);
    // A web address can be linked even though the second argument is false; that argument limits
    // files, not addresses.
    EXPECT_TRUE(p.CanLink);
    EXPECT_TRUE(p.Files.isEmpty());
  }
}

TEST(NotesDrop, PicturesAndHtmlAreStoredAtOnceUnderFreeNames) {
  notestest::FreshStore store;
  QMimeData picture;
  picture.setData(QStringLiteral("application/x-qt-image"), "png");
  int saved = 0;
  // Stands in for the picture writer. It is given the full path the builder chose, and its result
  // decides whether there is a proposal. The file it really writes makes that name taken for the
  // next call.
  const auto save = [&](const QString& path) {
    ++saved;
    return notestest::writeBytes(path, "BM");
  };
  DropProposal p;
  ASSERT_TRUE(BuildDropProposal(picture, true, store.path, save, p));
  EXPECT_EQ(p.Files, QStringList{QStringLiteral("_Bitmap.bmp")});
  EXPECT_TRUE(p.DontNeedCopy);
  EXPECT_FALSE(p.CanLink);
  ASSERT_TRUE(BuildDropProposal(picture, true, store.path, save, p));
  // The first call left _Bitmap.bmp on disk, so the same picture now gets the next free number.
  EXPECT_EQ(p.Files, QStringList{QStringLiteral("_Bitmap (1).bmp")});
  // A picture that cannot be saved gives no proposal and leaves no file.
  EXPECT_FALSE(BuildDropProposal(picture, true, store.path, [](const QString&) { return false; }, p));
  // _Bitmap.bmp and _Bitmap (1).bmp are taken, so (2) is the name the refused picture would have
  // had.
  EXPECT_FALSE(QFileInfo::exists(store.path + QStringLiteral("_Bitmap (2).bmp")));

  // A metafile does not go through the save callback: the file holds the dropped bytes, not the
  // "BM" that save writes.
  QMimeData meta;
  meta.setData(QStringLiteral("image/x-wmf"), "wmfdata");
  ASSERT_TRUE(BuildDropProposal(meta, true, store.path, save, p));
  EXPECT_EQ(p.Files, QStringList{QStringLiteral("_Metafile.wmf")});
  EXPECT_EQ(notestest::readBytes(store.path + QStringLiteral("_Metafile.wmf")), QByteArray("wmfdata"));

  QMimeData html;
  // With HTML alone there is no text to name the file after, so a fixed name and a fixed note text
  // are used. The stored file is the markup with CRLF added at its end.
  html.setHtml(QStringLiteral("<b>fett</b>"));
  ASSERT_TRUE(BuildDropProposal(html, true, store.path, save, p));
  EXPECT_EQ(p.Files, QStringList{QStringLiteral("_HTML.htm")});
  EXPECT_EQ(p.NoteText, QStringLiteral("HTML-Daten"));
  EXPECT_EQ(notestest::readBytes(store.path + QStringLiteral("_HTML.htm")), QByteArray("<b>fett</b>\r\n"));

  // Now the plain text names the file: the blank lines are passed over, the first line with
  // content is trimmed and its colon dropped, giving "Rezept Kuchen". The note text keeps
  // everything, leading blank lines included.
  html.setText(QStringLiteral("\r\n\r\n  Rezept: Kuchen\r\nZutaten"));
  ASSERT_TRUE(BuildDropProposal(html, true, store.path, save, p));
  EXPECT_EQ(p.Files, QStringList{QStringLiteral("Rezept Kuchen.htm")});
  EXPECT_EQ(p.NoteText, QStringLiteral("\r\n\r\n  Rezept: Kuchen\r\nZutaten"));
}

// Plain text becomes the note itself, so no file is made, and CanLink stays false although the
// second argument is true. Data in an unknown format gives no proposal.
TEST(NotesDrop, PlainTextAndNothing) {
  notestest::FreshStore store;
  QMimeData text;
  text.setText(QStringLiteral("Einkaufen"));
  DropProposal p;
  ASSERT_TRUE(BuildDropProposal(text, true, store.path, {}, p));
  EXPECT_EQ(p.NoteText, QStringLiteral("Einkaufen"));
  EXPECT_TRUE(p.Files.isEmpty());
  EXPECT_FALSE(p.CanLink);
  QMimeData none;
  none.setData(QStringLiteral("application/x-fremd"), "x");
  EXPECT_FALSE(BuildDropProposal(none, true, store.path, {}, p));
}

TEST(NotesDrop, HtmlHeaderValues) {
  // The line ends are mixed on purpose: a value stops at CR as well as at a lone LF, so the
  // address must come back without either.
  const QString header = QStringLiteral("Version:0.9\r\nStartHTML:71\r\nSourceURL:http://a.de/x\nEnd:1");
  // The name is matched without regard to case, and the caller passes the colon as part of it.
  EXPECT_EQ(GetHtmlHeaderValue(header, QStringLiteral("starthtml:")), QStringLiteral("71"));
  EXPECT_EQ(GetHtmlHeaderValue(header, QStringLiteral("SourceURL:")), QStringLiteral("http://a.de/x"));
  // A value counts only when a line end follows it. Here the address runs to the end of the
  // string, so the result is empty, just as for a name that does not occur.
  EXPECT_EQ(GetHtmlHeaderValue(QStringLiteral("Version:1\r\nSourceURL:http://a.de"), QStringLiteral("SourceURL:")),
            QString());
  EXPECT_EQ(GetHtmlHeaderValue(header, QStringLiteral("Fehlt:")), QString());
}
