/*
 * Builds the appointment editor, fills it from one appointment, and reacts to its buttons and
 * fields except those of the period. Open creates a window, lets Init copy the appointment's
 * values into the controls and then shows it as a figure state, or lets the picture viewer come
 * first. Edits stay in the controls and in WorkDateTime_. InitDone separates the filling from the
 * user's edits: MarkChanged ignores every call until Init has raised it. The appointment's flags,
 * kept in Flags, decide which fields are locked and which layout appears, so Init stores them
 * before the steps that read them.
 */
#include "calendar_commands/ui/frmAppointment.h"

#include <QApplication>
#include <QFileDialog>
#include <QPointer>

#include "calendar_commands/AppointmentEditing.h"
#include "calendar_commands/CalendarAccess.h"
#include "calendar_commands/CalendarQueries.h"
#include "calendar_commands/CalendarWindows.h"
#include "calendar_commands/DateTimeText.h"
#include "calendar_commands/ui/EditorParts.h"
#include "calendar_commands/ui/frmEditCategory.h"
#include "calendar_commands/ui/frmSeries.h"
#include "controls/DialogParts.h"
#include "cycalendar/Appointment.h"
#include "cycalendar/Calendar.h"
#include "cycalendar/Categories.h"
#include "cycalendar/DateTime.h"
#include "cycalendar/Enumerations.h"
#include "engine/Answer.h"
#include "figure/FigureState.h"
#include "figure/frmFigure.h"
#include "notes/NotesWindows.h"
#include "platform/DateTexts.h"
#include "platform/MessageBox.h"
#include "platform/Runtime.h"
#include "platform/Trace.h"
#include "shell/ui/IconCollection.h"
#include "shell/ui/modMain.h"

namespace calendar_commands_ui {

namespace {

// The large icon of the host window's strip that heads the editor.
constexpr int HeadingIcon = 1;
// The body's width, and the widths of the fields of the period and the reminder.
constexpr int BodyWidth = 372;
constexpr int DateFieldWidth = 110;
constexpr int TimeFieldWidth = 72;
constexpr int RemindKindWidth = 100;
constexpr int DotsButtonWidth = 32;
// The large reminder button of an appointment that only reminds.
constexpr int LargeButtonHeight = 26;
// The notes field keeps at least this height when the standard page is short.
constexpr int MinNotesHeight = 48;

// The answer of an editor that could not be shown; the caller reports it.
bool CannotOpen() {
  // Besides returning False, this leaves a text behind as the engine's answer. Open returns a
  // plain False for a null appointment, so in that case no such text is set.
  engine::SetAnswer(QStringLiteral("der Termineditor kann gerade nicht geöffnet werden."), platform::IconWarning);
  return false;
}

}  // namespace

// The order matters: FieldX has to be known before the rows are built, both page widgets have to
// exist before their contents, and LayOutPages needs the finished contents of both pages. The
// window is unusable for editing until Init has run, because WorkDateTime_ is still null here.
frmAppointment::frmAppointment(QWidget* parent) : BubbleWindow("frmAppointment", parent) {
  SetIcon(HeadingIcon);
  Label1 = SetTitle(QStringLiteral("[Titel]"), "Label1");
  SetBodyBelowIcon(true);
  // The list also names captions that do not show at first, "Erinnern am:" of the reminder layout
  // and "Bilddatei:" of the extended page, so one column serves every layout.
  FieldX = CaptionColumn(this, {QStringLiteral("Name:"), QStringLiteral("Beginn:"), QStringLiteral("Ende:"),
                                QStringLiteral("Dauer:"), QStringLiteral("Kategorie:"), QStringLiteral("Erinnern:"),
                                QStringLiteral("Erinnern am:"), QStringLiteral("Bilddatei:")});
  const int pageTop = BuildNameRows();
  for (int i = 0; i < 2; ++i) {
    picPage[i] = new QWidget(Body());
    picPage[i]->setObjectName(QStringLiteral("picPage%1").arg(i));
    // The pages lie on top of each other below the name rows, and positions inside them count from
    // the page's own top. The height of 10 is only a start value that LayOutPages replaces.
    picPage[i]->setGeometry(0, pageTop, BodyWidth, 10);
  }
  // BuildPeriodRows runs first, as the argument, and its bottom edge places the category and
  // reminder rows.
  BuildCategoryAndReminderRows(BuildPeriodRows());
  BuildExtendedPage();
  // Matches PageIndex_, which starts at 0; btnMore_Click relies on the two agreeing.
  picPage[1]->hide();

  cmdDelete = SizedButton(this, "cmdDelete", QStringLiteral("Löschen"), 0, 0);
  AddButtonRowWidget(cmdDelete);
  closeButtons_ = new EditorCloseButtons(this);
  cmdOK = closeButtons_->OK();
  cmdCancel = closeButtons_->Cancel();
  ShowFooter();
  LayOutPages();
  // Typing goes to the name at once, replacing the proposed one.
  SetFirstField(txtTitle);

  // A window counts as editing a stored appointment unless Open calls setExistedBefore(false)
  // between construction and Init.
  ExistedBefore_ = true;
  // The lists are filled before the signals are connected, so adding entries cannot reach the
  // change handlers.
  FillLists();
  ConnectFields();
}

int frmAppointment::BuildNameRows() {
  QWidget* body = Body();
  Label2 = FieldCaption(body, "Label2", QStringLiteral("Name:"), 0, 0);
  txtTitle = DialogCombo(body, "txtTitle", QRect(FieldX, 0, BodyWidth - FieldX, FieldHeight), false);
  btnMore = SizedButton(body, "btnMore", QStringLiteral("Erweitert >"), FieldX, RowStep);
  // The width fits both captions because btnMore_Click swaps them. The resize has to come before
  // cmdSeries is made, which starts at this button's right edge and copies its size.
  btnMore->resize(ButtonWidth(btnMore, {QStringLiteral("Erweitert >"), QStringLiteral("Standard >")}), ButtonHeight);
  cmdSeries = SizedButton(body, "cmdSeries", QStringLiteral("Serie..."), btnMore->geometry().right() + 1 + ControlGap,
                          RowStep);
  cmdSeries->resize(btnMore->size());
  const int lineTop = RowStep + ButtonHeight + SectionGap;
  SeparatorLine(body, "Line1", QRect(0, lineTop, BodyWidth, 1), RuleColour());
  // The result is the y position in the body where the pages begin: below the rule, which is 1
  // pixel high, plus one gap.
  return lineTop + 1 + SectionGap;
}

int frmAppointment::BuildPeriodRows() {
  QWidget* p0 = picPage[0];
  const int timeX = FieldX + DateFieldWidth + ControlGap;
  const int periodWidth = DateFieldWidth + ControlGap + TimeFieldWidth;
  Label3 = FieldCaption(p0, "Label3", QStringLiteral("Beginn:"), 0, 0);
  cmbStartDate = DialogCombo(p0, "cmbStartDate", QRect(FieldX, 0, DateFieldWidth, FieldHeight));
  cmbStartTime = DialogCombo(p0, "cmbStartTime", QRect(timeX, 0, TimeFieldWidth, FieldHeight));
  Label5 = FieldCaption(p0, "Label5", QStringLiteral("Ende:"), 0, RowStep);
  cmbEndDate = DialogCombo(p0, "cmbEndDate", QRect(FieldX, RowStep, DateFieldWidth, FieldHeight));
  cmbEndTime = DialogCombo(p0, "cmbEndTime", QRect(timeX, RowStep, TimeFieldWidth, FieldHeight));
  Label4 = FieldCaption(p0, "Label4", QStringLiteral("Dauer:"), 0, 2 * RowStep);
  cmbDuration = DialogCombo(p0, "cmbDuration", QRect(FieldX, 2 * RowStep, periodWidth, FieldHeight));
  chkAllDay = DialogCheckBox(p0, "chkAllDay", QStringLiteral("Ganztägig"), 0, 0);
  // The box is created at 0,0 because its width is known only afterwards; it is then set flush
  // with the right edge and centred on the duration field.
  chkAllDay->move(BodyWidth - chkAllDay->width(), 2 * RowStep + (FieldHeight - chkAllDay->height()) / 2);
  // The hint starts at the page's top, where the period fields also stand, so hint and fields
  // would overlap if both were shown.
  lblSeries = DialogLabel(
      p0, "lblSeries",
      QStringLiteral("Klicken Sie auf die Schaltfläche \"Serie...\", um die Eigenschaften der Serie zu verändern."),
      QRect(0, 0, BodyWidth, 10), true);
  // The bottom of the third row, counted from the page's top; the separator below is placed from
  // it.
  return 2 * RowStep + FieldHeight;
}

void frmAppointment::BuildCategoryAndReminderRows(int PeriodBottom) {
  QWidget* p0 = picPage[0];
  Line2 = SeparatorLine(p0, "Line2", QRect(0, PeriodBottom + SectionGap, BodyWidth, 1), SeparatorColour());
  const int categoryTop = Line2->y() + 1 + SectionGap;
  Label7 = FieldCaption(p0, "Label7", QStringLiteral("Kategorie:"), 0, categoryTop);
  cmbCategory = DialogCombo(p0, "cmbCategory",
                            QRect(FieldX, categoryTop, BodyWidth - FieldX - DotsButtonWidth - ControlGap, FieldHeight));
  cmbCategory->setUseColors(true);
  cmdCategory = DialogButton(p0, "cmdCategory", QStringLiteral("..."),
                             QRect(BodyWidth - DotsButtonWidth, categoryTop, DotsButtonWidth, FieldHeight));
  // Stays off while no category is named; cmbCategory_Change switches it on as soon as the field
  // holds more than blanks.
  cmdCategory->setEnabled(false);
  Line5 = SeparatorLine(p0, "Line5", QRect(0, categoryTop + FieldHeight + SectionGap, BodyWidth, 1), SeparatorColour());
  const int remindTop = Line5->y() + 1 + SectionGap;
  Label8 = FieldCaption(p0, "Label8", QStringLiteral("Erinnern:"), 0, remindTop);
  cmbRemind = DialogCombo(p0, "cmbRemind", QRect(FieldX, remindTop, RemindKindWidth, FieldHeight), true, false);
  const int remindTimeX = FieldX + RemindKindWidth + ControlGap;
  cmbRemindTime = DialogCombo(
      p0, "cmbRemindTime",
      QRect(remindTimeX, remindTop, BodyWidth - DotsButtonWidth - ControlGap - remindTimeX, FieldHeight));
  cmdRemind = DialogButton(p0, "cmdRemind", QStringLiteral("..."),
                           QRect(BodyWidth - DotsButtonWidth, remindTop, DotsButtonWidth, FieldHeight));
  // The bell stands at the height of the duration row. That place is free when it appears, since
  // ShowOnlyRemindLayout hides the duration field first.
  imgRemind = DialogLabel(p0, "imgRemind", QString(), QRect(0, 2 * RowStep, 32, 32), false);
  imgRemind->setPixmap(shell::ProgramIcon(6, 32));
  imgRemind->hide();
  Line6 = SeparatorLine(p0, "Line6", QRect(0, remindTop + FieldHeight + SectionGap, BodyWidth, 1), SeparatorColour());
}

void frmAppointment::BuildExtendedPage() {
  QWidget* p1 = picPage[1];
  Label6 = DialogLabel(p1, "Label6", QStringLiteral("Notizen:"), QRect(0, 0, 10, 10), false);
  Label6->resize(Label6->sizeHint());
  txtNotes = new QPlainTextEdit(p1);
  // Without this, Tab would insert a tab character into the notes and the keyboard could not leave
  // the field that way.
  txtNotes->setTabChangesFocus(true);
  txtNotes->setObjectName(QStringLiteral("txtNotes"));
  Label9 = FieldCaption(p1, "Label9", QStringLiteral("Bilddatei:"), 0, 0);
  txtPicture = DialogCombo(p1, "txtPicture", QRect(FieldX, 0, 10, FieldHeight), false);
  cmdChoosePic = SizedButton(p1, "cmdChoosePic", QStringLiteral("Auswählen..."), 0, 0);
  cmdViewPic = DialogButton(p1, "cmdViewPic", QString(), QRect(BodyWidth - 24, 0, 24, ButtonHeight));
  // The picture row is laid out from the right: viewer button, choose button, and the text field
  // takes what is left. LayOutPages later changes only the vertical positions.
  cmdChoosePic->move(cmdViewPic->x() - ControlGap - cmdChoosePic->width(), 0);
  txtPicture->resize(cmdChoosePic->x() - ControlGap - FieldX, FieldHeight);
}

void frmAppointment::FillLists() {
  // Tool tips, icons and the fields' lists.
  cmdRemind->setToolTip(QStringLiteral("Allgemeine Erinnerungseinstellungen"));
  cmdCategory->setToolTip(QStringLiteral("Die gewählte Kategorie bearbeiten/löschen"));
  cmdViewPic->setToolTip(QStringLiteral("Bild betrachten"));
  if (shell::SmallIcons) cmdViewPic->setIcon(shell::SmallIcons->GetIcon(QStringLiteral("|27")));
  cmbStartDate->setIsDate(true);
  cmbEndDate->setIsDate(true);
  // Every half hour of the day.
  for (int h = 0; h < 24; ++h)
    for (int m : {0, 30}) {
      // Gives 48 entries per list, from 0:00 to 23:30, in the short time format of the platform
      // layer.
      const QString t = platform::ShortTime(platform::TimeSerial(h, m, 0));
      cmbStartTime->Add(t);
      cmbEndTime->Add(t);
    }
  // The numbers identify the entries: ShowReminder selects by the result of RemindKind, and
  // cmbRemind_Change compares the selection with RemindBefore and RemindAfter, so they have to
  // agree with those constants.
  cmbRemind->Add(QStringLiteral("Nie"), -2);
  cmbRemind->Add(QStringLiteral("Vorher"), -1);
  cmbRemind->Add(QStringLiteral("Pünktlich"), 0);
  cmbRemind->Add(QStringLiteral("Nachher"), 1);
  for (const QString& item : calendar_commands::RemindTimeItems()) cmbRemindTime->Add(item);
  FillCategories();
}

void frmAppointment::ConnectFields() {
  for (ctlOBCombo* c : {txtTitle, cmbCategory, cmbRemindTime, txtPicture})
    connect(c, &ctlOBCombo::Change, this, [this, c] {
      // Only a change after Init counts as a new picture; the text that Init itself puts in must
      // not raise the mark.
      if (c == txtPicture && InitDone) PictureChanged = true;
      if (c == cmbCategory)
        cmbCategory_Change();
      else
        MarkChanged();
    });
  connect(cmbRemind, &ctlOBCombo::Change, this, &frmAppointment::cmbRemind_Change);
  // Cutting the notes changes the text again and so calls this handler a second time from within;
  // that call finds no excess and the nesting ends.
  connect(txtNotes, &QPlainTextEdit::textChanged, this, [this] {
    KeepNotesWithinLimit();
    MarkChanged();
  });
  closeButtons_->KeepEnterIn(txtNotes);
  ConnectPeriodFields();
  connect(btnMore, &ctlButton::Click, this, &frmAppointment::btnMore_Click);
  connect(cmdSeries, &ctlButton::Click, this, &frmAppointment::cmdSeries_Click);
  connect(cmdCategory, &ctlButton::Click, this, &frmAppointment::cmdCategory_Click);
  connect(cmdRemind, &ctlButton::Click, this, &frmAppointment::cmdRemind_Click);
  connect(cmdChoosePic, &ctlButton::Click, this, &frmAppointment::cmdChoosePic_Click);
  connect(cmdViewPic, &ctlButton::Click, this, &frmAppointment::cmdViewPic_Click);
  connect(cmdDelete, &ctlButton::Click, this, &frmAppointment::cmdDelete_Click);
  connect(cmdCancel, &ctlButton::Click, this, &frmAppointment::cmdCancel_Click);
  connect(cmdOK, &ctlButton::Click, this, &frmAppointment::cmdOK_Click);
}

frmAppointment::~frmAppointment() = default;

// Takes a window through construction, Init and display, in that order. OnModal skips both the
// picture and the animation; NoPicture skips just the picture.
bool frmAppointment::Open(const cycalendar::AppointmentPtr& Apm, bool DontClosePrevious, bool OnModal, bool IsNew,
                          bool NoPicture) {
  figure::frmFigure* f = figure::frmFigure::instance();
  if (!Apm) return false;
  if (!f) return CannotOpen();
  // The guarded pointer turns null if the window is destroyed during the attempt to show the
  // picture, which is why it is tested again before use.
  QPointer<frmAppointment> form = new frmAppointment();
  // Has to precede Init, which reads the mark to hide the delete button and to count the new
  // appointment as changed.
  if (IsNew) form->setExistedBefore(false);
  bool showPic = false;
  form->Init(Apm, OnModal, showPic);
  if (NoPicture) showPic = false;
  // The picture first; the viewer opens the editor when it closes. Without a viewer the
  // editor opens at once.
  if (!OnModal && showPic && form->ShowPicture(true, DontClosePrevious)) return true;
  if (!form) return CannotOpen();
  figure::NewStateArgs args = figure::WindowArgs(form, true, false);
  args.DontClosePrevious = DontClosePrevious;
  f->NewState(QStringLiteral("Appointment"), OnModal ? nullptr : f->Animations().MessageAnimation, args);
  // NewState gives no result here, so success is read from the state list: an index of 0 or below
  // means the window was not taken up and has to be disposed of.
  if (f->States().IndexOfWindow(form) > 0) return true;
  form->deleteLater();
  return CannotOpen();
}

// Expects a window that has not been filled before: it counts on InitDone being False and the
// standard page being open. Out_ShowPic is only ever raised, so the caller has to set it to False
// first.
void frmAppointment::Init(const cycalendar::AppointmentPtr& Appmnt, bool /*OnModal*/, bool& Out_ShowPic) {
  EditAppointment = Appmnt;
  Filling = true;
  txtTitle->setText(Appmnt->Title());
  txtNotes->setPlainText(Appmnt->Notes());
  // Needed before cmbCategory_Change and ShowReminder, whose handlers ask for calNoEdit before
  // they enable a button.
  Flags = Appmnt->Flags();

  TakePeriod(*Appmnt);
  ShowSeriesLayout();
  cmbCategory->setText(Appmnt->Category());
  cmbCategory_Change();
  ShowReminder(*Appmnt);
  ApplyLocks();

  // Cleared first because GetAppointmentTags receives the variable along with the appointment; its
  // lowest bit decides at the end whether the extended page opens.
  OrbelinFlags = 0;
  txtPicture->setText(calendar_commands::GetAppointmentTags(*Appmnt, OrbelinFlags));

  Filling = true;
  chkAllDay->setChecked(Appmnt->AllDay());
  AllDayChanged();
  Filling = false;

  if (Flags & cycalendar::calOnlyRemind) ShowOnlyRemindLayout();

  // From here on changes count. The two marks are cleared after the filling so that the editor
  // starts as unchanged.
  InitDone = true;
  IsChanged_ = false;
  PictureChanged = false;
  // A new appointment can be confirmed without any edit, so it is marked as changed at once. This
  // works only after InitDone is True, since MarkChanged would otherwise return early. There is
  // nothing stored to delete, so that button goes.
  if (!ExistedBefore_) {
    MarkChanged();
    cmdDelete->hide();
    Arrange();
  }
  ShowCaption();
  platform::trace(QStringLiteral("editor"), Label1->text() + u'\t' + cmbStartDate->Text() + u' ' + cmbStartTime->Text() +
                                                u'-' + cmbEndDate->Text() + u' ' + cmbEndTime->Text());
  if (!platform::Trim(txtPicture->Text()).isEmpty()) Out_ShowPic = true;
  // Acts as a toggle, and leads to the extended page because PageIndex_ is still 0.
  if (OrbelinFlags & 1) btnMore_Click();
}

void frmAppointment::TakePeriod(const cycalendar::Appointment& Appmnt) {
  // The private copy of the period; a missing end (a new appointment made with a start
  // only) becomes one hour, or one day for all day.
  const cycalendar::DateTimePtr stored = Appmnt.DateTime();
  if (stored) {
    // The copy keeps edits away from the appointment's own period, so leaving the editor without
    // OK changes nothing.
    WorkDateTime_ = calendar_commands::CopyPeriod(*stored);
  } else {
    WorkDateTime_ = calendar_commands::CopyPeriod(cycalendar::DateTime());
  }
  // Type 2 is a series, as in ShowCaption; its end is left as it is. For the other types the end
  // is written back only if MendPeriodEnd reports a change.
  if (WorkDateTime_->DateTimeType() != 2) {
    cycalendar::Date end = WorkDateTime_->EndDateTime();
    if (calendar_commands::MendPeriodEnd(WorkDateTime_->StartDateTime(), end, Appmnt.AllDay()))
      WorkDateTime_->setEndDateTime(end);
  }
}

void frmAppointment::ShowReminder(const cycalendar::Appointment& Appmnt) {
  const int remindKind = calendar_commands::RemindKind(Appmnt.Remind(), qint32(Appmnt.RemindAt()));
  cmbRemind->setSelectedItem(remindKind);
  // The kind already tells the direction, so the time field gets the offset without its sign. For
  // the kinds without an offset an entry of the list is preselected, ready for a later switch to
  // "Vorher" or "Nachher".
  if (remindKind == calendar_commands::RemindBefore || remindKind == calendar_commands::RemindAfter)
    cmbRemindTime->setText(calendar_commands::DurationText(qAbs(Appmnt.RemindAt()), false));
  else
    cmbRemindTime->setSelectedItem(6);
  // Called directly so that the time field's enabled state fits the selection, whether or not
  // selecting an entry raised a change signal.
  cmbRemind_Change();
}

// It only locks and never unlocks. With Flags 4 just the first block applies, with 2 both do, with
// 6 the result is the same as with 2.
void frmAppointment::ApplyLocks() {
  const bool noEdit = Flags & cycalendar::calNoEdit;
  if (noEdit || (Flags & cycalendar::calNoDTChange)) {
    for (ctlOBCombo* c : {cmbStartDate, cmbStartTime, cmbEndDate, cmbEndTime, cmbDuration}) {
      c->setLocked(true);
      c->setHasList(false);
    }
    chkAllDay->setEnabled(false);
    // The series dialog would change the period too.
    cmdSeries->setEnabled(false);
  }
  if (noEdit) {
    txtTitle->setLocked(true);
    for (ctlOBCombo* c : {cmbRemind, cmbRemindTime, cmbCategory}) {
      c->setLocked(true);
      c->setHasList(false);
    }
    // These buttons stay off because cmbRemind_Change and cmbCategory_Change leave them alone
    // under calNoEdit.
    cmdRemind->setEnabled(false);
    cmdCategory->setEnabled(false);
    cmdDelete->setEnabled(false);
  }
}

// Reuses the start fields for the moment of the reminder. Label5, normally the caption of the end,
// stays visible and becomes the caption of the time.
void frmAppointment::ShowOnlyRemindLayout() {
  OnlyRemindLayout = true;
  for (QWidget* w : std::initializer_list<QWidget*>{cmbEndTime, cmbEndDate, cmbDuration, chkAllDay, Label4, Label8,
                                                    cmbRemind, cmbRemindTime, Label7, cmbCategory, cmdCategory, Line2,
                                                    Line5, Line6})
    w->hide();
  Label3->setText(QStringLiteral("Erinnern am:"));
  Label5->setText(QStringLiteral("um:"));
  for (QLabel* caption : {Label3, Label5}) caption->resize(caption->sizeHint());
  PlaceTimeFields();
  // The bell and the large button take the row below the time.
  imgRemind->show();
  cmdRemind->ResetFont();
  cmdRemind->setCaption(QStringLiteral("Erinnerungseinstellungen..."));
  const QString caption = cmdRemind->Caption();
  // Centres the button on the bell: with 32 and 26 pixels it starts 3 pixels below the bell's top.
  cmdRemind->setGeometry(FieldX, imgRemind->y() + (imgRemind->height() - LargeButtonHeight) / 2,
                         ButtonWidth(cmdRemind, {caption}), LargeButtonHeight);
  // Repeated because the hidden rows no longer count towards the page height.
  LayOutPages();
}

void frmAppointment::LayOutPages() {
  // The standard page is as high as what it shows; the notes take what the picture row
  // leaves of that height on the extended page.
  int height = 0;
  // isHidden asks for the widget's own state; isVisible would be False for everything while the
  // window is not on screen, as during construction and Init. Only direct children count, since
  // the geometry of deeper ones refers to another parent. Qt's bottom() is the last pixel row
  // inside, hence the 1.
  for (const QWidget* w : picPage[0]->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!w->isHidden()) height = std::max(height, w->geometry().bottom() + 1);
  const int notesTop = Label6->height() + 3;
  int notesHeight = height - notesTop - SectionGap - ButtonHeight;
  // If only 30 pixels were left, the notes would get 48 and both pages would grow by 18.
  if (notesHeight < MinNotesHeight) {
    notesHeight = MinNotesHeight;
    height = notesTop + notesHeight + SectionGap + ButtonHeight;
  }
  txtNotes->setGeometry(0, notesTop, BodyWidth, notesHeight);
  const int pictureTop = notesTop + notesHeight + SectionGap;
  const int fieldTop = pictureTop + (ButtonHeight - FieldHeight) / 2;
  Label9->move(0, fieldTop + (FieldHeight - Label9->height()) / 2);
  txtPicture->move(FieldX, fieldTop);
  cmdChoosePic->move(cmdChoosePic->x(), pictureTop);
  cmdViewPic->move(cmdViewPic->x(), pictureTop);
  // Both pages get the same height, so switching between them does not change the window's size.
  for (QWidget* page : picPage) page->resize(BodyWidth, height);
  FitBody();
}

void frmAppointment::Form_Show() {
  for (ctlOBCombo* c : findChildren<ctlOBCombo*>()) c->DrawMe(false);
  for (ctlOBCheckBox* c : findChildren<ctlOBCheckBox*>()) c->Draw();
  for (ctlButton* b : findChildren<ctlButton*>()) b->Draw();
  picPage[PageIndex_]->update();
  TracePlaces();
}

void frmAppointment::TracePlaces() {
  // The window's size and the middle of the controls a user clicks most, for the trace.
  QStringList places{QStringLiteral("%1x%2").arg(width()).arg(height())};
  for (QWidget* w : std::initializer_list<QWidget*>{txtTitle, cmbDuration, cmdDelete, cmdOK, cmdCancel}) {
    // Asks whether the control would show with the window, even if the window itself is not on
    // screen yet. This leaves out, for example, the delete button of a new appointment.
    if (!w->isVisibleTo(this)) continue;
    const QPoint middle = w->mapTo(this, w->rect().center());
    places << QStringLiteral("%1 %2,%3").arg(w->objectName()).arg(middle.x()).arg(middle.y());
  }
  platform::trace(QStringLiteral("editor places"), places.join(u'\t'));
}

QString frmAppointment::HelpTopic() const {
  // The first match wins: the extended page goes before everything else, and a new series on the
  // standard page gets the topic of a new appointment.
  if (PageIndex_ == 1) return QStringLiteral("dialogs_editappointment_more");
  if (!ExistedBefore_) return QStringLiteral("dialogs_newappointment");
  if (WorkDateTime_ && WorkDateTime_->DateTimeType() == 2) return QStringLiteral("dialogs_editappointmentseries");
  return QStringLiteral("dialogs_editappointment");
}

void frmAppointment::ShowCaption() {
  const bool series = WorkDateTime_ && WorkDateTime_->DateTimeType() == 2;
  const bool onlyRemind = Flags & cycalendar::calOnlyRemind;
  QString heading;
  // A new appointment that only reminds gets no heading of its own; the distinction is made just
  // for existing ones.
  if (!ExistedBefore_)
    heading = series ? QStringLiteral("Neue Terminserie") : QStringLiteral("Neuer Termin");
  else if (series)
    heading = onlyRemind ? QStringLiteral("Erinnerungsterminserie bearbeiten") : QStringLiteral("Terminserie bearbeiten");
  else
    heading = onlyRemind ? QStringLiteral("Erinnerungstermin bearbeiten") : QStringLiteral("Termin bearbeiten");
  SetTitle(heading, "Label1");
}

void frmAppointment::MarkChanged() {
  // Every change handler may call this while Init fills the fields; those calls must not count as
  // edits.
  if (!InitDone) return;
  // The button row moves when "OK" comes in.
  if (closeButtons_->MarkChanged() && isVisible()) TracePlaces();
  IsChanged_ = true;
}

void frmAppointment::cmbRemind_Change() {
  MarkChanged();
  const int item = cmbRemind->SelectedItem();
  // An offset makes sense only before or after the start; for "Nie" and "Pünktlich" the field is
  // off but keeps its text.
  cmbRemindTime->setEnabled(item == calendar_commands::RemindBefore || item == calendar_commands::RemindAfter);
  if (!(Flags & cycalendar::calNoEdit)) cmdRemind->setEnabled(true);
}

void frmAppointment::btnMore_Click() {
  const int page = PageIndex_ == 1 ? 0 : 1;
  btnMore->setCaption(page == 0 ? QStringLiteral("Erweitert >") : QStringLiteral("Standard >"));
  picPage[PageIndex_]->hide();
  // Has to change before Form_Show, which updates the page that PageIndex_ names. The controls are
  // redrawn while the new page is still hidden.
  PageIndex_ = page;
  Form_Show();
  picPage[page]->show();
  btnMore->Draw();
}

void frmAppointment::cmdSeries_Click() {
  auto* form = new frmSeries();
  form->setCaller(this);
  // The dialog works on a copy: only its OK hands a period back.
  form->Init(calendar_commands::CopyPeriod(*WorkDateTime_));
  OpenDialogState(QStringLiteral("AppmntSeriesEdit"), form, true, true, true);
}

// Takes over the given period itself, without another copy, so the sender should not go on
// changing it. Null leaves the editor as it was. The layout is refreshed because the period may
// have become a series or stopped being one.
void frmAppointment::SetDateTime(const cycalendar::DateTimePtr& NDT) {
  if (!NDT) return;
  WorkDateTime_ = NDT;
  MarkChanged();
  ShowSeriesLayout();
}

void frmAppointment::cmdRemind_Click() {
  if (!calendar_commands::calendarWindows().ShowRemindSettings(true)) ShowAnswerWarning();
}

void frmAppointment::cmdChoosePic_Click() {
  const QString chosen = QFileDialog::getOpenFileName(
      this, QStringLiteral("Terminbild auswählen"), txtPicture->Text(),
      QStringLiteral("Bilddateien (*.jpg *.bmp *.wmf *.emf);;Alle Dateien (*)"), nullptr,
      QFileDialog::DontUseNativeDialog);
  // A cancelled dialog returns an empty name, and the present file then stays.
  if (!chosen.isEmpty()) txtPicture->setText(chosen);
}

void frmAppointment::cmdViewPic_Click() { ShowPicture(false, true); }

bool frmAppointment::ShowPicture(bool ShowGoOnButton, bool DontClosePrevious) {
  // Open gets here only with a name that is not blank, so this warning answers the viewer button.
  if (platform::Trim(txtPicture->Text()).isEmpty()) {
    ShowWarning(QStringLiteral("Sie müssen zuerst einen Dateinamen eingeben bzw. auswählen."));
    return false;
  }
  return notes::notesWindows().ShowAppointmentPicture(this, txtPicture->Text(),
                                                      QStringLiteral("Terminbild zu: ") + txtTitle->Text(),
                                                      ShowGoOnButton, DontClosePrevious);
}

// ---- category field ----

void frmAppointment::FillCategories() { FillCategoryField(cmbCategory); }

void frmAppointment::cmbCategory_Change() {
  // A name of blanks alone counts as no category, and there is then nothing to edit or delete.
  if (!(Flags & cycalendar::calNoEdit)) cmdCategory->setEnabled(!platform::Trim(cmbCategory->Text()).isEmpty());
  MarkChanged();
}

// The editor passes itself along so that the dialog can report back through CategoryChanged and
// CategoryDeleted.
void frmAppointment::cmdCategory_Click() { frmEditCategory::Open(cmbCategory->Text(), this); }

void frmAppointment::CategoryChanged(bool WasNew) { CategoryFieldChanged(cmbCategory, WasNew); }

void frmAppointment::CategoryDeleted() { CategoryFieldDeleted(cmbCategory); }

void frmAppointment::KeepNotesWithinLimit() {
  // A paste or a typed letter beyond what the calendar stores is cut back to the limit: what
  // went in last, just before the cursor, goes again.
  const int excess = txtNotes->document()->characterCount() - 1 - calendar_commands::MaxNotesLength;
  // Qt counts a closing paragraph mark as a character, hence the 1 taken off above. Notes that are
  // already too long when loaded stay whole until the first edit.
  if (excess <= 0 || !InitDone) return;
  QTextCursor cursor = txtNotes->textCursor();
  const int end = cursor.position();
  // With 5 characters too many and the cursor at 200, positions 195 to 200 are removed. The lower
  // bound of 0 avoids a negative position when the cursor stands near the beginning.
  cursor.setPosition(std::max(0, end - excess), QTextCursor::KeepAnchor);
  cursor.removeSelectedText();
  txtNotes->setTextCursor(cursor);
}

}  // namespace calendar_commands_ui
