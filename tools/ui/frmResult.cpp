#include "tools/ui/frmResult.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>

#include "figure/FigureState.h"
#include "figure/HelpKey.h"
#include "figure/frmFigure.h"
#include "platform/ui/Fonts.h"
#include "shell/ui/frmEmpty.h"

namespace tools {

namespace {
constexpr int kWidth = 260;
const QColor kFrameBack(255, 255, 225);
const QColor kFrameBorder(128, 128, 128);
}  // namespace

frmResult::frmResult(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("frmResult"));
  setFont(platform::dialogFont());
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  pal.setColor(QPalette::WindowText, Qt::black);
  setPalette(pal);

  lblText = new QLabel(QStringLiteral("[lblText]"), this);
  lblText->setObjectName(QStringLiteral("lblText"));
  lblText->setTextFormat(Qt::PlainText);
  lblText->setFont(platform::fontFor(QStringLiteral("MS Sans Serif"), 8, true));
  lblText->setGeometry(64, 10, kWidth - 64 - 30, 15);

  Shape1 = QRect(64, 30, kWidth - 64 - 12, 46);
  QPalette boxPal = palette();
  boxPal.setColor(QPalette::Base, kFrameBack);
  boxPal.setColor(QPalette::Text, Qt::black);
  const auto makeLine = [&](const char* name, int y, bool bold) {
    auto* box = new QLineEdit(this);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setFrame(false);
    box->setPalette(boxPal);
    box->setFont(platform::fontFor(QStringLiteral("MS Sans Serif"), 8, bold));
    box->setGeometry(Shape1.x() + 4, y, Shape1.width() - 8, 18);
    box->installEventFilter(this);
    return box;
  };
  txtTerm = makeLine("txtTerm", Shape1.y() + 3, false);
  txtSolution = makeLine("txtSolution", Shape1.y() + 24, true);
  txtSolution->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  cmdClose = new ctlButton(this);
  cmdClose->setObjectName(QStringLiteral("cmdClose"));
  cmdClose->setCaption(QStringLiteral("\\C"));
  cmdClose->setGeometry(kWidth - 29, 6, 23, 23);
  cmdClose->setCancel(true);
  cmdClose->installEventFilter(this);
  connect(cmdClose, &ctlButton::Click, this, &frmResult::cmdClose_Click);

  resize(kWidth, Shape1.bottom() + 12);
}

frmResult::~frmResult() = default;

frmResult* frmResult::Open(const QString& Caption, const QString& TermLine, const QString& Solution) {
  auto* form = new frmResult();
  form->lblText->setText(Caption);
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

void frmResult::Form_Show() {
  cmdClose->Draw();
  update();
}

void frmResult::paintEvent(QPaintEvent*) {
  QImage surface(size(), QImage::Format_ARGB32_Premultiplied);
  surface.fill(palette().color(QPalette::Window));
  shell::frmEmpty::instance().DrawLgIcon(3, surface, 18, 5);
  QPainter p(this);
  p.drawImage(0, 0, surface);
  p.fillRect(Shape1, kFrameBack);
  p.setPen(kFrameBorder);
  p.drawRect(Shape1.adjusted(0, 0, -1, -1));
}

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

void frmResult::cmdClose_Click() {
  if (figure::frmFigure* f = figure::frmFigure::instance()) f->CloseStateByIndex(StateIndex, true, true);
}

}  // namespace tools
