// The editor's dialogs on the offscreen platform: the series dialog, the repetition
// editor and the category dialog, each driven through its fields and buttons.
#include <QTest>

#include "EditorFixture.h"
#include "FindControl.h"
#include "UserInput.h"
#include "calendar_commands/AppointmentEditing.h"
#include "calendar_commands/ui/frmAppointment.h"
#include "calendar_commands/ui/frmEditCategory.h"
#include "calendar_commands/ui/frmRepetition.h"
#include "calendar_commands/ui/frmSeries.h"
#include "cycalendar/DateTimeNormal.h"
#include "cycalendar/DateTimeSerial.h"

using namespace editortest;
using namespace calendar_commands_ui;
using testsupport::clickControl;
using testsupport::findControl;
using testsupport::typeOver;

namespace {

// Checks how the dialogs hand their results on. The repetition editor writes a sentence into the
// series dialog's txtSeries, the series dialog reads it into a DateTimeSerial, and its OK gives
// that period to the appointment editor. The category dialog changes the calendar's shared
// categories and then updates the combo of its caller. Callers and destinations are set before the
// buttons are clicked. A refusal shows as a dialog that stays open, in the series dialog also as a
// message in host.texts.
class Dialogs : public EditorTest {
 protected:
  static cycalendar::DateTimePtr single(platform::Date s, platform::Date e) {
    auto p = std::make_shared<cycalendar::DateTimeNormal>();
    p->setStartDateTime(s);
    p->setEndDateTime(e);
    return p;
  }
  // Builds an endless rule that starts on Wednesday, 6 January 2027. The start and end times hold
  // only the time of day, 9:00 to 10:00; the day of the first occurrence comes from the series
  // start and the rule. Weekdays is a sum of bits: Monday 1, Wednesday 4, Friday 16. A negative m
  // counts from the end, so -1 is the last one.
  static cycalendar::DateTimeSerialPtr rule(int mode, int n, int m, int inMonth, int weekdays) {
    auto r = std::make_shared<cycalendar::DateTimeSerial>();
    r->setStartDateTime(platform::TimeSerial(9, 0, 0));
    r->setEndDateTime(platform::TimeSerial(10, 0, 0));
    r->setSeriesStartDateTime(at(2027, 1, 6));
    r->setEternal(true);
    r->setRepetitionMode(mode);
    r->setN(n);
    r->setM(m);
    r->setInMonth(inMonth);
    r->setWeekdays(weekdays);
    return r;
  }
  // The ticks of the seven day boxes name0 to name6 of window.
  static QString ticked(const QObject* window, const char* name) {
    // One character for each box in the order Monday to Sunday: with only Friday ticked the result
    // is "----x--".
    QString s;
    for (int i = 0; i < 7; ++i)
      s += testsupport::findControl<ctlOBCheckBox>(window, QString::fromLatin1(name) + QString::number(i))->Checked()
               ? u'x'
               : u'-';
    return s;
  }
};

}  // namespace

TEST_F(Dialogs, SeriesDialogShowsASingleAppointmentOrTheRule) {
  frmSeries w;
  w.Init(single(at(2027, 1, 6, 9), at(2027, 1, 6, 10)));
  EXPECT_FALSE(findControl<ctlOBCheckBox>(&w, "chkIsSeries")->Checked());
  EXPECT_FALSE(findControl<QLabel>(&w, "lblNoSeries")->isHidden());
  EXPECT_TRUE(findControl<ctlOBCombo>(&w, "txtSeries")->isHidden());

  frmSeries monthly;
  // Mode 6 repeats monthly by weekday: m = -1 and weekday bit 16 give "the last Friday".
  monthly.Init(rule(6, 1, -1, 0, 16));
  EXPECT_TRUE(findControl<ctlOBCheckBox>(&monthly, "chkIsSeries")->Checked());
  EXPECT_EQ(findControl<ctlOBCombo>(&monthly, "txtSeries")->Text(), QStringLiteral("Am letzten Freitag im Monat"));
  // The start of a monthly rule is shown as a month and a year in two fields, not as a full date.
  EXPECT_FALSE(findControl<ctlOBCombo>(&monthly, "cmbStartMonth")->isHidden());
  EXPECT_EQ(findControl<ctlOBCombo>(&monthly, "cmbStartMonth")->Text(), QStringLiteral("Januar"));
  EXPECT_EQ(findControl<ctlOBCombo>(&monthly, "cmbStartDate")->Text(), QStringLiteral("2027"));
  EXPECT_FALSE(findControl<ctlOBCheckBox>(&monthly, "chkEndDate")->Checked());
  // A year typed into the start keeps its month and day.
  typeOver(&monthly, "cmbStartDate", QStringLiteral("2031"));
  // CheckStartDate takes the typed text into the rule, so it has to run before WorkDateTime is
  // looked at.
  EXPECT_TRUE(monthly.CheckStartDate());
  const auto r = std::static_pointer_cast<cycalendar::DateTimeSerial>(monthly.WorkDateTime());
  EXPECT_EQ(show(r->SeriesStartDateTime()), QStringLiteral("06.01.2031 00:00"));
}

TEST_F(Dialogs, SeriesDialogReadsTheRuleSentence) {
  frmSeries w;
  w.Init(rule(2, 1, 0, 0, 4));
  EXPECT_EQ(findControl<ctlOBCombo>(&w, "txtSeries")->Text(), QStringLiteral("Jeden Mittwoch"));
  typeOver(&w, "txtSeries", QStringLiteral("blau"));
  // An unreadable sentence makes the check fail and shows lblInvalid, which is how the user learns
  // of it.
  EXPECT_FALSE(w.CheckSeriesText());
  EXPECT_FALSE(findControl<QLabel>(&w, "lblInvalid")->isHidden());
  // Read only with "Am " in front: taken with it.
  typeOver(&w, "txtSeries", QStringLiteral("letzten Tag jeden Monat"));
  // The hint is gone before CheckSeriesText runs, so typing alone already tests the sentence. The
  // missing "Am " is put into the field by the check.
  EXPECT_TRUE(findControl<QLabel>(&w, "lblInvalid")->isHidden());
  EXPECT_TRUE(w.CheckSeriesText());
  EXPECT_EQ(findControl<ctlOBCombo>(&w, "txtSeries")->Text(), QStringLiteral("Am letzten Tag jeden Monat"));
  const auto r = std::static_pointer_cast<cycalendar::DateTimeSerial>(w.WorkDateTime());
  // Mode 3 is the monthly rule by day of the month, and m = -1 is its last day.
  EXPECT_EQ(r->RepetitionMode(), 3);
  EXPECT_EQ(r->m(), -1);
  // The occurrence times come from the rule it replaced.
  EXPECT_EQ(r->StartDateTime(), platform::TimeSerial(9, 0, 0));
}

TEST_F(Dialogs, SeriesDialogEndSwitchAndTheChecksOnOK) {
  frmAppointment editor;
  auto apm = stored(QStringLiteral("Kurs"), at(2027, 1, 6, 9), at(2027, 1, 6, 10));
  bool pic = false;
  editor.Init(apm, false, pic);
  // Keeps the pointer to the editor's period. Later comparisons are by identity, so they notice a
  // replaced period even if it has the same times.
  const auto before = editor.WorkDateTime();

  frmSeries w;
  w.setCaller(&editor);
  w.Init(rule(2, 1, 0, 0, 4));
  clickControl(&w, "chkEndDate");
  EXPECT_TRUE(findControl<ctlOBCombo>(&w, "cmbEndDate")->isEnabled());
  // Ticking the end date offers the start of the series as its first value.
  EXPECT_EQ(findControl<ctlOBCombo>(&w, "cmbEndDate")->Text(), QStringLiteral("06.01.2027"));
  // The end at the first occurrence itself is refused.
  clickControl(&w, "cmdOK");
  EXPECT_FALSE(w.Closed());
  ASSERT_EQ(host.texts.size(), 1);
  EXPECT_TRUE(host.texts.first().endsWith(
      QStringLiteral("das angegebene Enddatum liegt vor dem ersten Auftreten der Terminserie.")));
  // A refused OK must not hand anything to the editor, so its period is still the same object.
  EXPECT_EQ(editor.WorkDateTime(), before);
  // A later end is accepted.
  typeOver(&w, "cmbEndDate", QStringLiteral("3.2.2027"));
  typeOver(&w, "txtSeries", QStringLiteral("Jeden Tag"));
  ASSERT_TRUE(w.CheckSeriesText());
  clickControl(&w, "cmdOK");
  EXPECT_TRUE(w.Closed());
  // The editor held a single appointment before, so the cast gives null unless OK really replaced
  // it by a series. The assertion stops the test before r is used.
  const auto r = std::dynamic_pointer_cast<cycalendar::DateTimeSerial>(editor.WorkDateTime());
  ASSERT_TRUE(r);
  EXPECT_EQ(r->RepetitionMode(), 1);
  EXPECT_FALSE(r->Eternal());
  EXPECT_EQ(show(r->SeriesEndDateTime()), QStringLiteral("03.02.2027 00:00"));

  // A weekly rule without a weekday is refused.
  frmSeries none;
  none.setCaller(&editor);
  // Weekly, but with no weekday bit set: such a rule would have no occurrence.
  auto noDays = rule(2, 1, 0, 0, 0);
  none.Init(noDays);
  // Empties the messages of the first dialog, so the count of 1 below belongs to this refusal.
  host.texts.clear();
  clickControl(&none, "cmdOK");
  EXPECT_FALSE(none.Closed());
  EXPECT_EQ(host.texts.size(), 1);
}

TEST_F(Dialogs, SeriesDialogCancelAndUntickingChangeNothingForTheEditor) {
  frmAppointment editor;
  auto apm = stored(QStringLiteral("Kurs"), at(2027, 1, 6, 9), at(2027, 1, 6, 10));
  bool pic = false;
  editor.Init(apm, false, pic);
  const auto before = editor.WorkDateTime();
  {
    frmSeries w;
    w.setCaller(&editor);
    // The dialog works on a copy, so ticking the series box cannot reach the editor's own period.
    w.Init(calendar_commands::CopyPeriod(*before));
    clickControl(&w, "chkIsSeries");
    clickControl(&w, "cmdCancel");
  }
  EXPECT_EQ(editor.WorkDateTime(), before);
  EXPECT_FALSE(editor.IsChanged());

  // Unticking and ticking again restores the rule it had.
  frmSeries w;
  // Mode 4 repeats yearly on a day of a month: m = 24 is the day and inMonth = 12 the month.
  w.Init(rule(4, 1, 24, 12, 0));
  clickControl(&w, "chkIsSeries");
  EXPECT_EQ(w.WorkDateTime()->DateTimeType(), 1);
  // Unticking turns the rule into its first occurrence: the series starts on 6 January 2027, the
  // first 24 December after it is in 2027, and the time of day comes from the rule.
  EXPECT_EQ(show(w.WorkDateTime()->StartDateTime()), QStringLiteral("24.12.2027 09:00"));
  EXPECT_EQ(show(w.WorkDateTime()->EndDateTime()), QStringLiteral("24.12.2027 10:00"));
  // The rule has to be kept while the box is unticked, as the single date alone no longer says how
  // it repeats.
  clickControl(&w, "chkIsSeries");
  EXPECT_EQ(findControl<ctlOBCombo>(&w, "txtSeries")->Text(), QStringLiteral("Jedes Jahr am 24. Dezember"));
}

TEST_F(Dialogs, RepetitionEditorPages) {
  {
    frmRepetition w;
    // With neither a sentence nor a start date the editor opens on the daily page with an interval
    // of 1.
    w.Init(QString(), 0);
    EXPECT_EQ(w.CurrentPage(), 0);
    EXPECT_EQ(findControl<ctlOBCombo>(&w, "txt1Day")->Text(), QStringLiteral("1."));
  }
  {
    frmRepetition w;
    w.Init(QStringLiteral("kein Muster"), at(2027, 1, 8));  // a Friday
    // A sentence that cannot be read falls back to the weekly page with the weekday of the start
    // date ticked.
    EXPECT_EQ(w.CurrentPage(), 1);
    EXPECT_EQ(ticked(&w, "chk2Day"), QStringLiteral("----x--"));
    EXPECT_EQ(findControl<QLabel>(&w, "Label8")->text(), QStringLiteral("Freitag"));
  }
  {
    frmRepetition w;
    w.Init(QStringLiteral("Am letzten Freitag im Monat"), at(2027, 1, 6));
    // The pages count from 0: daily, weekly, monthly, yearly. On the monthly page opt3Type0
    // chooses by day and opt3Type1 by weekday.
    EXPECT_EQ(w.CurrentPage(), 2);
    EXPECT_TRUE(findControl<ctlOBCheckBox>(&w, "opt3Type1")->Checked());
    EXPECT_FALSE(findControl<ctlOBCheckBox>(&w, "opt3Type0")->Checked());
    EXPECT_EQ(findControl<ctlOBCombo>(&w, "txt3mthWeekday")->Text(), QStringLiteral("letzten"));
    // The field of the option that is not chosen shows a starting value and does not take over the
    // "last" of the weekday rule.
    EXPECT_EQ(findControl<ctlOBCombo>(&w, "txt3mthDay")->Text(), QStringLiteral("ersten"));
    EXPECT_EQ(ticked(&w, "chk3Day"), QStringLiteral("----x--"));
    // Ordinal fields: a number, a negative number, an unreadable text.
    typeOver(&w, "txt3mthDay", QStringLiteral("7"));
    // CheckOrdinal does two things: it writes the number into m of the rule and rewrites the field
    // as an ordinal, so "7" becomes "7." and "-2" becomes "vorletzten".
    EXPECT_TRUE(w.CheckOrdinal(findControl<ctlOBCombo>(&w, "txt3mthDay")));
    EXPECT_EQ(findControl<ctlOBCombo>(&w, "txt3mthDay")->Text(), QStringLiteral("7."));
    EXPECT_EQ(w.WorkSeries()->m(), 7);
    typeOver(&w, "txt3mthDay", QStringLiteral("-2"));
    EXPECT_TRUE(w.CheckOrdinal(findControl<ctlOBCombo>(&w, "txt3mthDay")));
    EXPECT_EQ(findControl<ctlOBCombo>(&w, "txt3mthDay")->Text(), QStringLiteral("vorletzten"));
    typeOver(&w, "txt3mthDay", QStringLiteral("abc"));
    EXPECT_FALSE(w.CheckOrdinal(findControl<ctlOBCombo>(&w, "txt3mthDay")));
    // A refused entry is emptied and not put back to the value before.
    EXPECT_EQ(findControl<ctlOBCombo>(&w, "txt3mthDay")->Text(), QString());
    typeOver(&w, "txt3Month", QStringLiteral("0"));
    // An interval of 0 would never move on to a next month, so it is refused in the same way.
    EXPECT_FALSE(w.CheckInterval(findControl<ctlOBCombo>(&w, "txt3Month")));
    EXPECT_EQ(findControl<ctlOBCombo>(&w, "txt3Month")->Text(), QString());
    // Three days read back short with "oder", two long.
    typeOver(&w, "txt3Month", QStringLiteral("1."));
    // Friday is still ticked from the sentence, so Monday and Wednesday make three days.
    clickControl(&w, "chk3Day0");
    clickControl(&w, "chk3Day2");
    EXPECT_EQ(findControl<QLabel>(&w, "Label12")->text(), QStringLiteral("Mo, Mi oder Fr"));
    clickControl(&w, "chk3Day2");
    EXPECT_EQ(findControl<QLabel>(&w, "Label12")->text(), QStringLiteral("Montag oder Freitag"));
  }
  {
    frmRepetition w;
    w.Init(QString(), 0);
    typeOver(&w, "cmbMode", QStringLiteral("Jährlich"));
    EXPECT_EQ(w.CurrentPage(), 3);
    // Without a start date a rule without a month shows December.
    EXPECT_EQ(findControl<ctlOBCombo>(&w, "cmb4in1")->SelectedItem(), 13);
    typeOver(&w, "txt4mthDay", QStringLiteral("15"));
    ASSERT_TRUE(w.CheckOrdinal(findControl<ctlOBCombo>(&w, "txt4mthDay")));
    typeOver(&w, "cmb4in1", QStringLiteral("Jahr"));
    // Choosing the year instead of a month switches to mode 5, where the ordinal counts the days
    // of the year.
    EXPECT_EQ(w.WorkSeries()->RepetitionMode(), 5);
    typeOver(&w, "txt4mthDay", QStringLiteral("3"));
    ASSERT_TRUE(w.CheckOrdinal(findControl<ctlOBCombo>(&w, "txt4mthDay")));
    // Item 4 is March because of that shift, so InMonth becomes 3 and the mode goes back to 4.
    findControl<ctlOBCombo>(&w, "cmb4in1")->setSelectedItem(4);
    EXPECT_EQ(w.WorkSeries()->RepetitionMode(), 4);
    EXPECT_EQ(w.WorkSeries()->InMonth(), 3);
  }
}

// Space on an option of a pair chooses it as a click does: on the chosen one it stays chosen
// and the rule stays; on the other one the choice and the rule move.
TEST_F(Dialogs, RepetitionEditorOptionPairBySpace) {
  frmRepetition w;
  w.Init(QStringLiteral("Am letzten Freitag im Monat"), at(2027, 1, 6));
  w.show();
  w.activateWindow();
  // Key presses depend on the focus, so the window has to be active before setFocus and keyClick
  // can be relied on.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  auto* byDay = findControl<ctlOBCheckBox>(&w, "opt3Type0");
  auto* byWeekday = findControl<ctlOBCheckBox>(&w, "opt3Type1");
  // Kept to show that the first Space leaves the rule alone and that the change to the other
  // option moves it.
  const int mode = w.WorkSeries()->RepetitionMode();
  byWeekday->setFocus();
  QTest::keyClick(byWeekday, Qt::Key_Space);
  EXPECT_TRUE(byWeekday->Checked()) << "Space un-chose the chosen option";
  EXPECT_FALSE(byDay->Checked());
  EXPECT_EQ(w.WorkSeries()->RepetitionMode(), mode);

  byDay->setFocus();
  // The first Space moves the choice to byDay; the second meets the option already chosen and must
  // not untick it, which would leave the pair without a choice.
  for (int i = 0; i < 2; ++i) {
    QTest::keyClick(byDay, Qt::Key_Space);
    EXPECT_TRUE(byDay->Checked()) << "Space number " << i + 1;
    EXPECT_FALSE(byWeekday->Checked());
  }
  EXPECT_NE(w.WorkSeries()->RepetitionMode(), mode);
}

TEST_F(Dialogs, RepetitionEditorWritesItsSentenceOnOK) {
  frmSeries series;
  series.Init(rule(2, 1, 0, 0, 4));
  frmRepetition w;
  // The destination is the field that receives the sentence; setRaiseChangeIn names the dialog
  // that is to read it afterwards. Without the second call the test could not expect the rule of
  // the series to follow.
  w.setDestination(findControl<ctlOBCombo>(&series, "txtSeries"));
  w.setRaiseChangeIn(&series);
  w.Init(findControl<ctlOBCombo>(&series, "txtSeries")->Text(), at(2027, 1, 6));
  EXPECT_EQ(w.CurrentPage(), 1);
  // Wednesday is ticked already from "Jeden Mittwoch", so this click adds Monday and the sum of
  // bits becomes 1 + 4 = 5.
  clickControl(&w, "chk2Day0");
  clickControl(&w, "cmdOK");
  EXPECT_TRUE(w.Closed());
  EXPECT_EQ(findControl<ctlOBCombo>(&series, "txtSeries")->Text(), QStringLiteral("Jeden Montag und Mittwoch"));
  // The series dialog read the sentence back into its rule.
  const auto r = std::static_pointer_cast<cycalendar::DateTimeSerial>(series.WorkDateTime());
  EXPECT_EQ(r->Weekdays(), 1 + 4);

  // A refused interval keeps the editor open and writes nothing.
  frmRepetition refused;
  refused.setDestination(findControl<ctlOBCombo>(&series, "txtSeries"));
  refused.Init(QStringLiteral("Jeden Montag"), at(2027, 1, 6));
  typeOver(&refused, "txt2Week", QStringLiteral("0"));
  clickControl(&refused, "cmdOK");
  EXPECT_FALSE(refused.Closed());
  // The refused field is emptied, while the sentence in the series dialog is still the one from
  // the first editor.
  EXPECT_EQ(findControl<ctlOBCombo>(&refused, "txt2Week")->Text(), QString());
  EXPECT_EQ(findControl<ctlOBCombo>(&series, "txtSeries")->Text(), QStringLiteral("Jeden Montag und Mittwoch"));

  // No weekday ticked: OK is refused and nothing is written.
  frmRepetition empty;
  empty.setDestination(findControl<ctlOBCombo>(&series, "txtSeries"));
  empty.Init(QStringLiteral("Jeden Montag"), at(2027, 1, 6));
  // Unticks the only day of the sentence, which leaves a weekday sum of 0.
  clickControl(&empty, "chk2Day0");
  EXPECT_EQ(empty.WorkSeries()->Weekdays(), 0);
  clickControl(&empty, "cmdOK");
  EXPECT_FALSE(empty.Closed());
  EXPECT_EQ(findControl<ctlOBCombo>(&series, "txtSeries")->Text(), QStringLiteral("Jeden Montag und Mittwoch"));
}

TEST_F(Dialogs, CategoryDialogPicksAndStoresColours) {
  const auto categories = calendar->Categories();
  frmAppointment editor;
  auto apm = stored(QStringLiteral("Kurs"), at(2027, 1, 6, 9), at(2027, 1, 6, 10));
  bool pic = false;
  editor.Init(apm, false, pic);
  // Belongs to the appointment editor, which lives longer than the category dialogs below, so each
  // block can look at what its dialog did to the list.
  ctlOBCombo* category = combo(&editor, "cmbCategory");
  typeInto(&editor, "cmbCategory", QStringLiteral("Sport"));
  EXPECT_TRUE(findControl(&editor, "cmdCategory")->isEnabled());

  // A new name starts with "Standard"; OK creates it and the editor's list gains it.
  {
    frmEditCategory w;
    w.Init(QStringLiteral("Sport"));
    w.setCaller(&editor);
    EXPECT_EQ(findControl<ctlOBCombo>(&w, "cmbMark")->Text(), QStringLiteral("Standard"));
    clickControl(&w, "cmdOK");
    EXPECT_TRUE(categories->CategoryExists(QStringLiteral("Sport")));
    // -1 is stored for "Standard", a category without a colour of its own.
    EXPECT_EQ(categories->Color(QStringLiteral("Sport")), -1);
    // Items count from 1, so the item at ListCount is the last one: the new name was added at the
    // end.
    EXPECT_EQ(category->Item(category->ListCount()), QStringLiteral("Sport"));
  }
  // A known colour is selected; another one is stored.
  categories->setColor(QStringLiteral("Sport"), 255);
  {
    frmEditCategory w;
    w.Init(QStringLiteral("Sport"));
    w.setCaller(&editor);
    // Colours hold red in the lowest byte, so 255 is pure red.
    EXPECT_EQ(findControl<ctlOBCombo>(&w, "cmbMark")->Text(), QStringLiteral("Rot"));
    typeOver(&w, "cmbMark", QStringLiteral("Blassgelb"));
    clickControl(&w, "cmdOK");
    // 12648447 is hexadecimal C0FFFF: blue 192, green 255 and red 255, a pale yellow.
    EXPECT_EQ(categories->Color(QStringLiteral("Sport")), 12648447);
    EXPECT_EQ(category->SelectedColor(), 12648447);
  }
  // A colour outside the list keeps its own item.
  categories->setColor(QStringLiteral("Sport"), 123456);
  {
    frmEditCategory w;
    w.Init(QStringLiteral("Sport"));
    EXPECT_EQ(findControl<ctlOBCombo>(&w, "cmbMark")->Text(), QStringLiteral("Benutzerdefiniert"));
    // The unlisted colour gets an item of its own, number 23, whose data holds the exact value, so
    // it is not lost when the dialog opens.
    EXPECT_EQ(findControl<ctlOBCombo>(&w, "cmbMark")->ItemLngData(23), 123456);
  }
  // Removed meanwhile by someone else: OK adds it again instead of failing.
  {
    frmEditCategory w;
    w.Init(QStringLiteral("Sport"));
    w.setCaller(&editor);
    // Removed after Init on purpose: the dialog opened on an existing category and must find out
    // at OK that it is gone.
    categories->Remove(QStringLiteral("Sport"));
    clickControl(&w, "cmdOK");
    EXPECT_TRUE(categories->CategoryExists(QStringLiteral("Sport")));
  }
  // Added meanwhile by someone else: the chosen colour still reaches it, and the editor's
  // list gains no second entry.
  {
    frmEditCategory w;
    w.Init(QStringLiteral("Yoga"));
    w.setCaller(&editor);
    EXPECT_EQ(findControl<ctlOBCombo>(&w, "cmbMark")->Text(), QStringLiteral("Standard"));
    // Added after Init, so the dialog still takes the name for a new one and shows "Standard". OK
    // has to set the colour of the existing entry and not rely on adding it.
    categories->Add(QStringLiteral("Yoga"), 123456);
    typeOver(&w, "cmbMark", QStringLiteral("Rot"));
    // Counted just before OK, so any entry that the dialog adds to the editor's list would show.
    const int listed = category->ListCount();
    clickControl(&w, "cmdOK");
    EXPECT_EQ(categories->Color(QStringLiteral("Yoga")), 255);
    EXPECT_EQ(category->ListCount(), listed);
  }
  // Removed meanwhile by someone else: Löschen has nothing left to remove and still tells
  // the editor.
  {
    categories->Add(QStringLiteral("Chor"), -1);
    typeInto(&editor, "cmbCategory", QStringLiteral("Chor"));
    frmEditCategory w;
    w.Init(QStringLiteral("Chor"));
    w.setCaller(&editor);
    categories->Remove(QStringLiteral("Chor"));
    clickControl(&w, "ctlDelete");
    EXPECT_FALSE(categories->CategoryExists(QStringLiteral("Chor")));
    // The field is emptied even though the category was already gone, so the editor does not keep
    // a name that was to be deleted.
    EXPECT_EQ(category->Text(), QString());
  }
  // Löschen on an unknown name removes nothing but empties and refills the editor's field.
  {
    frmEditCategory w;
    w.Init(QStringLiteral("Unbekannt"));
    w.setCaller(&editor);
    clickControl(&w, "ctlDelete");
    EXPECT_EQ(category->Text(), QString());
    // An empty field names no category to edit, so its button is switched off as well.
    EXPECT_FALSE(findControl(&editor, "cmdCategory")->isEnabled());
    EXPECT_TRUE(categories->CategoryExists(QStringLiteral("Sport")));
  }
}

TEST_F(Dialogs, ANewCategoryTypedInTheEditorIsCreatedOnSaving) {
  auto apm = stored(QStringLiteral("Kurs"), at(2027, 1, 6, 9), at(2027, 1, 6, 10));
  frmAppointment editor;
  bool pic = false;
  editor.Init(apm, false, pic);
  // No category dialog is opened here: the name exists only as text in the field until OK saves
  // the appointment.
  typeInto(&editor, "cmbCategory", QStringLiteral("Weiterbildung"));
  clickControl(&editor, "cmdOK");
  ASSERT_TRUE(editor.Closed());
  EXPECT_EQ(apm->Category(), QStringLiteral("Weiterbildung"));
  EXPECT_TRUE(calendar->Categories()->CategoryExists(QStringLiteral("Weiterbildung")));
  // A category made this way gets no colour of its own, the same -1 that "Standard" stores in the
  // dialog.
  EXPECT_EQ(calendar->Categories()->Color(QStringLiteral("Weiterbildung")), -1);
}
