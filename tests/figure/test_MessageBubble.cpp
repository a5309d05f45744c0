// The figure's message bubbles on the offscreen platform: button sets and their result
// codes, keys, layout, the nested wait and how it ends, hints that are not shown again,
// the alternatives window, the sounds and the help key.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTimer>
#include <functional>

#include "FindControl.h"
#include "engine/AlternativesList.h"
#include "figure/FigureEngineHost.h"
#include "figure/HelpKey.h"
#include "figure/frmFigure.h"
#include "FindControl.h"
#include "figure/frmList.h"
#include "figure/frmMsg.h"
#include "platform/MessageBox.h"
#include "platform/Registry.h"
#include "platform/ui/Sound.h"
#include "shell/modRegTools.h"

using namespace figure;
using namespace platform;
using testsupport::findControl;

namespace {

// The bubble's button cmd<index>, found by its name.
ctlButton* button(const frmMsg& m, int index) { return findControl<ctlButton>(&m, QStringLiteral("cmd%1").arg(index)); }

// The point is in the control's own coordinates, five pixels in from its top left corner.
void click(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(5, 5)); }

// A label that is not found reads as empty text, just like a label without text.
QString labelText(const frmMsg& m, const char* name) {
  const auto* label = findControl<QLabel>(&m, QString::fromLatin1(name));
  return label ? label->text() : QString();
}

// Gives each test a shown, active figure with one open state and a record of the sounds played.
// Tests of modal messages call whenShown first and then ShowMessage, which returns only after the
// prepared action has ended the message.
class MessageBubble : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::setSoundRecorder([this](const QString& s) { sounds << s; });
    figure = std::make_unique<frmFigure>();
    figure->move(500, 500);
    figure->show();
    figure->activateWindow();
    // The figure must be the active window before focus is watched below, because bubbles are held
    // back while the program is not in front.
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == figure.get(); }));
    // This state stays open beneath the bubbles, which is why the tests expect a StateCount of 1
    // once a message is closed.
    figure->NewState(QStringLiteral("Default"), nullptr, PoseArgs(false, false));
    figure->WatchFocus(true);
  }
  void TearDown() override {
    // The figure goes before the recorder, so a sound made while it is destroyed still reaches the
    // list.
    figure.reset();
    platform::setSoundRecorder(nullptr);
  }

  // Runs act on the top message bubble as soon as it is on screen (from inside the wait).
  void whenShown(std::function<void(frmMsg&)> act) {
    // As a child of the figure the timer goes with it if no bubble ever appears.
    auto* t = new QTimer(figure.get());
    t->setInterval(5);
    QObject::connect(t, &QTimer::timeout, [this, t, act] {
      // The cast gives null while there is no bubble or the current one is of another class; the
      // timer then tries again 5 ms later.
      auto* m = qobject_cast<frmMsg*>(figure->CurrBubblhWnd());
      if (!m || !m->isVisible()) return;
      // Stopped before the wait below, which runs the event loop: a timer still ticking would
      // enter here again and act twice. The deletion is deferred because this code runs from the
      // timer's own signal.
      t->stop();
      t->deleteLater();
      EXPECT_TRUE(QTest::qWaitFor([m] { return QApplication::activeWindow() == m; }))
          << "the bubble takes the focus";
      act(*m);
    });
    t->start();
  }

  // Goes to the widget with the focus, as a real key press would, and to the active window only if
  // no widget has it.
  static void key(Qt::Key k, Qt::KeyboardModifiers mods = {}) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    QTest::keyClick(target, k, mods);
  }

  std::unique_ptr<frmFigure> figure;
  // Names in the order played. The fixture is built anew for each test, so the list starts empty.
  QStringList sounds;
};

// Each button of each set is pressed once, with a fresh message for each press, as a press ends
// the message. The position of a button in its set, its caption and its result code must agree.
TEST_F(MessageBubble, ButtonSetsAnswerWithTheirCodes) {
  struct Row {
    MsgButtons code;
    QStringList captions;
    std::vector<MsgResult> results;
  } rows[] = {
      {MbOk, {"OK"}, {IdOk}},
      {MbOkCancel, {"OK", "Abbrechen"}, {IdOk, IdCancel}},
      {MbAbortRetryIgnore, {"Abbrechen", "Wiederholen", "Ignorieren"}, {IdAbort, IdRetry, IdIgnore}},
      {MbYesNoCancel, {"Ja", "Nein", "Abbrechen"}, {IdYes, IdNo, IdCancel}},
      {MbYesNo, {"Ja", "Nein"}, {IdYes, IdNo}},
      {MbRetryCancel, {"Wiederholen", "Abbrechen"}, {IdRetry, IdCancel}},
  };
  for (const Row& r : rows) {
    for (size_t i = 0; i < r.results.size(); ++i) {
      SCOPED_TRACE(::testing::Message() << "set " << r.code << " button " << i);
      QStringList captions;
      int lastRight = 0, width = 0;
      whenShown([&](frmMsg& m) {
        // cmd0 to cmd2 are visited in order, so the captions come out in button order and
        // lastRight ends up with the last visible button.
        for (int b = 0; b < 3; ++b)
          if (button(m, b)->isVisible()) {
            captions << button(m, b)->Caption();
            // QRect::right() is the last column inside the rectangle, one less than left plus
            // width: a button at 10 that is 50 wide has right() 59 and ends at 60.
            lastRight = button(m, b)->geometry().right() + 1;
          }
        width = m.width();
        // Comes last because it closes the bubble; everything needed from it has been copied to
        // the locals by then.
        click(button(m, int(i)));
      });
      // Blocks until the click above has ended the message, so the locals captured by reference
      // outlive their use.
      EXPECT_EQ(figure->ShowMessage({.Text = QStringLiteral("Frage"), .Title = QStringLiteral("|"), .Buttons = r.code}),
                r.results[i]);
      EXPECT_EQ(captions, r.captions);
      EXPECT_EQ(lastRight, width - BubbleWindow::FrameMargins().right()) << "right-aligned, inside the bubble";
      EXPECT_EQ(figure->StateCount(), 1) << "the message's state is closed";
    }
  }
}

TEST_F(MessageBubble, EnterAndEscapeGoToDefaultAndCancel) {
  struct Row {
    MsgButtons code;
    Qt::Key key;
    // Enter does not always mean the first button: it answers No for MbYesNo and Retry for
    // MbAbortRetryIgnore. Escape needs no cancel button: it gives No for MbYesNo and OK for a lone
    // OK.
    MsgResult result;
  } rows[] = {{MbYesNo, Qt::Key_Return, IdNo},           {MbYesNo, Qt::Key_Escape, IdNo},
              {MbYesNoCancel, Qt::Key_Return, IdYes},    {MbYesNoCancel, Qt::Key_Escape, IdCancel},
              {MbAbortRetryIgnore, Qt::Key_Return, IdRetry}, {MbOk, Qt::Key_Escape, IdOk}};
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << "set " << r.code << " key " << r.key);
    whenShown([&](frmMsg&) { key(r.key); });
    EXPECT_EQ(figure->ShowMessage({.Text = QStringLiteral("Frage"), .Buttons = r.code}), r.result);
  }
}

TEST_F(MessageBubble, LayoutTitleAndIcon) {
  struct Row {
    QString title;
    AnswerIcon icon;
    // The title "|" asks for the standard title, while an empty title hides the label altogether.
    QString shownTitle;
  } rows[] = {{"|", IconNone, "Calyra Orbelin"}, {"Titel", IconWarning, "Titel"}, {"", IconError, ""}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.title.toStdString());
    int width = 0, msgTop = 0, msgLeft = 0;
    bool titleShown = false;
    QString title;
    whenShown([&](frmMsg& m) {
      // Measured while the bubble is open, because the click at the end closes it.
      width = m.width();
      title = labelText(m, "lblTitle");
      titleShown = findControl<QLabel>(&m, "lblTitle")->isVisible();
      // Mapped to the bubble's coordinates, since a label's own position is relative to its parent
      // widget, which need not be the bubble.
      const QPoint msgAt = findControl<QLabel>(&m, "lblMsg")->mapTo(&m, QPoint(0, 0));
      msgTop = msgAt.y();
      msgLeft = msgAt.x();
      click(button(m, 0));
    });
    figure->ShowMessage({.Text = QStringLiteral("Nachricht"), .Title = r.title, .Icon = r.icon, .Buttons = MbOk});
    const QMargins frame = BubbleWindow::FrameMargins();
    // With an icon the message moves right of it and the window grows by as much.
    EXPECT_EQ(width, frmMsg::kWidth + (msgLeft - frame.left()));
    // Without an icon the message starts at the left frame margin; with one it must start more
    // than 32 pixels further right.
    EXPECT_EQ(msgLeft > frame.left() + 32, r.icon != IconNone);
    EXPECT_EQ(title, r.shownTitle);
    EXPECT_EQ(titleShown, !r.shownTitle.isEmpty());
    if (r.shownTitle.isEmpty()) {
      EXPECT_EQ(msgTop, frame.top()) << "the message takes the title's place";
    } else {
      EXPECT_GT(msgTop, frame.top() + 8);
    }
  }
  // Three messages but two sounds: the one without an icon is silent.
  EXPECT_EQ(sounds, QStringList({"dialog-warning", "dialog-error"})) << "icons are sounded";
}

TEST_F(MessageBubble, WaitEndsWhenTheStateIsClosedFromOutside) {
  // A timer closes the message's state (as a newer modal state's opener or quitting would):
  // the question ends as cancelled instead of waiting for ever.
  whenShown([&](frmMsg& m) { figure->CloseStateByIndex(m.property("StateIndex").toInt(), true, true); });
  // The set has no cancel button, yet the result is IdCancel and not the IdNo that Escape gives,
  // so a caller can tell a closed question from an answered one.
  EXPECT_EQ(figure->ShowMessage({.Text = QStringLiteral("Frage"), .Buttons = MbYesNo}), IdCancel);
  EXPECT_EQ(figure->StateCount(), 1);

  // The same while the bubble is held back because the program is not in front.
  QTimer::singleShot(50, figure.get(), [&] { figure->CloseAllPossibleStates(); });
  // With the figure's focus given up and another window in front, the bubble is not shown. No
  // click could end this wait, only the timer that closes the states.
  figure->LoseFocus();
  QWidget other;
  other.show();
  other.activateWindow();
  // The other window must really be active before the message is asked for, otherwise the bubble
  // might appear and the held-back case would not be tested.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  EXPECT_EQ(figure->ShowMessage({.Text = QStringLiteral("Frage"), .Buttons = MbYesNo}), IdCancel);
  EXPECT_EQ(figure->StateCount(), 1);
}

// A MoreAction adds a button after those of the set: with MbOk, OK is cmd0 and the extra one cmd1.
// Pressing it runs the action without ending the wait, so the message still needs its OK.
TEST_F(MessageBubble, MoreRunsItsActionAndLeavesTheMessageOpen) {
  bool stillOpen = false;
  whenShown([&](frmMsg& m) {
    EXPECT_EQ(button(m, 1)->Caption(), "Mehr...");
    click(button(m, 1));
    // Read between the two clicks, the only moment that shows whether the first one left the
    // message open.
    stillOpen = m.isVisible() && !m.Closed();
    click(button(m, 0));
  });
  EXPECT_EQ(figure->ShowMessage(
                {.Text = QStringLiteral("Text"), .Buttons = MbOk, .MoreAction = QStringLiteral("BubbleClosed:more")}),
            IdOk);
  EXPECT_TRUE(stillOpen);
  // "INV" is the default returned when the value does not exist. Any other text means that the
  // action "BubbleClosed:more" has stored a value under the name "more".
  EXPECT_NE(shell::GetRegString(QStringLiteral("Software\\Calyra\\Orbelin\\DontShowAgain"), QStringLiteral("more"),
                                QStringLiteral("INV")),
            "INV")
      << "the Mehr... action ran";
}

TEST_F(MessageBubble, CtrlCCopiesTitleAndMessage) {
  whenShown([&](frmMsg& m) {
    QTest::keyClick(&m, Qt::Key_C, Qt::ControlModifier);
    click(button(m, 0));
  });
  figure->ShowMessage({.Text = QStringLiteral("Nur die Nachricht"), .Buttons = MbOk});
  // Title, two line breaks and message are copied even when no title was given, so the text here
  // begins with the two breaks.
  EXPECT_EQ(QApplication::clipboard()->text(), "\n\nNur die Nachricht");
}

TEST_F(MessageBubble, HintTickedAwayStaysAwayAcrossARestart) {
  // Closes the current hint with the box left ticked or unticked. An ASSERT in here leaves only
  // this lambda, not the test that calls it.
  auto closeHint = [&](bool untick) {
    auto* m = qobject_cast<frmMsg*>(figure->CurrBubblhWnd());
    ASSERT_NE(m, nullptr);
    // Shown as soon as the figure has the focus back from the previous hint.
    ASSERT_TRUE(QTest::qWaitFor([m] { return m->isVisible(); }));
    auto* box = findControl<ctlOBCheckBox>(m, "chkDontShowAgain");
    ASSERT_TRUE(box && box->isVisible());
    EXPECT_TRUE(box->Checked()) << "the box starts ticked";
    // The box starts ticked, so a plain close puts the hint away for good and a click on the box
    // is what lets it come back.
    if (untick) click(box);
    EXPECT_EQ(box->Checked(), !untick);
    click(findControl<ctlButton>(m, "cmdClose"));
    // The window manager hands the focus back to the figure.
    figure->activateWindow();
    // The next hint is shown only when the figure has the focus, so the call must not return
    // before that.
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == figure.get(); }));
  };
  // Unlike ShowMessage this returns with the hint still open, so the test can look at the states
  // and close the hint itself.
  figure->InfoBubble(QStringLiteral("other"));
  EXPECT_TRUE(figure->StateLoaded(QStringLiteral("InfoBubble:other")));
  closeHint(true);
  EXPECT_EQ(figure->StateCount(), 1);
  figure->InfoBubble(QStringLiteral("other"));
  EXPECT_TRUE(figure->StateLoaded(QStringLiteral("InfoBubble:other"))) << "unticked: it comes back";
  figure->InfoBubble(QStringLiteral("other"));
  // Two states are the figure's default one and the single hint; a second copy would make three.
  EXPECT_EQ(figure->StateCount(), 2) << "an open hint is not shown twice";
  closeHint(true);

  figure->InfoBubble(QStringLiteral("input"));
  auto* m = qobject_cast<frmMsg*>(figure->CurrBubblhWnd());
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(labelText(*m, "lblTitle"), "Das Eingabefeld ist Ihr Tor zur Welt");
  // A hint has no OK, so its extra button is cmd0. isVisibleTo asks whether the button would show
  // together with the bubble, which may not be on screen yet.
  EXPECT_TRUE(button(*m, 0)->isVisibleTo(m) && button(*m, 0)->Caption() == "Mehr...");
  closeHint(false);
  platform::Registry::instance().reload();  // as a new start reads it
  // The name differs from the stored one only in case, and the next call passes true as its second
  // argument; neither may open a state.
  figure->InfoBubble(QStringLiteral("Input"));
  figure->InfoBubble(QStringLiteral("input"), true);
  EXPECT_EQ(figure->StateCount(), 1) << "ticked away: neither form shows it again";
}

// Unlike a message, the alternatives window does not block the caller, so it is examined directly
// after the call. It is first opened with message and icon, then again without them and with a
// long list.
TEST_F(MessageBubble, AlternativesWindowAsAFigureState) {
  auto items = std::make_shared<engine::CStringLongStringStack>();
  items->AddItem(QStringLiteral("v"), 1, QStringLiteral("Der fehlgeschlagene Befehl"), false);
  items->AddItem(QStringLiteral("w"), 2, QStringLiteral("Ein anderer Befehl"), false);
  FigureEngineHost::instance().ShowAlternatives(QStringLiteral("Es tut mir leid, aber das ging nicht."), IconWarning, items,
                                                QStringLiteral("Oder wollen Sie..."), true, 0, QStringLiteral("x"),
                                                true);
  auto* list = qobject_cast<frmList*>(figure->CurrBubblhWnd());
  ASSERT_NE(list, nullptr);
  // States count from 1, so the index StateCount() is the newest one.
  EXPECT_EQ(figure->State(figure->StateCount()).Code, "AlternativeList");
  EXPECT_EQ(figure->State(figure->StateCount()).BubbleX, 103) << "the raised variant";
  auto* rows = testsupport::findControl<ctlOBList>(list, QStringLiteral("List"));
  auto* message = testsupport::findControl<QLabel>(list, QStringLiteral("lblMsg"));
  auto* orTitle = testsupport::findControl<QLabel>(list, QStringLiteral("lblOr"));
  ASSERT_TRUE(rows && message && orTitle);
  EXPECT_EQ(rows->ListCount(), 1) << "the failed command itself is skipped";
  const auto* icon = list->findChild<QLabel*>(QStringLiteral("imgIcon"));
  ASSERT_NE(icon, nullptr);
  // The message has to start beyond the icon's last column, so the two cannot overlap.
  EXPECT_GT(message->mapTo(list, QPoint(0, 0)).x(), icon->geometry().right()) << "the icon beside the message";
  // y plus height minus 1 is the last row of the message: at 20 with height 30 that is row 49, so
  // the title may start at 50 at the earliest.
  EXPECT_GT(orTitle->mapTo(list, QPoint(0, 0)).y(), message->mapTo(list, QPoint(0, 0)).y() + message->height() - 1)
      << "the list's title below the message";
  EXPECT_EQ(sounds, QStringList({"dialog-warning"}));

  // A long list: 300 pixels high, the list scrolls.
  for (int i = 0; i < 40; ++i) items->AddItem(QString(), i, QStringLiteral("Befehl %1").arg(i), false);
  // The same stack is passed again, now with 42 items, and this time with neither message nor
  // icon.
  FigureEngineHost::instance().ShowAlternatives(QString(), IconNone, items, QStringLiteral("Wollen Sie..."), false, 0,
                                                QStringLiteral("x"), false);
  // This call has replaced the earlier window, so the pointers to it and to its labels must all be
  // fetched again before use.
  list = qobject_cast<frmList*>(figure->CurrBubblhWnd());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->height(), frmList::kMaxHeight);
  message = testsupport::findControl<QLabel>(list, QStringLiteral("lblMsg"));
  orTitle = testsupport::findControl<QLabel>(list, QStringLiteral("lblOr"));
  auto* closeButton = testsupport::findControl<ctlButton>(list, QStringLiteral("cmdClose"));
  ASSERT_TRUE(message && orTitle && closeButton);
  EXPECT_FALSE(message->isVisibleTo(list));
  EXPECT_LT(orTitle->mapTo(list, QPoint(0, 0)).y(), closeButton->geometry().bottom())
      << "the list's title takes the message's place beside the close button";
  // Index 2 lies directly above the default state.
  EXPECT_EQ(figure->GetStateIndex(QStringLiteral("AlternativeList")), 2) << "the older list was replaced";
}

// Needs no figure: the recorder hears the platform functions directly.
TEST(Sounds, IconKindsAndSystemSounds) {
  QStringList heard;
  platform::setSoundRecorder([&](const QString& s) { heard << s; });
  // The four icon numbers each have a sound of their own; 0 and 77 are none of them and fall back
  // to the bell.
  for (long icon : {32513, 32514, 32515, 32516, 0, 77}) platform::PlayIconBeep(icon);
  EXPECT_EQ(heard, QStringList({"dialog-error", "dialog-question", "dialog-warning", "dialog-information", "bell",
                                "bell"}));
  heard.clear();
  // Five calls give four sounds, because 0 plays nothing. Here -1 and 5 ring the bell, while 16
  // and 64 have their own sounds.
  for (long n : {0L, -1L, 16L, 64L, 5L}) platform::PlaySystemSound(n);
  EXPECT_EQ(heard, QStringList({"bell", "dialog-error", "dialog-information", "bell"})) << "0 is silent";
  heard.clear();
  platform::PlayAlarmTones();
  // The whole run of five pitches arrives as one entry, not as five.
  EXPECT_EQ(heard, QStringList({"tones 450,500,550,600,650"}));
  // The recorder refers to the local list, so it must be removed before that list goes out of
  // scope.
  platform::setSoundRecorder(nullptr);
}

// The result tells whether the key was taken. F1 is taken with Shift as well, while F2 is left to
// others.
TEST(HelpKey, OnlyF1IsTaken) {
  EXPECT_FALSE(HandleHelpKey(Qt::Key_F2, {}));
  EXPECT_TRUE(HandleHelpKey(Qt::Key_F1, {}));
  EXPECT_TRUE(HandleHelpKey(Qt::Key_F1, Qt::ShiftModifier));
}

TEST_F(MessageBubble, GreetingIsAWarningBubble) {
  QString title, text;
  whenShown([&](frmMsg& m) {
    title = labelText(m, "lblTitle");
    text = labelText(m, "lblMsg");
    key(Qt::Key_Return);
  });
  // Takes no figure, yet its bubble opens on the fixture's one, where whenShown finds it. The call
  // returns once Enter has closed the bubble, so title and text are filled by then.
  ShowGreeting();
  EXPECT_EQ(title, "Easter Egg");
  EXPECT_EQ(text, "Frohe Ostern!");
  EXPECT_EQ(sounds, QStringList({"dialog-warning"}));
}

}  // namespace
