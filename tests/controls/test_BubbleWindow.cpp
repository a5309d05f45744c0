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
