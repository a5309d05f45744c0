/*
 * Builds the greeting window from top to bottom and decides what follows it. Each part is placed
 * from the bottom edge of the one before, so the order of construction matters and a longer text
 * pushes down all that comes after it. A click on a link and the Escape key both end in
 * List_ItemClick, which closes the window's own state first and then opens the help or the welcome
 * screen. On the way through the help, the welcome screen is left to the help window, which shows
 * it when it closes.
 */
#include "figure/frmFirstStart.h"

#include <QPainter>
#include <cmath>

#include "controls/DialogParts.h"
#include "figure/HelpKey.h"
#include "figure/OwnState.h"
#include "figure/frmFigure.h"
#include "figure/frmHelp.h"
#include "platform/ui/Fonts.h"
#include "shell/CStringLongStringStack.h"

namespace figure {

namespace {

// A small bunch of flowers beside the greeting.
QPixmap flowers() {
  QPixmap pm(66, 56);
  // A new pixmap has undefined contents, so it is cleared before anything is painted.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x3A, 0x8A, 0x3A), 2));
  p.drawLine(33, 54, 20, 22);
  p.drawLine(33, 54, 33, 16);
  p.drawLine(33, 54, 47, 24);
  // Each head is centred 4 pixels above the tip of its stem, for example (20, 18) over the stem
  // ending at (20, 22). The heads are painted after the stems and cover the tips.
  const std::pair<QPoint, QColor> heads[] = {{{20, 18}, QColor(0xE0, 0x40, 0x60)},
                                             {{33, 12}, QColor(0xF0, 0xB0, 0x20)},
                                             {{47, 20}, QColor(0x60, 0x70, 0xE0)}};
  for (const auto& [c, colour] : heads) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    for (int k = 0; k < 5; ++k) {
      // Five petals 72 degrees apart, 5 pixels from the centre: for the head at (20, 18) the first
      // lies at (25, 18), the second near (21.5, 22.8).
      const double a = k * 2 * 3.14159265 / 5;
      p.drawEllipse(QPointF(c.x() + 5 * std::cos(a), c.y() + 5 * std::sin(a)), 4, 4);
    }
    p.setBrush(QColor(0xFF, 0xE0, 0x60));
    p.drawEllipse(QPointF(c), 3, 3);
  }
  return pm;
}

// The width of the paragraphs and the links.
constexpr int kTextWidth = 300;
constexpr int kParagraphGap = 8;

}  // namespace

frmFirstStart::frmFirstStart(QWidget* parent) : BubbleWindow("frmFirstStart", parent) {
  SetIconPicture(flowers());
  Label1 = SetTitle(QStringLiteral("Herzlich willkommen!"), "Label1");
  Label1->setFont(platform::fontFor(QStringLiteral("MS Sans Serif"), 12, true));
  SetTitle(Label1->text(), "Label1");  // measured again in its own font
  SetBodyBelowIcon(true);
  picFlowers = findChild<QLabel*>(QStringLiteral("imgIcon"));

  QWidget* body = Body();
  const auto paragraph = [&](const char* name, const QString& text, int top) {
    return FittedLabel(body, name, text, 0, top, kTextWidth);
  };
  Label2 = paragraph("Label2",
                     QStringLiteral("Ich bin Calyra Orbelin und meine Aufgabe ist es, Ihren Computeralltag so bequem "
                                    "und angenehm wie möglich zu machen, Ihnen viele lästige Arbeitsschritte abzunehmen "
                                    "und Ihnen das Leben zu erleichtern."),
                     0);
  // QRect::bottom() is the last row inside the rectangle, hence the + 1. A label at 0 with a
  // height of 40 has its bottom at 39, so the next one starts at 39 + 1 + 8 = 48.
  Label3 = paragraph("Label3",
                     QStringLiteral("Dieses Programm ist wirklich einfach zu bedienen, doch um es kennen zu lernen, "
                                    "empfehle ich Ihnen sehr, zunächst die Schnelleinführung durchzuführen. Klicken Sie "
                                    "dazu auf den ersten Link unten."),
                     Label2->geometry().bottom() + 1 + kParagraphGap);
  Label4 = paragraph("Label4",
                     QStringLiteral("Ich hoffe, Sie werden bei der Verwendung dieses Programms viel Spaß haben und "
                                    "freue mich auf eine angenehme Zusammenarbeit."),
                     Label3->geometry().bottom() + 1 + kParagraphGap);
  Label5 = paragraph("Label5", QStringLiteral("Ihr Calyra Orbelin"), Label4->geometry().bottom() + 1 + kParagraphGap);

  Line4 = SeparatorLine(body, "Line4", QRect(0, Label5->geometry().bottom() + 1 + kParagraphGap, kTextWidth, 1),
                        RuleColour());

  List = new ctlOBList(body);
  List->setObjectName(QStringLiteral("List"));
  // The height of 60 is provisional. Once CalcSizes has run, the list takes its real height, or
  // keeps 60 if that is not above 0; FitBody comes after this because it needs the final size.
  List->setGeometry(0, Line4->geometry().bottom() + 1 + 6, kTextWidth, 60);
  shell::CStringLongStringStack links;
  // The order of the two items is fixed by List_ItemClick, which takes 1 as the introduction and 2
  // as starting at once.
  links.AddItem(QString(), 0,
                QStringLiteral("Klicken Sie hier, um jetzt die Schnelleinführung anzuzeigen und Calyra Orbelin "
                               "kennenzulernen."));
  links.AddItem(QString(), 0,
                QStringLiteral("Klicken Sie hier, um sofort loszulegen, ohne die Schnelleinführung zu verwenden."));
  List->SetItemsStrLngStrStack(links);
  List->CalcSizes();
  if (List->ListHeight() > 0) List->resize(List->width(), List->ListHeight());
  FitBody();
  // The keyboard starts on the links: Up and Down choose, Enter follows one.
  SetFirstField(List);
  connect(List, &ctlOBList::ItemClick, this, &frmFirstStart::List_ItemClick);
}

void frmFirstStart::CloseByEscape() { List_ItemClick(2); }

frmFirstStart::~frmFirstStart() = default;

void frmFirstStart::Form_Show() { List->DrawList(); }

void frmFirstStart::List_ItemClick(int Index) {
  if (Index != 1 && Index != 2) return;
  List->setClosed(true);
  // What follows uses Index and outside functions but no member, so it does not depend on the
  // window outliving its state. Keep it that way.
  CloseOwnState(this, true);
  if (Index == 1) {
    ShowHelpTopic(QStringLiteral("intro"));
    // Set after the topic was asked for, because the help window may not exist before that.
    if (frmHelp* help = frmHelp::Existing()) help->setShowWelcomeAfterClose(true);
  } else if (frmFigure* f = frmFigure::instance()) {
    f->ShowWelcome();
  }
}

QWidget* FirstStartWindow() { return new frmFirstStart; }

}  // namespace figure
