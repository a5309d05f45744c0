// Every entry of the fixed menus, typed as the menu shows it (and in the other letter case,
// without its trailing dots, and in the usual short forms), runs what a click on it runs:
// the table's command through "menucommand", or the action word that opens the same window.
// The walk goes over the whole table, so an entry added to it must be understood as well.
#include <gtest/gtest.h>

#include <QHash>
#include <QProcess>

#include "TestSupport.h"
#include "engine/FixedMenus.h"

namespace {

// The forms a user types besides the caption itself.
const QHash<QString, QStringList>& shortForms() {
  static const QHash<QString, QStringList> forms = {
      {QStringLiteral("AppSettings"), {QStringLiteral("programmeinstellungen öffnen"), QStringLiteral("einstellungen")}},
      {QStringLiteral("InternetSettings"), {QStringLiteral("interneteinstellungen öffnen")}},
      {QStringLiteral("MouseSettings"), {QStringLiteral("mauseinstellungen öffnen"), QStringLiteral("öffne die mauseinstellungen")}},
      {QStringLiteral("CalSettings"), {QStringLiteral("kalendereinstellungen öffnen")}},
      {QStringLiteral("NotesCategories"), {QStringLiteral("ablagen")}},
      {QStringLiteral("CurrSettings"), {QStringLiteral("währungen"), QStringLiteral("Wechselkurse")}},
      {QStringLiteral("QACommands"), {QStringLiteral("benutzerbefehle"), QStringLiteral("abkürzungen bearbeiten")}},
      {QStringLiteral("QAMenu"), {QStringLiteral("schnellzugriff bearbeiten")}},
      {QStringLiteral("SelBrowser"), {QStringLiteral("browser auswählen")}},
      {QStringLiteral("SelSearchEngine"), {QStringLiteral("suchmaschine")}},
      {QStringLiteral("SelWebEncy"), {QStringLiteral("internetlexikon")}},
      {QStringLiteral("M4NewNote"), {QStringLiteral("neue notiz erstellen")}},
      {QStringLiteral("M4AddFromCB"), {QStringLiteral("zwischenablage einfügen")}},
      {QStringLiteral("M4Settings"), {}},
  };
  return forms;
}

// The first action each input line ran, with its arguments.
QList<QStringList> firstActions(const QStringList& inputs) {
  QProcess p;
  p.start(QStringLiteral(INTERPRET_PATH), {QStringLiteral("--dry-run"), testsupport::sourceDir() + QStringLiteral("/data")});
  EXPECT_TRUE(p.waitForStarted());
  p.write(inputs.join(u'\n').toUtf8() + '\n');
  p.closeWriteChannel();
  EXPECT_TRUE(p.waitForFinished(60000));
  QList<QStringList> actions;
  for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n')) {
    if (line.startsWith(QStringLiteral("input\t"))) actions.append(QStringList());
    else if (line.startsWith(QStringLiteral("action\t")) && !actions.isEmpty() && actions.last().isEmpty())
      actions.last() = line.split(u'\t').mid(1);
  }
  return actions;
}

}  // namespace

TEST(MenuCaptions, EachTypedCaptionRunsWhatItsClickRuns) {
  QStringList inputs;
  QList<QStringList> expected;
  for (const engine::FixedMenuEntry& e : engine::FixedMenuEntries()) {
    if (e.Caption.isEmpty()) continue;  // a separator
    ASSERT_TRUE(shortForms().contains(e.Command)) << "no short forms listed for " << e.Command.toStdString();
    QStringList forms{e.Caption, e.Caption.toLower(), e.Caption.toUpper()};
    QString bare = e.Caption;
    while (bare.endsWith(u'.')) bare.chop(1);
    if (bare != e.Caption) forms << bare;
    forms << shortForms().value(e.Command);
    for (const QString& form : forms) {
      inputs << form;
      expected << engine::TypedMenuAction(e.Command);
    }
  }
  const QList<QStringList> actions = firstActions(inputs);
  ASSERT_EQ(actions.size(), inputs.size());
  for (qsizetype i = 0; i < inputs.size(); ++i) EXPECT_EQ(actions[i], expected[i]) << inputs[i].toStdString();
}

TEST(MenuCaptions, TheTableHoldsTheThreeFixedMenus) {
  EXPECT_EQ(engine::FixedMenu(2).size(), 8u);
  EXPECT_EQ(engine::FixedMenu(3).size(), 3u);
  EXPECT_EQ(engine::FixedMenu(4).size(), 4u);
  EXPECT_TRUE(engine::FixedMenu(1).empty());
  EXPECT_EQ(engine::TypedMenuAction(QStringLiteral("MouseSettings")),
            (QStringList{QStringLiteral("menucommand"), QStringLiteral("MouseSettings")}));
  EXPECT_TRUE(engine::TypedMenuAction(QString()).isEmpty());
}
