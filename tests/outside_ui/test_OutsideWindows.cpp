// The user-command editor and the web selection windows on the offscreen platform: what
// they list and preselect, New and Delete, and that only OK writes ("QAccess.obc", the
// web settings) while Cancel leaves everything as it was.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "TestSupport.h"
#include "engine/CommandBlocks.h"
#include "engine/outside/WebActions.h"
#include "engine/ui/frmQACmds.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "shell/modRegTools.h"
#include "tools/ui/frmSearchEngine.h"
#include "tools/ui/frmSelectBrowser.h"

namespace {

class QACmdsEditor : public ::testing::Test {
 protected:
  QString file = platform::programFileForWrite(QStringLiteral("QAccess.obc"));
  std::unique_ptr<engine::frmQACmds> form;
  void SetUp() override {
    const QString folder = testsupport::sandboxDir() + QStringLiteral("/program/");
    QDir().mkpath(folder);
    platform::setProgramFolder(folder);
    engine::CommandBlocks.clear();
    engine::CommandBlocks.push_back(engine::CommandBlock());
    ASSERT_TRUE(platform::writeFileAtomic(file, "Syntax=a\r\nSyntax=b\r\nCommand=Return\tzwei\r\n#\r\n"
                                                "Syntax=mfg\r\nCommand=Return\tMit freundlichen Grüßen\r\n#\r\n"
                                                "Syntax=vg\r\nCommand=Return\tViele Grüße\r\n"));
    form = std::make_unique<engine::frmQACmds>();
    form->show();
    form->Form_Show();
  }
  QByteArray saved() const {
    QByteArray bytes;
    platform::readFile(file, bytes);
    return bytes;
  }
};

}  // namespace

TEST_F(QACmdsEditor, ListsUserCommandsAndDeletes) {
  ASSERT_EQ(form->List->ListCount, 2);  // the command with two syntaxes is none
  EXPECT_EQ(form->List->ItemText(1), QStringLiteral("mfg"));
  EXPECT_FALSE(form->txtName->isVisibleTo(form.get()));
  form->SelectItem(2);
  EXPECT_EQ(form->txtAction->Text(), QStringLiteral("Viele Grüße"));
  form->cmdDelete_Click();  // the last item: the new last one is selected
  EXPECT_EQ(form->List->SelectedItem, 1);
  EXPECT_EQ(form->txtName->Text(), QStringLiteral("mfg"));
  form->cmdDelete_Click();  // the only item: nothing selected, fields hidden
  EXPECT_EQ(form->List->SelectedItem, 0);
  EXPECT_FALSE(form->txtName->isVisibleTo(form.get()));
  EXPECT_EQ(form->lblTitle->text(), QStringLiteral("Klicken Sie auf \"Neu\", um einen Benutzerbefehl zu erstellen."));
  const QByteArray before = saved();
  form->cmdCancel_Click();
  EXPECT_EQ(saved(), before);
}

TEST_F(QACmdsEditor, NewEditAndOK) {
  form->cmdNew_Click();
  EXPECT_EQ(form->txtName->Text(), QStringLiteral("(Neuer Benutzerbefehl)"));
  form->cmdNew_Click();
  form->txtName->setText(QStringLiteral("gn8"));
  form->txtAction->setText(QStringLiteral("Gute Nacht"));
  form->cmdOK_Click();
  const QByteArray text = saved();
  EXPECT_TRUE(text.startsWith("HINWEIS:\r\n"));
  EXPECT_TRUE(text.endsWith("Syntax=(Neuer Benutzerbefehl)\r\nCommand=Return\t\r\n\r\n#\r\n"
                            "Syntax=gn8\r\nCommand=Return\tGute Nacht\r\n"))
      << text.constData();
  EXPECT_FALSE(text.contains("Syntax=a\r\n"));  // not a user command: dropped by OK
}

TEST(WebSelection, BrowserWindowStoresTheChoice) {
  const QString key = QString::fromLatin1(engine::SettingsKey);
  tools::frmSelectBrowser form;
  form.Init(QStringLiteral("|"));
  EXPECT_EQ(form.cmbBrowser->Text(), QStringLiteral("Standardbrowser des Systems"));
  form.cmdCancel_Click();
  EXPECT_TRUE(form.Closed);
  EXPECT_EQ(shell::GetRegString(key, QStringLiteral("BrowserPath"), QStringLiteral("|")), QStringLiteral("|"));

  form.Init(QString());
  EXPECT_EQ(form.cmbBrowser->Text(), QStringLiteral("Keinen Browser verwenden"));
  form.cmbBrowser->setText(QStringLiteral("/opt/browser/start"));
  form.cmdOK_Click();
  EXPECT_EQ(shell::GetRegString(key, QStringLiteral("BrowserPath")), QStringLiteral("/opt/browser/start"));
}

TEST(WebSelection, SearchEngineWindowByKind) {
  tools::frmSearchEngine form;
  form.Init(QStringLiteral("|"), 1);
  EXPECT_EQ(form.Label1->text(), QStringLiteral("Internetlexikon wählen"));
  EXPECT_EQ(form.HelpTopic(), QStringLiteral("dialogs_settings_webency"));
  form.cmdOK_Click();
  EXPECT_EQ(engine::GetWebEncyclopediaUrl(false), QStringLiteral("http://de.wikipedia.org/wiki/*| =_"));
  form.Init(QStringLiteral("https://s.example/?q=*"), 0);
  EXPECT_EQ(form.cmbEngine->Text(), QStringLiteral("https://s.example/?q=*"));
  form.cmdOK_Click();
  EXPECT_EQ(engine::GetSearchEngineUrl(false), QStringLiteral("https://s.example/?q=*"));
}
