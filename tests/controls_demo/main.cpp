// Shows the list control in every display style.
//   controls_demo                       the demo window
//   controls_demo --focus-sheet PREFIX  walks the window's Tab order on a white ground (the
//                                       bubble's colour) and writes pictures PREFIX-1.png, ...:
//                                       each control without and with the keyboard, side by side
#include <QApplication>
#include <QPainter>
#include <QTimer>

#include "ControlsDemo.h"
#include "ControlsDemoII.h"
#include "controls/ctlOBList.h"
#include "platform/Paths.h"
#include "shell/ui/frmEmpty.h"

namespace {

// The control a focused part belongs to (the combo box of its text box).
QWidget* controlOf(QWidget* w, QWidget* window) {
  // Climbs until the parent is the window or its child named ControlsII, so a text box inside a
  // combo box yields the combo box whichever of the two holds it. A widget without a parent comes
  // back unchanged.
  while (w->parentWidget() && w->parentWidget() != window && w->parentWidget() != window->findChild<QWidget*>(QStringLiteral("ControlsII")))
    w = w->parentWidget();
  return w;
}

int focusSheet(ControlsDemo& demo, const QString& prefix) {
  QPalette pal = demo.palette();
  pal.setColor(QPalette::Window, Qt::white);
  demo.setPalette(pal);
  demo.show();
  demo.activateWindow();
  QApplication::processEvents();
  demo.drawAll();
  // Qt's focus chain is a ring, so the walk starts at the window and ends when it comes round to
  // it again, or at 80 entries. The chain also holds widgets Tab never stops at, hence the test
  // for the TabFocus bit.
  QList<QWidget*> chain;
  QWidget* w = &demo;
  do {
    w = w->nextInFocusChain();
    if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() && !chain.contains(w)) chain << w;
  } while (w != &demo && chain.size() < 80);

  QList<std::pair<QImage, QImage>> rows;
  // Somewhere to put the keyboard while a control is pictured without it. It is made after the
  // chain was gathered and covers one pixel; the window owns it.
  auto* parking = new QWidget(&demo);
  parking->setFocusPolicy(Qt::StrongFocus);
  parking->setGeometry(0, 0, 1, 1);
  parking->show();
  for (QWidget* part : chain) {
    if (part == parking) continue;
    parking->setFocus();
    QApplication::processEvents();
    QWidget* control = controlOf(part, &demo);
    // Four extra pixels on each side keep a focus mark drawn outside the control in the picture:
    // 100 x 20 becomes 108 x 28.
    const QRect r = QRect(control->mapTo(&demo, QPoint(0, 0)), control->size()).adjusted(-4, -4, 4, 4);
    const QImage without = demo.grab(r).toImage();
    part->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // A part that refused the keyboard or got hidden has no second state to show, so it gives no
    // row.
    if (!part->isVisible() || !part->hasFocus()) continue;
    rows << std::make_pair(without, demo.grab(r).toImage());
  }
  // Sheets of about 600 pixels: PREFIX-1.png, PREFIX-2.png, ...
  int page = 0;
  for (qsizetype first = 0; first < rows.size();) {
    int width = 0, height = 0;
    qsizetype last = first;
    // The first row is taken whatever its height, otherwise a picture over 594 pixels high would
    // never fit and the outer loop would not advance. Rows 28 high use 34 each, so 17 of them
    // (578) fill a sheet and the 18th starts the next.
    while (last < rows.size() && (last == first || height + rows[last].first.height() + 6 <= 600)) {
      width = qMax(width, rows[last].first.width() * 2 + 30);
      height += qMax(rows[last].first.height(), rows[last].second.height()) + 6;
      ++last;
    }
    QImage sheet(qMax(1, width), qMax(1, height), QImage::Format_RGB32);
    sheet.fill(QColor(110, 119, 128));
    QPainter p(&sheet);
    int y = 0;
    for (qsizetype i = first; i < last; ++i) {
      p.drawImage(0, y, rows[i].first);
      p.drawImage(rows[i].first.width() + 30, y, rows[i].second);
      y += qMax(rows[i].first.height(), rows[i].second.height()) + 6;
    }
    p.end();
    if (!sheet.save(QStringLiteral("%1-%2.png").arg(prefix).arg(++page))) return 1;
    first = last;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  platform::setProgramFolder(QStringLiteral(ORBELIN_PROGRAM_DIR));
  shell::frmEmpty::instance().Form_Load();
  ControlsDemo demo;
  const QStringList args = app.arguments();
  const qsizetype sheet = args.indexOf(QStringLiteral("--focus-sheet"));
  // Index 0 is the program itself and -1 means the switch is absent. With no prefix after it, the
  // switch is ignored and the window opens as usual.
  if (sheet > 0 && sheet + 1 < args.size()) return focusSheet(demo, args.at(sheet + 1));
  demo.show();
  // Runs once the event loop has started, because the combo boxes are drawn over the background of
  // a window already placed.
  QTimer::singleShot(0, &demo, [&demo] { demo.drawAll(); });
  return app.exec();
}
