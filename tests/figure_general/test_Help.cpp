// The help window on the delivered help pages, its program links, the help menu and the
// example sentences of the help.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include "DriveControls.h"
#include "TestSupport.h"
#include "Wait.h"
#include "figure/frmHelp.h"
#include "figure/frmHelpMenu.h"
#include "platform/Paths.h"
#include "shell/modRegTools.h"
#include "shell/ui/modMain.h"

using namespace figure;

namespace {

// The course's progress is stored under this key, one value for each page read: page 12 becomes
// 12Topic with the value 1.
const QString EverydayKey = QStringLiteral("Software\\Calyra\\Orbelin\\HelpEveryday");

QString helpFolder() { return testsupport::sourceDir() + QStringLiteral("/data/help"); }

// The help window's page view.
ctlBrowser* pageOf(const QWidget* help) {
  return testsupport::findControl<ctlBrowser>(help, QStringLiteral("Browser"));
}

// A help window on the delivered pages.
QPointer<frmHelp> openHelp() {
  // The globals are set up before the window is built. The QPointer turns null once the window is
  // deleted, which is how the tests notice that closing it also destroyed it.
  shell::InitProgramGlobals();
  QPointer<frmHelp> help = new frmHelp;
  pageOf(help)->setLocalFolder(helpFolder());
  help->show();
  return help;
}

// The name comes from the page the browser has loaded, not from the address asked for, so a
// missing topic shows up as error.htm.
QString shownFile(frmHelp* help) { return QFileInfo(pageOf(help)->Browser()->source().toLocalFile()).fileName(); }

}  // namespace

TEST(HelpAddress, TopicsBecomePagesOfTheHelpFileAndProgramLinksStay) {
  const QString prefix = QStringLiteral("mk:@MSITStore:/p/Orbelin.chm::/");
  // A topic gets the prefix and .htm. An ending already there, in upper or lower case, is not
  // added twice, and a program link comes back unchanged.
  EXPECT_EQ(HelpAddress(prefix, QStringLiteral("intro")), prefix + "intro.htm");
  EXPECT_EQ(HelpAddress(prefix, QStringLiteral("Intro.HTM")), prefix + "Intro.HTM");
  EXPECT_EQ(HelpAddress(prefix, QStringLiteral("KOB:Main")), "KOB:Main");
  struct Case {
    const char* link;
    const char* number;
  };
  // Only plain digits count as a page number. An empty rest, a letter after the digit, a path or
  // seven digits give an empty string.
  const Case cases[] = {{"kob:everyday_12", "12"}, {"kob:everyday_", ""}, {"kob:everyday_1a", ""},
                        {"kob:everyday_../x", ""}, {"kob:everyday_1234567", ""}};
  for (const Case& c : cases)
    EXPECT_EQ(EverydayPageNumber(QString::fromLatin1(c.link)), QString::fromLatin1(c.number)) << c.link;
}

TEST(HelpWindow, ShowsTopicsGoesBackAndForwardAndShowsTheErrorPageForMissingOnes) {
  QPointer<frmHelp> help = openHelp();
  // The expected text is 23 characters long, so whatever stands before it in the title does not
  // matter.
  EXPECT_EQ(help->windowTitle().right(23), "Hilfe zu Calyra Orbelin");
  auto* back = testsupport::findControl<ctlButton>(help, QStringLiteral("cmdTB1"));
  auto* forward = testsupport::findControl<ctlButton>(help, QStringLiteral("cmdTB2"));
  ASSERT_TRUE(back && forward);
  EXPECT_FALSE(back->isEnabled());
  EXPECT_FALSE(forward->isEnabled());
  help->Navigate(QStringLiteral("intro"));
  EXPECT_EQ(shownFile(help), "intro.htm");
  help->Navigate(QStringLiteral("features_calc"));
  EXPECT_EQ(shownFile(help), "features_calc.htm");
  EXPECT_TRUE(back->isEnabled());
  // Going back from features_calc to intro leaves a page ahead, which is what enables the forward
  // button.
  testsupport::clickButton(help, "cmdTB1");
  EXPECT_EQ(shownFile(help), "intro.htm");
  EXPECT_TRUE(forward->isEnabled());
  testsupport::clickButton(help, "cmdTB2");
  EXPECT_EQ(shownFile(help), "features_calc.htm");
  help->Navigate(QStringLiteral("no_such_topic"));
  EXPECT_TRUE(waitFor([&] { return shownFile(help) == QStringLiteral("error.htm"); })) << shownFile(help).toStdString();
  help->close();
}

TEST(HelpWindow, CourseLinksActFromOwnPagesOnlyAndCheckTheirNumber) {
  // Values left from an earlier run would upset the counts below, so the key is emptied first.
  for (const auto& v : shell::GetRegValues(EverydayKey)) shell::DeleteRegEntry(EverydayKey, v.first);
  QPointer<frmHelp> help = openHelp();
  // From content that is not one of the help pages: nothing happens.
  ctlBrowser* page = pageOf(help);
  // Content set as HTML has no help file as its source, so the same kind of link that works from
  // everyday_main must leave no value behind.
  page->Browser()->setHtml(QStringLiteral("<a href=\"kob:everyday_5\">x</a>"));
  page->Navigate(QStringLiteral("kob:everyday_5"));
  EXPECT_TRUE(shell::GetRegString(EverydayKey, QStringLiteral("5Topic")).isEmpty());

  help->Navigate(QStringLiteral("everyday_main"));
  ASSERT_EQ(shownFile(help), "everyday_main.htm");
  // The link is accepted in upper case too.
  page->Navigate(QStringLiteral("KOB:everyday_12"));
  EXPECT_EQ(shell::GetRegString(EverydayKey, QStringLiteral("12Topic")), "1");
  // A number that is not one is refused.
  help->Navigate(QStringLiteral("everyday_main"));
  page->Navigate(QStringLiteral("kob:everyday_1;x"));
  // The only value is still 12Topic, so the refused link stored nothing, not even for the 1 it
  // begins with.
  EXPECT_TRUE(shell::GetRegValues(EverydayKey).size() == 1);

  // Restarting the course forgets the pages read and closes the window.
  help->Navigate(QStringLiteral("everyday_main"));
  // Here the word again takes the place of a page number. The window goes away through the event
  // loop, so its end is waited for.
  page->Navigate(QStringLiteral("kob:everyday_again"));
  EXPECT_TRUE(shell::GetRegValues(EverydayKey).isEmpty());
  EXPECT_TRUE(waitFor([&] { return help.isNull(); }));
}

TEST(HelpMenu, ChaptersWithSeparatorAndAHeightThatFitsTheList) {
  // The program folder's help is the delivered one.
  platform::setProgramFolder(testsupport::sourceDir() + QStringLiteral("/data/"));
  shell::InitProgramGlobals();
  QPointer<frmHelpMenu> menu = new frmHelpMenu;
  auto* chapters = testsupport::findControl<ctlOBList>(menu, QStringLiteral("List"));
  ASSERT_TRUE(chapters);
  // Rows count from 1, and the separator is one of the seven: it is row 6, just before the about
  // entry.
  EXPECT_EQ(chapters->ListCount(), 7);
  EXPECT_EQ(chapters->ItemStringTag(1), "first");
  EXPECT_EQ(chapters->ItemStringTag(7), "about");
  // A chapter that wraps would take two lines, so this fails when a text is too long for the
  // list's width.
  for (int i = 1; i <= chapters->ListCount(); ++i) EXPECT_LE(chapters->Item(i).Lines, 1) << chapters->ItemText(i).toStdString();
  // The expected height adds up from the top: where the list begins in the menu, the list's own
  // height, the gap below it and the frame's bottom margin.
  EXPECT_EQ(menu->height(), chapters->mapTo(menu.data(), QPoint(0, 0)).y() + chapters->ListHeight() +
                               frmHelpMenu::kListBottom + BubbleWindow::FrameMargins().bottom());
  EXPECT_EQ(menu->HelpTopic(), "usinghelp");
  // The separator does nothing; a chapter opens the help window at its page.
  testsupport::showActive(menu);
  testsupport::clickListRow(chapters, 6);
  // This holds only if no help window is left open by an earlier test, so each test has to close
  // its own.
  EXPECT_EQ(frmHelp::Existing(), nullptr);
  testsupport::clickListRow(chapters, 3);
  frmHelp* help = frmHelp::Existing();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(pageOf(help)->LocationURL().endsWith(QStringLiteral("features.htm")));
  help->close();
  delete menu;
}

TEST(HelpPages, EveryTopicTheProgramNamesHasAPageAndEveryLinkLeadsToOne) {
  const QStringList topics = {
      "first", "usage", "features", "dialogs", "intro", "usinghelp", "error", "everyday_main", "usage_welcome",
      "usage_menu", "usage_menu_settings", "usage_wrong", "usage_input", "usage_inputcompl",
      "features_calendar_use_day", "features_calendar_use_week", "features_calc", "features_notes",
      "features_notes_add_dragdrop", "features_notes_create_dragdrop", "features_time_clock",
      "features_time_stopwatch", "features_web_settings", "features_tasks_create_input", "dialogs_settings_app",
      "dialogs_noteeditfile", "dialogs_noteedithtml", "dialogs_settings_currencies", "dialogs_settings_qacmds",
      "dialogs_settings_webbrowser"};
  for (const QString& t : topics) EXPECT_TRUE(QFile::exists(helpFolder() + "/" + t + ".htm")) << t.toStdString();
  const QRegularExpression href(QStringLiteral("href=\"([^\"]+)\""));
  // Without a flag for subfolders the iterator stays in the help folder itself.
  QDirIterator it(helpFolder(), {QStringLiteral("*.htm")});
  while (it.hasNext()) {
    const QString path = it.next();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    for (auto m = href.globalMatch(text); m.hasNext();) {
      const QString target = m.next().captured(1);
      // Program links start an action and have no file to look for.
      if (target.startsWith(QStringLiteral("kob:"))) continue;
      // The target is looked up exactly as written, so a link with an anchor or a web address
      // would fail here.
      EXPECT_TRUE(QFile::exists(helpFolder() + "/" + target)) << path.toStdString() << " -> " << target.toStdString();
    }
  }
}

TEST(HelpPages, EveryExampleSentenceIsUnderstood) {
  // The pattern stops at the next tag, so a sentence with markup inside its kbd element is not
  // collected.
  const QRegularExpression kbd(QStringLiteral("<kbd>([^<]+)</kbd>"));
  QStringList sentences;
  QDirIterator it(helpFolder(), {QStringLiteral("*.htm")});
  while (it.hasNext()) {
    QFile f(it.next());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    for (auto m = kbd.globalMatch(text); m.hasNext();) {
      QString s = m.next().captured(1);
      // Only the ampersand is turned back; another entity would reach the engine as it is written
      // in the page.
      s.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
      // A sentence found on several pages is run once.
      if (!sentences.contains(s)) sentences << s;
    }
  }
  ASSERT_FALSE(sentences.isEmpty());
  // Each sentence through the command engine: actions that leave the program are only
  // printed (dry run). Calculations and conversions are answered by their checks, which a
  // dry run does not run; those sentences are run for real, which only prints results.
  auto run = [](const QStringList& lines, bool dryRun) {
    QStringList args;
    if (dryRun) args << QStringLiteral("--dry-run");
    // The fixed time keeps sentences with relative dates from depending on the day of the test
    // run.
    args << QStringLiteral("--now") << QStringLiteral("2026-03-11 10:00") << testsupport::sourceDir() + "/data";
    QProcess tool;
    tool.start(QStringLiteral(INTERPRET_PATH), args);
    // The ASSERT macros cannot be used in a lambda that returns a value, so a failed start is
    // reported and the run goes on. The size check after the call then stops the test.
    EXPECT_TRUE(tool.waitForStarted());
    tool.write((lines.join(u'\n') + u'\n').toUtf8());
    // Closing the channel tells the tool that no more sentences follow.
    tool.closeWriteChannel();
    EXPECT_TRUE(tool.waitForFinished(120000));
    QStringList results;
    for (const QString& line : QString::fromUtf8(tool.readAllStandardOutput()).split(u'\n'))
      if (line.startsWith(QStringLiteral("result\t"))) results << line.mid(7);
    // The prefix result and its tab are 7 characters, so mid(7) leaves only the result. Other
    // output lines are dropped.
    return results;
  };
  const QStringList dry = run(sentences, true);
  // Results belong to sentences by position alone, so one missing or extra line would shift all
  // that follow.
  ASSERT_EQ(dry.size(), sentences.size());
  QStringList again;
  for (qsizetype i = 0; i < sentences.size(); ++i)
    if (dry[i] != QLatin1String("true")) again << sentences[i];
  if (again.isEmpty()) return;
  const QStringList real = run(again, false);
  // The second run holds only the sentences that were not true in the dry run, and its results
  // pair with that shorter list.
  ASSERT_EQ(real.size(), again.size());
  for (qsizetype i = 0; i < again.size(); ++i)
    EXPECT_EQ(real[i], QStringLiteral("true")) << again[i].toStdString();
}
