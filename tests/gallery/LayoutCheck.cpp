// The layout check of a bubble window: every control inside the bubble's inner area, every
// label's text within its label, no two controls over each other unless named.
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

bool shownIn(const QWidget* w, const QWidget* window) { return w->isVisibleTo(const_cast<QWidget*>(window)); }

QRect inWindow(const QWidget* w, const QWidget* window) {
  return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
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

}  // namespace

QStringList CheckLayout(const QWidget* Window, const QList<Overlap>& Overlaps) {
  QStringList problems;
  const auto* bubble = qobject_cast<const BubbleWindow*>(Window);
  if (!bubble) {
    problems << QStringLiteral("%1 is not a bubble window").arg(nameOf(Window));
    return problems;
  }
  const QRect inner = bubble->InnerRect();
  const QWidget* body = bubble->Body();

  // Inside the inner area, and every text within its control.
  for (const QWidget* w : Window->findChildren<QWidget*>()) {
    if (w->isWindow() || !shownIn(w, Window)) continue;
    const QRect r = inWindow(w, Window);
    if (w != body && !r.isEmpty() && !inner.contains(r))
      problems << QStringLiteral("%1 at (%2, %3, %4 × %5) reaches outside the bubble's inner area (%6, %7, %8 × %9)")
                      .arg(nameOf(w))
                      .arg(r.x())
                      .arg(r.y())
                      .arg(r.width())
                      .arg(r.height())
                      .arg(inner.x())
                      .arg(inner.y())
                      .arg(inner.width())
                      .arg(inner.height());
    QString problem;
    if (const auto* l = qobject_cast<const QLabel*>(w)) problem = labelProblem(l);
    else if (const auto* b = qobject_cast<const ctlButton*>(w)) problem = captionProblem(b, b->Caption(), b->Icon() ? 26 : 6);
    else if (const auto* c = qobject_cast<const ctlOBCheckBox*>(w)) problem = captionProblem(c, c->Caption(), 20);
    if (!problem.isEmpty()) problems << QStringLiteral("%1 (\"%2\"): %3").arg(nameOf(w), w->property("text").toString(), problem);
  }

  // Controls over each other: the body's own and the frame's.
  for (const QWidget* parent : {Window, body}) {
    QList<const QWidget*> controls;
    for (const QWidget* w : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (!w->isWindow() && w != body && shownIn(w, Window) && !w->geometry().isEmpty()) controls << w;
    for (int i = 0; i < controls.size(); ++i)
      for (int j = i + 1; j < controls.size(); ++j)
        if (controls[i]->geometry().intersects(controls[j]->geometry()) &&
            !allowed(Overlaps, nameOf(controls[i]), nameOf(controls[j])))
          problems << QStringLiteral("%1 and %2 lie over each other").arg(nameOf(controls[i]), nameOf(controls[j]));
  }
  return problems;
}

}  // namespace gallery
