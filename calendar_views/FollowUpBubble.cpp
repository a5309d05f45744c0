#include "calendar_views/FollowUpBubble.h"

#include <QCoreApplication>
#include <exception>

#include "engine/Answer.h"
#include "engine/EngineHost.h"
#include "figure/FigureState.h"
#include "figure/OwnState.h"
#include "figure/frmFigure.h"
#include "platform/MessageBox.h"
#include "platform/ui/Fonts.h"

namespace calendar_views {

namespace {
// The width of what was created and of the list of next steps.
constexpr int kBodyWidth = 240;
// Room between what was created and "Möchten Sie...", with the separator line in it.
constexpr int kSeparatorGap = 30;
}  // namespace

FollowUpBubble::FollowUpBubble(const char* Name, int IconNumber, QWidget* parent) : BubbleWindow(Name, parent) {
  SetIcon(IconNumber);
  Label1 = SetTitle(QString(), "Label1");
  cmdClose = AddCloseButton();
  connect(cmdClose, &ctlButton::Click, this, &FollowUpBubble::cmdClose_Click);
  lblInformation = new QLabel(Body());
  lblInformation->setObjectName(QStringLiteral("lblInformation"));
  lblInformation->setTextFormat(Qt::PlainText);
  lblInformation->setWordWrap(true);
  lblInformation->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Line1 = new QFrame(Body());
  Line1->setObjectName(QStringLiteral("Line1"));
  Line1->setFrameShape(QFrame::HLine);
  Line1->setFrameShadow(QFrame::Plain);
  lblDoYouWant = new QLabel(QStringLiteral("Möchten Sie..."), Body());
  lblDoYouWant->setObjectName(QStringLiteral("lblDoYouWant"));
  List = new ctlOBList(Body());
  List->setObjectName(QStringLiteral("List"));
  connect(List, &ctlOBList::ItemClick, this, &FollowUpBubble::List_ItemClick);
}

void FollowUpBubble::Fill(const QString& Headline, const QString& Information,
                          const QList<calendar_commands::FollowUpAction>& Actions) {
  SetTitle(Headline, "Label1");
  lblInformation->setText(QString(Information).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  lblInformation->setGeometry(0, 0, kBodyWidth, lblInformation->heightForWidth(kBodyWidth));
  const int doYouWantTop = lblInformation->geometry().bottom() + 1 + kSeparatorGap;
  lblDoYouWant->setGeometry(0, doYouWantTop, kBodyWidth, lblDoYouWant->sizeHint().height());
  Line1->setGeometry(0, doYouWantTop - 14, kBodyWidth, 1);
  List->Clear();
  List->Closed = false;
  for (const calendar_commands::FollowUpAction& a : Actions) {
    const int row = List->AddItem(a.Text);
    List->setItemStringTag(row, a.Word);
  }
  List->CalcSizes();
  const int listTop = lblDoYouWant->geometry().bottom() + 1;
  List->setGeometry(0, listTop, kBodyWidth, std::max(List->ListHeight, 20));
  FitBody();
}

void FollowUpBubble::Form_Show() {
  cmdClose->Draw();
  List->DrawList();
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
  figure::CloseOwnState(this, false);
  QCoreApplication::processEvents();
}

void FollowUpBubble::cmdClose_Click() { figure::CloseOwnState(this, true); }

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
                                       QStringLiteral("|"), platform::IconWarning, platform::MbOk, true, false);
    }
  };
}

}  // namespace calendar_views
