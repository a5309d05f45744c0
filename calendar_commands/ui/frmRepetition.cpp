/*
 * Edits the repetition rule of an appointment series on four pages: daily, weekly, monthly and
 * yearly. Init turns a sentence, or failing that a default, into WorkSeries_, the one object the
 * pages share. Choosing a mode runs FillPage, which writes the series into that page's fields,
 * while the check methods carry input the other way. Filling blocks this return path as long as
 * the fields are being written. OK applies the visible page once more and hands the finished
 * description to Destination; the series itself stays inside the dialog.
 */
#include "calendar_commands/ui/frmRepetition.h"

#include <QEvent>
#include <QLocale>

#include "calendar_commands/AppointmentEditing.h"
#include "calendar_commands/LangSpez.h"
#include "calendar_commands/SeriesExpr.h"
#include "calendar_commands/ui/EditorParts.h"
#include "controls/DialogParts.h"
#include "cycalendar/DateTimeSerial.h"
#include "cycalendar/Factory.h"
#include "figure/OwnState.h"
#include "platform/Runtime.h"

namespace calendar_commands_ui {

namespace {

// Starts with Monday: box i belongs to WeekdayFlag(i + 1).
const char* const DayCaptions[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};

// Adds each ordinal followed by its negative counterpart, so i stands at item 2 * i - 1 and -i at
// item 2 * i. Item 1 is thus the ordinal 1, which FillPage selects as default. The signed number
// is kept as item data for CheckOrdinal.
void fillOrdinals(ctlOBCombo* field, int limit) {
  for (int i = 1; i <= limit; ++i) {
    field->Add(calendar_commands::OrdinalEditText(i), i);
    field->Add(calendar_commands::OrdinalEditText(-i), -i);
  }
}

// The entry for the whole year comes first, so month m is item m + 1: March is item 4. FillPage
// and MonthListChange depend on this shift. The fixed German locale keeps the names independent of
// the system's language.
void fillMonths(ctlOBCombo* field) {
  field->Add(QStringLiteral("Jahr"), 0);
  const QLocale locale(QLocale::German);
  for (int m = 1; m <= 12; ++m) field->Add(locale.standaloneMonthName(m, QLocale::LongFormat), m);
}

}  // namespace

namespace {

// The width of the body; the pages take it all.
constexpr int BodyWidth = 370;
constexpr int ModeListWidth = 146;
constexpr int NumberFieldWidth = 60;
constexpr int OrdinalFieldWidth = 100;
constexpr int MonthListWidth = 120;
// The weekday boxes: their column width and where the first one stands.
constexpr int DayColumn = 47;
// Seven columns end at 40 + 7 * 47 = 369, just inside the body width of 370.
constexpr int DaysLeft = 40;
// The rows of a page below its first.
constexpr int SecondRow = RowStep;
constexpr int ThirdRow = 2 * RowStep;
constexpr int DaysRow = 3 * RowStep;

// A row of a page holds a caption, a field and what follows it, each placed after the one
// before: where the next one starts.
int after(const QWidget* w) { return w->geometry().right() + 1 + ControlGap; }

// For "chk2Day" and 3 this gives "chk2Day3". The callers pass constData() of the temporary, which
// lives until the end of the call it is used in.
QByteArray numberedName(const char* name, int k) { return QByteArray(name) + QByteArray::number(k); }

// A field of the numbers 1. to 100.
ctlOBCombo* numberField(QWidget* page, const char* name, int x, int y) {
  auto* field = DialogCombo(page, name, QRect(x, y, NumberFieldWidth, FieldHeight));
  // The list is only an offer: CheckInterval sets no upper limit for a typed number.
  for (int i = 1; i <= 100; ++i) field->Add(QString::number(i) + u'.');
  return field;
}

// The seven weekday boxes of a page in a row at y.
void dayBoxes(QWidget* page, ctlOBCheckBox** boxes, const char* name, int y) {
  for (int i = 0; i < 7; ++i) {
    boxes[i] = DialogCheckBox(page, numberedName(name, i).constData(), QString::fromLatin1(DayCaptions[i]),
                              DaysLeft + i * DayColumn, y);
    // Two pixels less than the column, so neighbouring boxes do not touch.
    boxes[i]->resize(DayColumn - 2, boxes[i]->height());
  }
}

// Option k of a pair ("am"), on the row at y.
void optionBox(QWidget* page, ctlOBCheckBox** pair, const char* name, int k, int y) {
  // The two boxes of a pair do not know each other; OptionClick unticks the other one.
  pair[k] = DialogCheckBox(page, numberedName(name, k).constData(), QStringLiteral("am"), 0, y + (FieldHeight - 18) / 2);
  pair[k]->setOptionBox(true);
}

// The first row of a page: "Jeden" [n.] "Tag".
ctlOBCombo* intervalRow(QWidget* page, const char* before, const char* beforeName, const char* field, const char* unit,
                        const char* unitName) {
  QLabel* l = FieldCaption(page, beforeName, QString::fromUtf8(before), 0, 0);
  // The field starts at the left edge of the weekday boxes, or further right if the caption needs
  // the room.
  ctlOBCombo* f = numberField(page, field, std::max(DaysLeft, after(l)), 0);
  FieldCaption(page, unitName, QString::fromUtf8(unit), after(f), 0);
  return f;
}

// The read-back label of the chosen weekdays below a page's rows.
QLabel* readBackLabel(QWidget* page, const char* name, int y) {
  // The height of 10 is provisional; FitPages sets the real one.
  return DialogLabel(page, name, QString(), QRect(DaysLeft, y, BodyWidth - DaysLeft, 10), true);
}

}  // namespace

// The steps depend on each other: pages are built before FitPages measures them, and the body is
// sized after that. FillLists comes before ConnectFields, so the first ticks reach no handler
// while WorkSeries_ is still null.
frmRepetition::frmRepetition(QWidget* parent) : BubbleWindow("frmRepetition", parent) {
  Label1 = SetTitle(QStringLiteral("Wiederholungsmuster bearbeiten"), "Label1");
  QWidget* body = Body();
  FieldCaption(body, "Label2", QStringLiteral("Wie oft soll der Termin auftreten?"), 0, 0);
  cmbMode = DialogCombo(body, "cmbMode", QRect(BodyWidth - ModeListWidth, 0, ModeListWidth, FieldHeight), true, false);
  for (const char* mode : {"Täglich", "Wöchentlich", "Monatlich", "Jährlich"}) cmbMode->Add(QString::fromUtf8(mode));
  SeparatorLine(body, "Line1", QRect(0, FieldHeight + SectionGap, BodyWidth, 1), SeparatorColour());
  for (int i = 0; i < 4; ++i) {
    picPage[i] = new QWidget(body);
    picPage[i]->setObjectName(QStringLiteral("picPage%1").arg(i));
    picPage[i]->hide();
  }
  txt1Day = intervalRow(picPage[0], "Jeden", "Label3", "txt1Day", "Tag", "Label4");
  BuildWeeklyPage();
  BuildMonthlyPage();
  BuildYearlyPage();
  // The pages begin below the mode list, a gap, the line of one pixel and another gap.
  FitPages(FieldHeight + 2 * SectionGap + 1);
  cmdOK = AddButton("cmdOK", QStringLiteral("OK"), ButtonRole::Default);
  cmdCancel = AddButton("cmdCancel", QStringLiteral("Abbrechen"), ButtonRole::Cancel);
  SetBodySize(AllChildrenSize(body));
  FillLists();
  ConnectFields();
}

void frmRepetition::BuildWeeklyPage() {
  QWidget* page = picPage[1];
  txt2Week = intervalRow(page, "Jede", "Label6", "txt2Week", "Woche", "Label5");
  FieldCaption(page, "Label7", QStringLiteral("am"), 0, SecondRow);
  dayBoxes(page, chk2Day, "chk2Day", SecondRow + (FieldHeight - 18) / 2);
  Label8 = readBackLabel(page, "Label8", ThirdRow);
}

// Option 0 takes a day of the month, option 1 an ordinal together with the weekdays ticked below.
// The option rows are built from left to right, as each x comes from the widget before it.
void frmRepetition::BuildMonthlyPage() {
  QWidget* page = picPage[2];
  txt3Month = intervalRow(page, "Jeden", "Label9", "txt3Month", "Monat", "Label10");
  optionBox(page, opt3Type, "opt3Type", 0, SecondRow);
  txt3mthDay = DialogCombo(page, "txt3mthDay", QRect(after(opt3Type[0]), SecondRow, OrdinalFieldWidth, FieldHeight));
  FieldCaption(page, "Label11", QStringLiteral("Tag"), after(txt3mthDay), SecondRow);
  optionBox(page, opt3Type, "opt3Type", 1, ThirdRow);
  txt3mthWeekday =
      DialogCombo(page, "txt3mthWeekday", QRect(after(opt3Type[1]), ThirdRow, OrdinalFieldWidth, FieldHeight));
  dayBoxes(page, chk3Day, "chk3Day", DaysRow);
  Label12 = readBackLabel(page, "Label12", DaysRow + RowStep - 4);
}

void frmRepetition::BuildYearlyPage() {
  QWidget* page = picPage[3];
  txt4Year = intervalRow(page, "Jedes", "Label16", "txt4Year", "Jahr", "Label15");
  optionBox(page, opt4Type, "opt4Type", 0, SecondRow);
  txt4mthDay = DialogCombo(page, "txt4mthDay", QRect(after(opt4Type[0]), SecondRow, OrdinalFieldWidth, FieldHeight));
  QLabel* dayIn = FieldCaption(page, "Label14", QStringLiteral("Tag im"), after(txt4mthDay), SecondRow);
  optionBox(page, opt4Type, "opt4Type", 1, ThirdRow);
  txt4mthWeekday =
      DialogCombo(page, "txt4mthWeekday", QRect(after(opt4Type[1]), ThirdRow, OrdinalFieldWidth, FieldHeight));
  QLabel* in = FieldCaption(page, "Label17", QStringLiteral("im"), after(txt4mthWeekday), ThirdRow);
  // Both month lists share one left edge, taken from the caption that reaches further right.
  const int monthX = std::max(after(dayIn), after(in));
  cmb4in1 = DialogCombo(page, "cmb4in1", QRect(monthX, SecondRow, MonthListWidth, FieldHeight), true, false);
  cmb4in2 = DialogCombo(page, "cmb4in2", QRect(monthX, ThirdRow, MonthListWidth, FieldHeight), true, false);
  dayBoxes(page, chk4Day, "chk4Day", DaysRow);
  Label13 = readBackLabel(page, "Label13", DaysRow + RowStep - 4);
}

void frmRepetition::FitPages(int PageTop) {
  // The read-back labels hold two lines: seven long weekday names wrap once.
  for (QLabel* l : {Label8, Label12, Label13}) {
    // The longest possible text is set just to measure the height, then removed again.
    l->setText(QStringLiteral("Montag und Dienstag und Mittwoch und Donnerstag und Freitag und Samstag und Sonntag"));
    BubbleWindow::FitLabelHeight(l);
    l->clear();
  }
  // Every page as large as the largest.
  QSize pageSize;
  // expandedTo keeps the larger width and height each time; pages 60, 90 and 120 high would all
  // become 120. The pages therefore have to be measured in a first loop and sized in a second.
  for (QWidget* page : picPage) pageSize = pageSize.expandedTo(AllChildrenSize(page));
  for (QWidget* page : picPage) page->setGeometry(0, PageTop, BodyWidth, pageSize.height());
}

void frmRepetition::FillLists() {
  fillOrdinals(txt3mthDay, 31);
  fillOrdinals(txt4mthDay, 31);
  fillOrdinals(txt4mthWeekday, 31);
  // A weekday falls at most five times in a month, so this list ends at 5, while the yearly one
  // can count on through the year.
  fillOrdinals(txt3mthWeekday, 5);
  fillMonths(cmb4in1);
  fillMonths(cmb4in2);
  // Design-time ticks: Monday to Friday on the weekly page, Monday on the others, option 0.
  for (int i = 0; i < 7; ++i) {
    chk2Day[i]->setChecked(i < 5);
    chk3Day[i]->setChecked(i == 0);
    chk4Day[i]->setChecked(i == 0);
  }
  opt3Type[0]->setChecked(true);
  opt4Type[0]->setChecked(true);
}

// Connects input to the series. Intervals and ordinals are checked on leaving the field, weekdays
// and month lists take effect at once, and the focus filter ticks the option a field belongs to.
void frmRepetition::ConnectFields() {
  connect(cmbMode, &ctlOBCombo::Change, this, &frmRepetition::cmbMode_Change);
  for (ctlOBCombo* f : {txt1Day, txt2Week, txt3Month, txt4Year})
    connect(f, &ctlOBCombo::Validate, this, [this, f](bool& Cancel) { Cancel = !CheckInterval(f); });
  for (ctlOBCombo* f : {txt3mthDay, txt3mthWeekday, txt4mthDay, txt4mthWeekday})
    connect(f, &ctlOBCombo::Validate, this, [this, f](bool& Cancel) { Cancel = !CheckOrdinal(f); });
  for (ctlOBCombo* f : {txt3mthDay, txt3mthWeekday, txt4mthDay, txt4mthWeekday, cmb4in1, cmb4in2})
    f->installEventFilter(this);
  for (int i = 0; i < 7; ++i) {
    connect(chk2Day[i], &ctlOBCheckBox::Click, this, [this] {
      if (!Filling) WeekdayReadBack(1);
    });
    connect(chk3Day[i], &ctlOBCheckBox::Click, this, [this] {
      // Clicks raised while FillPage sets the boxes must not count: reading back a half-filled row
      // would overwrite the very weekdays being shown.
      if (Filling) return;
      WeekdayReadBack(2);
      // Ticking a weekday only makes sense for the weekday rule, so that option is chosen along
      // with it.
      opt3Type[1]->setChecked(true);
    });
    connect(chk4Day[i], &ctlOBCheckBox::Click, this, [this] {
      if (Filling) return;
      WeekdayReadBack(3);
      opt4Type[1]->setChecked(true);
    });
  }
  for (int k = 0; k < 2; ++k) {
    connect(opt3Type[k], &ctlOBCheckBox::Click, this, [this, k] { OptionClick(opt3Type, k); });
    connect(opt4Type[k], &ctlOBCheckBox::Click, this, [this, k] { OptionClick(opt4Type, k); });
  }
  connect(cmb4in1, &ctlOBCombo::Change, this, [this] { MonthListChange(cmb4in1); });
  connect(cmb4in2, &ctlOBCombo::Change, this, [this] { MonthListChange(cmb4in2); });
  connect(cmdOK, &ctlButton::Click, this, &frmRepetition::cmdOK_Click);
  connect(cmdCancel, &ctlButton::Click, this, &frmRepetition::cmdCancel_Click);
}

frmRepetition::~frmRepetition() = default;

// Tries the sentence first. If it is empty or cannot be read, a new series is made: weekly on the
// weekday of StartDate, or daily if there is no start date. It ends with the matching page filled,
// even if its item was already selected.
void frmRepetition::Init(const QString& InitStr, cycalendar::Date StartDate) {
  WorkSeries_.reset();
  if (!InitStr.isEmpty()) {
    const QString expr = calendar_commands::ReadSeriesSentence(InitStr);
    if (!expr.isEmpty()) WorkSeries_ = calendar_commands::SeriesFromExpression(expr, StartDate);
  }
  if (!WorkSeries_) {
    WorkSeries_ = cycalendar::New<cycalendar::DateTimeSerial>();
    if (StartDate != 0) {
      WorkSeries_->setRepetitionMode(2);
      WorkSeries_->setN(1);
      // The 2 makes Monday the first day, so a Wednesday gives 3, the same count the weekday boxes
      // use.
      WorkSeries_->setWeekdays(calendar_commands::WeekdayFlag(platform::Weekday(StartDate, 2)));
    } else {
      WorkSeries_->setRepetitionMode(1);
      WorkSeries_->setN(1);
    }
  }
  // Zero counts as not set. The gaps are filled whatever the mode, because the user may switch to
  // a page that needs a value the present mode does not use.
  if (WorkSeries_->InMonth() == 0) WorkSeries_->setInMonth(platform::Month(StartDate));
  if (WorkSeries_->m() == 0) WorkSeries_->setM(1);
  if (WorkSeries_->n() == 0) WorkSeries_->setN(1);
  if (WorkSeries_->Weekdays() == 0) WorkSeries_->setWeekdays(1);
  // Modes 1 and 2 are daily and weekly. Monthly is 3 with a day and 6 with weekdays. Yearly is 4
  // with a day in a given month, 5 with a day of the year, 7 with weekdays in the year and 8 with
  // weekdays in a given month.
  switch (WorkSeries_->RepetitionMode()) {
    case 1: cmbMode->setSelectedItem(1); break;
    case 2: cmbMode->setSelectedItem(2); break;
    case 3:
    case 6: cmbMode->setSelectedItem(3); break;
    case 4:
    case 5:
    case 7:
    case 8: cmbMode->setSelectedItem(4); break;
    default: break;
  }
  // Selecting the page's item again raises no change: fill it all the same.
  if (cmbMode->SelectedItem() - 1 != CurrentPage_ || picPage[CurrentPage_]->isHidden()) cmbMode_Change();
}

void frmRepetition::Form_Show() {
  for (ctlOBCombo* c : findChildren<ctlOBCombo*>()) c->DrawMe(false);
  for (ctlOBCheckBox* c : findChildren<ctlOBCheckBox*>()) c->Draw();
  for (ctlButton* b : {cmdOK, cmdCancel}) b->Draw();
}

// Does nothing before Init has set a series. The new page is filled and drawn while still hidden,
// so its old contents do not show.
void frmRepetition::cmbMode_Change() {
  const int item = cmbMode->SelectedItem();
  if (item < 1 || !WorkSeries_) return;
  CurrentPage_ = item - 1;
  for (int i = 0; i < 4; ++i)
    if (i != CurrentPage_) picPage[i]->hide();
  FillPage();
  Form_Show();
  picPage[CurrentPage_]->show();
}

// Besides filling the fields this moves the series to a mode of the current page, if it has
// another. Interval, ordinal, month and weekdays live in the series and so carry over: every 3rd
// day becomes every 3rd week.
void frmRepetition::FillPage() {
  const bool wasFilling = Filling;
  Filling = true;
  cycalendar::DateTimeSerial& s = *WorkSeries_;
  const QString n = QString::number(s.n()) + u'.';
  const int mode = s.RepetitionMode();
  // Reads the mask anew for each box, which is right only as long as no click handler changes it
  // meanwhile; Filling sees to that.
  const auto tickDays = [&s](ctlOBCheckBox* const* boxes) {
    for (int i = 0; i < 7; ++i) boxes[i]->setChecked(s.Weekdays() & calendar_commands::WeekdayFlag(i + 1));
  };
  switch (CurrentPage_) {
    case 0:
      if (mode != 1) s.setRepetitionMode(1);
      txt1Day->setText(n);
      break;
    case 1:
      if (mode != 2) s.setRepetitionMode(2);
      txt2Week->setText(n);
      tickDays(chk2Day);
      WeekdayReadBack(1);
      break;
    case 2:
      // Modes 3 and 6 both belong here and are kept; coming from another page the day rule is the
      // start.
      if (mode != 3 && mode != 6) s.setRepetitionMode(3);
      txt3Month->setText(n);
      if (s.RepetitionMode() == 3) {
        txt3mthDay->setText(calendar_commands::OrdinalEditText(s.m()));
        // The field of the unused option gets its first entry, so it holds a valid ordinal if the
        // user changes over.
        txt3mthWeekday->setSelectedItem(1);
        opt3Type[0]->setChecked(true);
        opt3Type[1]->setChecked(false);
      } else {
        txt3mthDay->setSelectedItem(1);
        txt3mthWeekday->setText(calendar_commands::OrdinalEditText(s.m()));
        opt3Type[1]->setChecked(true);
        opt3Type[0]->setChecked(false);
      }
      tickDays(chk3Day);
      WeekdayReadBack(2);
      break;
    case 3: {
      // Mode 6 lies between the yearly modes but is monthly, so it is replaced like those outside
      // 4 to 8.
      if (mode < 4 || mode > 8 || mode == 6) s.setRepetitionMode(4);
      // Read again, since the line above may have changed the mode.
      const int m4 = s.RepetitionMode();
      txt4Year->setText(n);
      if (m4 == 7 || m4 == 8) {
        txt4mthDay->setSelectedItem(1);
        txt4mthWeekday->setText(calendar_commands::OrdinalEditText(s.m()));
        opt4Type[1]->setChecked(true);
        opt4Type[0]->setChecked(false);
      } else {
        txt4mthDay->setText(calendar_commands::OrdinalEditText(s.m()));
        txt4mthWeekday->setSelectedItem(1);
        opt4Type[0]->setChecked(true);
        opt4Type[1]->setChecked(false);
      }
      // InMonth 3 selects item 4, as item 1 is the whole year. Modes 5 and 7 have no month and
      // select item 1. Both lists get the same entry, whichever option is ticked.
      const int monthItem = (m4 == 4 || m4 == 8) ? int(s.InMonth()) + 1 : 1;
      cmb4in1->setSelectedItem(monthItem);
      cmb4in2->setSelectedItem(monthItem);
      tickDays(chk4Day);
      WeekdayReadBack(3);
      break;
    }
    default: break;
  }
  Filling = wasFilling;
}

// Builds the weekday mask from the boxes of page 1, 2 or 3, stores it in the series and shows it
// in words. With no box ticked the mask is 0, which is accepted here and refused by cmdOK_Click
// where weekdays matter. Weekly days are joined by "und" since all of them apply, the others by
// "oder".
void frmRepetition::WeekdayReadBack(int Page) {
  ctlOBCheckBox* const* boxes = Page == 1 ? chk2Day : Page == 2 ? chk3Day : chk4Day;
  int mask = 0, ticked = 0;
  for (int i = 0; i < 7; ++i)
    if (boxes[i]->Checked()) {
      mask |= calendar_commands::WeekdayFlag(i + 1);
      ++ticked;
    }
  WorkSeries_->setWeekdays(mask);
  if (Page == 1)
    Label8->setText(calendar_commands::WeekdaysText(mask, QStringLiteral(" und "), false));
  else
    (Page == 2 ? Label12 : Label13)
        ->setText(calendar_commands::WeekdaysText(mask, QStringLiteral(" oder "), ticked >= 3));
}

// Makes two check boxes behave as one choice. Unticking is ignored, and the partner is cleared
// under Filling so that its own click does not apply the page a second time. Afterwards ApplyPage
// takes the fields of the new option into the series, or puts the focus on one it refuses.
void frmRepetition::OptionClick(ctlOBCheckBox* const* Pair, int k) {
  if (!Pair[k]->Checked()) return;
  if (Pair[1 - k]->Checked()) {
    const bool wasFilling = Filling;
    Filling = true;
    Pair[1 - k]->setChecked(false);
    Filling = wasFilling;
  }
  if (!Filling) ApplyPage();
}

// The list and its entry together decide the yearly mode. Item 4 of cmb4in2 sets month 3 and mode
// 8; item 1 sets mode 7 and leaves the stored month alone. For cmb4in1 the modes are 4 and 5.
// ApplyPage calls this again for the ticked option, so that option's list decides in the end.
void frmRepetition::MonthListChange(ctlOBCombo* List) {
  if (Filling) return;
  const int p = List->SelectedItem();
  if (p < 1) return;
  const bool first = List == cmb4in1;
  if (p != 1) {
    WorkSeries_->setInMonth(p - 1);
    WorkSeries_->setRepetitionMode(first ? 4 : 8);
  } else {
    WorkSeries_->setRepetitionMode(first ? 5 : 7);
  }
}

// A number below 1 empties the field and leaves the old interval in the series.
bool frmRepetition::CheckInterval(ctlOBCombo* Field) {
  const int value = calendar_commands::FieldNumber(Field->Text());
  if (value < 1) {
    Field->setText(QString());
    return false;
  }
  WorkSeries_->setN(value);
  return true;
}

bool frmRepetition::CheckOrdinal(ctlOBCombo* Field) {
  // A list entry supplies its signed number directly, so its wording need not be parsed.
  if (const int item = Field->SelectedItem()) {
    WorkSeries_->setM(qint32(Field->ItemLngData(item)));
    return true;
  }
  const int value = calendar_commands::FieldNumber(Field->Text());
  // Only 0 is refused: negative ordinals are valid, as the lists offer them too.
  if (value == 0) {
    Field->setText(QString());
    return false;
  }
  WorkSeries_->setM(value);
  // Typed input is rewritten in the wording the lists use.
  Field->setText(calendar_commands::OrdinalEditText(value));
  return true;
}

// Takes the visible page into the series, interval first, then just the fields of the ticked
// option. The first refused field gets the focus and ends the run; values accepted before it stay
// in the series. Pages 0 and 1 need no mode here, as FillPage has set it.
bool frmRepetition::ApplyPage() {
  const auto refuse = [](ctlOBCombo* field) {
    field->setFocus();
    return false;
  };
  switch (CurrentPage_) {
    case 0: return CheckInterval(txt1Day) || refuse(txt1Day);
    case 1: return CheckInterval(txt2Week) || refuse(txt2Week);
    case 2:
      if (!CheckInterval(txt3Month)) return refuse(txt3Month);
      if (opt3Type[0]->Checked()) {
        if (!CheckOrdinal(txt3mthDay)) return refuse(txt3mthDay);
        // The mode follows only after the ordinal was accepted, so a refused field does not change
        // the kind of rule.
        WorkSeries_->setRepetitionMode(3);
      } else if (opt3Type[1]->Checked()) {
        if (!CheckOrdinal(txt3mthWeekday)) return refuse(txt3mthWeekday);
        WorkSeries_->setRepetitionMode(6);
      }
      return true;
    case 3:
      if (!CheckInterval(txt4Year)) return refuse(txt4Year);
      if (opt4Type[0]->Checked()) {
        if (!CheckOrdinal(txt4mthDay)) return refuse(txt4mthDay);
        // Here the month list sets the mode, as it depends on whether a month or the whole year is
        // chosen.
        MonthListChange(cmb4in1);
      } else if (opt4Type[1]->Checked()) {
        if (!CheckOrdinal(txt4mthWeekday)) return refuse(txt4mthWeekday);
        MonthListChange(cmb4in2);
      }
      return true;
    default: return true;
  }
}

// The weekly page needs weekdays in any case, the monthly and yearly pages only with option 1. For
// the other rules an empty mask does no harm.
bool frmRepetition::UsesWeekdays() const {
  switch (CurrentPage_) {
    case 1: return true;
    case 2: return opt3Type[1]->Checked();
    case 3: return opt4Type[1]->Checked();
    default: return false;
  }
}

void frmRepetition::cmdOK_Click() {
  // A refused field or a weekday rule without a weekday keeps the editor open.
  if (!ApplyPage()) return;
  // 127 keeps the seven lowest bits, one per weekday.
  if (UsesWeekdays() && (WorkSeries_->Weekdays() & 127) == 0) {
    ShowWarning(QStringLiteral("Sie müssen mindestens einen Wochentag angeben."));
    return;
  }
  // The text is set before the notice, and the notice is a direct call, so the receiver already
  // finds the new description. Both targets are optional.
  if (Destination) Destination->setProperty("Text", calendar_commands::SeriesDescription(WorkSeries_));
  if (RaiseChangeIn) QMetaObject::invokeMethod(RaiseChangeIn, "SeriesTextChanged", Qt::DirectConnection);
  Close();
}

// The series is left behind unused; Destination keeps its text.
void frmRepetition::cmdCancel_Click() { Close(); }

void frmRepetition::Close() {
  Closed_ = true;
  figure::CloseOwnState(this, true);
}

bool frmRepetition::eventFilter(QObject* watched, QEvent* event) {
  // Focus changes during filling are ignored, as they would overrule the option FillPage is
  // setting.
  if (event->type() == QEvent::FocusIn && !Filling) {
    // Entering a field of an option ticks that option.
    if (watched == txt3mthDay) opt3Type[0]->setChecked(true);
    if (watched == txt3mthWeekday) opt3Type[1]->setChecked(true);
    if (watched == txt4mthDay || watched == cmb4in1) opt4Type[0]->setChecked(true);
    if (watched == txt4mthWeekday || watched == cmb4in2) opt4Type[1]->setChecked(true);
  }
  // The event is passed on to the base class and not consumed here, so the field still receives
  // its focus.
  return QWidget::eventFilter(watched, event);
}

}  // namespace calendar_commands_ui
