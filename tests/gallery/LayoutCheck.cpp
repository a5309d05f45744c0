// The layout check of a bubble window: the frame's parts and the body inside the bubble's
// inner area, every control inside the control that holds it (Qt cuts off what lies
// outside, so a stray control would just vanish), no shown control without width or height,
// every text with room and contrast (LayoutText.cpp, LayoutContrast.cpp), every text, picture
// and grid cell whole (LayoutShown.cpp), no two controls of one container over each other
// unless named, and then the named one on top, the first field with the keyboard, the window
// on the screen and its drop-down measured (LayoutScreen.cpp), captions in their buttons'
// middle and in German (LayoutCaption.cpp), the controls its rules enable enabled, Tab
// through all of it (LayoutTab.cpp), and the window used as a user uses it (LayoutUse.cpp).
#include <QAbstractScrollArea>
#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <QPointer>

#include "Gallery.h"
#include "LayoutParts.h"
#include "controls/BubbleWindow.h"
#include "controls/ctlOBCombo.h"
#include "figure/frmFigure.h"

namespace gallery {

namespace {

using layout::nameOf;
using layout::rectText;

// A scroll area's viewport: what it holds is larger than it on purpose and shows in parts.
bool scrolls(const QWidget* w) {
  const auto* area = qobject_cast<const QAbstractScrollArea*>(w->parentWidget());
  return area && area->viewport() == w;
}

const Overlap* allowed(const QList<Overlap>& overlaps, const QString& a, const QString& b) {
  for (const Overlap& o : overlaps)
    if ((o.Below == a && o.OnTop == b) || (o.Below == b && o.OnTop == a)) return &o;
  return nullptr;
}

// The control of a container that a user sees at a point: the last one drawn there.
const QWidget* shownAt(const QList<const QWidget*>& placed, const QPoint& at) {
  const QWidget* top = nullptr;
  for (const QWidget* w : placed)
    if (w->geometry().contains(at) && (w->mask().isEmpty() || w->mask().contains(at - w->pos()))) top = w;
  return top;
}

struct Walk {
  const QWidget* window;
  const QList<Overlap>& overlaps;
  const QStringList& cuts;
  // The window as drawn, for the ground under each text.
  QImage shot;
  QStringList problems;

  // One control: its text, its rows, its text against the ground.
  void control(const QWidget* w) {
    const bool mayCut = cuts.contains(nameOf(w));
    if (const QString problem = layout::textProblem(w, mayCut); !problem.isEmpty())
      problems << QStringLiteral("%1 (\"%2\"): %3").arg(nameOf(w), layout::shownText(w), problem);
    problems << layout::listProblems(w, mayCut);
    if (const QString problem = layout::contrastProblem(w, window, shot); !problem.isEmpty())
      problems << QStringLiteral("%1 (\"%2\"): %3").arg(nameOf(w), layout::shownText(w), problem);
    problems << layout::listContrastProblems(w, window, shot);
    if (const QString problem = layout::scrollProblem(w, window); !problem.isEmpty())
      problems << QStringLiteral("%1: %2").arg(nameOf(w), problem);
    if (const QString problem = layout::pictureProblem(w, window, shot); !problem.isEmpty())
      problems << QStringLiteral("%1: %2").arg(nameOf(w), problem);
    problems << layout::cellProblems(w);
    if (const QString problem = layout::selectionProblem(w); !problem.isEmpty())
      problems << QStringLiteral("%1: %2").arg(nameOf(w), problem);
    if (const QString problem = layout::captionPlaceProblem(w); !problem.isEmpty())
      problems << QStringLiteral("%1 (\"%2\"): %3").arg(nameOf(w), layout::shownText(w), problem);
    if (const QString problem = layout::englishProblem(w); !problem.isEmpty())
      problems << QStringLiteral("%1 (\"%2\"): %3").arg(nameOf(w), layout::shownText(w), problem);
  }

  // Two controls over each other: named, and the one named on top is the one a user sees
  // in the middle of where they meet.
  void overlap(const QWidget* parent, const QList<const QWidget*>& placed, const QWidget* a, const QWidget* b) {
    const Overlap* meant = allowed(overlaps, nameOf(a), nameOf(b));
    if (!meant) {
      problems << QStringLiteral("%1 %2 and %3 %4 lie over each other in %5")
                      .arg(nameOf(a), rectText(a->geometry()), nameOf(b), rectText(b->geometry()), nameOf(parent));
      return;
    }
    const QPoint centre = a->geometry().intersected(b->geometry()).center();
    const QWidget* seen = shownAt(placed, centre);
    if (seen && nameOf(seen) != meant->OnTop)
      problems << QStringLiteral("%1 lies on top of %2 at (%3, %4) in %5, where %2 is meant to be seen")
                      .arg(nameOf(seen), meant->OnTop)
                      .arg(centre.x())
                      .arg(centre.y())
                      .arg(nameOf(parent));
  }

  // The controls one container shows, where they may lie in it: each inside that area and
  // none over another; then the same inside each of them.
  void container(const QWidget* parent, const QRect& area) {
    QList<const QWidget*> shown;
    for (const QWidget* w : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (!w->isWindow() && w->isVisibleTo(window)) shown << w;
    QList<const QWidget*> placed;
    for (const QWidget* w : shown) {
      control(w);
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
        if (placed[i]->geometry().intersects(placed[j]->geometry())) overlap(parent, placed, placed[i], placed[j]);
    // A control of no size still holds its own: each of them would lie outside it.
    for (const QWidget* w : shown) container(w, w->rect());
  }
};

// Two controls of the window with one name: a test or a named overlap that means one of them
// could meet the other. The parts of the program's drop-down (its text box and button) are
// the same in every drop-down.
QStringList sameNames(const QWidget* Window) {
  QHash<QString, int> count;
  for (const QWidget* w : Window->findChildren<QWidget*>()) {
    const QString n = w->objectName();
    if (n.isEmpty() || n.startsWith(QLatin1String("qt_")) || w->isWindow() ||
        qobject_cast<const ctlOBCombo*>(w->parentWidget()))
      continue;
    ++count[n];
  }
  QStringList problems;
  for (auto it = count.cbegin(); it != count.cend(); ++it)
    if (it.value() > 1) problems << QStringLiteral("%1 controls are named %2").arg(it.value()).arg(it.key());
  problems.sort();
  return problems;
}

// The control with the keyboard once the window opened is its first field (or a part of it,
// the text box of a drop-down).
QString keyboardProblem(const QWidget* Window, const QString& FirstField) {
  if (FirstField.isEmpty()) return {};
  const QWidget* field = nullptr;
  for (const QWidget* w : Window->findChildren<QWidget*>(FirstField))
    if (w->isVisibleTo(Window)) field = w;
  if (!field) return QStringLiteral("the first field %1 is not shown").arg(FirstField);
  const QWidget* focus = Window->focusWidget();
  if (focus && (focus == field || field->isAncestorOf(focus))) return {};
  return QStringLiteral("%1 has the keyboard, not the first field %2")
      .arg(focus ? nameOf(focus) : QStringLiteral("no control"), FirstField);
}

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
  if (const QString field = layout::textProblem(line, false); !field.isEmpty())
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

QStringList CheckLayout(const QWidget* Window, const QList<Overlap>& Overlaps, const QStringList& Cuts,
                        const QString& FirstField) {
  QStringList problems;
  if (const auto* figure = qobject_cast<const figure::frmFigure*>(Window)) {
    problems = figureProblems(figure);
  } else if (const auto* bubble = qobject_cast<const BubbleWindow*>(Window)) {
    // Drawing the window delivers nothing to it that changes what is checked.
    Walk walk{Window, Overlaps, Cuts, const_cast<QWidget*>(Window)->grab().toImage(), {}};
    walk.container(Window, bubble->InnerRect());
    problems = walk.problems + sameNames(Window);
  } else {
    return {QStringLiteral("%1 is not a bubble window").arg(nameOf(Window))};
  }
  if (const QString keyboard = keyboardProblem(Window, FirstField); !keyboard.isEmpty()) problems << keyboard;
  if (const QString off = layout::screenProblem(Window); !off.isEmpty()) problems << off;
  return problems;
}

QStringList CheckStates(const QWidget* Window, const QStringList& Enabled, const QStringList& Disabled) {
  QStringList problems;
  for (const bool enabled : {true, false})
    for (const QString& name : enabled ? Enabled : Disabled) {
      const QWidget* w = Window->findChild<QWidget*>(name);
      if (!w)
        problems << QStringLiteral("no control is named %1").arg(name);
      else if (w->isEnabled() != enabled)
        problems << QStringLiteral("%1 (\"%2\") is %3, its state wants it %4")
                        .arg(name, layout::shownText(w), w->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled"),
                             enabled ? QStringLiteral("enabled") : QStringLiteral("disabled"));
    }
  return problems;
}

QStringList CheckLayout(QWidget* Window, const GalleryWindow& Row) {
  QStringList problems = CheckLayout(Window, Row.Overlaps, Row.Cuts, Row.FirstField);
  problems << CheckStates(Window, Row.Enabled, Row.Disabled);
  problems << CheckTitle(Window, Row);
  const bool bubble = qobject_cast<const BubbleWindow*>(Window);
  if (!Row.DropDown.isEmpty()) {
    problems << CheckPopup(Window, Row.Cuts.contains(Row.DropDown));
    problems << CheckListKeys(Window, Row.OwnKeys);
  } else if (bubble) {
    // The figure's input line is left out: its Tab completes a word.
    problems << CheckTabChain(Window, Row.TabOrder);
    problems << CheckFocus(Window);
  }
  const QList<QPointer<QWidget>> shown = layout::shownWindows();
  problems << CheckUse(Window, Row);
  // What changes the window's values (an editor shows "OK" once changed) after CheckUse, on
  // the window in front again: a window that a use of it opened (an editor of a field) is
  // closed as a user closes it.
  if (bubble && Row.DropDown.isEmpty()) {
    layout::closeBubblesOpenedSince(shown, Window);
    Window->activateWindow();
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    problems << CheckListKeys(Window, Row.OwnKeys);
    problems << CheckSpace(Window);
    problems << CheckRowsKeep(Window);
    problems << CheckDatePair(Window, Row);
    problems << CheckOpenedStates(Window, Row);
  }
  return problems;
}

}  // namespace gallery
