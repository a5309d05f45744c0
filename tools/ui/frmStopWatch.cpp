#include "tools/ui/frmStopWatch.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPointer>

#include "controls/DialogParts.h"
#include "figure/FigureState.h"
#include "figure/HelpKey.h"
#include "figure/frmFigure.h"
#include "platform/ui/Fonts.h"
#include "shell/ui/frmEmpty.h"
#include "tools/modStopWatch.h"

namespace tools {

namespace {
constexpr int kWidth = 270;
const QColor kFrameBack(255, 255, 225);
const QColor kFrameBorder(128, 128, 128);

QLineEdit* timeBox(QWidget* parent, const char* name, const QRect& geometry, int points) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setReadOnly(true);
  box->setFrame(false);
  QPalette pal = box->palette();
  pal.setColor(QPalette::Base, kFrameBack);
  pal.setColor(QPalette::Text, Qt::black);
  box->setPalette(pal);
  box->setFont(platform::fontFor(QStringLiteral("MS Sans Serif"), points, true));
  box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  box->setGeometry(geometry);
  return box;
}
}  // namespace

frmStopWatch::frmStopWatch(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  SetUpDialogWindow(this, "frmStopWatch");
  lblTitle = DialogLabel(this, "lblTitle", QStringLiteral("Stoppuhr"), QRect(64, 38, 190, 16), false);
  lblTitle->setFont(platform::fontFor(QStringLiteral("MS Sans Serif"), 8, true));
  Shape1 = QRect(64, 58, kWidth - 64 - 12, 34);
  txtTime = timeBox(this, "txtTime", Shape1.adjusted(4, 3, -6, -3), 14);
  lblZTime = DialogLabel(this, "lblZTime", QStringLiteral("Zwischenzeit:"), QRect(64, 102, 90, 16), false);
  txtZTime = timeBox(this, "txtZTime", QRect(154, 100, kWidth - 154 - 12, 20), 8);
  btnStartStop = DialogButton(this, "btnStartStop", QStringLiteral("Starten"), QRect(64, 128, 92, 24));
  btnStartStop->setDefault(true);
  btnResetSplitTime =
      DialogButton(this, "btnResetSplitTime", QStringLiteral("Zurücksetzen"), QRect(kWidth - 12 - 92, 128, 92, 24));
  cmdClose = DialogButton(this, "cmdClose", QStringLiteral(" Schließen "), QRect(0, 0, 76, 20));
  cmdClose->setCancel(true);
  btnMinimize = DialogButton(this, "btnMinimize", QStringLiteral(" Verkleinern "), QRect(0, 0, 76, 20));
  lblZTime->setVisible(false);
  txtZTime->setVisible(false);
  btnMinimize->setVisible(false);
  resize(kWidth, 164);

  tmrTick.setInterval(10);
  connect(&tmrTick, &QTimer::timeout, this, &frmStopWatch::UpdateDisplay);
  connect(btnStartStop, &ctlButton::Click, this, &frmStopWatch::btnStartStop_Click);
  connect(btnResetSplitTime, &ctlButton::Click, this, &frmStopWatch::btnResetSplitTime_Click);
  connect(btnMinimize, &ctlButton::Click, this, &frmStopWatch::btnMinimize_Click);
  connect(cmdClose, &ctlButton::Click, this, &frmStopWatch::cmdClose_Click);
}

frmStopWatch::~frmStopWatch() = default;

frmStopWatch* frmStopWatch::instance() {
  static QPointer<frmStopWatch> window;
  if (!window) window = new frmStopWatch;
  return window;
}

void frmStopWatch::Form_Show() {
  // The close button sits at the top right, the minimise button just left of it.
  const int closeWidth = cmdClose->width();
  cmdClose->move(width() - 23 - closeWidth, 10);
  btnMinimize->move(cmdClose->x() - closeWidth - 5, 10);
  for (ctlButton* b : {btnStartStop, btnResetSplitTime, btnMinimize, cmdClose}) b->Draw();
  UpdateDisplay();
  tmrTick.start();
  update();
}

void frmStopWatch::UpdateDisplay() {
  if (StopWatchRunning()) {
    if (ShownRunning != -1) {
      lblTitle->setText(QStringLiteral("Stoppuhr läuft"));
      btnStartStop->setCaption(QStringLiteral("Anhalten"));
      btnResetSplitTime->setCaption(QStringLiteral("Zwischenzeit"));
      btnMinimize->setVisible(true);
      ShownRunning = -1;
    }
  } else if (ShownRunning != 0) {
    lblTitle->setText(QStringLiteral("Stoppuhr"));
    btnStartStop->setCaption(QStringLiteral("Starten"));
    btnResetSplitTime->setCaption(QStringLiteral("Zurücksetzen"));
    lblZTime->setVisible(false);
    txtZTime->setVisible(false);
    btnMinimize->setVisible(false);
    ShownRunning = 0;
  }
  const QString text = FormatStopWatchTime(GetStopWatchTime());
  if (txtTime->text() != text) txtTime->setText(text);
}

void frmStopWatch::btnStartStop_Click() {
  if (StopWatchRunning())
    StopWatchStop();
  else
    StopWatchStart();
  UpdateDisplay();
}

void frmStopWatch::btnResetSplitTime_Click() {
  if (StopWatchRunning()) {
    lblZTime->setVisible(true);
    txtZTime->setVisible(true);
    txtZTime->setText(FormatStopWatchTime(GetStopWatchTime()));
  } else {
    StopWatchReset();
  }
}

void frmStopWatch::btnMinimize_Click() {
  figure::frmFigure* f = figure::frmFigure::instance();
  if (!f) return;
  figure::NewStateArgs args = figure::PoseArgs(true, true);
  args.DontClosePrevious = true;
  f->NewState(QStringLiteral("StopWatchMini"), f->Animations().StopWatchAnimation, args);
}

void frmStopWatch::cmdClose_Click() {
  if (figure::frmFigure* f = figure::frmFigure::instance())
    f->CloseStateByIndex(StateIndex, true, true);
  else
    close();
}

void frmStopWatch::keyPressEvent(QKeyEvent* e) {
  if (!figure::HandleHelpKey(e->key(), e->modifiers())) QWidget::keyPressEvent(e);
}

void frmStopWatch::paintEvent(QPaintEvent*) {
  QImage surface(size(), QImage::Format_ARGB32_Premultiplied);
  surface.fill(palette().color(QPalette::Window));
  shell::frmEmpty::instance().DrawLgIcon(4, surface, 18, 5);
  QPainter p(this);
  p.drawImage(0, 0, surface);
  p.fillRect(Shape1, kFrameBack);
  p.setPen(kFrameBorder);
  p.drawRect(Shape1.adjusted(0, 0, -1, -1));
}

void frmStopWatch::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  UpdateDisplay();
  tmrTick.start();
}

void frmStopWatch::hideEvent(QHideEvent* e) {
  tmrTick.stop();
  QWidget::hideEvent(e);
}

}  // namespace tools
