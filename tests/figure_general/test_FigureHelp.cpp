// The help menu, F1 and the settings as states of a figure: a chapter opens the help window, the
// separator does nothing, the about entry opens the about window, F1 asks the window in
// front for its topic.
#include <gtest/gtest.h>

#include <QDir>
#include <QApplication>
#include <QPointer>
#include <QTest>

#include "../figure/FigureFixture.h"
#include "DriveControls.h"
#include "TestSupport.h"
#include "Wait.h"
#include "engine/CommandBlocks.h"
#include "engine/Interpreter.h"
#include "figure/FigureEngineHost.h"
#include "figure/frmFigure.h"
#include "figure/frmHelp.h"
#include "figure/frmHelpMenu.h"
#include "figure/frmSettings.h"
#include "platform/Paths.h"
#include "shell/modRegTools.h"
#include "shell/ui/frmEmpty.h"
#include "shell/ui/modMain.h"

using namespace figure;

namespace {

class FigureHelp : public ::testing::Test {
 protected:
  void SetUp() override {
    // A program folder with a small frame table and the delivered help pages.
    folder = testsupport::sandboxDir() + QStringLiteral("/program/");
    QDir().mkpath(folder + QStringLiteral("help"));
    for (const QString& page : QDir(testsupport::sourceDir() + QStringLiteral("/data/help")).entryList(QDir::Files))
      QFile::copy(testsupport::sourceDir() + QStringLiteral("/data/help/") + page, folder + QStringLiteral("help/") + page);
    platform::setProgramFolder(folder);
    shell::InitProgramGlobals();
    fixture::writeFile(folder + QStringLiteral("animation.obf"), fixture::table(60, {}));
    fixture::writeSheets(folder, {{1, 50}, {2, 40}});
    shell::frmEmpty::instance().Form_Load();
    figure = std::make_unique<frmFigure>();
    ASSERT_TRUE(figure->LoadAnimationFile(folder + QStringLiteral("animation.obf")));
  }
  void TearDown() override {
    if (frmHelp* help = frmHelp::Existing()) help->close();
    figure.reset();
  }

  // The window of the figure's state Code.
  QWidget* stateWindow(const char* code) const {
    const int i = figure->GetStateIndex(QString::fromLatin1(code));
    return i > 0 ? figure->State(i).BubbleForm.data() : nullptr;
  }

  QString folder;
  std::unique_ptr<frmFigure> figure;
};

// The address the help window shows.
QString helpPage(const frmHelp* help) {
  auto* page = testsupport::findControl<ctlBrowser>(help, QStringLiteral("Browser"));
  return page ? page->LocationURL() : QString();
}

// Clicks a chapter of the open help menu.
void clickChapter(QWidget* menu, int row) {
  ASSERT_TRUE(menu);
  testsupport::clickListRow(testsupport::findControl<ctlOBList>(menu, QStringLiteral("List")), row);
}

}  // namespace

TEST_F(FigureHelp, MenuChaptersOpenTheHelpWindowAndTheSeparatorDoesNothing) {
  HelpMenu();
  ASSERT_TRUE(figure->StateLoaded(QStringLiteral("HelpMenu")));
  clickChapter(stateWindow("HelpMenu"), 6);
  EXPECT_TRUE(figure->StateLoaded(QStringLiteral("HelpMenu")));
  clickChapter(stateWindow("HelpMenu"), 2);
  EXPECT_FALSE(figure->StateLoaded(QStringLiteral("HelpMenu")));
  frmHelp* help = frmHelp::Existing();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(helpPage(help).endsWith(QStringLiteral("usage.htm")));

  HelpMenu();
  clickChapter(stateWindow("HelpMenu"), 7);
  EXPECT_FALSE(figure->StateLoaded(QStringLiteral("HelpMenu")));
  EXPECT_TRUE(figure->StateLoaded(QStringLiteral("About")));
}

TEST_F(FigureHelp, F1ShowsTheTopicOfTheWindowInFrontElseTheMenu) {
  BubbleHelp();
  EXPECT_TRUE(figure->StateLoaded(QStringLiteral("HelpMenu")));
  figure->CloseStateByCode(QStringLiteral("HelpMenu"));
  ShowSettings();
  ASSERT_TRUE(figure->StateLoaded(QStringLiteral("Settings")));
  EXPECT_EQ(TopStateHelpTopic(), "dialogs_settings_app");
  BubbleHelp();
  frmHelp* help = frmHelp::Existing();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(helpPage(help).endsWith(QStringLiteral("dialogs_settings_app.htm")));
}

TEST_F(FigureHelp, SettingsOkChangesThePoseAndClosesTheOtherStatesOnlyWhenItChanged) {
  figure->Player().setStandByState(0);
  figure->NewState(QStringLiteral("Other"), figure->Animations().MessageAnimation, PoseArgs(false, false));
  auto openSettings = [&] {
    ShowSettings();
    return stateWindow("Settings");
  };
  QWidget* same = openSettings();
  ASSERT_NE(same, nullptr);
  testsupport::clickButton(same, "ctlButton1");
  EXPECT_FALSE(figure->StateLoaded(QStringLiteral("Settings")));
  EXPECT_TRUE(figure->StateLoaded(QStringLiteral("Other")));

  QWidget* clock = openSettings();
  ASSERT_NE(clock, nullptr);
  testsupport::showActive(clock);
  testsupport::chooseComboItem(testsupport::findControl<ctlOBCombo>(clock, QStringLiteral("cmbStandby")),
                               QStringLiteral("Uhr"));
  testsupport::clickButton(clock, "ctlButton1");
  EXPECT_EQ(figure->Player().StandByState(), 1);
  EXPECT_EQ(figure->Player().NoActionState(), 1);
  EXPECT_FALSE(figure->StateLoaded(QStringLiteral("Other")));
}

// The first words a new user tries, typed into the input line: the help window at its first
// chapter, the program settings.
TEST_F(FigureHelp, TypedHelpAndSettingsOpenTheirWindows) {
  const QDir data(testsupport::sourceDir() + QStringLiteral("/data"));
  for (const QString& file : data.entryList({QStringLiteral("*.obc")}, QDir::Files))
    QFile::copy(data.filePath(file), folder + file);
  engine::LoadCommandBlocks();
  installFigureEngineHost();
  for (const char* sentence : {"hilfe", "Hilfe anzeigen"}) {
    SCOPED_TRACE(sentence);
    EXPECT_TRUE(engine::InterpretTyped(QString::fromUtf8(sentence)));
    QPointer<frmHelp> help = frmHelp::Existing();
    ASSERT_FALSE(help.isNull());
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(helpPage(help).endsWith(QStringLiteral("/first.htm"))) << helpPage(help).toStdString();
    help->close();
    EXPECT_TRUE(waitFor([&] { return help.isNull(); }));
  }
  for (const char* sentence : {"einstellungen", "Programmeinstellungen", "Einstellungen öffnen"}) {
    SCOPED_TRACE(sentence);
    EXPECT_TRUE(engine::InterpretTyped(QString::fromUtf8(sentence)));
    EXPECT_TRUE(figure->StateLoaded(QStringLiteral("Settings")));
    figure->CloseStateByCode(QStringLiteral("Settings"));
  }
}

// F1 in the program settings: the help window takes the keyboard, the settings wait hidden
// while it is in front; Escape closes the help and the settings are back, with the keyboard.
// Rows: Escape once the settings wait hidden, and Escape before the figure saw the help in
// front (F1 and Escape at once on a busy machine; here the figure does not look meanwhile).
TEST_F(FigureHelp, EscapeClosesTheHelpAndTheBubbleItHidComesBack) {
  installFigureEngineHost();
  figure->show();
  figure->NewState(QStringLiteral("Default"), nullptr, PoseArgs(false, false));
  figure->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(figure.get()));
  figure->WatchFocus(true);
  ShowSettings();
  QPointer<QWidget> settings = figure->State(figure->GetStateIndex(QStringLiteral("Settings"))).BubbleForm.data();
  ASSERT_TRUE(settings);
  ASSERT_TRUE(QTest::qWaitForWindowActive(settings));
  for (const bool atOnce : {false, true}) {
    SCOPED_TRACE(atOnce ? "Escape at once" : "Escape once the settings wait hidden");
    figure->WatchFocus(!atOnce);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    QPointer<frmHelp> help = frmHelp::Existing();
    ASSERT_TRUE(help);
    ASSERT_TRUE(QTest::qWaitForWindowActive(help));
    EXPECT_TRUE(help->isAncestorOf(QApplication::focusWidget())) << "the page has the keyboard";
    if (!atOnce) {
      EXPECT_TRUE(waitFor([&] { return !settings->isVisible(); }));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(waitFor([&] { return help.isNull(); }));
    EXPECT_TRUE(waitFor([&] { return settings && settings->isVisible() && settings->isActiveWindow(); }));
  }
  EXPECT_TRUE(figure->StateLoaded(QStringLiteral("Settings")));
  figure->WatchFocus(false);
}

namespace {
class WelcomeOnly : public FigureWindows {
 public:
  QWidget* WelcomeWindow() override { return new QWidget; }
};
}  // namespace

TEST_F(FigureHelp, ClosingTheIntroductionShowsTheWelcomeScreenUnlessAModalStateIsOpen) {
  WelcomeOnly windows;
  setFigureWindows(&windows);
  NavigateHelp(QStringLiteral("intro"));
  QPointer<frmHelp> help = frmHelp::Existing();
  ASSERT_TRUE(help);
  help->setShowWelcomeAfterClose(true);
  ShowSettings();  // modal
  help->close();
  EXPECT_FALSE(figure->StateLoaded(QStringLiteral("Welcome")));
  figure->CloseStateByCode(QStringLiteral("Settings"));

  NavigateHelp(QStringLiteral("intro"));
  help = frmHelp::Existing();
  ASSERT_TRUE(help);
  help->setShowWelcomeAfterClose(true);
  help->close();
  EXPECT_TRUE(figure->StateLoaded(QStringLiteral("Welcome")));
  setFigureWindows(nullptr);
}

// At the program's start another program is in front: the first-start window and the
// welcome screen show anyway, on top, without taking the focus. Once the program was in
// front they are held back at focus loss like every state window.
TEST_F(FigureHelp, TheStartsWindowsShowWhileAnotherProgramIsInFront) {
  WelcomeOnly windows;
  setFigureWindows(&windows);
  figure->show();
  figure->NewState(QStringLiteral("Default"), nullptr, PoseArgs(false, false));
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  const auto windowOf = [&](const char* code) {
    const int i = figure->GetStateIndex(QString::fromLatin1(code));
    return i > 0 ? figure->State(i).BubbleForm.data() : nullptr;
  };

  figure->DoAction(QStringLiteral("showfirststart"));
  QWidget* firstStart = windowOf("FirstStart");
  ASSERT_NE(firstStart, nullptr);
  EXPECT_TRUE(firstStart->isVisible());
  EXPECT_EQ(QApplication::activeWindow(), &other) << "the focus stays where it was";
  figure->CloseStateByCode(QStringLiteral("FirstStart"));

  figure->DoAction(QStringLiteral("showwelcome"));
  QPointer<QWidget> welcome = windowOf("Welcome");
  ASSERT_FALSE(welcome.isNull());
  EXPECT_TRUE(welcome->isVisible());
  figure->LoseFocus();
  EXPECT_TRUE(welcome->isVisible()) << "it stays while the program is not in front";

  figure->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(figure.get()));
  figure->GetFocus();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  figure->LoseFocus();
  EXPECT_TRUE(welcome && !welcome->isVisible()) << "held back like every state window";
  figure->CloseStateByCode(QStringLiteral("Welcome"));
  setFigureWindows(nullptr);
}
