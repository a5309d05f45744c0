/*
 * Builds the about window from the top down, each text placed under the measured height of the one
 * before, and then keeps its slogan area changing. ShowSlogan is the one place that picks a slogan
 * and lays out its text, line and footnote; the constructor, a double click on the slogan and the
 * icon click all go through it. The mouse reaches the labels' actions through the event filter,
 * since they are plain labels without click signals. The slogan functions and the version text
 * need no window.
 */
#include "figure/frmAbout.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QRandomGenerator>
#include <algorithm>

#include "controls/DialogParts.h"
#include "figure/OwnState.h"
#include "figure/frmFigure.h"
#include "figure/frmSplash.h"
#include "platform/ui/Fonts.h"
#include "shell/ui/frmEmpty.h"

namespace figure {

namespace {

// The position in this list is the slogan's number. SloganFootnote picks its special notes by 12,
// 25 and 28, so an entry inserted before them moves the notes to the wrong slogans. The list must
// also keep kSloganCount entries: with fewer, the last pointers would be null.
const char* const kSlogans[kSloganCount] = {
    "NEU! Jetzt mit 10 Sekunden Garantie gegen Durchrostung!",
    "NEU! Jetzt in mehr als 16 Millionen Farben!",
    "NEU! Jetzt mit 20% mehr sinnlosen Werbesprüchen!",
    "NEU! Jetzt 5 Bytes mehr in jeder Packung!",
    "Die clevere Alternative zum Heftzweckenentferner!",
    "NEU! Jetzt mit IBS, AAR, EKV und ABE!",
    "NEU! Jetzt auch in blau!",
    "Bald auch in deutsch erhältlich!",
    "NEU! Mit integriertem Programmbeschleuniger!",
    "NEU! Noch stärkere Tiefenwirkung!",
    "NEU! Jetzt auch auf CD!",
    "Nur echt mit diesem Hinweis!",
    "[Hier sinnlosen Werbetext einsetzen]",
    "Wenn Sie jetzt bestellen, erhalten Sie 3 Bytes gratis dazu!",
    "Wer Orbelin mag, wird Orbelin lieben!",
    "Nur jetzt mit diesem Werbespruch!",
    "Der mit dem unvergleichlichen Aroma!",
    "Wer ihn nicht hat, kann dies nicht lesen!",
    "NEU! Jetzt auch ohne gesundheitsschädliche Zusatzstoffe!",
    "NEU! Mit maximal 0,3% Fett!",
    "In vielen leckeren Geschmacksrichtungen!",
    "Mit vielen versteckten Zusatz-Features!",
    "Jetzt auch auf Ihrem Computer!",
    "Entwickelt mit betreuungs-intensiven Entwicklungs-Ressourcen (B.I.E.R.)",
    "Der schnelle Weg zum großen Geld!",
    "NEU! Jetzt mit 5% weniger Bugs¹",
    "Pünktlich zum Weihnachtsgeschäft!",
    "Abstürze zeigen lediglich, dass dieses Produkt desktop-kompatibel ist.",
    "9 von 10 befragten Benutzern sind hoch zufrieden mit diesem Programm.¹",
};

const QString kMark = QStringLiteral("¹");
// The width of the window's texts, and the room between its paragraphs.
constexpr int kTextWidth = 290;
constexpr int kGap = 8;
constexpr int kFootnoteLineWidth = 120;

}  // namespace

QString SloganText(int number) {
  if (number < 0 || number >= kSloganCount) return {};
  QString s = QString::fromUtf8(kSlogans[number]);
  // Slogans 25 and 28 carry the mark in their text already and must not get a second one; 12 has
  // no footnote and so gets no mark.
  if (number != 12 && !s.endsWith(kMark)) s += kMark;
  return s;
}

QString SloganFootnote(int number) {
  switch (number) {
    case 12: return {};
    case 25: return QStringLiteral("¹ Fehlerquote dieser Aussage: ±10%");
    case 28: return QStringLiteral("¹ befragt wurden 10 Entwickler von Calyra Orbelin");
    default: return QStringLiteral("¹ Scherzhafte Aussage ohne irgendeinen Sinn");
  }
}

QString AboutVersionText(const QString& version) {
  const QStringList parts = version.split(QLatin1Char('.'), Qt::SkipEmptyParts);
  // Only the last part counts, and only when there are at least two: "2.4.57" gives "Version
  // 1.01.57", while "7" or an empty text gives "Version 1.01.0".
  const QString revision = parts.size() > 1 ? parts.last() : QStringLiteral("0");
  return QStringLiteral("Version 1.01.") + revision;
}

frmAbout::frmAbout(QWidget* parent) : BubbleWindow("frmAbout", parent) {
  lblTitle = SetTitle(QStringLiteral("Info über Calyra Orbelin"), "lblTitle");
  QWidget* body = Body();
  // The figure's large icon left of the product name, with the click area over it.
  imgIcon = new QLabel(body);
  imgIcon->setObjectName(QStringLiteral("imgIcon"));
  imgIcon->setPixmap(shell::frmEmpty::instance().LgIconPixmap(9));
  imgIcon->setGeometry(0, 0, LargeIconSize.width(), LargeIconSize.height());
  Image1 = new QLabel(body);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(0, 0, 45, 48);
  Image1->setCursor(shell::frmEmpty::instance().curHand());
  // A label has no click signal, so its presses and releases are caught in eventFilter.
  Image1->installEventFilter(this);

  // 45 pixels of click area and 6 of room put the texts at 51, which leaves them 239 of the 290
  // pixels.
  const int textLeft = Image1->width() + 6;
  Label2 = DialogLabel(body, "Label2", QStringLiteral("Calyra Orbelin"), QRect(textLeft, 5, kTextWidth - textLeft, 0));
  Label2->setFont(platform::fontFor(QStringLiteral("MS Sans Serif"), 12, true));
  FitLabelHeight(Label2);
  lblVersion = FittedLabel(body, "lblVersion", AboutVersionText(QCoreApplication::applicationVersion()), textLeft,
                           Label2->geometry().bottom() + 2, kTextWidth - textLeft);
  // The paragraphs start below the taller of icon area and version text, at 56 or lower.
  // QRect::bottom() is the last row inside the rectangle, hence the + 1.
  int y = std::max(Image1->height(), lblVersion->geometry().bottom() + 1) + kGap;
  // The paragraphs one below the other.
  const auto paragraph = [&](const char* name, const QString& text) {
    // The lambda holds y by reference, so each call moves the start of the next paragraph: a label
    // at 56 that is 26 high ends at row 81, and the next one starts at 90.
    QLabel* l = FittedLabel(body, name, text, 0, y, kTextWidth);
    y = l->geometry().bottom() + 1 + kGap;
    return l;
  };
  lblLegal = paragraph("lblLegal",
                       QStringLiteral("Dieses Programm ist urheberrechtlich geschützt. © 2001–2026 Calyra.\n"
                                      "Die Benutzung erfolgt auf eigene Gefahr: Für Schäden, die aus der Benutzung "
                                      "oder der Unmöglichkeit der Benutzung entstehen, wird keine Haftung "
                                      "übernommen, soweit das Gesetz dies zulässt."));
  lblCredits = paragraph("lblCredits",
                         QStringLiteral("Dieses Programm verwendet die Kalenderkomponente CYCalendar (© 2001–2026) "
                                        "und enthält das Syntaxsystem Vontrel 1.1 (© 2001–2026)."));
  lblMade = paragraph("lblMade", QStringLiteral("Programmed in Germany"));
  lblAd = DialogLabel(body, "lblAd", QString(), QRect(0, y, kTextWidth, 0));
  lblAd->setFont(DialogBoldFont());
  // The line gets no place here, and the two slogan labels only a provisional one; ShowSlogan sets
  // all three once the text is known.
  LineAd = SeparatorLine(body, "LineAd", QRect(), RuleColour());
  lblAd2 = DialogLabel(body, "lblAd2", QString(), QRect(0, y, kTextWidth, 0));
  lblAd->installEventFilter(this);
  ctlButton1 = AddButton("ctlButton1", QStringLiteral("OK"), ButtonRole::Default);
  ctlButton1->setCancel(true);

  slogan_ = -1;
  // This needs the slogan label, the line and the footnote label to exist, so it comes after they
  // are made.
  ShowSlogan();

  connect(ctlButton1, &ctlButton::Click, this, [this] { CloseOwnState(this, true); });
}

frmAbout::~frmAbout() = default;

void frmAbout::Form_Show() {
  // The click area must lie above the icon picture, or the picture would be hit by the mouse in
  // its place.
  Image1->raise();
  ctlButton1->Draw();
  ctlButton1->setFocus();
}

void frmAbout::ShowSlogan() {
  // A negative number asks for a random start; otherwise the next slogan follows in order, and
  // after 28 comes 0 again.
  if (slogan_ < 0)
    slogan_ = int(QRandomGenerator::global()->bounded(kSloganCount));
  else
    slogan_ = (slogan_ + 1) % kSloganCount;
  const QString note = SloganFootnote(slogan_);
  lblAd2->setText(note);
  // Slogan 12 has no footnote: its line and label are hidden, and the next slogan that has one
  // shows them again.
  lblAd2->setVisible(!note.isEmpty());
  LineAd->setVisible(!note.isEmpty());
  lblAd->setText(SloganText(slogan_));
  // The slogans differ in length: the footnote and the window follow the slogan's height.
  FitLabelHeight(lblAd);
  // Three free rows stay above the line and two below it: with a slogan ending at row 199 the line
  // is at 203 and the footnote at 206.
  LineAd->setGeometry(0, lblAd->geometry().bottom() + 1 + 3, kFootnoteLineWidth, 1);
  lblAd2->move(0, LineAd->y() + LineAd->height() + 2);
  FitLabelHeight(lblAd2);
  // Comes last, when the slogan and its footnote have their final heights.
  FitBody();
}

void frmAbout::Image1_Click() {
  if (frmFigure* f = frmFigure::instance()) {
    NewStateArgs args;
    args.CloseWhenOtherShown = true;
    args.BubbleX = 59;
    args.BubbleY = 40;
    args.DontClosePrevious = true;
    args.CloseAtNextClick = true;
    f->NewState(QStringLiteral("Splash"), f->Animations().TurnAnimation, args);
  }
  // The credits window is made even when there is no figure to take the "Splash" state.
  auto* splash = new frmSplash;
  splash->InitFromAbout();
  splash->show();
  splash->activateWindow();
  // Back to -1, so the icon click brings a random slogan and not the next in order.
  slogan_ = -1;
  ShowSlogan();
}

bool frmAbout::eventFilter(QObject* watched, QEvent* e) {
  if (watched == lblAd && e->type() == QEvent::MouseButtonDblClick) {
    ShowSlogan();
    return true;
  }
  if (watched == Image1) {
    if (e->type() == QEvent::MouseButtonPress) {
      // The frame shows the icon as pressed until the release takes it away.
      Image1->setFrameStyle(QFrame::Box | QFrame::Plain);
      return true;
    }
    if (e->type() == QEvent::MouseButtonRelease) {
      Image1->setFrameStyle(QFrame::NoFrame);
      const auto* me = static_cast<QMouseEvent*>(e);
      // As with a button, letting go outside the area cancels the click: the area is 45 by 48, so
      // a release at x = 50 only removes the frame.
      if (Image1->rect().contains(me->position().toPoint())) Image1_Click();
      return true;
    }
  }
  return QWidget::eventFilter(watched, e);
}

void ShowAbout() {
  frmFigure* f = frmFigure::instance();
  // The window lives as a state of the figure, so without a figure none is created.
  if (!f) return;
  auto* about = new frmAbout;
  f->NewState(QStringLiteral("About"), f->Animations().WelcomeAnimation, WindowArgs(about, true));
}

}  // namespace figure
