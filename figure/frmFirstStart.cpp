#include "figure/frmFirstStart.h"

#include <QKeyEvent>
#include <QPainter>
#include <cmath>

#include "controls/DialogParts.h"
#include "figure/HelpKey.h"
#include "figure/frmFigure.h"
#include "figure/frmHelp.h"
#include "platform/ui/Fonts.h"
#include "shell/CStringLongStringStack.h"

namespace figure {

namespace {

// A small bunch of flowers beside the greeting.
QPixmap flowers() {
  QPixmap pm(66, 56);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x3A, 0x8A, 0x3A), 2));
  p.drawLine(33, 54, 20, 22);
  p.drawLine(33, 54, 33, 16);
  p.drawLine(33, 54, 47, 24);
  const std::pair<QPoint, QColor> heads[] = {{{20, 18}, QColor(0xE0, 0x40, 0x60)},
                                             {{33, 12}, QColor(0xF0, 0xB0, 0x20)},
                                             {{47, 20}, QColor(0x60, 0x70, 0xE0)}};
  for (const auto& [c, colour] : heads) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    for (int k = 0; k < 5; ++k) {
      const double a = k * 2 * 3.14159265 / 5;
      p.drawEllipse(QPointF(c.x() + 5 * std::cos(a), c.y() + 5 * std::sin(a)), 4, 4);
    }
    p.setBrush(QColor(0xFF, 0xE0, 0x60));
    p.drawEllipse(QPointF(c), 3, 3);
  }
  return pm;
}

}  // namespace

frmFirstStart::frmFirstStart(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  SetUpDialogWindow(this, "frmFirstStart");
  resize(330, 340);

  picFlowers = new QLabel(this);
  picFlowers->setObjectName(QStringLiteral("picFlowers"));
  picFlowers->setGeometry(25, 13, 66, 56);
  Label1 = DialogLabel(this, "Label1", QStringLiteral("Herzlich willkommen!"), QRect(100, 30, 200, 20));
  Label1->setFont(platform::fontFor(QStringLiteral("MS Sans Serif"), 12, true));
  Label2 =
      DialogLabel(this, "Label2",
                  QStringLiteral("Ich bin Calyra Orbelin und meine Aufgabe ist es, Ihren Computeralltag so bequem "
                                 "und angenehm wie möglich zu machen, Ihnen viele lästige Arbeitsschritte abzunehmen "
                                 "und Ihnen das Leben zu erleichtern."),
                  QRect(25, 76, 280, 56));
  Label3 =
      DialogLabel(this, "Label3",
                  QStringLiteral("Dieses Programm ist wirklich einfach zu bedienen, doch um es kennen zu lernen, "
                                 "empfehle ich Ihnen sehr, zunächst die Schnelleinführung durchzuführen. Klicken Sie "
                                 "dazu auf den ersten Link unten."),
                  QRect(25, 136, 280, 56));
  Label4 = DialogLabel(this, "Label4",
                       QStringLiteral("Ich hoffe, Sie werden bei der Verwendung dieses Programms viel Spaß haben und "
                                      "freue mich auf eine angenehme Zusammenarbeit."),
                       QRect(25, 196, 280, 42));
  Label5 = DialogLabel(this, "Label5", QStringLiteral("Ihr Calyra Orbelin"), QRect(25, 240, 280, 14));
  Line4 = new QWidget(this);
  Line4->setObjectName(QStringLiteral("Line4"));
  Line4->setAutoFillBackground(true);
  QPalette linePal = Line4->palette();
  linePal.setColor(QPalette::Window, QColor(53, 107, 195));
  Line4->setPalette(linePal);
  Line4->setGeometry(25, 262, 280, 1);

  List = new ctlOBList(this);
  List->setObjectName(QStringLiteral("List"));
  List->setGeometry(25, 268, 280, 60);
  shell::CStringLongStringStack links;
  links.AddItem(QString(), 0,
                QStringLiteral("Klicken Sie hier, um jetzt die Schnelleinführung anzuzeigen und Calyra Orbelin "
                               "kennenzulernen."));
  links.AddItem(QString(), 0,
                QStringLiteral("Klicken Sie hier, um sofort loszulegen, ohne die Schnelleinführung zu verwenden."));
  List->SetItemsStrLngStrStack(links);
  if (List->ListHeight > 0) {
    List->resize(List->width(), List->ListHeight);
    resize(width(), List->y() + List->height() + 16);
  }
  connect(List, &ctlOBList::ItemClick, this, &frmFirstStart::List_ItemClick);
}

frmFirstStart::~frmFirstStart() = default;

void frmFirstStart::Form_Show() {
  picFlowers->setPixmap(flowers());
  List->DrawList();
}

void frmFirstStart::List_ItemClick(int Index) {
  if (Index != 1 && Index != 2) return;
  List->Closed = true;
  frmFigure* f = frmFigure::instance();
  if (f) f->CloseStateByIndex(StateIndex, true, true);
  if (Index == 1) {
    ShowHelpTopic(QStringLiteral("intro"));
    if (frmHelp* help = HelpWindow(false)) help->ShowWelcomeAfterClose = true;
  } else if (f) {
    f->ShowWelcome();
  }
}

void frmFirstStart::keyPressEvent(QKeyEvent* e) {
  if (!HandleHelpKey(e->key(), e->modifiers())) QWidget::keyPressEvent(e);
}

QWidget* FirstStartWindow() { return new frmFirstStart; }

}  // namespace figure
