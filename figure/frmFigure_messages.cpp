// The figure's message bubbles: the blocking question ShowMessage, the notice
// ShowInfoBubble, the one-time hint InfoBubble and the three dots that offer the last
// input's alternatives again.
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>
#include <functional>
#include <utility>

#include "engine/EngineHost.h"
#include "engine/Interpreter.h"
#include "figure/frmFigure.h"
#include "figure/frmMsg.h"
#include "platform/Trace.h"
#include "platform/ui/Sound.h"
#include "shell/modRegTools.h"

namespace figure {

namespace {

const QString DontShowAgainKey = QStringLiteral("Software\\Calyra\\Orbelin\\DontShowAgain");

void replaceProductTitle(QString& title) {
  if (title == QLatin1String("|")) title = QString::fromLatin1(engine::ProductName);
}

// A waiting question ends on its answer, when its window goes or is hidden by a closing
// state; besides, it looks now and then whether its state is still open.
constexpr int kWaitCheckMs = 1000;

// Calls back whenever the watched window is hidden.
class HideWatch : public QObject {
 public:
  explicit HideWatch(std::function<void()> onHide) : onHide_(std::move(onHide)) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Hide) onHide_();
    return false;
  }

 private:
  std::function<void()> onHide_;
};

}  // namespace

platform::MsgResult frmFigure::ShowMessage(const engine::MessageRequest& Message) {
  engine::MessageRequest shown = Message;
  replaceProductTitle(shown.Title);
  platform::trace(QStringLiteral("message"),
                  shown.Title + QLatin1Char('\t') + QString::number(shown.Icon) + QLatin1Char('\t') + shown.Text);
  QPointer<frmMsg> msg = new frmMsg();
  msg->Init(shown);

  const AnimationPtr animation = Message.Critical ? animations_.CritMessageAnimation : animations_.MessageAnimation;
  NewStateArgs args = WindowArgs(msg, true);
  args.ContourAsInFrame = animation ? animation->EndFrame : 0;
  args.DontClosePrevious = Message.DontClosePreviousBubble;
  NewState(QString(), animation, args);
  if (Message.Icon > 0) platform::PlayIconBeep(Message.Icon);

  // Waits until the message is answered, or until its state was closed by other means
  // (a newer state, quitting, a timer): such a message counts as cancelled.
  auto waiting = [&] { return msg && !msg->Closed() && Stack.IndexOfWindow(msg) > 0; };
  if (waiting()) {
    QEventLoop loop;
    QTimer check;
    check.setInterval(kWaitCheckMs);
    const auto quitWhenDone = [&] {
      if (!waiting()) loop.quit();
    };
    QObject::connect(&check, &QTimer::timeout, &loop, quitWhenDone);
    // A closing state hides its window first: look once the closing has run to its end.
    HideWatch hidden([&] { QTimer::singleShot(0, &loop, quitWhenDone); });
    msg->installEventFilter(&hidden);
    QObject::connect(msg, &frmMsg::Answered, &loop, &QEventLoop::quit);
    QObject::connect(msg, &QObject::destroyed, &loop, &QEventLoop::quit);
    check.start();
    // While the message waits for its answer, what opens is the user's doing.
    const int byItself = std::exchange(openingByItself_, 0);
    const auto restore = qScopeGuard([&] { openingByItself_ = byItself; });
    loop.exec();
  }

  const platform::MsgResult result = (msg && msg->Closed()) ? msg->Result() : platform::IdCancel;
  if (msg) {
    const int index = Stack.IndexOfWindow(msg);
    if (index > 0) CloseStateByIndex(index, true, !Message.NoShowOtherAtEnd);
  }
  platform::trace(QStringLiteral("message answered"), QString::number(result));
  return result;
}

void frmFigure::ShowInfoBubble(const QString& Text, QString Title, platform::AnswerIcon Icon, bool CloseButton,
                               const QString& MoreAction, const QString& ActionAtClose, const QString& StateCode,
                               long ContourAsInFrame, bool CloseWhenOtherShown, bool ShowCheckBox, bool LeaveKeyboard) {
  replaceProductTitle(Title);
  if (!StateCode.isEmpty() && StateLoaded(StateCode)) return;
  auto* msg = new frmMsg();
  msg->Init({.Text = Text,
             .Title = Title,
             .Icon = Icon,
             .Buttons = CloseButton ? platform::MbCloseButton : platform::MbNone,
             .ShowCheckBox = ShowCheckBox,
             .ActionAtClose = ActionAtClose,
             .MoreAction = MoreAction});
  NewStateArgs args = WindowArgs(msg, false, CloseWhenOtherShown);
  args.ContourAsInFrame = ContourAsInFrame;
  args.LeaveKeyboard = LeaveKeyboard;
  NewState(StateCode, nullptr, args);
}

void frmFigure::InfoBubble(const QString& Code, bool Modal, bool NoShowOtherAtEnd, bool DontClosePreviousBubble) {
  if (shell::GetRegString(DontShowAgainKey, Code, QStringLiteral("INV")) != QLatin1String("INV")) return;
  QString title, text, more;
  if (Code.toLower() == QLatin1String("input")) {
    title = QStringLiteral("Das Eingabefeld ist Ihr Tor zur Welt");
    text = QStringLiteral(
               "Von diesem Eingabefeld aus erreichen Sie alle Funktionen von Calyra Orbelin. Geben Sie einfach die "
               "gewünschte Aktion ein und drücken Sie die Eingabetaste. (Wenn Sie das Eingabefeld nicht brauchen, "
               "klicken Sie auf mich, um es wieder zu schließen.)") +
           QStringLiteral("\n\n") + QStringLiteral("Wissen Sie nicht, was Sie eingeben sollen?") +
           QStringLiteral("\n") +
           QStringLiteral(
               "Dann ist Hilfe unterwegs. Lassen Sie das Eingabefeld leer und drücken Sie die Eingabetaste. Es "
               "erscheint dann der Eingabeassistent, der Sie bei der Eingabe unterstützt. (Klicken Sie auf "
               "\"Mehr...\" für weitere Informationen)");
    more = QStringLiteral("HelpTo:commands");
  }
  const QString closed = QStringLiteral("BubbleClosed:") + Code;
  if (Modal) {
    ShowMessage({.Text = text,
                 .Title = title,
                 .Buttons = platform::MbOk,
                 .NoShowOtherAtEnd = NoShowOtherAtEnd,
                 .DontClosePreviousBubble = DontClosePreviousBubble,
                 .ShowCheckBox = true,
                 .ActionAtClose = closed,
                 .MoreAction = more});
  } else {
    const long frame = animations_.InputAnimation ? animations_.InputAnimation->EndFrame : 0;
    // A hint beside the input line leaves the line the keyboard: the user types on.
    const bool besideLine = Code.compare(QLatin1String("input"), Qt::CaseInsensitive) == 0;
    ShowInfoBubble(text, title, platform::IconNone, true, more, closed, QStringLiteral("InfoBubble:") + Code, frame, false, true,
                   besideLine);
  }
}

void frmFigure::Show3DotsDlg(bool Perhaps) {
  if (IsModal()) return;
  if (history_.LastTyped().isEmpty()) {
    Hide3Dots();
    return;
  }
  // After an undo ("Wollten Sie vielleicht...") the reading just undone is not offered again.
  engine::InterpretTyped(history_.LastTyped().last(), true,
                         Perhaps ? QStringLiteral("Wollten Sie vielleicht...") : QStringLiteral("Wollten Sie..."), Perhaps);
}

}  // namespace figure
