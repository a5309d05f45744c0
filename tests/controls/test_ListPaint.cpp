// The painted list compared with what its items say.
#include <gtest/gtest.h>

#include "ListFakes.h"
#include "ListTestAccess.h"
#include "controls/ListIcons.h"
#include "controls/ctlOBList.h"
#include "platform/ui/SysColors.h"

#include <QMouseEvent>
#include <QApplication>
#include <stdexcept>

namespace {

// Paints lists into their off-screen surface and compares single pixels or small areas with the
// colours that items, marks, fades and pictures should leave there. Window supplies a parent with
// a strong background colour, so places where the list lets the parent show through can be told
// from painted ones. Tests set up items first, call CalcSizes where types or sizes changed, then
// DrawList, and only then read pixels. Positions come from the items' own Top and Height where
// possible, which ties the picture to the layout.
const QColor kBack(200, 30, 30);

// A window with a plain coloured background and one list on it.
struct Window {
  QWidget win;
  // The parent widget owns and deletes the list. The member order matters, because the list needs
  // win and acc is built from the list.
  ctlOBList* list;
  ctlOBListTestAccess acc;
  // The default height of 103 holds the top margin of 3 and exactly five rows of 20 pixels.
  explicit Window(int h = 103, int style = 4) : list(new ctlOBList(&win)), acc(*list) {
    QPalette pal = win.palette();
    pal.setColor(QPalette::Window, kBack);
    win.setPalette(pal);
    win.setAutoFillBackground(true);
    win.resize(260, 300);
    list->setGeometry(10, 10, 200, h);
    list->setListStyle(style);
    // A fixed line height keeps the pixel positions independent of the font installed.
    acc.setLineHeight(16);
  }
  QColor at(int x, int y) const { return list->Surface().pixelColor(x, y); }
  // True when some pixel of the rectangle is darker than mid grey (text was drawn there).
  bool hasInk(QRect r) const {
    // value() is the largest of the three channels, so the red background with 200 and the grey
    // lines with 192 are not ink, but black text is. QRect's right and bottom are inclusive, hence
    // the <= in both loops.
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        if (QColor(list->Surface().pixel(x, y)).value() < 110) return true;
    return false;
  }
};

}  // namespace

TEST(ListPaint, SelectionTextAndSeparators) {
  Window w(200, 2);
  for (const char* t : {"Erster", "", "Dritter"}) w.list->AddItem(t);
  w.list->setItemIcon(1, 0x00FF00);
  w.list->setItemIcon(2, -1);
  w.list->setItemIcon(3, -2);
  w.list->setSelectedItem(3);
  w.list->DrawList();
  const ListItem& a = w.list->Item(1);
  const ListItem& c = w.list->Item(3);
  EXPECT_EQ(w.at(3, a.Top + 5), QColor(0, 255, 0)) << "colour mark";
  EXPECT_EQ(w.at(150, a.Top + a.Height), QColor(192, 192, 192)) << "separator line under the item";
  EXPECT_EQ(w.at(150, c.Top + c.Height), kBack) << "no line under the last item";
  // x 190 lies far right of the text, so this shows the selection filling the row and not just the
  // words.
  EXPECT_EQ(w.at(190, c.Top + 5), platform::sysColor(platform::SysColor::Highlight));
  EXPECT_EQ(w.at(3, c.Top + 5), platform::sysColor(platform::SysColor::Highlight)) << "-2: no mark";
  EXPECT_TRUE(w.hasInk(QRect(11, a.Top + 2, 40, 16))) << "text from x 11 beside a mark";
  EXPECT_FALSE(w.hasInk(QRect(11, w.list->Item(2).Top + 2, 150, 12))) << "empty text draws nothing";
  EXPECT_EQ(w.at(150, 250 - 60), kBack) << "the window shows through below the items";

  // A separator item with LineLikeItem False is a grey line 3 pixels below its top.
  Window s(100, 3);
  s.list->AddItem("a");
  s.list->setItemType(s.list->AddItem("b"), ListItemType::Separator);
  s.list->CalcSizes();
  s.list->DrawList();
  EXPECT_EQ(s.at(100, s.list->Item(2).Top + 3), QColor(128, 128, 128));
}

TEST(ListPaint, FadesAndMarksAtTheEdges) {
  Window w(103);
  for (int i = 1; i <= 20; ++i) w.list->AddItem(QString("Zeile %1").arg(i));
  // The selected row gives the fade a known colour to start from: it runs from the highlight at y
  // 83 to the background at y 102, and y 93 must be a mix of both.
  w.list->setSelectedItem(5);  // rows 83..102, the bottom 20 rows of the view
  w.list->DrawList();
  const QColor hl = platform::sysColor(platform::SysColor::Highlight);
  EXPECT_TRUE(w.acc.downMarkShown());
  EXPECT_FALSE(w.acc.upMarkShown());
  EXPECT_EQ(w.at(195, 102), kBack) << "the last row shows the window background";
  EXPECT_EQ(w.at(195, 83), hl) << "the fade starts clear";
  const QColor mid = w.at(195, 93);
  EXPECT_NE(mid, kBack);
  EXPECT_NE(mid, hl);

  // Scrolled to the end: no bottom fade, and a held downward scroll ends.
  w.acc.setScrollDirection(1);
  w.list->setListPos(w.list->ListHeight() - 103);
  w.list->DrawList();
  EXPECT_FALSE(w.acc.downMarkShown());
  EXPECT_TRUE(w.acc.upMarkShown());
  EXPECT_EQ(w.acc.scrollDirection(), 0);
  w.acc.setScrollDirection(-1);
  w.list->DrawList();
  EXPECT_EQ(w.acc.scrollDirection(), -1) << "a direction away from the reached end stays";

  // Content that fits: no fades, no marks, no bar.
  Window f(103);
  // The bar is switched on here, so its absence below comes from the content fitting the view.
  f.list->setShowScrollBar(true);
  f.list->AddItem("a");
  f.list->DrawList();
  EXPECT_FALSE(f.acc.downMarkShown());
  EXPECT_FALSE(f.acc.upMarkShown());
  EXPECT_FALSE(f.acc.scrollBarShown());
  EXPECT_EQ(f.at(195, 50), kBack);
}

TEST(ListPaint, ScrollBarThumbSizes) {
  Window w(200, 3);
  w.list->setShowScrollBar(true);
  w.list->AddItem("a");
  w.list->DrawList();  // takes the pending size before the content height is forced
  struct Case {
    int content, thumb;
  };
  // The thumb is view * view / content: 200 * 200 / 2000 = 20, while 10000 would give 4 and is
  // raised to the minimum of 16. At the last position the thumb must touch the bottom in both
  // cases.
  for (const Case c : {Case{2000, 20}, Case{10000, 16}}) {
    w.list->setListHeight(c.content);
    w.list->setListPos(c.content - 200);
    w.list->DrawList();
    EXPECT_TRUE(w.acc.scrollBarShown());
    EXPECT_EQ(w.acc.thumbHeight(), c.thumb);
    EXPECT_EQ(w.acc.thumbTop() + w.acc.thumbHeight(), 200);
  }
  EXPECT_EQ(w.at(199, 0), QColor(226, 226, 226)) << "track frame";
}

TEST(ListPaint, ScheduleBarsTicksAndReminderIcons) {
  Window w(600, 1);
  FakeAppointments apps;
  auto a = appointment("Termin", at(2026, 3, 2, 9), at(2026, 3, 2, 11));
  a->color = 0x00A000;  // green
  a->remind = true;
  apps.items = {a};
  w.list->SetAppointments(apps, at(2026, 3, 2));
  QPixmap bell(16, 16);
  // A colour found nowhere else in the picture, so one pixel is enough to prove the icon was
  // drawn.
  bell.fill(QColor(255, 200, 0));
  w.list->setHIcoRemind(controls::registerListIcon(bell));
  w.list->CalcSizes();
  w.list->DrawList();
  const ListItem& it = w.list->Item(1);
  // Half an hour takes 12 pixels, so 9 o'clock lies at 3 + 9 * 24 = 219.
  EXPECT_EQ(it.Top, 219);
  EXPECT_EQ(w.at(21, 219 + 20), QColor(0, 160, 0)) << "colour bar along the period";
  // 7 o'clock is well before the appointment, so tick and label are not covered by its box.
  EXPECT_EQ(w.at(10, w.list->GetHourPos(7)), QColor(192, 192, 192)) << "hour tick";
  EXPECT_TRUE(w.hasInk(QRect(0, w.list->GetHourPos(7) + 2, 16, 12))) << "hour label";
  EXPECT_EQ(w.at(100, it.Top), QColor(192, 192, 192)) << "top edge of the box";
  // The icon is 16 pixels wide and ends 3 pixels before the right edge of 200; adding 8 reaches
  // its middle, at x 189.
  EXPECT_EQ(w.at(200 - 3 - 16 + 8, it.Top + it.Height - 8), QColor(255, 200, 0)) << "reminder icon";
}

TEST(ListPaint, TextColoursAndPictureCells) {
  Window w(200, 3);
  w.list->AddItem("Überfällig: Steuer");
  w.list->setItemForeColor(1, 0xFF);
  w.list->CalcSizes();
  w.list->DrawList();
  bool red = false;
  for (int x = 3; x < 120 && !red; ++x)
    for (int y = 5; y < 18 && !red; ++y) {
      const QColor c = w.at(x, y);
      red = c.red() > 180 && c.green() < 90 && c.blue() < 90;
    }
  EXPECT_TRUE(red) << "the item's text colour";

  Window g(200, 4);
  g.list->setCellWidth(100);
  g.list->setCellHeight(100);
  // AddItem returns the new item's number, which setItemType takes directly.
  g.list->setItemType(g.list->AddItem(""), ListItemType::PictureCell);
  int asked = 0;
  QObject::connect(g.list, &ctlOBList::GetItemPicture, [&](int i) {
    ++asked;
    auto pic = std::make_shared<QImage>(40, 30, QImage::Format_RGB32);
    pic->fill(Qt::blue);
    // Storing the picture in the item is what answers the request; the second drawing finds it
    // there and does not ask again.
    g.list->setItemObjectTag(i, pic);
  });
  g.list->CalcSizes();
  g.list->DrawList();
  g.list->DrawList();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(g.list->Item(1).WantedHeight, 30);
  // The picture keeps its own size and is centred in the cell: (100 - 30) / 2 = 35 down and (100 -
  // 40) / 2 = 30 across, so x 29 is the last column outside it.
  EXPECT_EQ(g.list->Item(1).WantedTop, 35);
  EXPECT_EQ(g.at(30, 3 + 35), QColor(Qt::blue));
  EXPECT_NE(g.at(29, 3 + 35), QColor(Qt::blue));
}

// An owner failing to hand one picture over costs only that picture, and only until the
// next painting asks for it again.
TEST(ListPaint, AFailedPictureLeavesTheOtherCellsAndComesLater) {
  Window w(200, 4);
  w.list->setCellWidth(60);
  w.list->setCellHeight(60);
  for (int i = 0; i < 2; ++i) w.list->setItemType(w.list->AddItem(""), ListItemType::PictureCell);
  bool fail = true;
  QObject::connect(w.list, &ctlOBList::GetItemPicture, [&](int i) {
    // The exception leaves the slot in the middle of DrawList, so the list has to catch it there
    // and go on to item 2.
    if (i == 1 && fail) throw std::runtime_error("Vorschau nicht lesbar");
    auto pic = std::make_shared<QImage>(40, 40, QImage::Format_RGB32);
    pic->fill(Qt::blue);
    w.list->setItemObjectTag(i, pic);
  });
  w.list->CalcSizes();
  w.list->DrawList();
  // Three cells of 60 fit into the width of 200, so both lie side by side, and a centred 40 pixel
  // picture covers each of these points.
  const QPoint first(30, 30), second(90, 30);  // the middle of each cell
  EXPECT_NE(w.at(first.x(), first.y()), QColor(Qt::blue));
  EXPECT_EQ(w.at(second.x(), second.y()), QColor(Qt::blue));
  fail = false;
  // Drawing alone must fetch the picture again; no new size calculation comes before it.
  w.list->DrawList();
  EXPECT_EQ(w.at(first.x(), first.y()), QColor(Qt::blue));
}

TEST(ListPaint, PreviewLinesHeadingsAndThePressedAppointment) {
  const QColor blue(0, 0, 175);
  // Glyph edges are blended with the background, so near matches count. Only the blue channel of c
  // is compared: for 175, a blue of 121 to 234 passes if red and green stay below 60.
  auto hasColour = [](const QImage& img, QRect r, QColor c) {
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) {
        const QColor p = img.pixelColor(x, y);
        if (p.blue() > 120 && p.red() < 60 && p.green() < 60 && qAbs(p.blue() - c.blue()) < 60) return true;
      }
    return false;
  };
  Window w(200, 3);
  w.list->setUseTextPreview(true);
  // The line break divides the item: the first line is the title, the rest the preview.
  w.list->AddItem("Titel1234\r\nVorschau123");
  w.list->CalcSizes();
  w.list->DrawList();
  const int lh = w.list->lineHeight();
  EXPECT_FALSE(hasColour(w.list->Surface(), QRect(3, 5, 100, lh - 2), blue)) << "title in black";
  EXPECT_TRUE(hasColour(w.list->Surface(), QRect(3, 5 + lh, 100, lh - 2), blue)) << "preview line in blue";

  Window h(200, 0);
  FakeAppointments none;
  h.list->SetMultiDayAppointments({at(2026, 3, 2), at(2026, 3, 3)}, std::vector<ListAppointments*>{&none, &none});
  h.list->DrawList();
  // A day without appointments still takes two items, so the second day's heading is item 3.
  const ListItem& second = h.list->Item(3);
  EXPECT_EQ(h.at(150, second.Top + second.Height), blue) << "heading underlined across the list";
  EXPECT_FALSE(hasColour(h.list->Surface(), QRect(3, second.Top + 2, 100, 8), blue)) << "gap above the heading";
  EXPECT_TRUE(hasColour(h.list->Surface(), QRect(3, second.Top + 12, 100, lh - 2), blue)) << "heading text";

  Window d(600, 1);
  FakeAppointments apps;
  auto a = appointment("Termin", at(2026, 3, 2, 9), at(2026, 3, 2, 11));
  a->color = 0x00A000;
  apps.items = {a};
  d.list->SetAppointments(apps, at(2026, 3, 2));
  d.list->DrawList();
  const ListItem& it = d.list->Item(1);
  EXPECT_EQ(d.at(19, it.WantedTop + 10), QColor(0, 160, 0));
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(100, it.Top + 5), QPointF(100, it.Top + 5), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  // No DrawList follows: the press has to repaint the item itself. The button stays down, because
  // the outline belongs to the pressed state.
  QApplication::sendEvent(d.list, &press);
  EXPECT_EQ(d.at(19, it.WantedTop + 10), QColor(Qt::white)) << "pressed: white outline in the colour bar";
  // Two pixels further right the bar keeps its colour, so the white is an outline and not a filled
  // bar.
  EXPECT_EQ(d.at(21, it.WantedTop + 10), QColor(0, 160, 0));
}
