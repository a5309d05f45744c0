// Typing on while windows come and go: a reminder that falls due while the user types takes
// none of the typing, a window or the input line that comes back keeps what was typed, and a
// click on the figure leaves the keyboard where it was.
#include <QLineEdit>
#include <QPlainTextEdit>

#include "FigureListensFixture.h"

using namespace figuretest;

namespace {

// Counts the events of a kind (by default the keys) that reach a widget.
class EventCount : public QObject {
 public:
  explicit EventCount(QEvent::Type type = QEvent::KeyPress) : type_(type) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == type_) ++count;
    return false;
  }
  int count = 0;

 private:
  QEvent::Type type_;
};

// Where a key typed now arrives: the control with the keyboard, else the active window.
QWidget* keyboard(QWidget* fallback) {
  if (QWidget* w = QApplication::focusWidget()) return w;
  return QApplication::activeWindow() ? QApplication::activeWindow() : fallback;
}

void keyTo(QWidget* w, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &press);
  QCoreApplication::sendEvent(w, &release);
}

}  // namespace

// A note is being typed when a reminder falls due: what is typed on until the typing pauses
// reaches the note once the reminder has closed, none of it the reminder. After the pause
// the reminder has the keyboard. Rows: the reminder with its animation (its window comes a
// moment later) and without.
TEST_F(FigureListens, KeysTypedOnAsAReminderComesStayWithTheirWindow) {
  ORBELIN_RUN_IN_A_PROCESS_OF_ITS_OWN();
  setBubbleKeyHost(&FigureBubbleKeys::instance());
  Settings().RemindMessage = true;
  EventCount reached;
  const cycalendar::CalendarPtr calendar = calendar_commands::CommandsCalendar();
  ASSERT_TRUE(calendar);
  for (const bool animation : {false, true}) {
    SCOPED_TRACE(animation ? "with the reminder animation" : "the reminder window alone");
    Settings().RemindAnimation = animation;
    reached.count = 0;
    windows.remindOpen = false;
    windows.remindWindow()->installEventFilter(&reached);
    // (as the real one: shown on top also while another program has the keyboard)
    windows.remindWindow()->setProperty("ShowWithoutFocus", true);
    windows.remindWindow()->setAttribute(Qt::WA_ShowWithoutActivating);
    auto* note = new BubbleWindow("frmNote");  // the state unloads it
    auto* text = new QPlainTextEdit(note->Body());
    text->setGeometry(0, 0, 200, 80);
    note->FitBody();
    note->SetFirstField(text);
    figure->NewState(QStringLiteral("Note"), nullptr, WindowArgs(note, true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return text->hasFocus(); }, 2000));
    typeText(keyboard(figure.get()), QStringLiteral("Erste Zeile"));

    auto a = calendar->Appointment(platform::Clock::nowOle() + 5 / 86400.0, platform::Clock::nowOle() + 600 / 86400.0,
                                   false, false);
    a->setTitle(QStringLiteral("Kuchen"));
    a->setRemind(true);
    a->setRemindAt(0);
    a->AfterDateTimeChange();
    platform::Clock::advance(10000);
    Access::remindTick(*figure);
    ASSERT_TRUE(figure->StateLoaded(QStringLiteral("Remind")));
    EXPECT_FALSE(note->isVisible());
    keyTo(keyboard(figure.get()), Qt::Key_Return);
    typeText(keyboard(figure.get()), QStringLiteral("Zweite"));
    if (animation) {
      // Its window comes while the user types on.
      ASSERT_TRUE(tickUntil([&] { return figure->StateLoaded(QStringLiteral("RemindBubble")); }));
      ASSERT_TRUE(windows.remind->isVisible());
    }
    typeText(keyboard(figure.get()), QStringLiteral(" Zeile"));
    keyTo(keyboard(figure.get()), Qt::Key_Return);
    EXPECT_EQ(reached.count, 0) << "the reminder took what was typed for the note";
    EXPECT_EQ(text->toPlainText(), QStringLiteral("Erste Zeile")) << "typed blind into the hidden note";

    // The typing pauses (a second and a half without a key): the reminder has the keyboard now.
    QTest::qWait(1600);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == windows.remind; }, 4000));
    keyTo(keyboard(figure.get()), Qt::Key_Down);
    EXPECT_EQ(reached.count, 1);

    // The reminder closes: the note is back with every line, and what is typed next follows.
    // (as the reminder window closes: its own state, then the animation's)
    for (const char* code : {"RemindBubble", "Remind"}) figure->CloseStateByCode(QString::fromLatin1(code), true);
    windows.remindOpen = false;
    const QString typed = QStringLiteral("Erste Zeile\nZweite Zeile\n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return text->toPlainText() == typed; }, 3000))
        << text->toPlainText().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return text->hasFocus(); }, 2000));
    typeText(keyboard(figure.get()), QStringLiteral("Dritte"));
    EXPECT_EQ(text->toPlainText(), QStringLiteral("Erste Zeile\nZweite Zeile\nDritte"));
    a->Remove();
    figure->CloseStateByCode(QStringLiteral("Note"));
  }
  setBubbleKeyHost(nullptr);
}

// The help (a window of the program that is no state) is in front of a note being typed when
// a reminder falls due and takes the keyboard to the figure: what is typed on goes to the help
// once the reminder has closed and the help has the keyboard again, none of it to the note
// hidden under the help. Rows: the help stays open; it is closed meanwhile, and the keys are
// nobody's.
TEST_F(FigureListens, KeysTypedOnForTheHelpAsAReminderComesGoToTheHelp) {
  ORBELIN_RUN_IN_A_PROCESS_OF_ITS_OWN();
  setBubbleKeyHost(&FigureBubbleKeys::instance());
  Settings().RemindMessage = true;
  Settings().RemindAnimation = false;
  const cycalendar::CalendarPtr calendar = calendar_commands::CommandsCalendar();
  ASSERT_TRUE(calendar);
  const auto active = [](QWidget* w) { return QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }, 2000); };
  for (const bool helpCloses : {false, true}) {
    SCOPED_TRACE(helpCloses ? "the help closed meanwhile" : "the help stays");
    figure->activateWindow();
    ASSERT_TRUE(active(figure.get()));
    windows.remindOpen = false;
    windows.remindWindow()->setProperty("ShowWithoutFocus", true);
    windows.remindWindow()->setAttribute(Qt::WA_ShowWithoutActivating);
    auto* note = new BubbleWindow("frmNote");  // the state unloads it
    auto* text = new QPlainTextEdit(note->Body());
    text->setGeometry(0, 0, 200, 80);
    note->FitBody();
    note->SetFirstField(text);
    figure->NewState(QStringLiteral("Note"), nullptr, WindowArgs(note, true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return text->hasFocus(); }, 2000));
    typeText(text, QStringLiteral("Milch"));
    // (a plain window in front, as the help)
    QWidget help;
    help.setObjectName(QStringLiteral("frmHelp"));
    auto* page = new QLineEdit(&help);
    help.show();
    help.activateWindow();
    ASSERT_TRUE(active(&help));
    page->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !note->isVisible(); }, 2000)) << "the note is not held back";
    typeText(keyboard(figure.get()), QStringLiteral("a"));

    auto a = calendar->Appointment(platform::Clock::nowOle() + 5 / 86400.0, platform::Clock::nowOle() + 600 / 86400.0,
                                   false, false);
    a->setTitle(QStringLiteral("Tee"));
    a->setRemind(true);
    a->setRemindAt(0);
    a->AfterDateTimeChange();
    platform::Clock::advance(10000);
    Access::remindTick(*figure);
    ASSERT_TRUE(figure->StateLoaded(QStringLiteral("Remind")));
    ASSERT_TRUE(active(figure.get())) << "the reminder did not bring the figure to the front";
    typeText(keyboard(figure.get()), QStringLiteral("bc"));
    keyTo(keyboard(figure.get()), Qt::Key_Tab);
    keyTo(keyboard(figure.get()), Qt::Key_Return);
    EXPECT_EQ(page->text(), QStringLiteral("a"));
    if (helpCloses) help.hide();

    figure->CloseStateByCode(QStringLiteral("Remind"), true);
    windows.remindOpen = false;
    if (!helpCloses) {
      EXPECT_TRUE(active(&help)) << "the keyboard is not back in the help";
      EXPECT_TRUE(QTest::qWaitFor([&] { return page->text() == QStringLiteral("abc"); }, 3000))
          << page->text().toStdString();
    } else {
      QTest::qWait(500);
      EXPECT_EQ(page->text(), QStringLiteral("a"));
    }
    EXPECT_FALSE(note->isVisible() && helpCloses == false) << "the note came over the help";
    EXPECT_EQ(text->toPlainText(), QStringLiteral("Milch")) << "keys went to the hidden note";
    EXPECT_TRUE(figure->StateLoaded(QStringLiteral("Note"))) << "a key closed the note";
    help.hide();
    a->Remove();
    figure->CloseStateByCode(QStringLiteral("Note"));
  }
  setBubbleKeyHost(nullptr);
}

// The input line that comes back after a message over it closed holds what was being typed,
// the caret where it was and nothing selected: the next key goes on with the sentence.
TEST_F(FigureListens, TheLineComingBackKeepsWhatWasBeingTyped) {
  setBubbleKeyHost(&FigureBubbleKeys::instance());
  openInputLine();
  QLineEdit* line = figure->txtInput();
  QTest::keyClicks(line, QStringLiteral("morgen 12 uhr Zahn"));
  QTest::keyClick(line, Qt::Key_Left);
  auto* msg = new QWidget;  // the state unloads it
  figure->NewState(QString(), figure->Animations().CritMessageAnimation, WindowArgs(msg, true, false));
  ASSERT_FALSE(line->isVisible());
  figure->CloseStateByIndex(figure->StateCount(), true, true);
  ASSERT_TRUE(tickUntil([&] { return line->isVisible(); }));
  figure->activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return line->hasFocus(); }, 2000));
  QCoreApplication::processEvents();
  EXPECT_FALSE(line->hasSelectedText()) << line->selectedText().toStdString();
  EXPECT_EQ(line->cursorPosition(), 17);
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ar"));
  EXPECT_EQ(line->text(), QStringLiteral("morgen 12 uhr Zaharn"));
  setBubbleKeyHost(nullptr);
}

// A click on the figure while a modal window is in front is refused; the keyboard goes back
// to the window (also when the window system hands the figure the keyboard late), where
// Escape closes it. Rows: the left and the right button.
TEST_F(FigureListens, AClickOnTheFigureLeavesTheKeyboardInTheWindowInFront) {
  setBubbleKeyHost(&FigureBubbleKeys::instance());
  for (const int button : {1, 2}) {
    SCOPED_TRACE(button == 1 ? "left button" : "right button");
    auto* editor = new BubbleWindow("frmAppointment");  // the state unloads it
    auto* title = new QLineEdit(QStringLiteral("Kuchen"), editor->Body());
    title->setGeometry(0, 0, 150, 20);
    editor->FitBody();
    editor->SetFirstField(title);
    figure->NewState(QStringLiteral("Appointment"), nullptr, WindowArgs(editor, true));
    // (the figure is the bubble's transient: a window's own activation is asked of the toolkit)
    const auto active = [](QWidget* w) {
      return QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }, 2000);
    };
    ASSERT_TRUE(active(editor));
    // (the window system gives the figure the keyboard as it is pressed)
    figure->activateWindow();
    ASSERT_TRUE(active(figure.get()));
    click(button);
    EXPECT_FALSE(figure->StateLoaded(QStringLiteral("Menu")));
    ASSERT_TRUE(active(editor)) << "the keyboard stayed with the figure";
    // The window system hands the figure the keyboard once more, late (a busy machine): it
    // goes back again.
    EventCount activated(QEvent::WindowActivate);
    figure->installEventFilter(&activated);
    figure->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return activated.count > 0; }, 2000));
    EXPECT_TRUE(active(editor)) << "the late move left the keyboard with the figure";
    figure->removeEventFilter(&activated);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(figure->StateLoaded(QStringLiteral("Appointment")));
    Access::unmarkTick(*figure);
  }
  setBubbleKeyHost(nullptr);
}
