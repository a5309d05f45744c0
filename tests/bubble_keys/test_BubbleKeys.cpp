// The keys every bubble window shares, owned by its frame: Escape takes the cancel button
// (one press, also when the window holds several), or else closes the window; Enter takes
// the default button unless a focused button or a multi-line text answers it; F1 goes to
// the help; a character typed where no text field is goes to the input line; a window's
// own keys come first; Tab walks the controls from top to bottom and left to right.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "controls/BubbleWindow.h"
#include "controls/ctlOBCheckBox.h"
#include "controls/ctlOBCombo.h"

namespace {

// Records what the frame asks of the figure.
class RecordingKeys : public BubbleKeyHost {
 public:
  bool HelpKey(int Key, Qt::KeyboardModifiers Modifiers) override {
    if (Key != Qt::Key_F1) return false;
    help << Modifiers;
    return true;
  }
  void CloseWindow(QWidget* Window) override { closed << Window; }
  bool TypedKey(QWidget*, const QString& Text) override {
    typed += Text;
    return true;
  }
  QList<Qt::KeyboardModifiers> help;
  QList<QWidget*> closed;
  QString typed;
};

// A window with its own key: "+" counts, every other key is the frame's.
class OwnKeyWindow : public BubbleWindow {
 public:
  OwnKeyWindow() : BubbleWindow("frmOwnKey") {}
  int plus = 0;

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (e->text() == QLatin1String("+")) {
      ++plus;
      return;
    }
    BubbleWindow::keyPressEvent(e);
  }
};

class BubbleKeys : public ::testing::Test {
 protected:
  void SetUp() override { setBubbleKeyHost(&keys); }
  void TearDown() override { setBubbleKeyHost(nullptr); }
  // Shows the window active; the key goes to its focus widget, as from the keyboard.
  static void showActive(QWidget& w) {
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w, 2000));
  }
  // Where a key typed now arrives.
  static QWidget* keyboard(QWidget& w) { return QApplication::focusWidget() ? QApplication::focusWidget() : &w; }
  RecordingKeys keys;
};

}  // namespace

TEST_F(BubbleKeys, EscapeTakesTheOneCancelButtonOrClosesTheWindow) {
  // A close button and "Abbrechen" are both cancel buttons: Escape presses "Abbrechen" once.
  BubbleWindow w("frmTest");
  ctlButton* close = w.AddCloseButton();
  ctlButton* ok = w.AddButton("cmdOK", QStringLiteral("OK"), BubbleWindow::ButtonRole::Default);
  ctlButton* cancel = w.AddButton("cmdCancel", QStringLiteral("Abbrechen"), BubbleWindow::ButtonRole::Cancel);
  auto* name = new QLineEdit(w.Body());
  name->setGeometry(0, 0, 100, 20);
  w.FitBody();
  int closes = 0, oks = 0, cancels = 0;
  QObject::connect(close, &ctlButton::Click, [&] { ++closes; });
  QObject::connect(ok, &ctlButton::Click, [&] { ++oks; });
  QObject::connect(cancel, &ctlButton::Click, [&] { ++cancels; });
  showActive(w);
  name->setFocus();
  QTest::keyClick(name, Qt::Key_Escape);
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(closes, 0);
  EXPECT_EQ(oks, 0);
  EXPECT_TRUE(keys.closed.isEmpty());

  // Without "Abbrechen" the close button is the way out; without any, the window's state closes.
  cancel->hide();
  QTest::keyClick(name, Qt::Key_Escape);
  EXPECT_EQ(closes, 1);
  close->setEnabled(false);
  QTest::keyClick(name, Qt::Key_Escape);
  EXPECT_EQ(keys.closed, QList<QWidget*>{&w});
  EXPECT_EQ(cancels, 1);
}

TEST_F(BubbleKeys, EnterTakesTheDefaultButtonUnlessAButtonOrATextAnswersIt) {
  BubbleWindow w("frmTest");
  ctlButton* ok = w.AddButton("cmdOK", QStringLiteral("OK"), BubbleWindow::ButtonRole::Default);
  ctlButton* other = w.AddButton("cmdOther", QStringLiteral("Anderes"));
  auto* name = new QLineEdit(w.Body());
  name->setGeometry(0, 0, 100, 20);
  auto* notes = new QPlainTextEdit(w.Body());
  notes->setGeometry(0, 30, 100, 60);
  w.FitBody();
  int oks = 0, others = 0;
  QObject::connect(ok, &ctlButton::Click, [&] { ++oks; });
  QObject::connect(other, &ctlButton::Click, [&] { ++others; });
  showActive(w);
  name->setFocus();
  QTest::keyClick(name, Qt::Key_Return);
  EXPECT_EQ(oks, 1);
  QTest::keyClick(name, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(oks, 2);
  // A focused button presses itself.
  other->setFocus();
  QTest::keyClick(other, Qt::Key_Return);
  EXPECT_EQ(others, 1);
  EXPECT_EQ(oks, 2);
  // A multi-line text takes its line break.
  notes->setFocus();
  QTest::keyClicks(notes, QStringLiteral("a"));
  QTest::keyClick(notes, Qt::Key_Return);
  EXPECT_EQ(notes->toPlainText(), QStringLiteral("a\n"));
  EXPECT_EQ(oks, 2);
  // A disabled default button is no way out.
  ok->setEnabled(false);
  name->setFocus();
  QTest::keyClick(name, Qt::Key_Return);
  EXPECT_EQ(oks, 2);
}

TEST_F(BubbleKeys, F1GoesToTheHelpWithItsModifiersFromEveryKindOfField) {
  BubbleWindow w("frmTest");
  w.AddButton("cmdOK", QStringLiteral("OK"), BubbleWindow::ButtonRole::Default);
  auto* notes = new QPlainTextEdit(w.Body());
  notes->setGeometry(0, 0, 100, 40);
  auto* combo = new ctlOBCombo(w.Body());
  combo->setGeometry(0, 50, 100, 21);
  w.FitBody();
  showActive(w);
  QTest::keyClick(keyboard(w), Qt::Key_F1);
  QTest::keyClick(keyboard(w), Qt::Key_F1, Qt::ShiftModifier);
  ASSERT_EQ(keys.help.size(), 2);
  EXPECT_EQ(keys.help[0], Qt::NoModifier);
  EXPECT_EQ(keys.help[1], Qt::ShiftModifier);
  notes->setFocus();
  QTest::keyClick(notes, Qt::Key_F1);
  combo->setFocus();
  QTest::keyClick(keyboard(w), Qt::Key_F1);
  EXPECT_EQ(keys.help.size(), 4);
}

TEST_F(BubbleKeys, CharactersGoToTheInputLineOnlyFromAWindowWithoutATextField) {
  // A clock or a result: nothing to type into, so the characters go to the input line.
  OwnKeyWindow clock;
  ctlButton* close = clock.AddCloseButton();
  showActive(clock);
  close->setFocus();
  QTest::keyClicks(close, QStringLiteral("woche+"));
  EXPECT_EQ(keys.typed, QStringLiteral("woche")) << "the window's own key first";
  EXPECT_EQ(clock.plus, 1);
  // Shortcuts are no characters.
  QTest::keyClick(close, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(keys.typed, QStringLiteral("woche"));

  // A window with a text field keeps what is typed in it.
  keys.typed.clear();
  BubbleWindow editor("frmEditor");
  auto* field = new QLineEdit(editor.Body());
  field->setGeometry(0, 0, 100, 20);
  ctlButton* ok = editor.AddButton("cmdOK", QStringLiteral("OK"), BubbleWindow::ButtonRole::Default);
  editor.FitBody();
  showActive(editor);
  ok->setFocus();
  QTest::keyClicks(ok, QStringLiteral("abc"));
  EXPECT_TRUE(keys.typed.isEmpty());
}

TEST_F(BubbleKeys, TabWalksTheControlsTopToBottomLeftToRightButtonsLast) {
  BubbleWindow w("frmTest");
  w.AddCloseButton();
  ctlButton* ok = w.AddButton("cmdOK", QStringLiteral("OK"), BubbleWindow::ButtonRole::Default);
  ctlButton* cancel = w.AddButton("cmdCancel", QStringLiteral("Abbrechen"), BubbleWindow::ButtonRole::Cancel);
  // Made in another order than they stand.
  auto* box = new ctlOBCheckBox(w.Body());
  box->setGeometry(0, 60, 120, 17);
  auto* combo = new ctlOBCombo(w.Body());
  combo->setGeometry(130, 62, 100, 21);
  auto* second = new QLineEdit(w.Body());
  second->setGeometry(0, 30, 100, 20);
  auto* right = new QLineEdit(w.Body());
  right->setGeometry(110, 0, 100, 20);
  auto* first = new QLineEdit(w.Body());
  first->setGeometry(0, 0, 100, 20);
  w.FitBody();
  showActive(w);
  // From the window itself (as the figure shows it) Tab starts at the first control.
  w.setFocus();
  QTest::keyClick(&w, Qt::Key_Tab);
  QList<QWidget*> walk{QApplication::focusWidget()};
  for (int i = 0; i < 7; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // The combo hands the keyboard to its text box.
    QWidget* at = QApplication::focusWidget();
    walk << (at && at->parentWidget() == combo ? combo : at);
  }
  EXPECT_EQ(walk, (QList<QWidget*>{first, right, second, box, combo, ok, cancel, w.CloseButton()}));
  w.setFocus();
  QTest::keyClick(&w, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), w.CloseButton());
}
