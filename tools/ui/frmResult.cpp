#include "tools/ui/frmResult.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QPointer>

#include "figure/FigureState.h"
#include "figure/HelpKey.h"
#include "figure/OwnState.h"
#include "figure/frmFigure.h"
#include "platform/ui/Fonts.h"
#include "tools/ui/ResultFrame.h"

namespace tools {

namespace {
// The two lines' frame: as wide as this, as high as the two lines.
constexpr int kFrameWidth = 210;
constexpr int kLineHeight = 18;
}  // namespace

frmResult::frmResult(QWidget* parent) : BubbleWindow("frmResult", parent) {
  SetIcon(3);
  lblText = SetTitle(QStringLiteral("[lblText]"), "lblText");
  cmdClose = AddCloseButton();
  cmdClose->installEventFilter(this);
  connect(cmdClose, &ctlButton::Click, this, &frmResult::cmdClose_Click);

  Shape1 = NewResultFrame(Body());
  Shape1->setGeometry(0, 0, kFrameWidth, 2 * kLineHeight + 10);

  QPalette boxPal = palette();
  boxPal.setColor(QPalette::Base, kResultFrameBack);
  boxPal.setColor(QPalette::Text, Qt::black);
  const auto makeLine = [&](const char* name, int y, bool bold) {
    auto* box = new QLineEdit(Shape1);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setFrame(false);
    box->setPalette(boxPal);
    box->setFont(platform::fontFor(QStringLiteral("MS Sans Serif"), 8, bold));
    box->setGeometry(4, y, kFrameWidth - 8, kLineHeight);
    box->installEventFilter(this);
    return box;
  };
  txtTerm = makeLine("txtTerm", 3, false);
  txtSolution = makeLine("txtSolution", 3 + kLineHeight + 3, true);
  txtSolution->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  FitBody();
}

frmResult::~frmResult() = default;

frmResult* frmResult::Open(const QString& Caption, const QString& TermLine, const QString& Solution) {
  auto* form = new frmResult();
  form->SetTitle(Caption, "lblText");
  form->txtTerm->setText(TermLine);
  form->txtTerm->setCursorPosition(0);
  form->txtSolution->setText(Solution);
  form->txtSolution->setCursorPosition(0);
  figure::frmFigure* f = figure::frmFigure::instance();
  if (!f) {
    delete form;
    return nullptr;
  }
  figure::NewStateArgs args = figure::WindowArgs(form, false, true);
  args.AlsoIfAlreadyExists = true;
  f->NewState(QStringLiteral("Result"), nullptr, args);
  return form;
}

void frmResult::Form_Show() { cmdClose->Draw(); }

void frmResult::keyPressEvent(QKeyEvent* e) {
  if (figure::HandleHelpKey(e->key(), e->modifiers())) return;
  if (!HandleKey(e)) QWidget::keyPressEvent(e);
}

bool frmResult::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* e = static_cast<QKeyEvent*>(event);
    if (figure::HandleHelpKey(e->key(), e->modifiers())) return true;
    if (HandleKey(e)) return true;
  }
  return QWidget::eventFilter(watched, event);
}

bool frmResult::HandleKey(QKeyEvent* e) {
  // Keys without a character (arrows, modifiers) and shortcuts (Ctrl+C) stay in the window.
  const QString text = e->text();
  if (text.isEmpty() || !text.at(0).isPrint() ||
      (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
    return false;
  figure::frmFigure* f = figure::frmFigure::instance();
  if (!f) return false;
  if (!f->InputShown) f->StartInput();
  QPointer<QLineEdit> input = f->txtInput();
  if (!input) return true;
  input->activateWindow();
  input->setFocus();
  // The window system hands the focus over a moment later, and the input line selects its
  // text when it gets it: wait for that, so that neither overwrites what is typed here.
  QDeadlineTimer deadline(300);
  while (input && !input->hasFocus() && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  QCoreApplication::processEvents();
  if (!input) return true;
  static const QString operators = QStringLiteral("+-*/^");
  if (text.size() == 1 && operators.contains(text.at(0))) {
    input->setText(QStringLiteral("Ans") + text);
    input->setCursorPosition(4);
  } else {
    QKeyEvent copy(QEvent::KeyPress, e->key(), e->modifiers(), text, e->isAutoRepeat(), ushort(e->count()));
    QCoreApplication::sendEvent(input, &copy);
  }
  return true;
}

void frmResult::cmdClose_Click() { figure::CloseOwnState(this, true, true); }

}  // namespace tools
