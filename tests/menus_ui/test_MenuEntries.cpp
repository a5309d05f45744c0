// The menu entries on a running figure (offscreen, the program's own files): each entry
// of the settings menu opens its window as its state or, for a window the program does
// not have yet, says so; a quick-access entry "%%IA%%" opens the input assistant; Enter
// on an empty input line opens the assistant, whose worked example fills the input line.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <functional>

#include "DriveControls.h"
#include "FindControl.h"
#include "TestSupport.h"
#include "calendar_commands/CalendarActions.h"
#include "controls/ctlButton.h"
#include "engine/InputComplete.h"
#include "engine/QAMenu.h"
#include "engine/outside/OutsideHost.h"
#include "engine/FixedMenus.h"
#include "engine/ui/MenuActions.h"
#include "engine/ui/MenuTargets.h"
#include "engine/ui/MenuWindows.h"
#include "engine/ui/frmIA.h"
#include "engine/ui/frmICList.h"
#include "engine/ui/frmOBMenu.h"
#include "engine/ui/frmQAMenu.h"
#include "figure/FigureActions.h"
#include "figure/FigureBubbleKeys.h"
#include "figure/FigureEngineHost.h"
#include "figure/FigureWindows.h"
#include "figure/frmFigure.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "shell/modRegTools.h"

using namespace engine;

namespace {

ctlOBCombo* iaCombo(frmIA* ia, const char* name) { return testsupport::findControl<ctlOBCombo>(ia, name); }

ctlOBList* menuList(frmOBMenu* menu) { return testsupport::findControl<ctlOBList>(menu, QStringLiteral("List")); }

// Shows the menu as the figure does once it has placed it.
void showMenu(frmOBMenu* menu) {
  menu->Form_Show();
  menu->show();
}

// Clicks the menu's entry that runs Command with the mouse.
void clickEntry(frmOBMenu* menu, const QString& command) {
  showMenu(menu);
  ctlOBList* list = menuList(menu);
  ASSERT_TRUE(list);
  int row = 0;
  for (int i = 1; i <= list->ListCount(); ++i)
    if (list->ItemStringTag(i) == command) row = i;
  ASSERT_GT(row, 0) << "no entry " << command.toStdString();
  testsupport::clickListRow(list, row);
}

// Chooses the assistant's category whose file name ends so.
void chooseCategory(frmIA* ia, const char* fileEnd) {
  ctlOBCombo* category = iaCombo(ia, "cmbCategory");
  ASSERT_TRUE(category);
  for (int i = 1; i <= category->ListCount(); ++i)
    if (category->ItemStrData(i).endsWith(QLatin1String(fileEnd)))
      return testsupport::chooseComboItem(category, category->Item(i));
  FAIL() << "no category " << fileEnd << " in " << platform::programFolder().toStdString();
}

const QString MainKey = QStringLiteral("Software\\Calyra\\Orbelin");

class RecordingHost : public figure::FigureEngineHost {
 public:
  platform::MsgResult ShowMessage(const engine::MessageRequest& Request) override {
    messages << Request.Text;
    if (whileAsked) whileAsked();
    return answer;
  }
  QStringList messages;
  platform::MsgResult answer = platform::IdOk;
  std::function<void()> whileAsked;  // runs while the bubble is up
};

class RecordingOutside : public QuietOutsideHost {
 public:
  void ChooseWebSetting(WebSetting What, const QString&) override { chosen << int(What); }
  QList<int> chosen;
};

// The windows of the layers above the menus, recorded by name.
class RecordingTargets : public MenuTargets {
 public:
  void OpenMouseSettings() override { opened << QStringLiteral("MouseSettings"); }
  void OpenCalendarSettings() override { opened << QStringLiteral("CalSettings"); }
  void OpenNotesCategories() override { opened << QStringLiteral("NotesCategories"); }
  void OpenCurrencies() override { opened << QStringLiteral("Currencies"); }
  void NewNote() override { opened << QStringLiteral("NewNote"); }
  void AddNoteFromClipboard() override { opened << QStringLiteral("AddNoteFromCB"); }
  QStringList opened;
};

class MenuEntries : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Clock::setNow(QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
    platform::setProgramFolder(testsupport::programDir() + QStringLiteral("/"));
    shell::DeleteRegEntry(MainKey, QString());
    shell::SaveRegString(MainKey, QStringLiteral("FirstStart"), QStringLiteral("NO"));
    shell::SaveRegString(MainKey, QStringLiteral("WelcomeDlg"), QStringLiteral("0"));
    setEngineHost(&host);
    setOutsideHost(&outside);
    figure::setFigureWindows(&windows);
    figure = std::make_unique<figure::frmFigure>();
    figure->Form_Load();
    figure->Player().StopTicking();
    for (int i = 0; i < 20; ++i) figure->Player().tmrAni_Timer();
  }
  void TearDown() override {
    figure.reset();
    figure::setFigureWindows(nullptr);
    setOutsideHost(nullptr);
    setEngineHost(nullptr);
    SetQAMenuCount(0);
    platform::Clock::reset();
  }
  RecordingHost host;
  RecordingOutside outside;
  MenuWindows windows;
  std::unique_ptr<figure::frmFigure> figure;
};

TEST_F(MenuEntries, SettingsEntriesOpenTheirWindows) {
  struct Case {
    const char* command;
    const char* state;    // the state it opens, or
    const char* message;  // what it says instead
  };
  const Case cases[] = {
      {"AppSettings", "Settings", nullptr},
      {"QACommands", "QACommands", nullptr},
      {"QAMenu", "QAMenu", nullptr},
      {"InternetSettings", "InternetSettingsMenu", nullptr},
      {"MouseSettings", nullptr, "Das Fenster der Mauseinstellungen ist hier nicht verfügbar."},
      {"CalSettings", nullptr, "Das Fenster der Kalendereinstellungen ist hier nicht verfügbar."},
      {"NotesCategories", nullptr, "Die Ablagenverwaltung ist hier nicht verfügbar."},
      {"CurrSettings", nullptr, "Die Währungstabelle ist hier nicht verfügbar."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    host.messages.clear();
    auto* menu = new frmOBMenu;
    menu->Init(2);
    clickEntry(menu, QString::fromLatin1(c.command));
    if (c.state) {
      EXPECT_TRUE(figure->StateLoaded(QString::fromLatin1(c.state)));
      figure->CloseStateByCode(QString::fromLatin1(c.state));
    } else {
      EXPECT_EQ(host.messages, QStringList{QString::fromUtf8(c.message)});
    }
    delete menu;
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(frmQAMenu::Existing(), nullptr);  // the editor went with its state
  EXPECT_FALSE(windows.EditorOpen());

  frmOBMenu internet;
  internet.Init(3);
  showMenu(&internet);
  testsupport::clickListRow(menuList(&internet), 1);
  testsupport::clickListRow(menuList(&internet), 3);
  EXPECT_EQ(outside.chosen, (QList<int>{int(WebSetting::Browser), int(WebSetting::WebEncyclopedia)}));
}

// Each caption of the fixed menus, typed into the input line and run by the program's own
// command files, closes the input line and opens what a click on the entry opens: the same
// states, the same windows of the layers above, the same selection windows, no message.
// ("Eine neue Notiz erstellen" runs the notes' own word for a new note.)
TEST_F(MenuEntries, TypedCaptionsOpenWhatTheirClicksOpen) {
  RecordingTargets targets;
  setMenuTargets(&targets);
  figure::registerFigureActions();
  registerMenuActions();
  const int base = figure->StateCount();
  // What the last step opened; then back to the base.
  const auto takeOutcome = [&] {
    QStringList outcome;
    for (int i = base + 1; i <= figure->StateCount(); ++i) outcome << QStringLiteral("state ") + figure->State(i).Code;
    for (const QString& t : targets.opened) outcome << QStringLiteral("window ") + t;
    for (int c : outside.chosen) outcome << QStringLiteral("choice %1").arg(c);
    for (const QString& m : host.messages) outcome << QStringLiteral("message ") + m;
    while (figure->StateCount() > base) figure->CloseStateByIndex(figure->StateCount(), true, false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    targets.opened.clear();
    outside.chosen.clear();
    host.messages.clear();
    return outcome.join(QStringLiteral("; ")).toStdString();
  };
  int checked = 0;
  for (const FixedMenuEntry& e : FixedMenuEntries()) {
    if (e.Caption.isEmpty() || TypedMenuAction(e.Command).value(0) == u"makeemptynote") continue;
    SCOPED_TRACE(e.Caption.toStdString());
    QPointer<frmOBMenu> menu = new frmOBMenu;
    menu->Init(e.MenuType);
    clickEntry(menu, e.Command);
    delete menu;
    const std::string clicked = takeOutcome();
    EXPECT_FALSE(clicked.empty());

    figure->StartInput(true);
    figure->ShowInputLine();
    ASSERT_TRUE(figure->StateLoaded(QStringLiteral("Input")));
    figure->txtInput()->setText(e.Caption);
    QTest::keyClick(figure->txtInput(), Qt::Key_Return);
    EXPECT_FALSE(figure->StateLoaded(QStringLiteral("Input")));
    EXPECT_EQ(takeOutcome(), clicked);
    ++checked;
  }
  EXPECT_EQ(checked, 13);
  setMenuTargets(nullptr);
}

TEST_F(MenuEntries, QuickAccessOpensTheAssistantAndItFillsTheInputLine) {
  SetQAMenuCount(1);
  QAMenuItems[1] = QAMenuItem{QStringLiteral("Assistent"), QStringLiteral("%%IA%%"), QStringLiteral("|4")};
  figure->DoAction(QStringLiteral("showqamenu"));
  ASSERT_TRUE(figure->StateLoaded(QStringLiteral("QAMenu")));
  EXPECT_FALSE(windows.EditorOpen());  // the menu bubble shares the code, not the editor's role
  auto* menu = qobject_cast<frmOBMenu*>(figure->State(figure->StateCount()).BubbleForm.data());
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000));
  testsupport::clickListRow(menuList(menu), 1);
  ASSERT_TRUE(figure->StateLoaded(QStringLiteral("InputAssistant")));
  figure->CloseStateByCode(QStringLiteral("InputAssistant"), false);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the unloaded window goes

  // Enter on an empty input line: the assistant, on the program's own definitions.
  figure->StartInput(true);
  figure->ShowInputLine();
  figure->txtInput()->clear();
  QTest::keyClick(figure->txtInput(), Qt::Key_Return);
  ASSERT_TRUE(figure->StateLoaded(QStringLiteral("InputAssistant")));
  frmIA* ia = frmIA::Instance();
  ASSERT_TRUE(QTest::qWaitFor([ia] { return ia->isVisible(); }));
  ASSERT_TRUE(QTest::qWaitForWindowActive(ia));
  chooseCategory(ia, "/Open.iag");
  testsupport::chooseComboItem(iaCombo(ia, "cmbAction"), QStringLiteral("Dokument bearbeiten"));
  testsupport::chooseComboItem(iaCombo(ia, "Combo1"), QStringLiteral("drucken"));
  EXPECT_EQ(iaCombo(ia, "cmbSyntax")->Text(), QStringLiteral("drucke die datei Dateiname"));
  QTest::mouseClick(testsupport::findControl<ctlButton>(ia, "cmdInput"), Qt::LeftButton);
  EXPECT_FALSE(figure->StateLoaded(QStringLiteral("InputAssistant")));
  EXPECT_EQ(figure->txtInput()->text(), QStringLiteral("drucke die datei Dateiname"));
}

// The figure's menus from the keyboard: the list has it when the menu opens, Down and Enter
// run an entry as a click does, Escape closes the menu with its bubbles, and a sub-menu goes
// back to the settings menu.
TEST_F(MenuEntries, TheMenusWorkFromTheKeyboard) {
  setBubbleKeyHost(&figure::FigureBubbleKeys::instance());
  SetQAMenuCount(2);
  QAMenuItems[1] = QAMenuItem{QStringLiteral("Uhr"), QStringLiteral("zeige die uhr"), QString()};
  QAMenuItems[2] = QAMenuItem{QStringLiteral("Assistent"), QStringLiteral("%%IA%%"), QStringLiteral("|4")};
  figure->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(figure.get()));
  const auto openMenu = [&]() -> frmOBMenu* {
    figure->activateWindow();
    if (!QTest::qWaitForWindowActive(figure.get())) return nullptr;
    figure->ShowMenu();
    figure->DoAction(QStringLiteral("showqamenu"));
    QPointer<frmOBMenu> menu = qobject_cast<frmOBMenu*>(figure->State(figure->StateCount()).BubbleForm.data());
    if (!menu || !QTest::qWaitFor([&] { return !menu || menuList(menu)->hasFocus(); }, 2000)) return nullptr;
    return menu;
  };
  frmOBMenu* menu = openMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menuList(menu)->HighlightedItem(), 1);
  QTest::keyClick(menuList(menu), Qt::Key_Down);
  QTest::keyClick(menuList(menu), Qt::Key_Return);
  EXPECT_TRUE(figure->StateLoaded(QStringLiteral("InputAssistant")));
  EXPECT_FALSE(figure->StateLoaded(QStringLiteral("Menu")));
  figure->CloseStateByCode(QStringLiteral("InputAssistant"));

  menu = openMenu();
  ASSERT_NE(menu, nullptr);
  QTest::keyClick(menuList(menu), Qt::Key_Escape);
  EXPECT_FALSE(figure->StateLoaded(QStringLiteral("QAMenu")));
  EXPECT_FALSE(figure->StateLoaded(QStringLiteral("Menu")));

  // Right goes over to the settings menu, as the second menu bubble does, and Left back.
  menu = openMenu();
  ASSERT_NE(menu, nullptr);
  QTest::keyClick(menuList(menu), Qt::Key_Right);
  EXPECT_FALSE(figure->StateLoaded(QStringLiteral("QAMenu")));
  ASSERT_TRUE(figure->StateLoaded(QStringLiteral("SetMenu")));
  auto* settings = qobject_cast<frmOBMenu*>(figure->State(figure->StateCount()).BubbleForm.data());
  ASSERT_NE(settings, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return menuList(settings)->hasFocus(); }, 2000));
  QTest::keyClick(menuList(settings), Qt::Key_Left);
  EXPECT_TRUE(figure->StateLoaded(QStringLiteral("QAMenu")));
  EXPECT_FALSE(figure->StateLoaded(QStringLiteral("SetMenu")));
  // The settings menu's second entry opens the internet settings above it; the keyboard
  // goes along, and Escape goes back.
  menu = qobject_cast<frmOBMenu*>(figure->State(figure->StateCount()).BubbleForm.data());
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return menuList(menu)->hasFocus(); }, 2000));
  QTest::keyClick(menuList(menu), Qt::Key_Right);
  settings = qobject_cast<frmOBMenu*>(figure->State(figure->StateCount()).BubbleForm.data());
  ASSERT_NE(settings, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return menuList(settings)->hasFocus(); }, 2000));
  QTest::keyClick(menuList(settings), Qt::Key_Down);
  QTest::keyClick(menuList(settings), Qt::Key_Return);
  auto* internet = qobject_cast<frmOBMenu*>(figure->State(figure->StateCount()).BubbleForm.data());
  ASSERT_NE(internet, nullptr);
  ASSERT_EQ(internet->TitleLabel()->text(), QStringLiteral("Interneteinstellungen"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return menuList(internet)->hasFocus(); }, 2000));
  QTest::keyClick(menuList(internet), Qt::Key_Escape);
  EXPECT_FALSE(figure->StateLoaded(QStringLiteral("InternetSettingsMenu")));
  EXPECT_TRUE(figure->StateLoaded(QStringLiteral("SetMenu")));
  setBubbleKeyHost(nullptr);
}

TEST_F(MenuEntries, TypingReachesTheAssistantsFirstFieldAndPresetsGiveTheirValues) {
  figure->show();
  figure->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(figure.get()));
  figure->StartIA();
  frmIA* ia = frmIA::Instance();
  ctlOBCombo* first = iaCombo(ia, "Combo0");
  ctlOBCombo* syntax = iaCombo(ia, "cmbSyntax");
  ASSERT_TRUE(first && syntax);
  ASSERT_TRUE(QTest::qWaitFor([&] { return ia->isVisible() && first->txt()->hasFocus(); }, 3000))
      << ia->isVisible() << " active " << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "-")
      << " focus " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "-")
      << " first " << (ia->FirstField() ? ia->FirstField()->objectName().toStdString() : "-");
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Zahnarzt"));
  EXPECT_EQ(first->Text(), QStringLiteral("Zahnarzt"));
  EXPECT_TRUE(syntax->Text().contains(QStringLiteral("Zahnarzt"))) << syntax->Text().toStdString();

  // A preset and the first entry of a pick-only list put the entry's value, as a choice does.
  chooseCategory(ia, "/Orbelin.iag");
  testsupport::chooseComboItem(iaCombo(ia, "cmbAction"), QStringLiteral("Uhr oder Stoppuhr zeigen"));
  EXPECT_EQ(first->Text(), QStringLiteral("uhr"));
  EXPECT_EQ(syntax->Text(), QStringLiteral("uhr"));
  testsupport::chooseComboItem(first, QStringLiteral("die Stoppuhr"));
  EXPECT_EQ(syntax->Text(), QStringLiteral("stoppuhr"));
  figure->CloseStateByCode(QStringLiteral("InputAssistant"), false);
}

// A bubble that takes the typed line, a question about it (a day in the past) or the answer
// that nothing matched, closes the completion list offered for the line's last word: while
// the bubble is up, no list shows beside the figure.
TEST_F(MenuEntries, ABubbleAboutTheTypedLineClosesItsCompletionList) {
  calendar_commands::registerActions();
  ResetInputCompleteLists();
  const auto listShows = [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<frmICList*>(w) && w->isVisible()) return true;
    return false;
  };
  for (const char* line : {"Arzttermin: 7. Januar, 10.15 Uhr", "qqq Uhr"}) {
    SCOPED_TRACE(line);
    figure->StartInput(true);
    figure->ShowInputLine();
    figure->txtInput()->clear();
    QTest::keyClicks(figure->txtInput(), QString::fromUtf8(line));
    ASSERT_TRUE(listShows()) << "\"Uhr\" is offered no completion";
    host.messages.clear();
    bool shownWhileAsked = true;
    host.whileAsked = [&] { shownWhileAsked = listShows(); };
    host.answer = platform::IdCancel;
    QTest::keyClick(figure->txtInput(), Qt::Key_Return);
    ASSERT_FALSE(host.messages.isEmpty());
    EXPECT_FALSE(shownWhileAsked) << host.messages.first().toStdString();
    host.whileAsked = nullptr;
    EXPECT_FALSE(listShows());
  }
  host.answer = platform::IdOk;
  ResetInputCompleteLists();
}

TEST_F(MenuEntries, CompletionOffersTheDeliveredWords) {
  ResetInputCompleteLists();
  const engine::CICWordList words = windows.BuildCompletionList(QStringLiteral("morg"));
  ASSERT_GT(words.Count(), 0);
  EXPECT_EQ(words.ItemText(1), QStringLiteral("morgen"));
  EXPECT_EQ(words.ItemLenBefore(1), 4);
  EXPECT_TRUE(host.messages.isEmpty());
  ResetInputCompleteLists();
}

}  // namespace
