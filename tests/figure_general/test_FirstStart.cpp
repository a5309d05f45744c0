// The first-start window: its two links, and the quick introduction that leads on to the
// welcome screen when the help window closes.
#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>

#include "DriveControls.h"
#include "TestSupport.h"
#include "figure/frmFirstStart.h"
#include "figure/frmHelp.h"
#include "platform/Paths.h"
#include "shell/ui/modMain.h"

using namespace figure;

TEST(FirstStartWindow, TheIntroductionLinkOpensTheHelpAtIntroAndMarksTheWelcomeToFollow) {
  platform::setProgramFolder(testsupport::sourceDir() + QStringLiteral("/data/"));
  shell::InitProgramGlobals();
  QPointer<frmFirstStart> w = new frmFirstStart;
  auto* links = testsupport::findControl<ctlOBList>(w, QStringLiteral("List"));
  ASSERT_TRUE(links);
  EXPECT_EQ(links->ListCount(), 2);
  EXPECT_EQ(w->HelpTopic(), "intro");
  testsupport::showActive(w);
  testsupport::clickListRow(links, 1);
  EXPECT_TRUE(links->Closed());
  frmHelp* help = frmHelp::Existing();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->ShowWelcomeAfterClose());
  auto* page = testsupport::findControl<ctlBrowser>(help, QStringLiteral("Browser"));
  ASSERT_TRUE(page);
  EXPECT_TRUE(page->LocationURL().endsWith(QStringLiteral("intro.htm")));
  help->close();
  delete w;
}

// Passed with the keyboard alone: the links have the keyboard when the window opens, Down
// and Enter follow one, Escape starts at once as the second link does.
TEST(FirstStartWindow, TheKeyboardReachesTheLinksAndEscapeStartsAtOnce) {
  platform::setProgramFolder(testsupport::sourceDir() + QStringLiteral("/data/"));
  shell::InitProgramGlobals();
  for (const bool escape : {true, false}) {
    SCOPED_TRACE(escape ? "Escape" : "Enter");
    QPointer<frmFirstStart> w = new frmFirstStart;
    auto* links = testsupport::findControl<ctlOBList>(w, QStringLiteral("List"));
    ASSERT_TRUE(links);
    testsupport::showActive(w);
    ASSERT_TRUE(QTest::qWaitFor([&] { return links->hasFocus(); }, 2000));
    EXPECT_EQ(links->HighlightedItem(), 1);
    QTest::keyClick(links, Qt::Key_Down);
    QTest::keyClick(links, Qt::Key_Up);
    EXPECT_EQ(links->HighlightedItem(), 1);
    QTest::keyClick(links, escape ? Qt::Key_Escape : Qt::Key_Return);
    EXPECT_TRUE(links->Closed());
    EXPECT_FALSE(w->isVisible());
    // The introduction opens the help; starting at once does not.
    EXPECT_EQ(frmHelp::Existing() != nullptr, !escape);
    if (frmHelp* help = frmHelp::Existing()) help->close();
    delete w;
  }
}
