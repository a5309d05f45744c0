// The real message box hands the keyboard back as it closes, while it is still on the screen
// (the window manager then moves the keyboard from the box to that window instead of placing
// it itself once the box went), once, whichever way it closes; with no control when the one
// that had the keyboard went while the box was open.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/MessageBox.h"
#include "platform/ui/MessageBoxes.h"

namespace {

struct HandBack {
  QWidget* to;
  bool boxShown;
};

class MessageBoxKeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::installMessageBoxes();
    line = new QLineEdit(&window);
    window.show();
    platform::setMessageBoxKeyboard({[this] { return holder.data(); },
                                     [this](QWidget* to, const QWidget* box) {
                                       calls.append({to, box && box->isVisible()});
                                     }});
  }
  void TearDown() override {
    platform::setMessageBoxKeyboard({});
    platform::setMessageBoxHandler({});
  }
  // Asks a box and answers it with answer once it shows.
  platform::MsgResult ask(const std::function<void(QMessageBox*)>& answer) {
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      poll.stop();
      answer(box);
    });
    poll.start();
    return platform::messageBox(QStringLiteral("Text"), QStringLiteral("Titel"), platform::MbOkCancel);
  }

  QWidget window;
  QLineEdit* line = nullptr;
  QPointer<QWidget> holder;
  QList<HandBack> calls;
};

TEST_F(MessageBoxKeyboardTest, HandsBackOnceWhileTheBoxStillShows) {
  holder = line;
  const struct {
    const char* way;
    std::function<void(QMessageBox*)> answer;
    platform::MsgResult result;
  } ways[] = {
      {"Enter", [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Return); }, platform::IdOk},
      {"Escape", [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Escape); }, platform::IdCancel},
      {"a click", [](QMessageBox* b) { b->button(QMessageBox::Cancel)->click(); }, platform::IdCancel},
      {"the window's close button", [](QMessageBox* b) { b->close(); }, platform::IdCancel},
  };
  for (const auto& w : ways) {
    calls.clear();
    EXPECT_EQ(ask(w.answer), w.result) << w.way;
    ASSERT_EQ(calls.size(), 1) << w.way;
    EXPECT_EQ(calls[0].to, line) << w.way;
    EXPECT_TRUE(calls[0].boxShown) << w.way << ": handed back only after the box went";
  }
}

TEST_F(MessageBoxKeyboardTest, AControlThatWentIsHandedBackAsNone) {
  auto* gone = new QLineEdit(&window);
  holder = gone;
  ask([gone](QMessageBox* b) {
    delete gone;
    QTest::keyClick(b, Qt::Key_Return);
  });
  ASSERT_EQ(calls.size(), 1);
  EXPECT_EQ(calls[0].to, nullptr);

  // Nobody had the keyboard: nothing to hand back.
  calls.clear();
  holder = nullptr;
  ask([](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Return); });
  EXPECT_TRUE(calls.isEmpty());
}

}  // namespace
