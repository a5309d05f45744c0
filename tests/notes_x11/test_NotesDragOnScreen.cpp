// The notes browser on an X display, dragged with xdotool: a note moved inside the grid
// changes the order (and copies nothing), and a window of its own that takes the drop gets
// the file of a stored picture, written only when it asks for it.
#include <gtest/gtest.h>

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QProcess>
#include <QTest>
#include <QUrl>

#include "../notes/NotesTestSupport.h"
#include "FindControl.h"
#include "TestSupport.h"
#include "UserInput.h"
#include "notes/DragOut.h"
#include "notes/ui/frmNotes.h"

using namespace notes;
using namespace notes_ui;
using testsupport::clickControl;
using testsupport::findControl;
using testsupport::typeOver;

namespace {

QStringList dragOutFiles() { return QDir(DragOutFolder()).entryList(QDir::Files); }

// A window of another kind that takes dropped files and remembers what it got.
class DropTarget : public QWidget {
 public:
  DropTarget() { setAcceptDrops(true); }
  QStringList filesAtEnter{QStringLiteral("-")};
  QList<QUrl> urls;
  bool dropped = false;

 protected:
  void dragEnterEvent(QDragEnterEvent* e) override {
    filesAtEnter = dragOutFiles();
    e->acceptProposedAction();
  }
  void dragMoveEvent(QDragMoveEvent* e) override { e->acceptProposedAction(); }
  void dropEvent(QDropEvent* e) override {
    urls = e->mimeData()->urls();
    dropped = true;
    e->setDropAction(Qt::CopyAction);
    e->accept();
  }
};

class NotesDragOnScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(store.path + QStringLiteral("_Bitmap.bmp"), "BMP"));
    const CNotesCategoryPtr c = GetNoteCategory(QStringLiteral("_Default"));
    for (const char* text : {"1", "2", "3"}) {
      auto n = std::make_shared<CNote>();
      n->Text = QString::fromLatin1(text);
      if (n->Text == u"1") {
        n->NoteType = 1;
        n->File = QStringLiteral("_Bitmap.bmp");
      }
      c->Notes.append(n);
    }
    browser = frmNotes::Instance();
    browser->Init(QStringLiteral("_Default"), nullptr);
    browser->move(20, 20);
    browser->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(browser));
    browser->Form_Show();
    QTest::qWait(300);
  }
  void TearDown() override { browser->hide(); }

  // A screen point of the cell of the note at Index, in its second half when Second.
  QPoint cell(int Index, bool Second) const {
    ctlOBList* list = findControl<ctlOBList>(browser, "List");
    for (int y = 2; y < list->height(); y += 2)
      for (int x = 2; x < list->width(); x += 2) {
        bool first = false;
        if (list->ItemFromPos(x, y, true, first) == Index && first != Second)
          return list->mapToGlobal(QPoint(x + 10, y + 10));
      }
    return {-1, -1};
  }

  // Presses at From, moves to To in steps and releases, while the event loop runs.
  static bool drag(QPoint From, QPoint To) {
    QStringList args{QStringLiteral("mousemove"), QString::number(From.x()), QString::number(From.y()),
                     QStringLiteral("mousedown"), QStringLiteral("1")};
    for (int step = 1; step <= 8; ++step) {
      const QPoint at = From + (To - From) * step / 8;
      args << QStringLiteral("sleep") << QStringLiteral("0.1") << QStringLiteral("mousemove") << QString::number(at.x())
           << QString::number(at.y());
    }
    args << QStringLiteral("sleep") << QStringLiteral("0.3") << QStringLiteral("mouseup") << QStringLiteral("1");
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), args);
    if (!xdotool.waitForStarted()) return false;
    const bool ended = QTest::qWaitFor([&] { return xdotool.state() == QProcess::NotRunning; }, 15000);
    QTest::qWait(300);
    return ended && xdotool.exitCode() == 0;
  }

  notestest::FreshStore store;
  frmNotes* browser = nullptr;
};

}  // namespace

TEST_F(NotesDragOnScreen, AMoveInsideTheGridChangesTheOrderAndCopiesNothing) {
  const QPoint from = cell(1, false);
  const QPoint to = cell(3, true);
  ASSERT_GE(from.x(), 0);
  ASSERT_GE(to.x(), 0);
  ASSERT_TRUE(drag(from, to));
  QStringList order;
  for (const CNotePtr& n : browser->aCategory()->Notes) order << n->Text;
  EXPECT_EQ(order, (QStringList{"2", "3", "1"}));
  EXPECT_TRUE(dragOutFiles().isEmpty());
}

TEST_F(NotesDragOnScreen, AnotherWindowGetsTheFileWhenItAsksForIt) {
  DropTarget target;
  target.setGeometry(browser->frameGeometry().right() + 40, 40, 200, 200);
  target.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&target));
  QTest::qWait(300);
  const QPoint from = cell(1, false);
  ASSERT_GE(from.x(), 0);
  ASSERT_TRUE(drag(from, target.mapToGlobal(QPoint(100, 100))));
  ASSERT_TRUE(target.dropped);
  EXPECT_TRUE(target.filesAtEnter.isEmpty());  // nothing was copied when the drag started
  ASSERT_EQ(target.urls.size(), 1);
  const QString file = target.urls[0].toLocalFile();
  EXPECT_EQ(QFileInfo(file).fileName(), QStringLiteral("Ablageobjekt.bmp"));
  EXPECT_EQ(notestest::readBytes(file), notestest::readBytes(store.path + QStringLiteral("_Bitmap.bmp")));
}
