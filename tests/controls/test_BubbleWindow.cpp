// The bubble windows' frame: its parts stay inside the inner area whatever the body holds,
// the buttons stand right-aligned in the order given, the window grows for a long title,
// and the first field takes the keyboard with its text selected when the window shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>

#include "controls/BubbleWindow.h"
#include "controls/ctlOBCombo.h"

TEST(BubbleWindowFrame, PartsStayInsideAndButtonsKeepTheirOrder) {
  for (const QSize body : {QSize(0, 0), QSize(120, 40), QSize(400, 300)}) {
    BubbleWindow w("frmTest");
    w.SetTitle(QStringLiteral("Ein Titel"));
    w.AddCloseButton();
    ctlButton* ok = w.AddButton("cmdOK", QStringLiteral("OK"), BubbleWindow::ButtonRole::Default);
    ctlButton* cancel = w.AddButton("cmdCancel", QStringLiteral("Abbrechen"), BubbleWindow::ButtonRole::Cancel);
    w.ShowFooter();
    w.SetBodySize(body);
    const QRect inner = w.InnerRect();
    for (QWidget* part : w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (!part->isHidden() && !part->geometry().isEmpty()) {
        EXPECT_TRUE(inner.contains(part->geometry())) << part->objectName().toStdString() << " " << body.width();
      }
    }
    EXPECT_LT(ok->x(), cancel->x());
    EXPECT_EQ(cancel->geometry().right(), inner.right());
    EXPECT_TRUE(ok->Default());
    EXPECT_TRUE(cancel->Cancel());
    EXPECT_GE(w.BodyRect().width(), body.width());
    EXPECT_EQ(w.BodyRect().height(), body.height());
  }
}

TEST(BubbleWindowFrame, ALongTitleWidensTheWindow) {
  BubbleWindow w("frmTest");
  w.AddCloseButton();
  w.SetBodySize(QSize(50, 20));
  const int narrow = w.width();
  QLabel* title = w.SetTitle(QStringLiteral("Ein sehr langer Titel, der mehr Platz braucht als der Körper"));
  EXPECT_GT(w.width(), narrow);
  EXPECT_GE(title->width(), title->sizeHint().width());
  EXPECT_LT(title->geometry().right(), w.CloseButton()->x());
}

TEST(BubbleWindowFrame, TheFirstFieldTakesTheKeyboardWithItsTextSelected) {
  BubbleWindow w("frmTest");
  auto* other = new QLineEdit(QStringLiteral("anderes"), w.Body());
  auto* name = new QLineEdit(QStringLiteral("Neuer Termin"), w.Body());
  other->setGeometry(0, 0, 100, 20);
  name->setGeometry(0, 30, 100, 20);
  w.FitBody();
  w.SetFirstField(name);
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return name->hasFocus(); }, 2000));
  EXPECT_EQ(name->selectedText(), QStringLiteral("Neuer Termin"));
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Zahnarzt"));
  EXPECT_EQ(name->text(), QStringLiteral("Zahnarzt"));
}

// A key typed in the moment the window gets the keyboard, before the field is given it, stays:
// the field's text is not selected again for the next key to replace it.
TEST(BubbleWindowFrame, AKeyTypedAsTheWindowGetsTheKeyboardIsNotSelectedAway) {
  BubbleWindow w("frmTest");
  auto* name = new QLineEdit(QStringLiteral("Neuer Termin"), w.Body());
  name->setGeometry(0, 30, 100, 20);
  w.FitBody();
  w.SetFirstField(name);
  name->selectAll();  // (as the window is given its first control before it shows)
  // The key comes right behind the activation, ahead of what the window does about it.
  struct TypeOnActivation : QObject {
    BubbleWindow& window;
    QLineEdit& field;
    TypeOnActivation(BubbleWindow& w, QLineEdit& f) : window(w), field(f) {}
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::ActivationChange && window.isActiveWindow())
        QMetaObject::invokeMethod(&field, [this] { QTest::keyClicks(&field, QStringLiteral("Z")); }, Qt::QueuedConnection);
      return false;
    }
  } typing(w, *name);
  w.installEventFilter(&typing);
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return name->text() == QStringLiteral("Z"); }, 2000)) << name->text().toStdString();
  w.removeEventFilter(&typing);
  QCoreApplication::processEvents();  // (what the window does about its activation)
  QTest::keyClicks(name, QStringLiteral("ahnarzt"));
  EXPECT_EQ(name->text(), QStringLiteral("Zahnarzt"));
}

// A window shown again after a bubble over it closed (a reminder, a message, a drop-down)
// keeps its caret and selection in whichever text had the keyboard: the first field, a
// multi-line text, a combo field, another field. Nothing the user did not select is
// selected, so the next key does not replace what was typed.
TEST(BubbleWindowFrame, AWindowShownAgainKeepsItsCaretAndSelection) {
  struct Case {
    const char* name;
    bool firstField;  // the text with the keyboard is the window's first field
    int selectFrom, selectLength;  // -1: a caret, no selection
  } cases[] = {
      {"QLineEdit", true, -1, 0},     {"QLineEdit", false, 2, 3},     {"QPlainTextEdit", true, -1, 0},
      {"QPlainTextEdit", true, 4, 5}, {"ctlOBCombo", true, -1, 0},    {"ctlOBCombo", false, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.firstField ? " first field" : " other field") +
                 (c.selectFrom < 0 ? ", caret" : ", selection"));
    BubbleWindow w("frmTest");
    auto* first = new QLineEdit(QStringLiteral("Neu"), w.Body());
    first->setGeometry(0, 0, 120, 20);
    QWidget* field = nullptr;
    QLineEdit* line = nullptr;
    QPlainTextEdit* plain = nullptr;
    if (QLatin1String(c.name) == QLatin1String("QPlainTextEdit")) {
      field = plain = new QPlainTextEdit(w.Body());
    } else if (QLatin1String(c.name) == QLatin1String("ctlOBCombo")) {
      auto* combo = new ctlOBCombo(w.Body());
      combo->setHasList(false);
      field = combo;
      line = combo->txt();
    } else {
      field = line = new QLineEdit(w.Body());
    }
    field->setGeometry(0, 30, 120, 60);
    w.FitBody();
    w.SetFirstField(c.firstField ? field : first);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w, 2000));
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();  // (the first field takes the keyboard)
    field->setFocus(Qt::MouseFocusReason);
    if (line && !line->hasFocus()) line->setFocus(Qt::MouseFocusReason);  // (a combo's text box)
    QWidget* keys = QApplication::focusWidget();
    ASSERT_TRUE(keys == field || field->isAncestorOf(keys));
    QTest::keyClicks(keys, QStringLiteral("Kuchen backen"));
    const std::function<QString()> selected = [&] {
      return plain ? plain->textCursor().selectedText() : line->selectedText();
    };
    const std::function<int()> caret = [&] { return plain ? plain->textCursor().position() : line->cursorPosition(); };
    if (c.selectFrom >= 0) {
      if (plain) {
        QTextCursor cursor = plain->textCursor();
        cursor.setPosition(c.selectFrom);
        cursor.setPosition(c.selectFrom + c.selectLength, QTextCursor::KeepAnchor);
        plain->setTextCursor(cursor);
      } else {
        line->setSelection(c.selectFrom, c.selectLength);
      }
    } else {
      QTest::keyClick(keys, Qt::Key_Left);
    }
    const QString selection = selected();
    const int at = caret();

    // A bubble over it: the window hides, the other one has the keyboard, then goes.
    w.hide();
    QWidget over;
    over.show();
    over.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&over, 2000));
    over.hide();
    // Back, as the figure shows a window again.
    w.show();
    w.activateWindow();
    w.FocusFirstControl();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w, 2000));
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();  // (what the window does on its return)
    EXPECT_EQ(selected().toStdString(), selection.toStdString());
    EXPECT_EQ(caret(), at);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("!"));
    const QString text = plain ? plain->toPlainText() : line->text();
    EXPECT_TRUE(c.selectFrom >= 0 || text == QStringLiteral("Kuchen backe!n")) << text.toStdString();
    EXPECT_TRUE(c.selectFrom < 0 || text.size() == 13 - c.selectLength + 1) << text.toStdString();
  }
}
