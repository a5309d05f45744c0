// A question asked through ShowMessage on a real X display with a window manager: the
// bubble appears above the figure with its tail at the figure, and a click on "Ja" made
// with xdotool answers 6. The screenshot is kept in this test's build folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "FindControl.h"
#include "TestSupport.h"
#include "figure/frmFigure.h"
#include "platform/MessageBox.h"
#include "figure/frmMsg.h"
#include "platform/Paths.h"
#include "shell/ui/frmEmpty.h"

using namespace figure;

TEST(BubbleOnScreen, QuestionBesideTheFigureAnsweredByAClick) {
  platform::setProgramFolder(testsupport::programDir());
  shell::frmEmpty::instance().Form_Load();
  frmFigure figure;
  ASSERT_TRUE(figure.LoadAnimationFile(testsupport::programDir() + QStringLiteral("/animation.obf")));
  figure.LoadBubbleGraph();
  figure.Animations().BuildAnimations(false, false);
  figure.DrawFigureFrame(1, false, false, false);
  figure.move(500, 600);
  figure.show();
  figure.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&figure));
  figure.NewState(QStringLiteral("Default"), nullptr, PoseArgs(false, false));

  QRect bubble;
  QPoint yes;
  QImage shot;
  bool clicked = false;
  QTimer poll;
  poll.setInterval(20);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* msg = qobject_cast<frmMsg*>(figure.CurrBubblhWnd());
    if (!msg || !msg->isVisible() || clicked) return;
    QTest::qWait(400);  // the server and the window manager finish drawing
    bubble = msg->frameGeometry();
    shot = msg->screen()->grabWindow(0).toImage();
    const auto* cmdYes = testsupport::findControl<ctlButton>(msg, "cmd0");
    yes = cmdYes->mapToGlobal(cmdYes->rect().center());
    clicked = true;
    QProcess::startDetached(QStringLiteral("xdotool"),
                            {QStringLiteral("mousemove"), QString::number(yes.x()), QString::number(yes.y()),
                             QStringLiteral("click"), QStringLiteral("1")});
  });
  poll.start();
  QTimer::singleShot(15000, [&] { figure.CloseAllPossibleStates(); });  // never hang the test run

  const platform::MsgResult answer = figure.ShowMessage({.Text = QStringLiteral("Möchten Sie die Figur wirklich beenden?"),
                                         .Title = QStringLiteral("|"),
                                         .Icon = platform::IconQuestion,
                                         .Buttons = platform::MbYesNo});
  poll.stop();
  ASSERT_TRUE(clicked) << "the bubble never appeared";
  const QString folder = testsupport::binaryDir() + QStringLiteral("/tests/bubble_x11");
  QDir().mkpath(folder);
  shot.save(folder + QStringLiteral("/question.png"));
  EXPECT_EQ(answer, 6) << "the click on \"Ja\" answers yes";

  // Above the figure, its bottom on the figure's outline, centred on the anchor.
  const QRect figureRect = figure.frameGeometry();
  EXPECT_LE(bubble.bottom(), figureRect.top() + 95);
  EXPECT_LT(bubble.top(), figureRect.top());
  const int anchorX = figureRect.left() + 59;
  EXPECT_TRUE(bubble.left() < anchorX && anchorX < bubble.right());
  // The tail hangs below the bubble's body at the anchor: its inside is bubble white
  // there, while the same rows beside it and the bottom corners show the screen.
  auto lightest = [&](int x0, int x1, int y0, int y1) {
    int best = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) best = std::max(best, shot.pixelColor(x, y).lightness());
    return best;
  };
  const int tailRows0 = bubble.bottom() - 12, tailRows1 = bubble.bottom() - 6;
  EXPECT_GT(lightest(anchorX - 3, anchorX + 3, tailRows0, tailRows1), 230) << "tail at x " << anchorX;
  EXPECT_LT(lightest(bubble.left() + 2, bubble.left() + 20, tailRows0, tailRows1), 100) << "left of the tail";
  EXPECT_LT(lightest(bubble.right() - 20, bubble.right() - 2, tailRows0, tailRows1), 100) << "right of the tail";
}
