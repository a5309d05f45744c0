// The calendar settings window and the rule editor on the offscreen platform: the rows and
// their texts, new, edited, deleted and dragged rules, and that only OK replaces the rule
// list and writes "ApmRules.ini".
#include <QTest>

#include "EditorFixture.h"
#include "FindControl.h"
#include "UserInput.h"
#include "calendar_commands/AppointmentEditing.h"
#include "calendar_commands/ui/frmAppmntRules.h"
#include "calendar_commands/ui/frmCalSettings.h"
#include "platform/AtomicFile.h"

using namespace editortest;
using namespace calendar_commands_ui;
using calendar_commands::AppmntRulePtr;
using calendar_commands::CAppmntRule;
using testsupport::clickControl;
using testsupport::findControl;
using testsupport::typeOver;

namespace {

// Runs each test against the same five rules, which SetUp puts into the global rule list and saves
// to disk. An edit goes from the rule editor into the settings window's own copy of a rule, and
// from there to the global list and the file when the window's cmdOK is clicked. The tests compare
// these places with each other: row texts, global list and file bytes. An editor made by hand is
// joined to the window with setSettings before Init. The last test edits rules of its own and
// needs no window.
class CalSettings : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // The rules are written to the user's data folder in the sandbox.
    QFile::remove(rulesFile());
    // The order fixes the numbers used below: the general rules (types -1 and -2) are 1 and 2,
    // "Sport" is 3, "Zug" 4 and "Dr." 5. The types 1, 4 and 2 stand for "contains", "is exactly"
    // and "begins with", so each of the three named rules has a different row text.
    add(-1, QString(), 0, QStringLiteral("Allgemein"));
    add(-2, QString(), 1, QString());
    add(1, QStringLiteral("Sport"), 1.5, QString());
    add(4, QStringLiteral("Zug"), 0, QString());
    add(2, QStringLiteral("Dr."), 0, QString());
    ASSERT_TRUE(calendar_commands::SaveAppmntRules());
    // Read after the save, so it is the baseline for telling whether a window rewrote the file. If
    // the save fails, the assertion leaves SetUp and the test body does not run.
    saved = fileBytes();
  }
  // Appends one rule. Rules are numbered from 1, so the new count is also the number of the new
  // rule, and the list has to grow before that place can be filled.
  static void add(int type, const QString& text, double duration, const QString& category) {
    auto r = std::make_shared<CAppmntRule>();
    r->CriterionType = type;
    r->CriterionText = text;
    r->Duration = duration;
    r->Category = category;
    const int n = calendar_commands::AppmntRuleCount() + 1;
    calendar_commands::GrowAppmntRules(n);
    calendar_commands::SetAppmntRule(n, r);
  }
  static QString rulesFile() { return platform::userDataFolder() + QStringLiteral("ApmRules.ini"); }
  static QByteArray fileBytes() {
    QByteArray bytes;
    platform::readFile(rulesFile(), bytes);
    return bytes;
  }
  static ctlOBList* rules(const frmCalSettings* w) { return findControl<ctlOBList>(w, "List"); }
  // Takes the part of each row text before the first colon, so "Alle Termine:\r\nKategorie:
  // Allgemein" becomes "Alle Termine". A criterion text with a colon in it would be cut short.
  static QStringList heads(const frmCalSettings& w) {
    QStringList out;
    const ctlOBList* list = rules(&w);
    for (int row = 1; row <= list->ListCount(); ++row) out << list->ItemText(row).section(u':', 0, 0);
    return out;
  }
  // Cuts the descriptions of the global list as heads does the rows, so the two results can be
  // compared directly.
  static QStringList globalHeads() {
    QStringList out;
    for (int i = 1; i <= calendar_commands::AppmntRuleCount(); ++i)
      out << calendar_commands::AppmntRuleDescription(*calendar_commands::AppmntRule(i)).section(u':', 0, 0);
    return out;
  }
  QByteArray saved;
};

}  // namespace

TEST_F(CalSettings, RowsDescribeTheRules) {
  frmCalSettings w;
  ASSERT_EQ(rules(&w)->ListCount(), 5);
  EXPECT_EQ(rules(&w)->ItemText(1), QStringLiteral("Alle Termine:\r\nKategorie: Allgemein"));
  // Duration counts in days: 1.5 days are shown as 36 hours.
  EXPECT_EQ(rules(&w)->ItemText(3), QStringLiteral("Termine, deren Name \"Sport\" enthält:\r\nDauer: 36 Stunden"));
  // A duration of 0 without a category counts as nothing set, so the row says so instead of
  // showing "0".
  EXPECT_EQ(rules(&w)->ItemText(4), QStringLiteral("Termine mit dem Namen \"Zug\":\r\nKeine Einstellungen"));
  EXPECT_EQ(findControl<QLabel>(&w, "Label3")->text(),
            QStringLiteral("Klicken Sie auf eine Regel, um sie zu bearbeiten oder zu löschen."));
  // The rows hold copies, not the rules of the list.
  EXPECT_NE(w.RowRule(1).get(), calendar_commands::AppmntRule(1).get());

  // The list must be empty before the second window is built, as its rows and its hint come from
  // the list at that time.
  calendar_commands::SetAppmntRuleCount(0);
  frmCalSettings empty;
  EXPECT_EQ(rules(&empty)->ListCount(), 0);
  EXPECT_EQ(findControl<QLabel>(&empty, "Label3")->text(),
            QStringLiteral("\r\nKlicken Sie auf \"Neu\", um eine Regel zu erstellen."));
}

TEST_F(CalSettings, CancelKeepsRulesAndFileEvenAfterEditsAndDrags) {
  frmCalSettings w;
  frmAppmntRules editor;
  editor.setSettings(&w);
  // The editor gets the window's copy of rule 3, so its OK changes the row text but not the global
  // rule, which still has 1.5 days at the end.
  editor.Init(w.RowRule(3), 3, false);
  typeOver(&editor, "cmbDuration", QStringLiteral("2 Stunden"));
  clickControl(&editor, "cmdOK");
  EXPECT_EQ(rules(&w)->ItemText(3), QStringLiteral("Termine, deren Name \"Sport\" enthält:\r\nDauer: 2 Stunden"));
  // Moves "Dr." from row 5 to row 3, directly below the general rules. That is index 2 of heads,
  // which counts from 0.
  w.DropRow(5, 1, false);
  EXPECT_EQ(heads(w).at(2), QStringLiteral("Termine, deren Name mit \"Dr.\" beginnt"));
  clickControl(&w, "cmdCancel");
  EXPECT_EQ(fileBytes(), saved);
  EXPECT_EQ(calendar_commands::AppmntRule(3)->Duration, 1.5);
  EXPECT_EQ(globalHeads().at(2), QStringLiteral("Termine, deren Name \"Sport\" enthält"));
}

TEST_F(CalSettings, DraggedRowsStayBelowTheGeneralRulesAndOKWritesTheOrder) {
  frmCalSettings w;
  w.DropRow(5, 1, false);  // onto the first half of row 1: right below the general rules
  // Row numbers refer to the order after the first drop: Dr. 3, Sport 4, Zug 5. So this moves
  // "Sport" behind "Zug", not "Zug" itself.
  w.DropRow(4, 5, true);   // onto the second half of the last row: to the end
  EXPECT_EQ(heads(w), (QStringList{QStringLiteral("Alle Termine"), QStringLiteral("Alle ganztägigen Termine"),
                                   QStringLiteral("Termine, deren Name mit \"Dr.\" beginnt"),
                                   QStringLiteral("Termine mit dem Namen \"Zug\""),
                                   QStringLiteral("Termine, deren Name \"Sport\" enthält")}));
  clickControl(&w, "cmdOK");
  EXPECT_TRUE(w.Closed());
  EXPECT_EQ(globalHeads(), heads(w));
  EXPECT_NE(fileBytes(), saved);
  EXPECT_EQ(fileBytes(), calendar_commands::AppmntRulesText().toUtf8());
}

TEST_F(CalSettings, ClickingARuleAndCancellingTheEditorRewritesTheFileUnchanged) {
  frmCalSettings w;
  // No figure here: the editor is not shown, the click counts all the same.
  testsupport::clickListRow(rules(&w), 4);
  // The click alone marks the rules as changed, although no value differs.
  EXPECT_TRUE(w.RulesChanged());
  // With the old file gone, equal bytes after OK prove that the file was written again and not
  // just left alone.
  QFile::remove(rulesFile());
  clickControl(&w, "cmdOK");
  EXPECT_EQ(fileBytes(), saved);
}

TEST_F(CalSettings, NewRulesComeAndGoWithTheEditor) {
  frmCalSettings w;
  clickControl(&w, "cmdNew");
  // cmdNew adds the row at once, before the editor confirms anything. Cancelling an editor opened
  // with true as its last argument therefore has to take the row away again.
  ASSERT_EQ(rules(&w)->ListCount(), 6);
  {
    frmAppmntRules editor;
    editor.setSettings(&w);
    editor.Init(w.RowRule(6), 6, true);
    EXPECT_EQ(findControl<QLabel>(&editor, "Label1")->text(), QStringLiteral("Neue Terminregel"));
    EXPECT_TRUE(findControl<ctlButton>(&editor, "cmdDelete")->isHidden());
    clickControl(&editor, "cmdCancel");
  }
  EXPECT_EQ(rules(&w)->ListCount(), 5);

  clickControl(&w, "cmdNew");
  frmAppmntRules editor;
  editor.setSettings(&w);
  editor.Init(w.RowRule(6), 6, true);
  // An empty criterion is refused.
  clickControl(&editor, "cmdOK");
  ASSERT_EQ(host.texts.size(), 1);
  EXPECT_TRUE(host.texts.first().endsWith(QStringLiteral("Sie müssen eine Bedingung eingeben.")));
  EXPECT_FALSE(editor.Closed());
  findControl<ctlOBCombo>(&editor, "cmbCriterion")->setSelectedItem(3);
  // The blanks around the text are dropped: the row below shows "feier" without them.
  typeOver(&editor, "txtCriterion", QStringLiteral(" feier "));
  typeOver(&editor, "cmbCategory", QStringLiteral("Privat"));
  clickControl(&editor, "cmdOK");
  EXPECT_TRUE(editor.Closed());
  EXPECT_EQ(rules(&w)->ItemText(6), QStringLiteral("Termine, deren Name mit \"feier\" endet:\r\nKategorie: Privat"));
  EXPECT_TRUE(calendar->Categories()->CategoryExists(QStringLiteral("Privat")));
  EXPECT_EQ(calendar_commands::AppmntRuleCount(), 5);  // only the window's OK adds it
  clickControl(&w, "cmdOK");
  EXPECT_EQ(calendar_commands::AppmntRuleCount(), 6);
  // The item number of cmbCriterion is the type of the rule: item 3, "ends with", is stored as 3.
  EXPECT_EQ(calendar_commands::AppmntRule(6)->CriterionType, 3);
}

TEST_F(CalSettings, RuleEditorFieldsAndChecks) {
  auto rule = std::make_shared<CAppmntRule>();
  rule->CriterionType = 1;
  rule->CriterionText = QStringLiteral("Sport");
  rule->RemindSet = true;
  rule->Remind = true;
  // RemindAt counts in seconds, negative before the appointment: -300 reads "Vorher" and "5
  // Minuten".
  rule->RemindAt = -300;
  {
    frmAppmntRules w;
    w.Init(rule, 1, false);
    EXPECT_EQ(findControl<ctlOBCombo>(&w, "cmbRemind")->Text(), QStringLiteral("Vorher"));
    EXPECT_EQ(findControl<ctlOBCombo>(&w, "cmbRemindTime")->Text(), QStringLiteral("5 Minuten"));
    EXPECT_EQ(findControl<ctlOBCombo>(&w, "cmbDuration")->Text(), QStringLiteral("[Nicht festgelegt]"));
    // A reminder of more than a day is refused and nothing is written.
    typeOver(&w, "cmbRemindTime", QStringLiteral("25 Stunden"));
    typeOver(&w, "cmbDuration", QStringLiteral("90 Minuten"));
    clickControl(&w, "cmdOK");
    EXPECT_FALSE(w.Closed());
    ASSERT_EQ(host.texts.size(), 1);
    EXPECT_TRUE(host.texts.last().endsWith(QStringLiteral("maximal einen Tag vor bzw. nach dem Termin liegen.")));
    // The new duration was readable, but the refused reminder holds it back too: the editor checks
    // its fields before it writes to the rule.
    EXPECT_EQ(rule->Duration, 0);
    typeOver(&w, "cmbRemindTime", QStringLiteral("24 Stunden"));
    clickControl(&w, "cmdOK");
    EXPECT_TRUE(w.Closed());
    // Exactly one day, 24 * 3600 = 86400 seconds, is still allowed; the sign comes from "Vorher".
    EXPECT_EQ(rule->RemindAt, -86400);
    // 90 minutes are 1.5 hours, which is 1.5 / 24 = 0.0625 of a day. The next editor shows the
    // same value as "1 Stunde 30 Min.".
    EXPECT_DOUBLE_EQ(rule->Duration, 1.5 / 24);
  }
  {
    // "Pünktlich" ignores an unreadable time.
    frmAppmntRules w;
    w.Init(rule, 1, false);
    EXPECT_EQ(findControl<ctlOBCombo>(&w, "cmbDuration")->Text(), QStringLiteral("1 Stunde 30 Min."));
    typeOver(&w, "cmbRemind", QStringLiteral("Pünktlich"));
    typeOver(&w, "cmbRemindTime", QStringLiteral("unlesbar"));
    clickControl(&w, "cmdOK");
    EXPECT_TRUE(w.Closed());
    EXPECT_EQ(rule->RemindAt, 0);
  }
  auto all = std::make_shared<CAppmntRule>();
  all->CriterionType = -1;
  {
    frmAppmntRules w;
    w.Init(all, 1, false);
    EXPECT_EQ(findControl<ctlOBCombo>(&w, "cmbRemind")->Item(1), QStringLiteral("Nie"));
    // Nothing is set for the reminder, so the field stays empty; OK must then leave RemindSet
    // false and not store the first item, "Nie".
    EXPECT_EQ(findControl<ctlOBCombo>(&w, "cmbRemind")->Text(), QString());
    // A general rule shows a zero duration as a value, while the "Sport" rule above shows "[Nicht
    // festgelegt]" for it.
    EXPECT_EQ(findControl<ctlOBCombo>(&w, "cmbDuration")->Text(), QStringLiteral("0 Minuten"));
    EXPECT_FALSE(findControl<ctlButton>(&w, "cmdDelete")->isEnabled());
    EXPECT_FALSE(findControl<ctlOBCombo>(&w, "cmbAll")->isHidden());
    clickControl(&w, "cmdOK");
    EXPECT_FALSE(all->RemindSet);
  }
  auto allDay = std::make_shared<CAppmntRule>();
  allDay->CriterionType = -2;
  {
    frmAppmntRules w;
    w.Init(allDay, 2, false);
    // For all-day appointments the duration is offered in whole days.
    EXPECT_EQ(findControl<ctlOBCombo>(&w, "cmbDuration")->Text(), QStringLiteral("0 Tage"));
    EXPECT_EQ(findControl<ctlOBCombo>(&w, "cmbDuration")->Item(1), QStringLiteral("1 Tag"));
    EXPECT_EQ(findControl<ctlOBCombo>(&w, "cmbDuration")->ListCount(), 100);
    EXPECT_EQ(findControl<ctlOBCombo>(&w, "cmbAll")->Text(), QStringLiteral("Alle ganztägigen Termine"));
  }
}
