// The layout check of a bubble window: the frame's parts and the body inside the bubble's
// inner area, every control inside the control that holds it (Qt cuts off what lies
// outside, so a stray control would just vanish), every label's text within its label, and
// no two controls of one container over each other unless named.
#include <QAbstractScrollArea>
#include <QFontMetrics>
#include <QLabel>

#include "Gallery.h"
#include "controls/BubbleWindow.h"
#include "controls/ctlButton.h"
#include "controls/ctlOBCheckBox.h"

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

bool allowed(const QList<Overlap>& overlaps, const QString& a, const QString& b) {
  for (const Overlap& o : overlaps)
    if ((o.first == a && o.second == b) || (o.first == b && o.second == a)) return true;
  return false;
}

QString textProblem(const QWidget* w) {
  if (const auto* l = qobject_cast<const QLabel*>(w)) return labelProblem(l);
  if (const auto* b = qobject_cast<const ctlButton*>(w)) return captionProblem(b, b->Caption(), b->Icon() ? 26 : 6);
  if (const auto* c = qobject_cast<const ctlOBCheckBox*>(w)) return captionProblem(c, c->Caption(), 20);
  return {};
}

struct Walk {
  const QWidget* window;
  const QList<Overlap>& overlaps;
  QStringList problems;

  // The controls one container shows, where they may lie in it: each inside that area and
  // none over another; then the same inside each of them.
  void container(const QWidget* parent, const QRect& area) {
    QList<const QWidget*> shown;
    for (const QWidget* w : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (!w->isWindow() && w->isVisibleTo(window)) shown << w;
    QList<const QWidget*> placed;
    for (const QWidget* w : shown) {
      const QString problem = textProblem(w);
      if (!problem.isEmpty())
        problems << QStringLiteral("%1 (\"%2\"): %3").arg(nameOf(w), w->property("text").toString(), problem);
      if (w->geometry().isEmpty()) continue;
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

}  // namespace

QStringList CheckLayout(const QWidget* Window, const QList<Overlap>& Overlaps) {
  const auto* bubble = qobject_cast<const BubbleWindow*>(Window);
  if (!bubble) return {QStringLiteral("%1 is not a bubble window").arg(nameOf(Window))};
  Walk walk{Window, Overlaps, {}};
  walk.container(Window, bubble->InnerRect());
  return walk.problems;
}

}  // namespace gallery
