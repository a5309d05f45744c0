#include "figure/frmAbout.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRandomGenerator>

#include "controls/DialogParts.h"
#include "figure/HelpKey.h"
#include "figure/frmFigure.h"
#include "figure/frmSplash.h"
#include "platform/ui/Fonts.h"
#include "shell/ui/frmEmpty.h"

namespace figure {

namespace {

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

QLabel* label(QWidget* parent, const char* name, const QString& text, const QRect& geo, bool bold = false) {
  QLabel* l = DialogLabel(parent, name, text, geo);
  if (bold) l->setFont(platform::fontFor(QStringLiteral("MS Sans Serif"), 8, true));
  return l;
}

}  // namespace

QString SloganText(int number) {
  if (number < 0 || number >= kSloganCount) return {};
  QString s = QString::fromUtf8(kSlogans[number]);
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
  const QString revision = parts.size() > 1 ? parts.last() : QStringLiteral("0");
  return QStringLiteral("Version 1.01.") + revision;
}

frmAbout::frmAbout(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  SetUpDialogWindow(this, "frmAbout");
  resize(330, 330);

  lblTitle = label(this, "lblTitle", QStringLiteral("Info über Calyra Orbelin"), QRect(28, 12, 270, 15), true);
  imgIcon = new QLabel(this);
  imgIcon->setObjectName(QStringLiteral("imgIcon"));
  imgIcon->setGeometry(28, 36, 39, 44);
  Label2 = label(this, "Label2", QStringLiteral("Calyra Orbelin"), QRect(76, 41, 220, 20));
  Label2->setFont(platform::fontFor(QStringLiteral("MS Sans Serif"), 12, true));
  lblVersion = label(this, "lblVersion", QString(), QRect(76, 62, 220, 14));
  lblLegal = label(this, "lblLegal",
                   QStringLiteral("Dieses Programm ist urheberrechtlich geschützt. © 2001–2026 Calyra.\n"
                                  "Die Benutzung erfolgt auf eigene Gefahr: Für Schäden, die aus der Benutzung "
                                  "oder der Unmöglichkeit der Benutzung entstehen, wird keine Haftung "
                                  "übernommen, soweit das Gesetz dies zulässt."),
                   QRect(28, 86, 280, 80));
  lblCredits = label(this, "lblCredits",
                     QStringLiteral("Dieses Programm verwendet die Kalenderkomponente CYCalendar (© 2001–2026) und "
                                    "enthält das Syntaxsystem Vontrel 1.1 (© 2001–2026)."),
                     QRect(28, 170, 280, 42));
  lblMade = label(this, "lblMade", QStringLiteral("Programmed in Germany"), QRect(28, 214, 280, 14));
  lblAd = label(this, "lblAd", QString(), QRect(28, 236, 280, 30), true);
  LineAd = new QWidget(this);
  LineAd->setObjectName(QStringLiteral("LineAd"));
  LineAd->setAutoFillBackground(true);
  QPalette linePal = LineAd->palette();
  linePal.setColor(QPalette::Window, QColor(53, 107, 195));
  LineAd->setPalette(linePal);
  LineAd->setGeometry(28, 268, 120, 1);
  lblAd2 = label(this, "lblAd2", QString(), QRect(28, 271, 280, 14));
  ctlButton1 = new ctlButton(this);
  ctlButton1->setObjectName(QStringLiteral("ctlButton1"));
  ctlButton1->setCaption(QStringLiteral("OK"));
  ctlButton1->setDefault(true);
  ctlButton1->setCancel(true);
  ctlButton1->setGeometry(230, 292, 76, 25);

  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(28, 36, 45, 48);
  Image1->setCursor(shell::frmEmpty::instance().curHand);
  Image1->installEventFilter(this);
  lblAd->installEventFilter(this);

  lblVersion->setText(AboutVersionText(QCoreApplication::applicationVersion()));
  slogan_ = -1;
  ShowSlogan();

  connect(ctlButton1, &ctlButton::Click, this, [this] {
    if (frmFigure* f = frmFigure::instance()) f->CloseStateByIndex(StateIndex, true, true);
  });
}

frmAbout::~frmAbout() = default;

void frmAbout::Form_Show() {
  QImage icon(39, 44, QImage::Format_RGB32);
  icon.fill(palette().color(QPalette::Window));
  if (shell::frmEmpty::instance().DrawLgIcon(9, icon, 0, 0)) imgIcon->setPixmap(QPixmap::fromImage(icon));
  imgIcon->move(28, Label2->y() - 5);
  Image1->move(imgIcon->pos());
  Image1->raise();
  ctlButton1->Draw();
  ctlButton1->setFocus();
}

void frmAbout::ShowSlogan() {
  if (slogan_ < 0)
    slogan_ = int(QRandomGenerator::global()->bounded(kSloganCount));
  else
    slogan_ = (slogan_ + 1) % kSloganCount;
  const QString note = SloganFootnote(slogan_);
  lblAd2->setText(note);
  lblAd2->setVisible(!note.isEmpty());
  LineAd->setVisible(!note.isEmpty());
  lblAd->setText(SloganText(slogan_));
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
  auto* splash = new frmSplash;
  splash->InitFromAbout();
  splash->show();
  splash->activateWindow();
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
      Image1->setFrameStyle(QFrame::Box | QFrame::Plain);
      return true;
    }
    if (e->type() == QEvent::MouseButtonRelease) {
      Image1->setFrameStyle(QFrame::NoFrame);
      const auto* me = static_cast<QMouseEvent*>(e);
      if (Image1->rect().contains(me->position().toPoint())) Image1_Click();
      return true;
    }
  }
  return QWidget::eventFilter(watched, e);
}

void frmAbout::keyPressEvent(QKeyEvent* e) {
  if (!HandleHelpKey(e->key(), e->modifiers())) QWidget::keyPressEvent(e);
}

void ShowAbout() {
  frmFigure* f = frmFigure::instance();
  if (!f) return;
  auto* about = new frmAbout;
  f->NewState(QStringLiteral("About"), f->Animations().WelcomeAnimation, WindowArgs(about, true));
}

}  // namespace figure
