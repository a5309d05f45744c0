// Where windows lie on the screen: a window with its bubble and tail inside the screen's work
// area (a laptop's screen of 1280 × 800 included), and the drop-down list or date picker a
// field opened measured like a window: on the screen, no taller than the window it drops
// from, its list inside it with the highlighted row in sight and its rows whole, the
// picker's seven columns of days inside the room they are drawn in, on the month of its
// field's date with that day marked.
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>

#include "Gallery.h"
#include "LayoutParts.h"
#include "controls/frmComboList.h"
#include "controls/frmDTPicker.h"
#include "controls/ctlOBCombo.h"
#include "controls/ctlOBList.h"
#include "shell/ui/modPopup.h"

namespace gallery::layout {

QString screenProblem(const QWidget* w) {
  const QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
  if (!screen) return {};
  const QRect work = screen->availableGeometry();
  const QRect at = w->frameGeometry();
  if (work.contains(at)) return {};
  QStringList over;
  if (at.left() < work.left()) over << QStringLiteral("%1 px left").arg(work.left() - at.left());
  if (at.right() > work.right()) over << QStringLiteral("%1 px right").arg(at.right() - work.right());
  if (at.top() < work.top()) over << QStringLiteral("%1 px above").arg(work.top() - at.top());
  if (at.bottom() > work.bottom()) over << QStringLiteral("%1 px below").arg(at.bottom() - work.bottom());
  return QStringLiteral("%1 %2 reaches %3 the screen's work area %4")
      .arg(nameOf(w), rectText(at), over.join(QStringLiteral(" and ")), rectText(work));
}

}  // namespace gallery::layout

namespace gallery {

namespace {

using layout::nameOf;
using layout::rectText;

// The field of Window the open popup belongs to; null when none is open or it belongs to
// another window.
const QWidget* popupOwner(const QWidget* Popup, const QWidget* Window) {
  const QObject* owner = nullptr;
  if (const auto* list = qobject_cast<const frmComboList*>(Popup))
    owner = list->LinkedCtl() ? list->LinkedCtl() : list->LinkedForm();
  else if (const auto* picker = qobject_cast<const frmDTPicker*>(Popup))
    owner = picker->DestinationObject();
  const auto* field = qobject_cast<const QWidget*>(owner);
  return field && (field == Window || Window->isAncestorOf(field)) ? field : nullptr;
}

// The date a field shows ("15.12.2026", also after a weekday).
QDate fieldDate(const QWidget* Field) {
  const auto* combo = qobject_cast<const ctlOBCombo*>(Field);
  if (!combo) return {};
  static const QRegularExpression date(QStringLiteral(R"((\d{1,2})\.(\d{1,2})\.(\d{4}))"));
  const QRegularExpressionMatch m = date.match(combo->Text());
  return m.hasMatch() ? QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt()) : QDate();
}

// The picker opens on the month of its field's date and marks its day: the day's cell filled
// in the picker's colour of the picked day.
QStringList pickerDateProblems(const frmDTPicker* Picker, const QWidget* Field) {
  const QDate date = fieldDate(Field);
  if (!date.isValid()) return {};
  const QDate shown(Picker->CurYear(), Picker->CurMonth(), 1);
  if (shown.year() != date.year() || shown.month() != date.month())
    return {QStringLiteral("it shows %1, its field's date %2 lies in %3")
                .arg(shown.toString(QStringLiteral("MM/yyyy")), date.toString(QStringLiteral("dd.MM.yyyy")),
                     date.toString(QStringLiteral("MM/yyyy")))};
  const qint64 offset = Picker->firstCellDate().daysTo(date);
  const QImage& grid = Picker->gridSurface();
  if (offset < 0 || offset >= 42 || grid.isNull()) return {QStringLiteral("its grid does not hold %1").arg(date.toString(QStringLiteral("dd.MM.yyyy")))};
  const QPoint cell = Picker->cellOrigin(int(offset / 7) + 1, int(offset % 7) + 1);
  int marked = 0, all = 0;
  for (int y = cell.y() + 2; y < cell.y() + Picker->rowHeight() - 3; ++y)
    for (int x = cell.x() + 2; x < cell.x() + Picker->columnWidth() - 3; ++x) {
      if (!grid.rect().contains(x, y)) continue;
      ++all;
      if (QColor(grid.pixel(x, y)) == frmDTPicker::Blue()) ++marked;
    }
  if (all > 0 && marked * 2 >= all) return {};
  return {QStringLiteral("its day %1 is not marked (%2 of %3 pixels of its cell in the picked day's colour)")
              .arg(date.toString(QStringLiteral("dd.MM.yyyy")))
              .arg(marked)
              .arg(all)};
}

QStringList listProblems(const frmComboList* Popup, bool MayCut) {
  const auto* list = Popup->findChild<ctlOBList*>(QStringLiteral("List"));
  if (!list || !list->isVisible()) return {QStringLiteral("the drop-down shows no list")};
  QStringList problems;
  if (!Popup->rect().contains(list->geometry()))
    problems << QStringLiteral("its list %1 reaches outside the drop-down %2")
                    .arg(rectText(list->geometry()), rectText(Popup->rect()));
  const int shown = list->HighlightedItem() > 0 ? list->HighlightedItem() : list->SelectedItem();
  if (shown > 0 && shown <= list->ListCount()) {
    const ListItem& row = list->Item(shown);
    const int top = row.Top - list->ListPos();
    if (top < 0 || top + row.Height > list->height())
      problems << QStringLiteral("its highlighted row %1 (\"%2\") lies at %3 to %4, out of the list's sight 0 to %5")
                      .arg(shown)
                      .arg(list->ItemText(shown))
                      .arg(top)
                      .arg(top + row.Height)
                      .arg(list->height());
  }
  problems << layout::listProblems(list, MayCut);
  return problems;
}

// The seven columns of days, each as wide as the picker draws it, inside the room the grid
// is drawn in, and that room inside the picker; the month of the field's date shown and its
// day marked.
QStringList pickerProblems(const frmDTPicker* Picker, const QWidget* Field) {
  QStringList problems;
  problems << pickerDateProblems(Picker, Field);
  const QWidget* grid = Picker->picList();
  const int daysRight = Picker->cellOrigin(1, 7).x() + Picker->columnWidth() - 1;
  if (daysRight > grid->width())
    problems << QStringLiteral("its seven columns of days need %1 px, its grid is %2 px wide")
                    .arg(daysRight)
                    .arg(grid->width());
  if (!Picker->rect().contains(grid->geometry()))
    problems << QStringLiteral("its grid %1 reaches outside the picker %2")
                    .arg(rectText(grid->geometry()), rectText(Picker->rect()));
  return problems;
}

}  // namespace

QStringList CheckPopup(const QWidget* Window, bool MayCut) {
  const QWidget* popup = shell::FreeBubbleFrm();
  const QWidget* field = popup && popup->isVisible() ? popupOwner(popup, Window) : nullptr;
  if (!field) return {QStringLiteral("no drop-down or date picker of %1 is open").arg(nameOf(Window))};
  QStringList problems;
  if (const QString off = layout::screenProblem(popup); !off.isEmpty()) problems << off;
  if (const auto* list = qobject_cast<const frmComboList*>(popup)) {
    if (popup->height() > Window->height())
      problems << QStringLiteral("it is %1 px tall, taller than %2 (%3 px)")
                      .arg(popup->height())
                      .arg(nameOf(Window))
                      .arg(Window->height());
    problems << listProblems(list, MayCut);
  } else if (const auto* picker = qobject_cast<const frmDTPicker*>(popup)) {
    problems << pickerProblems(picker, field);
  }
  for (QString& p : problems) p = QStringLiteral("%1 of %2: %3").arg(nameOf(popup), nameOf(field), p);
  return problems;
}

}  // namespace gallery
