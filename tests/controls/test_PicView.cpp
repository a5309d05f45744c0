// The picture view: fitting and centring, the scroll bars that appear only when needed,
// zoom steps around the clicked point, scrolling, the no-picture image and metafiles.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTest>
#include <QWheelEvent>
#include <QtEndian>
#include <utility>

#include "TestSupport.h"
#include "controls/CYPicView.h"
#include "controls/Metafile.h"

namespace {

QImage solid(int w, int h, QColor c = QColor(200, 30, 30)) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(c);
  return img;
}

// Little-endian bytes of a metafile, written field by field.
struct Bytes {
  QByteArray b;
  Bytes& u16(quint16 v) {
    char x[2];
    qToLittleEndian(v, x);
    b.append(x, 2);
    return *this;
  }
  Bytes& u32(quint32 v) {
    char x[4];
    qToLittleEndian(v, x);
    b.append(x, 4);
    return *this;
  }
};

// A placeable Windows metafile of 100 × 50 pixels (96 units per inch): a red rectangle.
QByteArray tinyWmf() {
  Bytes w;
  w.u32(0x9AC6CDD7).u16(0).u16(0).u16(0).u16(100).u16(50).u16(96).u32(0);
  quint16 sum = 0;
  for (int i = 0; i < 20; i += 2) sum ^= qFromLittleEndian<quint16>(w.b.constData() + i);
  w.u16(sum);
  // header: type, header words, version, size in words, objects, largest record, members
  const quint32 records = 5 + 5 + 7 + 4 + 7 + 3;
  w.u16(1).u16(9).u16(0x0300).u32(9 + records).u16(1).u32(7).u16(0);
  w.u32(5).u16(0x020B).u16(0).u16(0);                   // window origin
  w.u32(5).u16(0x020C).u16(50).u16(100);                // window extent
  w.u32(7).u16(0x02FC).u16(0).u32(0x0000FF).u16(0);     // solid red brush
  w.u32(4).u16(0x012D).u16(0);                          // select it
  w.u32(7).u16(0x041B).u16(50).u16(100).u16(0).u16(0);  // rectangle
  w.u32(3).u16(0);                                      // end
  return w.b;
}

// An enhanced metafile of 100 × 50 pixels: a red rectangle.
QByteArray tinyEmf() {
  Bytes r;
  r.u32(39).u32(24).u32(1).u32(0).u32(0x0000FF).u32(0);  // brush 1: solid red
  r.u32(37).u32(12).u32(1);                              // select it
  r.u32(43).u32(24).u32(0).u32(0).u32(100).u32(50);      // rectangle
  r.u32(14).u32(20).u32(0).u32(16).u32(20);              // end
  Bytes h;
  h.u32(1).u32(88).u32(0).u32(0).u32(100).u32(50);           // header record, bounds
  h.u32(0).u32(0).u32(2646).u32(1323);                       // frame in 0.01 mm
  h.u32(0x464D4520).u32(0x10000).u32(88 + r.b.size()).u32(5);  // " EMF", version, bytes, records
  h.u16(2).u16(0).u32(0).u32(0).u32(0);                      // handles, no description, no palette
  h.u32(1024).u32(768).u32(271).u32(203);                    // reference device
  return h.b + r.b;
}

class PicViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(600, 500);
    window.setPalette(QPalette(QColor(255, 250, 200)));
    view = new CYPicView(&window);
    view->setGeometry(10, 10, 400, 300);
  }
  // Shows a picture of w × h at its own size instead of fitted into the view.
  void showUnfitted(int w, int h) {
    view->SetPicture(solid(w, h));
    view->setAdjSize(false);
    view->setZoomFactor(1.0);
    view->DestResize();
  }
  QWidget window;
  CYPicView* view;
};

TEST_F(PicViewTest, LoadingFitsOrCentresThePicture) {
  struct Row {
    int w, h;
    double zoom;
    int zoomW, zoomH, left, top;
  } rows[] = {
      {300, 200, 1.0, 300, 200, 50, 50},       // smaller both ways: 1:1, centred
      {800, 400, 0.485, 388, 194, 6, 53},      // wider: the width limits, 6 pixels free at each end
      {200, 600, 288.0 / 600, 96, 288, 152, 6},  // taller: the height limits
      {400, 100, 0.97, 388, 97, 6, 102},       // as wide as the view: fitted too
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.w << " x " << r.h);
    view->SetPicture(solid(r.w, r.h));
    EXPECT_TRUE(view->AdjSize());
    EXPECT_DOUBLE_EQ(view->ZoomFactor(), r.zoom);
    EXPECT_EQ(view->ZoomW(), r.zoomW);
    EXPECT_EQ(view->ZoomH(), r.zoomH);
    EXPECT_EQ(view->ViewLeft(), r.left);
    EXPECT_EQ(view->ViewTop(), r.top);
    EXPECT_FALSE(view->HBarOn() || view->VBarOn());
    // The picture lies where it is placed; around it the container shows.
    EXPECT_EQ(view->Surface().pixelColor(r.left + 2, r.top + 2), QColor(200, 30, 30));
    EXPECT_EQ(view->Surface().pixelColor(r.left - 2 >= 0 ? r.left - 2 : 0, r.top - 2 >= 0 ? r.top - 2 : 0),
              QColor(255, 250, 200));
  }
}

TEST_F(PicViewTest, ClicksZoomInAndOutInSteps) {
  view->SetPicture(solid(800, 400));
  QTest::mouseClick(view->picDest(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
  EXPECT_FALSE(view->AdjSize());
  EXPECT_DOUBLE_EQ(view->ZoomFactor(), 0.97);  // doubled below 1, not 1.485

  struct Row {
    double from;
    Qt::MouseButton button;
    QList<double> steps;
  } rows[] = {
      {1.0, Qt::LeftButton, {2, 3, 4}},
      {4.0, Qt::RightButton, {3, 2, 1, 0.5, 0.25}},
      {0.75, Qt::LeftButton, {1.5, 2.5}},
  };
  for (const Row& r : rows) {
    view->setZoomFactor(r.from);
    for (double expected : r.steps) {
      QTest::mouseClick(view->picDest(), r.button, Qt::NoModifier, QPoint(100, 100));
      EXPECT_DOUBLE_EQ(view->ZoomFactor(), expected) << "from " << r.from;
    }
  }
  // An owner's zoom of 0 is shown at the lower limit.
  view->setAdjSize(false);
  view->setZoomFactor(0);
  view->DestResize();
  EXPECT_DOUBLE_EQ(view->ZoomFactor(), 0.001);
}

TEST_F(PicViewTest, ZoomKeepsTheClickedPointUnderThePointer) {
  view->SetPicture(solid(300, 200));  // 1:1 at (50, 50)
  QTest::mouseClick(view->picDest(), Qt::LeftButton, Qt::NoModifier, QPoint(150, 100));
  ASSERT_DOUBLE_EQ(view->ZoomFactor(), 2.0);
  // picture point (100, 50) stays at (150, 100)
  EXPECT_EQ(view->ViewLeft(), 150 - 200);
  EXPECT_EQ(view->ViewTop(), 0);  // would be 0 anyway: the edge rule
  EXPECT_TRUE(view->HBarOn());
  EXPECT_TRUE(view->VBarOn());
  EXPECT_EQ(view->ViewW(), 400 - view->VBarWidth());
  EXPECT_EQ(view->HScroll()->Max(), 600 - view->ViewW());
  EXPECT_EQ(view->HScroll()->Value(), 50);
  EXPECT_EQ(view->HScroll()->LargeChange(), view->ViewW());
  EXPECT_EQ(view->HScroll()->SmallChange(), 10);
  // The copy starts at a whole picture pixel at the view's edge.
  EXPECT_EQ(view->SrcRect().x(), 25);
  EXPECT_EQ(view->DstRect().x(), 0);

  // Scrolling by the bar moves the picture.
  view->HScroll()->setValue(120);
  EXPECT_EQ(view->ViewLeft(), -120);
  EXPECT_EQ(view->SrcRect().x(), 60);

  // From zoom 10 on an arrow step is the zoom factor.
  view->setZoomFactor(12);
  view->DestResize();
  EXPECT_EQ(view->HScroll()->SmallChange(), 12);
  EXPECT_EQ(view->VScroll()->SmallChange(), 12);
}

TEST_F(PicViewTest, BarsAppearOnlyWhereThePictureDoesNotFit) {
  struct Row {
    int w, h;
    bool hBar, vBar;
  } rows[] = {
      {600, 200, true, false},  // wider only
      {200, 500, false, true},  // higher only
      {600, 295, true, true},   // the horizontal bar makes the view too low as well
      {399, 299, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.w << " x " << r.h);
    showUnfitted(r.w, r.h);
    EXPECT_EQ(view->HBarOn(), r.hBar);
    EXPECT_EQ(view->VBarOn(), r.vBar);
    EXPECT_EQ(view->HScroll()->isVisibleTo(view), r.hBar);
    EXPECT_EQ(view->VScroll()->isVisibleTo(view), r.vBar);
    EXPECT_EQ(view->picDest()->size(), QSize(view->ViewW(), view->ViewH()));
    if (r.hBar) {
      EXPECT_EQ(view->HScroll()->geometry(), QRect(0, view->ViewH(), view->ViewW(), view->HBarHeight()));
      // A scrolled picture leaves no empty strip at either side.
      EXPECT_LE(view->ViewLeft(), 0);
      EXPECT_GE(view->ViewLeft() + view->ZoomW(), view->ViewW());
    }
  }
}

// The wheel over a picture larger than the view scrolls it: up and down, sideways with
// Shift or when only the horizontal bar is shown; a fitting picture leaves the wheel on.
TEST_F(PicViewTest, WheelScrollsALargePicture) {
  auto turn = [this](Qt::KeyboardModifiers mods) {
    QWheelEvent e(QPointF(5, 5), view->picDest()->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                  Qt::NoButton, mods, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->picDest(), &e);
    return e.isAccepted();
  };
  showUnfitted(800, 700);
  ASSERT_TRUE(view->VBarOn() && view->HBarOn());
  const int top = view->VScroll()->Value(), left = view->HScroll()->Value();
  EXPECT_TRUE(turn(Qt::NoModifier));
  EXPECT_GT(view->VScroll()->Value(), top);
  EXPECT_EQ(view->HScroll()->Value(), left);
  EXPECT_TRUE(turn(Qt::ShiftModifier));
  EXPECT_GT(view->HScroll()->Value(), left);

  showUnfitted(800, 200);
  ASSERT_FALSE(view->VBarOn());
  const int before = view->HScroll()->Value();
  EXPECT_TRUE(turn(Qt::NoModifier));
  EXPECT_GT(view->HScroll()->Value(), before);

  showUnfitted(100, 100);
  EXPECT_FALSE(turn(Qt::NoModifier));
}

TEST_F(PicViewTest, UnreadableFilesShowTheNoPictureImage) {
  const QString dir = testsupport::sandboxDir();
  const QString missing = dir + QStringLiteral("/fehlt.png");
  QFile junk(dir + QStringLiteral("/kaputt.jpg"));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write("kein Bild");
  junk.close();
  // Metafiles cut short: the header read, the drawing not.
  const QString halfWmf = dir + QStringLiteral("/halb.wmf"), halfEmf = dir + QStringLiteral("/halb.emf");
  for (const auto& [file, bytes] : {std::pair{halfWmf, tinyWmf().left(40)}, std::pair{halfEmf, tinyEmf().left(100)}}) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  const QImage none = CYPicView::NoPictureImage();
  for (const QString& file : {missing, junk.fileName(), dir + QStringLiteral("/kaputt.wmf"), halfWmf, halfEmf}) {
    SCOPED_TRACE(file.toStdString());
    view->SetFile(file);
    EXPECT_EQ(view->AFile(), file);
    EXPECT_FALSE(view->IsMeta());
    EXPECT_EQ(view->GetPicture(), none);
    EXPECT_EQ(view->PicWidth(), none.width());
    EXPECT_DOUBLE_EQ(view->ZoomFactor(), 1.0);  // smaller than the view: 1:1, centred
    EXPECT_EQ(view->ViewLeft(), (400 - none.width()) / 2);
  }
  // A real picture file loads.
  const QString png = dir + QStringLiteral("/bild.png");
  ASSERT_TRUE(solid(30, 20).save(png));
  view->SetFile(png);
  EXPECT_EQ(view->PicWidth(), 30);
  EXPECT_EQ(view->GetPicture().pixelColor(5, 5), QColor(200, 30, 30));
  view->SetPicture(solid(10, 10));
  EXPECT_TRUE(view->AFile().isEmpty());
}

TEST_F(PicViewTest, MetafilesAreAlwaysFittedAndDrawn) {
  EXPECT_TRUE(controls::metafileToSvg(QByteArray("no metafile at all")).isEmpty());
  struct Row {
    const char* name;  // the extension decides, in any case and with blanks around
    QByteArray bytes;
  } rows[] = {{"Zeichnung.WMF ", tinyWmf()}, {"Zeichnung.emf", tinyEmf()}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ASSERT_FALSE(controls::metafileToSvg(r.bytes).isEmpty());
    const QString file = testsupport::sandboxDir() + QLatin1Char('/') + QString::fromUtf8(r.name);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(r.bytes);
    f.close();
    view->SetFile(file);
    ASSERT_TRUE(view->IsMeta());
    EXPECT_EQ(view->PicWidth(), 100);
    EXPECT_EQ(view->PicHeight(), 50);
    // smaller than the view, fitted all the same
    EXPECT_DOUBLE_EQ(view->ZoomFactor(), 388.0 / 100);
    EXPECT_EQ(view->ViewLeft(), 6);
    const QPoint middle(view->ViewLeft() + view->ZoomW() / 2, view->ViewTop() + view->ZoomH() / 2);
    EXPECT_EQ(view->Surface().pixelColor(middle), QColor(255, 0, 0));
    // The picture at its own size.
    const QImage own = view->GetPicture();
    EXPECT_EQ(own.size(), QSize(100, 50));
    EXPECT_EQ(own.pixelColor(50, 25), QColor(255, 0, 0));
    // Zoomed far in, the part in view is drawn: inside the red rectangle up to the view's edges.
    view->setAdjSize(false);
    view->setZoomFactor(20);
    view->DestResize();
    ASSERT_TRUE(view->HBarOn() && view->VBarOn());
    EXPECT_EQ(view->Surface().pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(view->Surface().pixelColor(view->ViewW() - 1, view->ViewH() - 1), QColor(255, 0, 0));
  }
}

TEST_F(PicViewTest, DragsArePassedToTheOwnerWhoseAnswerCounts) {
  QMimeData data;
  data.setText(QStringLiteral("Notiz"));
  QList<int> states;
  bool refuse = true;
  QObject::connect(view, &CYPicView::OLEDragOver, view,
                   [&](const QMimeData*, Qt::DropAction& effect, Qt::MouseButtons, Qt::KeyboardModifiers, QPointF,
                       int state) {
                     states << state;
                     if (refuse) effect = Qt::IgnoreAction;
                   });
  QString dropped;
  QObject::connect(view, &CYPicView::OLEDragDrop, view,
                   [&dropped](const QMimeData* d, Qt::DropAction&, Qt::MouseButtons, Qt::KeyboardModifiers, QPointF) {
                     dropped = d->text();
                   });
  QDragEnterEvent refused(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(view->picDest(), &refused);
  EXPECT_FALSE(refused.isAccepted());
  refuse = false;
  QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(view->picDest(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
  QDragMoveEvent move(QPoint(30, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(view->picDest(), &move);
  EXPECT_EQ(states, (QList<int>{0, 0, 2}));  // entering twice, then over
  QDropEvent drop(QPointF(30, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(view->picDest(), &drop);
  EXPECT_EQ(dropped, QStringLiteral("Notiz"));
}

}  // namespace
