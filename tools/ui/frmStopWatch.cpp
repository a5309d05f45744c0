/*
 * Displays a stop watch whose time and running state live in modStopWatch, not in this window. A
 * timer polls that state while the window is shown, and UpdateDisplay turns it into captions,
 * visible controls and the time text. The buttons only call the watch's functions or open another
 * figure state, so the display also follows changes made elsewhere. Hiding the window stops the
 * polling but not the watch, and showing it again brings the display up to date.
 */
#include "tools/ui/frmStopWatch.h"

#include <algorithm>

#include "controls/DialogParts.h"
#include "figure/FigureState.h"
#include "figure/OwnState.h"
#include "figure/frmFigure.h"
#include "platform/ui/Fonts.h"
#include "tools/modStopWatch.h"
#include "tools/ui/ResultFrame.h"

namespace tools {

namespace {
// The body: the time in its frame, the split time below it, the two buttons at the bottom.
constexpr int kMinBodyWidth = 190;
constexpr int kTimeHeight = 38;
constexpr int kRowGap = 8;
constexpr int kSplitHeight = 20;
constexpr int kButtonHeight = 24;
constexpr int kButtonGap = 12;

QLineEdit* timeBox(QWidget* parent, const char* name, int points) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setReadOnly(true);
  box->setFrame(false);
  box->setFocusPolicy(Qt::NoFocus);
  QPalette pal = box->palette();
  pal.setColor(QPalette::Base, kResultFrameBack);
  pal.setColor(QPalette::Text, Qt::black);
  box->setPalette(pal);
  box->setFont(platform::fontFor(QStringLiteral("MS Sans Serif"), points, true));
  box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return box;
}

// A button as wide as the longer of its two captions needs.
int captionWidth(const QWidget* w, const QString& a, const QString& b) {
  const QFontMetrics fm(w->font());
  // At least 76 pixels, otherwise the longer caption plus 20. Captions of 50 and 70 pixels give
  // max(76, 70, 90) = 90.
  return std::max({76, fm.horizontalAdvance(a) + 20, fm.horizontalAdvance(b) + 20});
}
}  // namespace

frmStopWatch::frmStopWatch(QWidget* parent) : BubbleWindow("frmStopWatch", parent) {
  SetIcon(4);
  lblTitle = SetTitle(QStringLiteral("Stoppuhr"), "lblTitle");
  cmdClose = AddCloseButton();
  btnMinimize = new ctlButton(this);
  btnMinimize->setObjectName(QStringLiteral("btnMinimize"));
  btnMinimize->setCaption(QStringLiteral("\\M"));
  btnMinimize->setToolTip(QStringLiteral(" Verkleinern "));
  // Takes its size from the close button, which therefore has to be created first.
  btnMinimize->resize(cmdClose->size());
  // Stays hidden until UpdateDisplay finds the watch running.
  btnMinimize->setVisible(false);
  AddTitleButton(btnMinimize);

  QWidget* body = Body();
  Shape1 = NewResultFrame(body);
  txtTime = timeBox(Shape1, "txtTime", 14);

  lblZTime = DialogLabel(body, "lblZTime", QStringLiteral("Zwischenzeit:"), QRect(), false);
  txtZTime = timeBox(body, "txtZTime", 8);
  txtZTime->setAutoFillBackground(true);

  btnStartStop = new ctlButton(body);
  btnStartStop->setObjectName(QStringLiteral("btnStartStop"));
  btnStartStop->setCaption(QStringLiteral("Starten"));
  btnStartStop->setDefault(true);
  btnResetSplitTime = new ctlButton(body);
  btnResetSplitTime->setObjectName(QStringLiteral("btnResetSplitTime"));
  btnResetSplitTime->setCaption(QStringLiteral("Zurücksetzen"));

  // Sizes for the longest texts each control shows, so that nothing moves while the watch
  // runs and its captions change.
  const int startW = captionWidth(btnStartStop, QStringLiteral("Starten"), QStringLiteral("Anhalten"));
  const int resetW = captionWidth(btnResetSplitTime, QStringLiteral("Zurücksetzen"), QStringLiteral("Zwischenzeit"));
  // The sample text leaves room for three-digit hours. The time box is 10 narrower than the body,
  // so of the 24 extra pixels 14 remain inside it.
  const int timeW = QFontMetrics(txtTime->font()).horizontalAdvance(QStringLiteral("000:00:00,00")) + 24;
  // The widest need wins. With buttons of 80 and 110 the row takes 80 + 12 + 110 = 202, more than
  // the minimum of 190.
  const int width = std::max({kMinBodyWidth, startW + kButtonGap + resetW, timeW});
  Shape1->setGeometry(0, 0, width, kTimeHeight);
  txtTime->setGeometry(4, 3, width - 10, kTimeHeight - 6);
  // The rows run down from here: the split time at 46, the buttons at 74, and the body ends at 98.
  int y = kTimeHeight + kRowGap;
  const int labelW = lblZTime->sizeHint().width();
  lblZTime->setGeometry(0, y + (kSplitHeight - lblZTime->sizeHint().height()) / 2, labelW,
                        lblZTime->sizeHint().height());
  txtZTime->setGeometry(labelW + kRowGap, y, width - labelW - kRowGap, kSplitHeight);
  y += kSplitHeight + kRowGap;
  btnStartStop->setGeometry(0, y, startW, kButtonHeight);
  // Aligned to the right edge, so any spare width goes between the two buttons.
  btnResetSplitTime->setGeometry(width - resetW, y, resetW, kButtonHeight);
  lblZTime->setVisible(false);
  txtZTime->setVisible(false);
  // The split time's row stays free while it is hidden: the window keeps its size.
  SetBodySize(QSize(width, y + kButtonHeight));

  // Ten milliseconds match the hundredths in the time text. The timer is only set up here;
  // Form_Show and showEvent start it.
  tmrTick.setInterval(10);
  connect(&tmrTick, &QTimer::timeout, this, &frmStopWatch::UpdateDisplay);
  connect(btnStartStop, &ctlButton::Click, this, &frmStopWatch::btnStartStop_Click);
  connect(btnResetSplitTime, &ctlButton::Click, this, &frmStopWatch::btnResetSplitTime_Click);
  connect(btnMinimize, &ctlButton::Click, this, &frmStopWatch::btnMinimize_Click);
  connect(cmdClose, &ctlButton::Click, this, &frmStopWatch::cmdClose_Click);
}

frmStopWatch::~frmStopWatch() = default;

void frmStopWatch::Form_Show() {
  for (ctlButton* b : {btnStartStop, btnResetSplitTime, btnMinimize, cmdClose}) b->Draw();
  UpdateDisplay();
  tmrTick.start();
}

// Called on each tick, so it changes captions and layout only when the running state differs from
// the one last shown. ShownRunning starts at 1, which matches neither state, so the first call
// sets up the window in both cases.
void frmStopWatch::UpdateDisplay() {
  if (StopWatchRunning()) {
    if (ShownRunning != -1) {
      lblTitle->setText(QStringLiteral("Stoppuhr läuft"));
      btnStartStop->setCaption(QStringLiteral("Anhalten"));
      btnResetSplitTime->setCaption(QStringLiteral("Zwischenzeit"));
      btnMinimize->setVisible(true);
      ShownRunning = -1;
      // The minimize button has just appeared in the title row, so the window is arranged again;
      // the other branch does the same after hiding it.
      Arrange();
    }
  } else if (ShownRunning != 0) {
    lblTitle->setText(QStringLiteral("Stoppuhr"));
    btnStartStop->setCaption(QStringLiteral("Starten"));
    btnResetSplitTime->setCaption(QStringLiteral("Zurücksetzen"));
    // A split time lasts only as long as the run: stopping the watch removes it from view.
    lblZTime->setVisible(false);
    txtZTime->setVisible(false);
    btnMinimize->setVisible(false);
    ShownRunning = 0;
    Arrange();
  }
  const QString text = FormatStopWatchTime(GetStopWatchTime());
  // Skips the text box when the text is unchanged, which spares needless updates while the watch
  // stands still.
  if (txtTime->text() != text) txtTime->setText(text);
}

void frmStopWatch::btnStartStop_Click() {
  if (StopWatchRunning())
    StopWatchStop();
  else
    StopWatchStart();
  // Shows the new state at once instead of at the next tick.
  UpdateDisplay();
}

// One button with two jobs, chosen by the watch's actual state and not by its caption. While the
// watch runs, each click replaces the shown split time and the watch goes on. When it is stopped,
// the click resets it, and the next tick shows the new time.
void frmStopWatch::btnResetSplitTime_Click() {
  if (StopWatchRunning()) {
    lblZTime->setVisible(true);
    txtZTime->setVisible(true);
    txtZTime->setText(FormatStopWatchTime(GetStopWatchTime()));
  } else {
    StopWatchReset();
  }
}

// Opens the small display as a further figure state and does not touch the watch, so the time runs
// on. Without a figure nothing happens.
void frmStopWatch::btnMinimize_Click() {
  figure::frmFigure* f = figure::frmFigure::instance();
  if (!f) return;
  figure::NewStateArgs args = figure::PoseArgs(true, true);
  args.DontClosePrevious = true;
  f->NewState(QStringLiteral("StopWatchMini"), f->Animations().StopWatchAnimation, args);
}

// Does not stop the watch itself; a running time can be picked up again when the window is next
// opened.
void frmStopWatch::cmdClose_Click() { figure::CloseOwnState(this, true, true); }

// Does the same as Form_Show, and the order of the two does not matter: starting an active QTimer
// only restarts its interval, and a repeated UpdateDisplay finds little to change.
void frmStopWatch::showEvent(QShowEvent* e) {
  BubbleWindow::showEvent(e);
  UpdateDisplay();
  tmrTick.start();
}

void frmStopWatch::hideEvent(QHideEvent* e) {
  tmrTick.stop();
  BubbleWindow::hideEvent(e);
}

}  // namespace tools
