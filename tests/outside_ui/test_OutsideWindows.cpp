// The user-command editor and the web selection windows on the offscreen platform: what
// they list and preselect, New and Delete, and that only OK writes ("QAccess.obc", the
// web settings) while Cancel leaves everything as it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>

#include "DriveControls.h"
#include "FindControl.h"
#include "TestSupport.h"
#include "controls/ctlButton.h"
#include "controls/ctlOBCombo.h"
#include "engine/CommandBlocks.h"
#include "engine/outside/WebActions.h"
#include "engine/ui/frmQACmds.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "shell/modRegTools.h"
#include "tools/ui/frmSearchEngine.h"
#include "tools/ui/frmSelectBrowser.h"

namespace {

using testsupport::findControl;

using testsupport::showActive;
// A using-declaration cannot rename a function, so a constant pointer gives clickButton its
// shorter name here.
const auto click = testsupport::clickButton;
using testsupport::typeIntoCombo;

// Gives each test its own editor over a freshly written command file. A failed assertion in SetUp
// keeps the test body from running, so the tests use list, name and action without checking them
// for null.
class QACmdsEditor : public ::testing::Test {
 protected:
  QString file = platform::programFileForWrite(QStringLiteral("QAccess.obc"));
  std::unique_ptr<engine::frmQACmds> form;
  void SetUp() override {
    const QString folder = testsupport::sandboxDir() + QStringLiteral("/program/");
    QDir().mkpath(folder);
    platform::setProgramFolder(folder);
    // CommandBlocks outlives a single test, so it is reset to one default block before the form is
    // built.
    engine::CommandBlocks.clear();
    engine::CommandBlocks.push_back(engine::CommandBlock());
    // Three blocks parted by "#" lines. The first has two Syntax lines and is not listed, so "mfg"
    // becomes item 1 and "vg" item 2.
    ASSERT_TRUE(platform::writeFileAtomic(file, "Syntax=a\r\nSyntax=b\r\nCommand=Return\tzwei\r\n#\r\n"
                                                "Syntax=mfg\r\nCommand=Return\tMit freundlichen Grüßen\r\n#\r\n"
                                                "Syntax=vg\r\nCommand=Return\tViele Grüße\r\n"));
    // The file has to be written before this point, because the form is expected to list its
    // commands once shown.
    form = std::make_unique<engine::frmQACmds>();
    form->Form_Show();
    showActive(form.get());
    list = findControl<ctlOBList>(form.get(), "List");
    name = findControl<ctlOBCombo>(form.get(), "txtName");
    action = findControl<ctlOBCombo>(form.get(), "txtAction");
    ASSERT_TRUE(list && name && action);
  }
  ctlOBList* list = nullptr;
  ctlOBCombo* name = nullptr;
  ctlOBCombo* action = nullptr;
  // Reads the file anew on each call, so the tests compare what is on disk and not what the form
  // holds.
  QByteArray saved() const {
    QByteArray bytes;
    platform::readFile(file, bytes);
    return bytes;
  }
};

}  // namespace

TEST_F(QACmdsEditor, ListsUserCommandsAndDeletes) {
  ASSERT_EQ(list->ListCount(), 2);  // the command with two syntaxes is none
  EXPECT_EQ(list->ItemText(1), QStringLiteral("mfg"));
  // Nothing is selected yet, so the edit fields are hidden. isVisibleTo asks about the field
  // relative to the form, whether or not the form itself is on screen.
  EXPECT_FALSE(name->isVisibleTo(form.get()));
  // Rows count from 1, so this selects "vg".
  testsupport::clickListRow(list, 2);
  EXPECT_EQ(action->Text(), QStringLiteral("Viele Grüße"));
  click(form.get(), "cmdDelete");  // the last item: the new last one is selected
  EXPECT_EQ(list->SelectedItem(), 1);
  EXPECT_EQ(name->Text(), QStringLiteral("mfg"));
  click(form.get(), "cmdDelete");  // the only item: nothing selected, fields hidden
  EXPECT_EQ(list->SelectedItem(), 0);
  EXPECT_FALSE(name->isVisibleTo(form.get()));
  EXPECT_EQ(findControl<QLabel>(form.get(), "lblTitle")->text(),
            QStringLiteral("Klicken Sie auf \"Neu\", um einen Benutzerbefehl zu erstellen."));
  // Taken after both deletions, so the comparison shows that Cancel itself writes nothing.
  const QByteArray before = saved();
  click(form.get(), "cmdCancel");
  EXPECT_EQ(saved(), before);
}

TEST_F(QACmdsEditor, NewEditAndOK) {
  click(form.get(), "cmdNew");
  EXPECT_EQ(name->Text(), QStringLiteral("(Neuer Benutzerbefehl)"));
  // The second New adds another command and selects it, so the typing below fills that one and the
  // first keeps its placeholder name.
  click(form.get(), "cmdNew");
  typeIntoCombo(name, QStringLiteral("gn8"));
  typeIntoCombo(action, QStringLiteral("Gute Nacht"));
  click(form.get(), "cmdOK");
  const QByteArray text = saved();
  // The fixture's file has no such heading, so finding it shows that OK rewrote the whole file.
  EXPECT_TRUE(text.startsWith("HINWEIS:\r\n"));
  // New commands follow the existing ones in the order they were made. The untouched one is saved
  // too, with an empty text, and no "#" follows the last block.
  EXPECT_TRUE(text.endsWith("Syntax=(Neuer Benutzerbefehl)\r\nCommand=Return\t\r\n\r\n#\r\n"
                            "Syntax=gn8\r\nCommand=Return\tGute Nacht\r\n"))
      << text.constData();
  EXPECT_FALSE(text.contains("Syntax=a\r\n"));  // not a user command: dropped by OK
}

TEST(WebSelection, BrowserWindowStoresTheChoice) {
  const QString key = QString::fromLatin1(engine::SettingsKey);
  tools::frmSelectBrowser form;
  form.Init(QStringLiteral("|"));
  showActive(&form);
  auto* browser = findControl<ctlOBCombo>(&form, "cmbBrowser");
  ASSERT_TRUE(browser);
  EXPECT_EQ(browser->Text(), QStringLiteral("Standardbrowser des Systems"));
  click(&form, "cmdCancel");
  EXPECT_TRUE(form.Closed());
  // The fallback "|" comes back, so Cancel stored no other path.
  EXPECT_EQ(shell::GetRegString(key, QStringLiteral("BrowserPath"), QStringLiteral("|")), QStringLiteral("|"));

  // Init makes a closed form usable again: Closed() returns to false and the selection follows the
  // new argument.
  form.Init(QString());
  EXPECT_FALSE(form.Closed());
  EXPECT_EQ(browser->Text(), QStringLiteral("Keinen Browser verwenden"));
  typeIntoCombo(browser, QStringLiteral("/opt/browser/start"));
  click(&form, "cmdOK");
  EXPECT_TRUE(form.Closed());
  EXPECT_EQ(shell::GetRegString(key, QStringLiteral("BrowserPath")), QStringLiteral("/opt/browser/start"));
}

// The second argument of Init picks the setting that is edited: 1 the web encyclopedia, 0 the
// search engine. Each is read back through its own getter.
TEST(WebSelection, SearchEngineWindowByKind) {
  tools::frmSearchEngine form;
  form.Init(QStringLiteral("|"), 1);
  showActive(&form);
  EXPECT_EQ(findControl<QLabel>(&form, "Label1")->text(), QStringLiteral("Internetlexikon wählen"));
  EXPECT_EQ(form.HelpTopic(), QStringLiteral("dialogs_settings_webency"));
  // Nothing is chosen by hand, so OK stores the preselected entry.
  click(&form, "cmdOK");
  EXPECT_EQ(engine::GetWebEncyclopediaUrl(false), QStringLiteral("http://de.wikipedia.org/wiki/*| =_"));
  form.Init(QStringLiteral("https://s.example/?q=*"), 0);
  EXPECT_EQ(findControl<ctlOBCombo>(&form, "cmbEngine")->Text(), QStringLiteral("https://s.example/?q=*"));
  // The Enter key takes the choice as OK does.
  findControl<ctlOBCombo>(&form, "cmbEngine")->setFocus();
  // The key goes to the widget that really has the focus, which may be an inner part of the combo.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_TRUE(form.Closed());
  EXPECT_EQ(engine::GetSearchEngineUrl(false), QStringLiteral("https://s.example/?q=*"));
}
