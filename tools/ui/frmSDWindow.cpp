/*
 * Asks what to do with a window that lies on another desktop layer and passes the answer to the
 * LayerPrompt functions. Its owner sets the target, the icon and the title; a change of icon or
 * title lays the body out again, because a wrapped title moves what stands below it. A click on a
 * button and a drag over it run the same handler, which acts only while the prompt is visible.
 * Closing deletes the window, and the destructor then reports the end through LayerPromptClosed.
 */
#include "tools/ui/frmSDWindow.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <algorithm>

#include "controls/DialogParts.h"
#include "platform/ui/Marlett.h"
#include "tools/modStratadesk.h"

namespace tools {

namespace {

constexpr int BodyWidth = 380;
constexpr int IconSize = 16;
constexpr int ArrowSize = 12;
// The arrows start at x = 2 and are 12 wide, so they end at 14 and leave 6 pixels before the text.
constexpr int TextLeft = 20;
constexpr int Gap = 8;

// A small right-pointing arrow of the symbol font, on a transparent picture.
QLabel* arrow(QWidget* parent, const char* name) {
  QPixmap picture(ArrowSize, ArrowSize);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  platform::drawMarlett(p, QRectF(0, 0, ArrowSize, ArrowSize), platform::MarlettGlyph::ArrowRight, Qt::black);
  // Painting has to end before the label takes the pixmap.
  p.end();
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setPixmap(picture);
  l->resize(ArrowSize, ArrowSize);
  return l;
}

}  // namespace

frmSDWindow::frmSDWindow(QWidget* parent) : BubbleWindow("frmSDWindow", parent) {
  // Not a bubble beside the figure: a window of its own in front of the others.
  setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("Calyra Orbelin"));
  // The window deletes itself after close(), so its creator must not use the pointer from then on.
  setAttribute(Qt::WA_DeleteOnClose);
  Label8 = SetTitle(QStringLiteral("Dieses Fenster befindet sich in einer anderen Ebene."), "Label8");

  QWidget* body = Body();
  picIcon = new QLabel(body);
  picIcon->setObjectName(QStringLiteral("picIcon"));
  picIcon->setGeometry(0, 0, IconSize, IconSize);
  lblName = DialogLabel(body, "lblName", QString(), QRect());
  Line4 = SeparatorLine(body, "Line4", QRect(), QColor(160, 160, 160));
  Label5 = arrow(body, "Label5");
  Label6 = arrow(body, "Label6");
  Label7 = arrow(body, "Label7");
  Label2 = DialogLabel(body, "Label2",
                       QStringLiteral("Klicken Sie auf 'Ebene wechseln', um zur Ebene zu wechseln, in der sich das "
                                      "Fenster befindet."),
                       QRect());
  Label3 = DialogLabel(
      body, "Label3",
      QStringLiteral("Klicken Sie auf 'Fenster holen', um das Fenster in die aktuelle Ebene zu holen."), QRect());
  Label4 = DialogLabel(body, "Label4", QStringLiteral("Klicken Sie auf 'Abbrechen', um das Fenster nicht anzuzeigen."),
                       QRect());
  // Needs the icon, the line and the labels created above, since it uses their pointers.
  Relayout();

  ctlButton1 = AddButton("ctlButton1", QStringLiteral("Ebene wechseln"));
  ctlButton2 = AddButton("ctlButton2", QStringLiteral("Fenster holen"));
  ctlButton3 = AddButton("ctlButton3", QStringLiteral("Abbrechen"), ButtonRole::Cancel);
  // Makes a button act as soon as a drag passes over it, without a drop. The effect is set to
  // ignore before the action runs, so the button does not offer to take the data. Drag-over
  // signals can repeat while the pointer moves; the visibility check in the handlers lets only the
  // first one count.
  const auto onDrag = [](ctlButton* button, auto action, frmSDWindow* self) {
    button->setCanDrop(true);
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
}

// Runs however the prompt ends, by a button or by the title bar, so the report belongs here and
// not in the three handlers.
frmSDWindow::~frmSDWindow() { LayerPromptClosed(); }

// Uses isHidden(), not isVisible(): before the window is shown its children are not visible, yet
// only NoIcon hides the icon explicitly. With the icon the title starts at x = 22, without it at
// 0.
void frmSDWindow::Relayout() {
  // The window's icon and title, a line, then the three explanations with their arrows.
  const int nameLeft = picIcon->isHidden() ? 0 : IconSize + 6;
  lblName->setGeometry(nameLeft, 0, BodyWidth - nameLeft, 0);
  FitLabelHeight(lblName);
  lblName->resize(lblName->width(), std::max(lblName->height(), IconSize));
  // QRect::bottom() is the last row inside the label, hence the + 1. A title 16 high ends at row
  // 15, the line lies at 24 and the first text starts at 33.
  int y = lblName->geometry().bottom() + 1 + Gap;
  Line4->setGeometry(0, y, BodyWidth, 1);
  y += 1 + Gap;
  QLabel* arrows[] = {Label5, Label6, Label7};
  QLabel* texts[] = {Label2, Label3, Label4};
  for (int i = 0; i < 3; ++i) {
    texts[i]->setGeometry(TextLeft, y, BodyWidth - TextLeft, 0);
    FitLabelHeight(texts[i]);
    const int lineHeight = texts[i]->fontMetrics().height();
    // Centres the arrow on the first text line, not on the whole wrapped label: with a line height
    // of 16 it sits 2 pixels below the top of the text.
    arrows[i]->move(2, y + (lineHeight - ArrowSize) / 2);
    y = texts[i]->geometry().bottom() + 1 + (i < 2 ? 4 : 0);
  }
  FitBody();
}

void frmSDWindow::showEvent(QShowEvent* e) {
  BubbleWindow::showEvent(e);
  // In the middle of the screen, at the size its texts gave it.
  if (QScreen* screen = QGuiApplication::primaryScreen()) move(screen->geometry().center() - rect().center());
}

void frmSDWindow::NoIcon() {
  picIcon->setVisible(false);
  Relayout();
}

// Scales into 16 x 16 and keeps the proportions, so a 32 x 16 picture becomes 16 x 8. It also
// undoes an earlier NoIcon. Inside this class the name hides the base class's SetIcon, which other
// windows call with a number.
void frmSDWindow::SetIcon(const QImage& icon) {
  picIcon->setPixmap(QPixmap::fromImage(icon.scaled(IconSize, IconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
  picIcon->setVisible(true);
  Relayout();
}

void frmSDWindow::SetName(const QString& Title) {
  lblName->setText(Title);
  Relayout();
}

// Hides the prompt before the layer changes, then closes it. The hidden state also makes further
// clicks or drag signals return at once until the object is deleted.
void frmSDWindow::ctlButton1_Click() {
  if (!isVisible()) return;  // one answer per prompt (a drag may come back over a button)
  hide();
  LayerPromptChangeLayer(Handle);
  close();
}

void frmSDWindow::ctlButton2_Click() {
  if (!isVisible()) return;
  hide();
  LayerPromptFetch(Handle);
  close();
}

void frmSDWindow::ctlButton3_Click() {
  if (!isVisible()) return;
  LayerPromptCancel();
  close();
}

}  // namespace tools
