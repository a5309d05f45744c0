#include "tools/ui/frmResult.h"

#include <QKeyEvent>

#include "figure/FigureState.h"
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
    // A read-only line draws no caret: Tab would stop on it unseen. A click still selects.
    box->setFocusPolicy(Qt::ClickFocus);
    box->setFrame(false);
    box->setPalette(boxPal);
    box->setFont(platform::fontFor(QStringLiteral("MS Sans Serif"), 8, bold));
    box->setGeometry(4, y, kFrameWidth - 8, kLineHeight);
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
  // An operator goes on from this result: the input line starts the next term with "Ans".
  static const QString operators = QStringLiteral("+-*/^");
  const QString text = e->text();
  if (controls::TypesCharacter(e) && text.size() == 1 && operators.contains(text.at(0))) {
    figure::frmFigure* f = figure::frmFigure::instance();
    if (f && f->TypeIntoInputLine(QStringLiteral("Ans") + text)) return;
  }
  // Any other character goes to the input line as it is (the frame sends it there).
  BubbleWindow::keyPressEvent(e);
}

void frmResult::cmdClose_Click() { figure::CloseOwnState(this, true, true); }

}  // namespace tools
