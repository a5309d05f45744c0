// What a control shows of what it holds: a multi-line text taller than its view shows a
// scroll bar (else its last lines hide with no sign that more follows), a picture area shows
// a picture (not nothing, not a transparent or one-coloured square), and a cell of a grid
// list is as large as the icon or picture it draws (else they are drawn over each other), and
// a list's selected row shows whole, clear of the fades at the list's edges.
#include <QAbstractScrollArea>
#include <QLabel>
#include <QScrollBar>
#include <QSet>
#include <algorithm>

#include "LayoutParts.h"
#include "controls/CYPicView.h"
#include "controls/ctlOBList.h"

namespace gallery::layout {

namespace {

// A label that shows a picture: it holds one, or it has no text and the program's name of
// a picture ("imgRemind", "Image1", "picIcon"); a picture view.
bool isPictureArea(const QWidget* w) {
  if (qobject_cast<const CYPicView*>(w)) return true;
  const auto* l = qobject_cast<const QLabel*>(w);
  if (!l) return false;
  if (!l->pixmap().isNull()) return true;
  const QString n = l->objectName();
  return l->text().isEmpty() &&
         (n.startsWith(QLatin1String("img")) || n.startsWith(QLatin1String("Image")) || n.startsWith(QLatin1String("pic")));
}

// The colours of a picture, every wholly transparent pixel as one: fewer than two, and it
// is blank (or one square of colour).
int coloursOf(const QImage& Picture, const QRect& Area, int Enough = 2) {
  QSet<QRgb> colours;
  for (int y = Area.top(); y <= Area.bottom() && colours.size() < Enough; ++y)
    for (int x = Area.left(); x <= Area.right() && colours.size() < Enough; ++x) {
      const QRgb c = Picture.pixel(x, y);
      colours.insert(qAlpha(c) == 0 ? 0 : c);
    }
  return int(colours.size());
}

}  // namespace

QString scrollProblem(const QWidget* w, const QWidget* Window) {
  const auto* area = qobject_cast<const QAbstractScrollArea*>(w);
  if (!area) return {};
  const QScrollBar* bar = area->verticalScrollBar();
  if (bar->maximum() <= bar->minimum()) return {};
  if (bar->isVisibleTo(Window) && !bar->geometry().isEmpty()) return {};
  return QStringLiteral("its content runs on below its view (%1 steps of scrolling), which shows no scroll bar")
      .arg(bar->maximum() - bar->minimum());
}

QString pictureProblem(const QWidget* w, const QWidget* Window, const QImage& Shot) {
  if (!isPictureArea(w)) return {};
  // A label's own picture; else what the window shows there (a picture view, or a label that
  // has lost its picture and shows the ground).
  if (const auto* l = qobject_cast<const QLabel*>(w); l && !l->pixmap().isNull()) {
    const QImage picture = l->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    if (coloursOf(picture, picture.rect()) >= 2) return {};
    return QStringLiteral("its picture (%1 × %2 px) is %3")
        .arg(picture.width())
        .arg(picture.height())
        .arg(qAlpha(picture.pixel(0, 0)) == 0 ? QStringLiteral("wholly transparent")
                                              : QStringLiteral("all ") + QColor(picture.pixel(0, 0)).name());
  }
  const QRect area = QRect(w->mapTo(Window, QPoint(0, 0)), w->size()).intersected(Shot.rect());
  if (area.isEmpty() || coloursOf(Shot, area) >= 2) return {};
  return QStringLiteral("the picture area %1 shows no picture, only %2")
      .arg(rectText(area), QColor(Shot.pixel(area.topLeft())).name());
}

QStringList cellProblems(const QWidget* w) {
  const auto* list = qobject_cast<const ctlOBList*>(w);
  if (!list) return {};
  QStringList problems;
  QSet<int> found;
  for (const ctlOBList::DrawnPicture& p : list->DrawnPictures()) {
    if (p.Cell.contains(p.At)) continue;
    // One line for the cells of one size: a grid's cells share it.
    const int size = p.Cell.width() * 10000 + p.Cell.height();
    if (found.contains(size)) continue;
    found.insert(size);
    problems << QStringLiteral("%1 cell %2: draws a picture of %3 × %4 px at %5, outside its cell %6")
                    .arg(nameOf(w))
                    .arg(p.Item)
                    .arg(p.At.width())
                    .arg(p.At.height())
                    .arg(rectText(p.At), rectText(p.Cell));
  }
  return problems;
}

QString selectionProblem(const QWidget* w) {
  const auto* list = qobject_cast<const ctlOBList*>(w);
  if (!list || !list->isVisible()) return {};
  const int selected = list->SelectedItem();
  if (selected <= 0 || selected > list->ListCount()) return {};
  const ListItem& row = list->Item(selected);
  if (row.Height <= 0) return {};
  const int view = list->height();
  const int top = row.Top - list->ListPos();
  const int bottom = top + row.Height;
  // The fades the list draws where more rows follow: as deep as those rows reach, 20 px at most.
  const int fadeAbove = std::min(20, std::max(0, list->ListPos()));
  const int fadeBelow = std::min(20, std::max(0, list->ListHeight() - list->ListPos() - view));
  QString where;
  if (bottom <= 0 || top >= view)
    where = QStringLiteral("out of the list's sight 0 to %1").arg(view);
  else if (top < fadeAbove)
    where = QStringLiteral("under the list's top fade 0 to %1").arg(fadeAbove);
  else if (bottom > view - fadeBelow)
    where = QStringLiteral("under the list's bottom fade %1 to %2").arg(view - fadeBelow).arg(view);
  else
    return {};
  return QStringLiteral("its selected row %1 (\"%2\") lies at %3 to %4, %5")
      .arg(selected)
      .arg(list->ItemText(selected))
      .arg(top)
      .arg(bottom)
      .arg(where);
}

}  // namespace gallery::layout
