#include "tools/ui/frmSDWindow.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "controls/DialogParts.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Marlett.h"
#include "tools/modStratadesk.h"

namespace tools {

namespace {
constexpr int kWidth = 380;
// The small arrows before the three explanations.
constexpr int ArrowTops[] = {78, 110, 142};
}  // namespace

frmSDWindow::frmSDWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  SetUpDialogWindow(this, "frmSDWindow");
  setWindowTitle(QStringLiteral("Calyra Orbelin"));
  setAttribute(Qt::WA_DeleteOnClose);
  Label8 = DialogLabel(this, "Label8", QStringLiteral("Dieses Fenster befindet sich in einer anderen Ebene."),
                       QRect(16, 12, kWidth - 32, 16));
  Label8->setFont(platform::fontFor(QStringLiteral("MS Sans Serif"), 8, true));
  picIcon = DialogLabel(this, "picIcon", QString(), QRect(16, 40, 16, 16), false);
  lblName = DialogLabel(this, "lblName", QString(), QRect(38, 40, kWidth - 54, 16), false);
  Label2 = DialogLabel(this, "Label2",
                       QStringLiteral("Klicken Sie auf 'Ebene wechseln', um zur Ebene zu wechseln, in der sich das "
                                      "Fenster befindet."),
                       QRect(32, ArrowTops[0], kWidth - 48, 30));
  Label3 = DialogLabel(this, "Label3",
                       QStringLiteral("Klicken Sie auf 'Fenster holen', um das Fenster in die aktuelle Ebene zu holen."),
                       QRect(32, ArrowTops[1], kWidth - 48, 30));
  Label4 = DialogLabel(this, "Label4",
                       QStringLiteral("Klicken Sie auf 'Abbrechen', um das Fenster nicht anzuzeigen."),
                       QRect(32, ArrowTops[2], kWidth - 48, 30));
  ctlButton1 = DialogButton(this, "ctlButton1", QStringLiteral("Ebene wechseln"), QRect(16, 182, 110, 24));
  ctlButton2 = DialogButton(this, "ctlButton2", QStringLiteral("Fenster holen"), QRect(134, 182, 110, 24));
  ctlButton3 = DialogButton(this, "ctlButton3", QStringLiteral("Abbrechen"), QRect(252, 182, 110, 24));
  ctlButton3->setCancel(true);
  setFixedSize(kWidth, 222);
  const auto onDrag = [](ctlButton* button, auto action, frmSDWindow* self) {
    button->CanDrop = true;
    button->setAcceptDrops(true);
    connect(button, &ctlButton::OLEDragOver, self,
            [self, action](const QMimeData*, Qt::DropAction& Effect, Qt::MouseButtons, Qt::KeyboardModifiers, QPointF) {
              Effect = Qt::IgnoreAction;
              (self->*action)();
            });
  };
  onDrag(ctlButton1, &frmSDWindow::ctlButton1_Click, this);
  onDrag(ctlButton2, &frmSDWindow::ctlButton2_Click, this);
  onDrag(ctlButton3, &frmSDWindow::ctlButton3_Click, this);
  connect(ctlButton1, &ctlButton::Click, this, &frmSDWindow::ctlButton1_Click);
  connect(ctlButton2, &ctlButton::Click, this, &frmSDWindow::ctlButton2_Click);
  connect(ctlButton3, &ctlButton::Click, this, &frmSDWindow::ctlButton3_Click);
  if (QScreen* screen = QGuiApplication::primaryScreen()) move(screen->geometry().center() - rect().center());
}

frmSDWindow::~frmSDWindow() { LayerPromptClosed(); }

void frmSDWindow::NoIcon() {
  picIcon->setVisible(false);
  lblName->move(picIcon->x(), lblName->y());
}

void frmSDWindow::SetIcon(const QImage& icon) {
  picIcon->setPixmap(QPixmap::fromImage(icon.scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
  picIcon->setVisible(true);
}

void frmSDWindow::ctlButton1_Click() {
  if (!isVisible()) return;  // one answer per prompt (a drag may come back over a button)
  hide();
  LayerPromptChangeLayer(Handle, Layer);
  close();
}

void frmSDWindow::ctlButton2_Click() {
  if (!isVisible()) return;
  hide();
  LayerPromptFetch(Handle, Layer);
  close();
}

void frmSDWindow::ctlButton3_Click() {
  if (!isVisible()) return;
  LayerPromptCancel();
  close();
}

void frmSDWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  for (int top : ArrowTops) platform::drawMarlettText(p, QRectF(16, top, 12, 12), QStringLiteral("4"), Qt::black);
  p.setPen(QColor(160, 160, 160));
  p.drawLine(16, 68, kWidth - 16, 68);
}

}  // namespace tools
