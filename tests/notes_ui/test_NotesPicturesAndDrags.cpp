// Pictures that are no regular files are never read (the browser's previews, the picture
// viewer, a drag), and starting a drag copies nothing: files and pictures are made when a
// target asks for them.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <QTest>

#include "../notes/NotesTestSupport.h"
#include "FindControl.h"
#include "UserInput.h"
#include "notes/DragOut.h"
#include "notes/ui/frmNotePicture.h"
#include "notes/ui/frmNotes.h"

using namespace notes;
using namespace notes_ui;
using testsupport::clickControl;
using testsupport::findControl;
using testsupport::typeOver;

namespace {

CNotePtr fileNote(qint32 type, const QString& file, const QString& text = QStringLiteral("Bild")) {
  auto n = std::make_shared<CNote>();
  n->NoteType = type;
  n->File = file;
  n->Text = text;
  return n;
}

QStringList dragOutFiles() { return QDir(DragOutFolder()).entryList(QDir::Files); }

const QString kUriList = QStringLiteral("text/uri-list");
const QString kQtImage = QStringLiteral("application/x-qt-image");

}  // namespace

TEST(NotesPictureFiles, AFifoIsNeverReadAndTheViewerSaysSo) {
  notestest::FreshStore store;
  const QString pipe = store.dir.path() + QStringLiteral("/bild.png");
  notestest::FifoGuard fifo(pipe);
  ASSERT_TRUE(fifo.Made());
  notestest::FifoGuard preview(store.path + QStringLiteral("AB.prv"));
  ASSERT_TRUE(preview.Made());

  // The browser: no preview is made from it, and a preview file that is a FIFO shows the
  // picture for unreadable pictures.
  const CNotePtr link = fileNote(-1, pipe);
  EXPECT_TRUE(frmNotes::MakePreview(*link).isEmpty());
  const CNotePtr stored = fileNote(1, QStringLiteral("fehlt.png"));
  stored->PreviewID = QStringLiteral("AB");
  const CNotesCategoryPtr images = GetNoteCategory(QStringLiteral("_Images"));
  images->Notes = {link, stored};
  frmNotes* browser = frmNotes::Instance();
  browser->Init(QStringLiteral("_Images"), nullptr);
  emit findControl<ctlOBList>(browser, "List")->GetItemPicture(2);
  EXPECT_TRUE(findControl<ctlOBList>(browser, "List")->ItemObjectTag(2));

  // The viewer, for a picture note and for an appointment's picture.
  for (const bool appointment : {false, true}) {
    SCOPED_TRACE(appointment ? "appointment picture" : "picture note");
    store.host.texts.clear();
    frmNotePicture viewer;
    if (appointment)
      viewer.InitFromFile(pipe, true);
    else
      viewer.Init(link);
    EXPECT_FALSE(findControl<CYPicView>(&viewer, "picView")->GetPicture().isNull());  // the no-picture image
    // The viewer says it once it is open.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !store.host.texts.isEmpty(); }, 2000));
    ASSERT_EQ(store.host.texts.size(), 1);
    EXPECT_TRUE(store.host.texts[0].endsWith(
        QStringLiteral("die Datei \"%1\" ist keine gewöhnliche Bilddatei und kann nicht angezeigt werden.").arg(pipe)))
        << store.host.texts[0].toStdString();
  }
  EXPECT_FALSE(fifo.Blocked());
  EXPECT_FALSE(preview.Blocked());
}

TEST(NotesDragOut, StartingADragCopiesNothingAndATargetGetsWhatItAsksFor) {
  notestest::FreshStore store;
  QImage picture(30, 20, QImage::Format_RGB32);
  picture.fill(Qt::green);
  ASSERT_TRUE(picture.save(store.path + QStringLiteral("_Bitmap.bmp"), "BMP"));
  const QString pipe = store.dir.path() + QStringLiteral("/pipe.png");
  notestest::FifoGuard fifo(pipe);
  ASSERT_TRUE(fifo.Made());
  auto text = std::make_shared<CNote>();
  text->Text = QStringLiteral("Einkauf\r\nBrot");
  const CNotesCategoryPtr c = GetNoteCategory(QStringLiteral("_Default"));
  c->Notes = {fileNote(1, QStringLiteral("_Bitmap.bmp")), fileNote(-1, pipe), text};
  frmNotes* browser = frmNotes::Instance();
  browser->Init(QStringLiteral("_Default"), nullptr);

  struct Case {
    const char* what;
    int index;
    bool offersFile, offersPicture;
    const char* dragOutFile;  // what a file manager gets
  };
  const Case cases[] = {
      {"stored picture", 1, true, true, "Ablageobjekt.bmp"},
      {"link to a FIFO", 2, false, false, ""},
      {"text note", 3, true, false, "Einkauf.txt"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    QMimeData data;
    int allowed = 0;
    browser->StartDrag(k.index, &data, allowed);
    EXPECT_EQ(allowed, int(Qt::CopyAction | Qt::MoveAction));
    EXPECT_EQ(browser->GetDraggedNoteIndex(&data), k.index);
    EXPECT_TRUE(dragOutFiles().isEmpty());  // nothing copied yet
    EXPECT_EQ(data.hasFormat(kUriList), k.offersFile);
    EXPECT_EQ(data.hasFormat(kQtImage), k.offersPicture);
    EXPECT_EQ(data.text(), k.index == 3 ? text->Text : QString());

    // A target asks (a move inside the grid never does).
    browser->SetDragData(k.index, &data, kUriList);
    browser->SetDragData(k.index, &data, kQtImage);
    if (k.offersFile) {
      ASSERT_EQ(data.urls().size(), 1);
      EXPECT_EQ(QFileInfo(data.urls()[0].toLocalFile()).fileName(), QString::fromUtf8(k.dragOutFile));
      EXPECT_EQ(dragOutFiles(), QStringList{QString::fromUtf8(k.dragOutFile)});
    } else {
      EXPECT_TRUE(data.urls().isEmpty());
      EXPECT_TRUE(dragOutFiles().isEmpty());
    }
    const QImage given = qvariant_cast<QImage>(data.imageData());
    EXPECT_EQ(given.isNull() ? QSize() : given.size(), k.offersPicture ? QSize(30, 20) : QSize());
    browser->CompleteDrag();
  }
  EXPECT_FALSE(fifo.Blocked());
}
