// The bubble windows' frame: its parts stay inside the inner area whatever the body holds,
// the buttons stand right-aligned in the order given, the window grows for a long title,
// and the first field takes the keyboard with its text selected when the window shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "controls/BubbleWindow.h"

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
