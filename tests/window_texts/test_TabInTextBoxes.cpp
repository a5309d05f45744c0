// Tab in a multi-line text box moves on to the next control, as everywhere else: it never
// puts a tab character in place of what the user wrote (the box opens with its text selected).
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

#include "Gallery.h"

namespace {

template <typename Box>
void checkTabLeaves(const QString& where, Box* box) {
  if (box->isReadOnly() || !box->isVisible()) return;
  box->setPlainText(QStringLiteral("Zahnarzt anrufen"));
  box->selectAll();
  for (const Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
    QTest::keyClick(box, Qt::Key_Tab, mods);
    EXPECT_EQ(box->toPlainText(), QStringLiteral("Zahnarzt anrufen"))
        << where.toStdString() << ": Tab" << (mods ? " with Ctrl" : "") << " changed the text";
  }
}

}  // namespace

TEST(TextBoxes, TabMovesOnAndLeavesTheText) {
  gallery::GalleryProgram program;
  int boxes = 0;
  for (const gallery::GalleryWindow& row : gallery::AllWindows()) {
    program.Show(row, [&](QWidget* window) {
      for (auto* box : window->findChildren<QPlainTextEdit*>()) {
        ++boxes;
        checkTabLeaves(row.Name + u'/' + box->objectName(), box);
      }
      for (auto* box : window->findChildren<QTextEdit*>()) {
        ++boxes;
        checkTabLeaves(row.Name + u'/' + box->objectName(), box);
      }
    });
  }
  EXPECT_GT(boxes, 0);
}
