// The shared parts of the editors and follow-up bubbles: the button row that turns
// "Schließen" into "OK" and "Abbrechen" at the first change, and the follow-up body with
// its line, question and steps.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "controls/BubbleWindow.h"
#include "controls/EditorCloseButtons.h"
#include "controls/FollowUpBody.h"

namespace {

// An editor with a name field and a multi-line text.
struct Editor {
  // The window comes first because the initialisers of the other three members use it, and members
  // are built in declaration order. The two fields are Qt children of the body and are deleted
  // with it.
  BubbleWindow window{"frmEditorTest"};
  EditorCloseButtons* buttons = new EditorCloseButtons(&window);
  QLineEdit* name = new QLineEdit(window.Body());
  QPlainTextEdit* notes = new QPlainTextEdit(window.Body());
  Editor() {
    name->setGeometry(0, 0, 200, 21);
    notes->setGeometry(0, 30, 200, 60);
    window.FitBody();
    // Only the multi-line text is registered here. The name field is not, so moving the focus
    // between the two shows the default role being dropped and given back.
    buttons->KeepEnterIn(notes);
  }
};

}  // namespace

TEST(EditorCloseButtons, TheFirstChangeBringsOKAndRenamesSchliessen) {
  Editor e;
  // Both pointers are fetched once and used again after the change, so the checks below also show
  // that the same two button objects are kept and only their state changes.
  ctlButton* ok = e.buttons->OK();
  ctlButton* cancel = e.buttons->Cancel();
  EXPECT_EQ(ok->objectName(), QStringLiteral("cmdOK"));
  EXPECT_EQ(cancel->objectName(), QStringLiteral("cmdCancel"));
  EXPECT_TRUE(ok->isHidden());
  EXPECT_EQ(cancel->Caption(), QStringLiteral("Schließen"));
  // With OK hidden, the one button on show holds the default and the cancel role together. The
  // first change moves only the default role to OK.
  EXPECT_TRUE(cancel->Default());
  EXPECT_TRUE(cancel->Cancel());
  // Wide enough for either caption.
  for (const QString& caption : {QStringLiteral("Schließen"), QStringLiteral("Abbrechen")})
    EXPECT_GE(cancel->width(), cancel->fontMetrics().horizontalAdvance(caption) + 8) << caption.toStdString();
  // Saved before the caption changes and compared afterwards: the button must not grow or shrink
  // under the mouse when "Abbrechen" replaces "Schließen".
  const int width = cancel->width();

  // The result is true only for the call that brings OK in. The second call below returns false,
  // so a caller can tell when the row has really changed.
  EXPECT_TRUE(e.buttons->MarkChanged()) << "OK came in";
  EXPECT_FALSE(ok->isHidden());
  EXPECT_EQ(cancel->Caption(), QStringLiteral("Abbrechen"));
  EXPECT_TRUE(ok->Default());
  EXPECT_FALSE(cancel->Default());
  EXPECT_TRUE(e.buttons->Changed());
  EXPECT_LT(ok->x(), cancel->x()) << "OK before Abbrechen";
  EXPECT_EQ(cancel->width(), width);
  EXPECT_FALSE(e.buttons->MarkChanged()) << "the row stays as it is";
}

TEST(EditorCloseButtons, NoButtonIsTheDefaultWhileTheMultiLineTextHasTheKeyboard) {
  Editor e;
  // Keyboard focus needs a shown and active window. Without one hasFocus() would stay false, so
  // the test stops at the ASSERT rather than fail on the button checks.
  e.window.show();
  e.window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&e.window));
  e.notes->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return e.notes->hasFocus(); }));
  // OK is still hidden at this point, but it must not hold the default role either, or Enter would
  // not stay with the text.
  EXPECT_FALSE(e.buttons->Cancel()->Default());
  EXPECT_FALSE(e.buttons->OK()->Default());
  e.name->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return e.name->hasFocus(); }));
  EXPECT_TRUE(e.buttons->Cancel()->Default()) << "before the first change";

  // The same round trip after a change: the default role has to come back to OK and not to the
  // button that held it before.
  e.buttons->MarkChanged();
  e.notes->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return e.notes->hasFocus(); }));
  EXPECT_FALSE(e.buttons->OK()->Default());
  e.name->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return e.name->hasFocus(); }));
  EXPECT_TRUE(e.buttons->OK()->Default()) << "after it";
  EXPECT_FALSE(e.buttons->Cancel()->Default());
}

TEST(FollowUpBody, TheStepsStandBelowTheLineAndCarryTheirWords) {
  // The body is never shown, so the last check asks isHidden(). isVisible() would be false for
  // every child of an unshown parent and prove nothing.
  QWidget body;
  FollowUpBody b(&body, "lblInformation");
  EXPECT_EQ(b.Information->objectName(), QStringLiteral("lblInformation"));
  EXPECT_EQ(b.Line->objectName(), QStringLiteral("Line1"));
  EXPECT_EQ(b.DoYouWant->text(), QStringLiteral("Möchten Sie..."));
  EXPECT_EQ(b.Information->textFormat(), Qt::PlainText);

  // The text carries tags on purpose, since the plain format has to show them as typed. The result
  // is the first free y below the text; QRect::bottom() is the last row inside the rectangle,
  // hence the + 1.
  const int top = b.ShowInformation(QStringLiteral("Ein Termin wurde erstellt: <b>Kein Fettdruck</b>"), 0, 240);
  EXPECT_EQ(top, b.Information->geometry().bottom() + 1);
  b.ClearSteps();
  b.AddStep(QStringLiteral("den Termin bearbeiten?"), QStringLiteral("Edit"));
  b.AddStep(QStringLiteral("nichts tun?"), QString());
  // Steps are placed from the y that ShowInformation returned, so the text has to be laid out
  // first.
  const int bottom = b.PlaceSteps(top, 240);

  EXPECT_EQ(b.DoYouWant->y(), top + FollowUpBody::StepsGap);
  EXPECT_EQ(b.Line->y(), b.DoYouWant->y() - FollowUpBody::LineAboveQuestion);
  EXPECT_GT(b.Line->y(), top) << "the line lies between the text and the question";
  EXPECT_EQ(b.List->y(), b.DoYouWant->geometry().bottom() + 1);
  EXPECT_EQ(bottom, b.List->geometry().bottom() + 1);
  EXPECT_GE(b.List->height(), b.List->ListHeight()) << "every step shows";
  EXPECT_EQ(b.List->width(), 240);
  // Words are counted from 1 in the order of AddStep and come back in lower case: "Edit" is read
  // as "edit". A step added without a word gives an empty one.
  EXPECT_EQ(b.Word(1), QStringLiteral("edit"));
  EXPECT_EQ(b.Word(2), QString());

  // Without a text the information goes and takes no room.
  EXPECT_EQ(b.ShowInformation(QString(), 5, 240), 5);
  EXPECT_TRUE(b.Information->isHidden());
}
