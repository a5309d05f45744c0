// The layout check of a bubble window: the frame's parts and the body inside the bubble's
// inner area, every control inside the control that holds it (Qt cuts off what lies
// outside, so a stray control would just vanish), no shown control without width or height,
// every label's text within its label, every field as high as its font and frame and its
// text shown whole, and no two controls of one container over each other unless named.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include "Gallery.h"
#include "controls/BubbleWindow.h"
#include "controls/ctlButton.h"
#include "controls/ctlOBCheckBox.h"
#include "controls/ctlOBCombo.h"
#include "controls/ctlOBList.h"
#include "figure/frmFigure.h"

namespace gallery {

namespace {

// Text may touch the label's edge by this much (rounding of the font's metrics).
constexpr int kSlack = 1;

QString nameOf(const QWidget* w) {
  const QString n = w->objectName();
  return n.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : n;
}

QString rectText(const QRect& r) {
  return QStringLiteral("(%1, %2, %3 × %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A scroll area's viewport: what it holds is larger than it on purpose and shows in parts.
bool scrolls(const QWidget* w) {
  const auto* area = qobject_cast<const QAbstractScrollArea*>(w->parentWidget());
  return area && area->viewport() == w;
}

// The room a label's text needs at the label's width.
QString labelProblem(const QLabel* l) {
  if (l->text().isEmpty() || !l->pixmap().isNull()) return {};
  const QRect room = l->contentsRect();
  if (l->wordWrap()) {
    const int need = l->heightForWidth(l->width());
    if (need > l->height() + kSlack)
      return QStringLiteral("needs %1 px height, has %2").arg(need).arg(l->height());
    return {};
  }
  const QSize need = l->sizeHint();
  if (need.width() > room.width() + kSlack + l->margin() * 2)
    return QStringLiteral("needs %1 px width, has %2").arg(need.width()).arg(room.width());
  if (need.height() > l->height() + kSlack)
    return QStringLiteral("needs %1 px height, has %2").arg(need.height()).arg(l->height());
  return {};
}

QString captionProblem(const QWidget* w, const QString& caption, int extra) {
  if (caption.isEmpty() || caption.startsWith(u'\\')) return {};
  QString text = caption;
  text.remove(u'&');
  const int need = w->fontMetrics().horizontalAdvance(text) + extra;
  if (need > w->width() + kSlack) return QStringLiteral("caption needs %1 px width, has %2").arg(need).arg(w->width());
  if (w->fontMetrics().height() > w->height() + kSlack)
    return QStringLiteral("caption needs %1 px height, has %2").arg(w->fontMetrics().height()).arg(w->height());
  return {};
}

// The frame a field draws round its text, on each side.
int fieldFrame(const QWidget* w) {
  if (const auto* e = qobject_cast<const QLineEdit*>(w))
    return e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) : 0;
  if (const auto* f = qobject_cast<const QFrame*>(w)) return f->frameWidth();
  if (qobject_cast<const QComboBox*>(w)) return w->style()->pixelMetric(QStyle::PM_ComboBoxFrameWidth, nullptr, w);
  // The program's own fields and lists draw a line of one pixel.
  return 1;
}

bool isField(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const ctlOBCombo*>(w) ||
         qobject_cast<const ctlOBList*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QAbstractScrollArea*>(w);
}

// The width a line edit has for its text: inside its frame and margins, with room for the
// caret behind the last character.
int lineRoom(const QLineEdit* e) {
  QStyleOptionFrame panel;
  panel.initFrom(e);
  panel.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, e) : 0;
  panel.midLineWidth = 0;
  panel.state |= QStyle::State_Sunken;
  const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &panel, e).marginsRemoved(e->textMargins());
  return r.width() - 2 * 2 - 1;
}

// The width a field of the program's own has for its text where it draws it without the
// keyboard: inside its frame, left of its drop or "..." button and its colour mark.
int comboRoom(const ctlOBCombo* c) {
  const int W = c->width(), H = c->height();
  const int top = (H - c->fontMetrics().height()) / 2;
  const int left = top + (c->UseColors() && c->SelectedColor() >= 0 ? 5 : 0);
  return c->HasList() ? W - (H - 2) - 1 - left : c->Has3Dots() ? W - H - 4 - left : W - 2 - left;
}

// A field lower than its font and frame cuts its text; a drop-down or line field narrower
// than its text shows it cut or shortened to "…", unless MayCut (a text longer on purpose
// than any field of the window could show).
QString fieldProblem(const QWidget* w, bool MayCut) {
  // The text box a field of the program's own shows while it has the keyboard is part of it.
  if (qobject_cast<const ctlOBCombo*>(w->parentWidget())) return {};
  const int need = w->fontMetrics().height() + 2 * fieldFrame(w);
  if (w->height() + kSlack < need) return QStringLiteral("needs %1 px height, has %2").arg(need).arg(w->height());
  if (MayCut) return {};
  QString text;
  int room = 0;
  if (const auto* c = qobject_cast<const ctlOBCombo*>(w)) {
    text = c->Text();
    room = c->txt()->isVisible() ? lineRoom(c->txt()) : comboRoom(c);
  } else if (const auto* e = qobject_cast<const QLineEdit*>(w)) {
    text = e->displayText();
    room = lineRoom(e);
  } else {
    return {};
  }
  const int advance = w->fontMetrics().horizontalAdvance(text);
  if (advance > room + kSlack) return QStringLiteral("text needs %1 px width, has %2").arg(advance).arg(room);
  return {};
}

QString shownText(const QWidget* w) {
  if (const auto* c = qobject_cast<const ctlOBCombo*>(w)) return c->Text();
  return w->property("text").toString();
}

bool allowed(const QList<Overlap>& overlaps, const QString& a, const QString& b) {
  for (const Overlap& o : overlaps)
    if ((o.first == a && o.second == b) || (o.first == b && o.second == a)) return true;
  return false;
}

QString textProblem(const QWidget* w, bool MayCut) {
  if (isField(w)) return fieldProblem(w, MayCut);
  if (const auto* l = qobject_cast<const QLabel*>(w)) return labelProblem(l);
  if (const auto* b = qobject_cast<const ctlButton*>(w)) return captionProblem(b, b->Caption(), b->Icon() ? 26 : 6);
  if (const auto* c = qobject_cast<const ctlOBCheckBox*>(w)) return captionProblem(c, c->Caption(), 20);
  return {};
}

struct Walk {
  const QWidget* window;
  const QList<Overlap>& overlaps;
  const QStringList& cuts;
  QStringList problems;

  // The controls one container shows, where they may lie in it: each inside that area and
  // none over another; then the same inside each of them.
  void container(const QWidget* parent, const QRect& area) {
    QList<const QWidget*> shown;
    for (const QWidget* w : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (!w->isWindow() && w->isVisibleTo(window)) shown << w;
    QList<const QWidget*> placed;
    for (const QWidget* w : shown) {
      const QString problem = textProblem(w, cuts.contains(nameOf(w)));
      if (!problem.isEmpty())
        problems << QStringLiteral("%1 (\"%2\"): %3").arg(nameOf(w), shownText(w), problem);
      if (w->geometry().isEmpty()) {
        problems << QStringLiteral("%1 is shown without size %2").arg(nameOf(w), rectText(w->geometry()));
        continue;
      }
      placed << w;
      if (!scrolls(parent) && !area.contains(w->geometry()))
        problems << QStringLiteral("%1 at %2 reaches outside %3 %4")
                        .arg(nameOf(w), rectText(w->geometry()),
                             parent == window ? QStringLiteral("the bubble's inner area") : nameOf(parent), rectText(area));
    }
    for (qsizetype i = 0; i < placed.size(); ++i)
      for (qsizetype j = i + 1; j < placed.size(); ++j)
        if (placed[i]->geometry().intersects(placed[j]->geometry()) &&
            !allowed(overlaps, nameOf(placed[i]), nameOf(placed[j])))
          problems << QStringLiteral("%1 %2 and %3 %4 lie over each other in %5")
                          .arg(nameOf(placed[i]), rectText(placed[i]->geometry()), nameOf(placed[j]),
                               rectText(placed[j]->geometry()), nameOf(parent));
    // A control of no size still holds its own: each of them would lie outside it.
    for (const QWidget* w : shown) container(w, w->rect());
  }
};

// The share of the area's pixels that are not the blank white of the sign the figure holds.
double drawnShare(const QImage& picture, const QRect& area) {
  int drawn = 0, all = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      ++all;
      const QRgb c = picture.pixel(x, y);
      if (qRed(c) < 240 || qGreen(c) < 240 || qBlue(c) < 240) ++drawn;
    }
  return all ? double(drawn) / all : 1;
}

// The figure's window: its input line lies on the blank sign the figure holds, inside the
// window, and no window beside it (a bubble, the completion list) lies over the line.
QStringList figureProblems(const figure::frmFigure* figure) {
  QStringList problems;
  const QLineEdit* line = figure->findChild<QLineEdit*>(QStringLiteral("txtInput"));
  if (!line || !line->isVisible()) return {QStringLiteral("the input line is not shown")};
  const QRect at = line->geometry();
  if (at.isEmpty()) return {QStringLiteral("txtInput is shown without size %1").arg(rectText(at))};
  if (!figure->rect().contains(at))
    problems << QStringLiteral("txtInput at %1 reaches outside the figure %2")
                    .arg(rectText(at), rectText(figure->rect()));
  const QImage face = figure->Surface();
  const QRect under = at.intersected(face.rect());
  if (drawnShare(face, under) > 0.02)
    problems << QStringLiteral("txtInput at %1 lies over the figure, not on its sign").arg(rectText(at));
  if (const QString field = fieldProblem(line, false); !field.isEmpty())
    problems << QStringLiteral("txtInput (\"%1\"): %2").arg(line->text(), field);
  // The completion list opens under the caret: it may cover the line's empty lower edge.
  const int textHeight = line->fontMetrics().height();
  const QRect onScreen(line->mapToGlobal(QPoint(0, (at.height() - textHeight) / 2)), QSize(at.width(), textHeight));
  for (const QWidget* w : QApplication::topLevelWidgets())
    if (w != figure && w->isVisible() && !w->windowFlags().testFlag(Qt::WindowStaysOnBottomHint) &&
        w->frameGeometry().intersects(onScreen))
      problems << QStringLiteral("%1 %2 lies over the input line's text %3")
                      .arg(nameOf(w), rectText(w->frameGeometry()), rectText(onScreen));
  return problems;
}

}  // namespace

QStringList CheckLayout(const QWidget* Window, const QList<Overlap>& Overlaps, const QStringList& Cuts) {
  if (const auto* figure = qobject_cast<const figure::frmFigure*>(Window)) return figureProblems(figure);
  const auto* bubble = qobject_cast<const BubbleWindow*>(Window);
  if (!bubble) return {QStringLiteral("%1 is not a bubble window").arg(nameOf(Window))};
  Walk walk{Window, Overlaps, Cuts, {}};
  walk.container(Window, bubble->InnerRect());
  return walk.problems;
}

}  // namespace gallery
