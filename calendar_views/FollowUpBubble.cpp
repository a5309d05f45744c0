#include "calendar_views/FollowUpBubble.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <exception>

#include "engine/Answer.h"
#include "engine/EngineHost.h"
#include "figure/FigureState.h"
#include "figure/HelpKey.h"
#include "figure/frmFigure.h"
#include "platform/ui/Fonts.h"
#include "shell/ui/frmEmpty.h"

namespace calendar_views {

namespace {
constexpr int kWidth = 290;
constexpr int kLeft = 70;
}  // namespace

FollowUpBubble::FollowUpBubble(int IconNumber, int IconY, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      iconNumber_(IconNumber),
      iconY_(IconY) {
  setFont(platform::dialogFont());
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  pal.setColor(QPalette::WindowText, Qt::black);
  setPalette(pal);

  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setFont(platform::fontFor(QStringLiteral("MS Sans Serif"), 8, true));
  Label1->setGeometry(kLeft, 12, kWidth - kLeft - 34, 16);
  lblInformation = new QLabel(this);
  lblInformation->setObjectName(QStringLiteral("lblInformation"));
  lblInformation->setTextFormat(Qt::PlainText);
  lblInformation->setWordWrap(true);
  lblInformation->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Line1 = new QFrame(this);
  Line1->setObjectName(QStringLiteral("Line1"));
  Line1->setFrameShape(QFrame::HLine);
  Line1->setFrameShadow(QFrame::Plain);
  lblDoYouWant = new QLabel(QStringLiteral("Möchten Sie..."), this);
  lblDoYouWant->setObjectName(QStringLiteral("lblDoYouWant"));
  List = new ctlOBList(this);
  List->setObjectName(QStringLiteral("List"));
  connect(List, &ctlOBList::ItemClick, this, &FollowUpBubble::List_ItemClick);
  cmdClose = new ctlButton(this);
  cmdClose->setObjectName(QStringLiteral("cmdClose"));
  cmdClose->setCaption(QStringLiteral("\\C"));
  cmdClose->setToolTip(QStringLiteral(" Schließen "));
  cmdClose->setCancel(true);
  connect(cmdClose, &ctlButton::Click, this, &FollowUpBubble::cmdClose_Click);
}

void FollowUpBubble::Fill(const QString& Headline, const QString& Information,
                          const QList<calendar_commands::FollowUpAction>& Actions) {
  Label1->setText(Headline);
  lblInformation->setText(QString(Information).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  const int textWidth = kWidth - kLeft - 12;
  lblInformation->setGeometry(kLeft, 34, textWidth, lblInformation->heightForWidth(textWidth));
  const int doYouWantTop = lblInformation->geometry().bottom() + 1 + 30;
  lblDoYouWant->setGeometry(kLeft, doYouWantTop, textWidth, 16);
  Line1->setGeometry(12, doYouWantTop - 14, kWidth - 24, 1);
  List->Clear();
  List->Closed = false;
  for (const calendar_commands::FollowUpAction& a : Actions) {
    const int row = List->AddItem(a.Text);
    List->setItemStringTag(row, a.Word);
  }
  List->CalcSizes();
  const int listTop = lblDoYouWant->geometry().bottom() + 1;
  List->setGeometry(kLeft - 8, listTop, kWidth - kLeft, std::max(List->ListHeight, 20));
  resize(kWidth, List->geometry().bottom() + 1 + 12);
}

void FollowUpBubble::Form_Show() {
  cmdClose->setGeometry(width() - cmdClose->width() - 23 + 20, 10, 23, 23);
  cmdClose->Draw();
  List->DrawList();
  update();
}

void FollowUpBubble::paintEvent(QPaintEvent*) {
  QImage surface(size(), QImage::Format_ARGB32_Premultiplied);
  surface.fill(palette().color(QPalette::Window));
  shell::frmEmpty::instance().DrawLgIcon(iconNumber_, surface, 24, iconY_);
  QPainter p(this);
  p.drawImage(0, 0, surface);
}

void FollowUpBubble::keyPressEvent(QKeyEvent* e) {
  if (figure::HandleHelpKey(e->key(), e->modifiers())) return;
  QWidget::keyPressEvent(e);
}

void FollowUpBubble::List_ItemClick(int Index) {
  const QString word = List->ItemStringTag(Index).toLower();
  if (word.isEmpty()) return;
  List->Closed = true;
  const std::function<void()> action = ActionFor(word);
  CloseForAction();
  if (action) action();
}

void FollowUpBubble::CloseForAction() {
  if (figure::frmFigure* f = figure::frmFigure::instance()) f->CloseStateByIndexIfNotZero(StateIndex, false);
  QCoreApplication::processEvents();
}

void FollowUpBubble::cmdClose_Click() {
  if (figure::frmFigure* f = figure::frmFigure::instance()) f->CloseStateByIndexIfNotZero(StateIndex, true);
}

void OpenFollowUpState(const QString& Code, QWidget* Form, const QImage& Background) {
  figure::frmFigure* f = figure::frmFigure::instance();
  if (!f) return;
  figure::NewStateArgs args = figure::WindowArgs(Form, false, true);
  args.CloseWhenNoFocus = true;
  args.CloseAtNextClick = true;
  args.BubbleBGPic = Background;
  f->NewState(Code, f->Animations().MessageAnimation, args);
}

std::function<void()> GuardedAction(std::function<void()> action) {
  if (!action) return action;
  return [action] {
    try {
      action();
    } catch (const std::exception& e) {
      engine::engineHost().ShowMessage(engine::GetApology() + QStringLiteral("der Kalender meldet einen Fehler: ") +
                                           QString::fromUtf8(e.what()),
                                       QStringLiteral("|"), engine::IconWarning, 0, true, false);
    }
  };
}

}  // namespace calendar_views
