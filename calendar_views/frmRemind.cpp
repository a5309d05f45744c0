#include "calendar_views/frmRemind.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <exception>

#include "calendar_commands/CalendarAccess.h"
#include "calendar_commands/CalendarSaves.h"
#include "calendar_commands/CalendarWindows.h"
#include "calendar_commands/DateExpr.h"
#include "calendar_commands/DateTimeText.h"
#include "calendar_commands/ReminderTexts.h"
#include "calendar_views/AnswerBubble.h"
#include "calendar_views/CalendarViewParts.h"
#include "calendar_views/frmDay.h"
#include "controls/DialogParts.h"
#include "cycalendar/Appointment.h"
#include "cycalendar/Calendar.h"
#include "cycalendar/DateTime.h"
#include "cycalendar/SpecialRemindTime.h"
#include "engine/Answer.h"
#include "engine/EngineHost.h"
#include "figure/OwnState.h"
#include "figure/frmFigure.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/Runtime.h"
#include "platform/Trace.h"

namespace calendar_views {

namespace {

// The body right of the icon.
constexpr int kBodyWidth = 300;
// The postpone box beside the last action, "erneut erinnert werden in:".
constexpr int kComboWidth = 124;
constexpr int kComboHeight = 21;
// "Darf ich Sie erinnern..." and the reminder below it.
constexpr int kLeadHeight = 16;
constexpr int kMessageTop = 20;

void refreshRemindIcon() {
  if (figure::frmFigure* f = figure::frmFigure::instance()) f->RefreshRemindIcon();
}

bool openEditor(const cycalendar::AppointmentPtr& Apm, bool KeepBelow) {
  return calendar_commands::ShowAppointment(Apm, true, KeepBelow, false, false);
}

bool openDay(const cycalendar::AppointmentPtr& Apm, bool) {
  const cycalendar::DateTimePtr period = Apm->DateTime();
  if (!period) return false;
  return calendar_commands::ShowCalendarDay(calendar_commands::DateOnly(period->StartDateTime()), Apm);
}

// The day view opened from the reminder that had the keyboard takes it over.
bool openDayWithKeyboard(const cycalendar::AppointmentPtr& Apm, bool KeepBelow) {
  if (!openDay(Apm, KeepBelow)) return false;
  KeyboardToOpenedView(frmDay::Existing());
  return true;
}

}  // namespace

frmRemind::frmRemind(QWidget* parent) : BubbleWindow("frmRemind", parent), body_(Body(), "lblMessage") {
  // A reminder has to reach the user while another program is in front: the bubble shows
  // without taking the focus, and the figure keeps it up when the focus goes elsewhere.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setProperty("ShowWithoutFocus", true);

  SetIcon(1);
  // The title row: back before the title (with several reminders), forward and close at
  // the right.
  lblTitle = SetTitle(QStringLiteral("Erinnerung"), "lblTitle");
  cmdBack = TitleButton(this, "cmdBack", QStringLiteral("\\L"), QStringLiteral(" Vorherige Erinnerung "));
  SetTitleLead(cmdBack);
  // (made in this order, Tab goes back, forward, close)
  cmdFwd = TitleButton(this, "cmdFwd", QStringLiteral("\\R"), QStringLiteral(" Nächste Erinnerung "));
  cmdClose = AddCloseButton();
  AddTitleButton(cmdFwd);
  // One reminder until Init says otherwise.
  cmdBack->hide();
  cmdFwd->hide();

  QWidget* body = Body();
  Label1 = DialogLabel(body, "Label1", QStringLiteral("Darf ich Sie erinnern..."), QRect(0, 0, kBodyWidth, kLeadHeight),
                       false);
  lblMessage = body_.Information;
  Line1 = body_.Line;
  lblDoYouWant = body_.DoYouWant;
  List = body_.List;
  body_.AddStep(QStringLiteral("den Termin bearbeiten?"), QStringLiteral("edit"));
  body_.AddStep(QStringLiteral("den Tag des Termins betrachten?"), QStringLiteral("gotoday"));
  body_.AddStep(QStringLiteral("erneut erinnert werden in:"), QStringLiteral("again"));

  cmbRemindAgain = new ctlOBCombo(body);
  cmbRemindAgain->setObjectName(QStringLiteral("cmbRemindAgain"));
  cmbRemindAgain->setToolTip(QStringLiteral(
      "Wählen Sie hier einen Zeitraum aus und klicken Sie dann auf \"erneut erinnert werden in\"."));
  for (const QString& choice : calendar_commands::PostponeChoices()) cmbRemindAgain->Add(choice);
  cmbRemindAgain->setSelectedItem(4);
  cmbRemindAgain->resize(kComboWidth, kComboHeight);
  LayOut();

  // The keyboard reaches the actions on the one that keeps the reminder, "erneut erinnert
  // werden in:" (the keys typed on as the bubble came are the window's below, not these);
  // Up, Down, Home or End choose another. Page Up and Page Down step through the reminders,
  // in the list too.
  List->installEventFilter(this);

  connect(List, &ctlOBList::ItemClick, this, &frmRemind::List_ItemClick);
  // A choice from the drop-down postpones once the drop-down has gone: the bubble shown
  // next takes a picture of the screen behind it, which must not hold the drop-down.
  connect(cmbRemindAgain, &ctlOBCombo::Click, this, [this] { List_ItemClick(0); }, Qt::QueuedConnection);
  connect(cmbRemindAgain, &ctlOBCombo::KeyPress, this, &frmRemind::cmbRemindAgain_KeyPress);
  connect(cmdBack, &ctlButton::Click, this, &frmRemind::cmdBack_Click);
  connect(cmdFwd, &ctlButton::Click, this, &frmRemind::cmdFwd_Click);
  connect(cmdClose, &ctlButton::Click, this, &frmRemind::cmdClose_Click);
  mustClose_ = false;
}

frmRemind::~frmRemind() = default;

frmRemind* frmRemind::Shown() {
  frmRemind* w = Existing();
  return w && w->loaded_ ? w : nullptr;
}

cycalendar::AppointmentPtr frmRemind::CurrentAppointment() const {
  if (current_ < 1 || current_ > list_.Count()) return nullptr;
  return list_.Item(current_);
}

void frmRemind::Init(const cycalendar::AppointmentCollection& Appmnts, bool Replace) {
  mustClose_ = false;
  if (loaded_ && list_.Count() > 0 && !Replace) {
    for (const cycalendar::AppointmentPtr& a : Appmnts) list_.Add(a);
  } else {
    list_ = Appmnts;
  }
  if (current_ > list_.Count()) current_ = list_.Count();
  if (current_ < 1) current_ = 1;
  several_ = list_.Count() >= 2;
  cmdBack->setVisible(several_);
  cmdFwd->setVisible(several_);
  refreshRemindIcon();
  loaded_ = true;
  const QSize before = size();
  LayOut();
  ShowCurrentReminder();
  // A window on screen that changed its size is placed anew, with a bubble of its size.
  if (isVisible() && size() != before)
    if (figure::frmFigure* f = figure::frmFigure::instance(); f && f->CurrBubblhWnd() == this) f->ReloadCurrentState();
}

void frmRemind::LayOut() {
  // The message is as high as the longest reminder needs.
  int messageHeight = lblMessage->fontMetrics().height() * 2;
  const cycalendar::Date now = platform::Clock::nowOle();
  for (const cycalendar::AppointmentPtr& a : list_) {
    if (!a) continue;
    const cycalendar::DateTimePtr period = a->DateTime();
    const QString due =
        period ? calendar_commands::ReminderDueLine(period->StartDateTime(), period->EndDateTime(), now) : QString();
    const QString text = due +
                         u'\n' + a->Title();
    messageHeight = std::max(messageHeight, lblMessage->fontMetrics()
                                                .boundingRect(QRect(0, 0, kBodyWidth, 10000),
                                                              Qt::TextWordWrap | Qt::AlignLeft, text)
                                                .height());
  }
  lblMessage->setGeometry(0, kMessageTop, kBodyWidth, messageHeight + 2);
  body_.PlaceSteps(lblMessage->geometry().bottom() + 1, kBodyWidth);
  // Beside the last action, "erneut erinnert werden in:".
  cmbRemindAgain->move(kBodyWidth - kComboWidth, List->geometry().bottom() + 1 - kComboHeight);
  SetBodySize(QSize(kBodyWidth, List->geometry().bottom() + 1));
}

void frmRemind::ShowCurrentReminder() {
  const int n = list_.Count();
  lblTitle->setText(calendar_commands::ReminderTitleText(current_, n));
  cmdBack->setEnabled(n >= 2 && current_ >= 2);
  cmdFwd->setEnabled(n >= 2 && current_ < n);
  const cycalendar::AppointmentPtr a = CurrentAppointment();
  if (!a) return;
  const cycalendar::DateTimePtr period = a->DateTime();
  const cycalendar::Date now = platform::Clock::nowOle();
  const QString first =
      period ? calendar_commands::ReminderDueLine(period->StartDateTime(), period->EndDateTime(), now) : QString();
  lblMessage->setText(first + u'\n' + a->Title());
  platform::trace(QStringLiteral("reminder shown"), lblTitle->text() + u'\t' + a->Title());
  // Closing drops the reminders that still wait: the close button says so.
  QString closeTip = QStringLiteral(" Schließen ");
  if (n == 2)
    closeTip = QStringLiteral(" Schließen – auch die andere Erinnerung wird geschlossen ");
  else if (n > 2)
    closeTip = QStringLiteral(" Schließen – auch die %1 anderen Erinnerungen werden geschlossen ").arg(n - 1);
  cmdClose->setToolTip(closeTip);
  if (cmdBack->isVisible()) cmdBack->Draw();
  if (cmdFwd->isVisible()) cmdFwd->Draw();
}

void frmRemind::Form_Show() {
  for (ctlButton* b : {cmdBack, cmdFwd, cmdClose})
    if (!b->isHidden()) b->Draw();
  cmbRemindAgain->DrawMe(false);
  List->DrawList();
}

void frmRemind::closeEvent(QCloseEvent* e) {
  Form_Unload();
  e->accept();
}

void frmRemind::Form_Unload() {
  // The next batch of reminders gets a new window.
  Forget();
  list_.Clear();
  current_ = 0;
  loaded_ = false;
}

void frmRemind::CloseReminderWindow(bool ShowOther) {
  QPointer<frmRemind> self(this);
  // The window's own state closes, and the reminder animation's state "Remind" when the
  // window is not that state itself but was brought by it. Both are looked up before
  // anything closes: closing lets other events run, and a "Remind" state that opens
  // meanwhile belongs to a new batch.
  const QString animationCode = QStringLiteral("Remind");
  figure::frmFigure* f = figure::frmFigure::instance();
  const int own = f ? f->States().IndexOfWindow(this) : 0;
  const int animation = f ? f->GetStateIndex(animationCode) : 0;
  figure::CloseOwnState(this, ShowOther);
  if (f && animation > 0 && animation != own && f->GetStateIndex(animationCode) == animation)
    f->CloseStateByIndex(animation, true, ShowOther);
  // A window that was not on the figure's stack yet unloads itself.
  if (self && self->loaded_) self->close();
}

void frmRemind::RemoveCurrentReminder(bool ShowOther) {
  if (list_.Count() < 2) {
    List->setClosed(true);
    mustClose_ = true;
    CloseReminderWindow(ShowOther);
    return;
  }
  cycalendar::AppointmentCollection rest = list_;
  rest.Remove(current_);
  Init(rest, true);
}

void frmRemind::OpenForCurrent(bool (*open)(const cycalendar::AppointmentPtr&, bool KeepBelow)) {
  const cycalendar::AppointmentPtr apm = CurrentAppointment();
  if (!apm) return;
  QPointer<frmRemind> self(this);
  figure::frmFigure* f = figure::frmFigure::instance();
  if (list_.Count() < 2) {
    // The last reminder: the window goes first, so that the new window is not closed with
    // it; when the new window cannot open, the reminder comes back.
    const cycalendar::AppointmentCollection keep = list_;
    RemoveCurrentReminder(false);
    if (open(apm, false)) return;
    ShowAnswerBubble();
    if (f) f->ShowReminder(keep, true);
    return;
  }
  // Several: the window waits hidden below the new one and keeps the others.
  hide();
  const bool opened = open(apm, true);
  if (!self) return;
  if (opened) {
    RemoveCurrentReminder(false);
    return;
  }
  ShowAnswerBubble();
  if (self && f) {
    const int index = f->States().IndexOfWindow(self);
    if (index > 0) f->ShowStateBubble(index);
  }
}

void frmRemind::Again() {
  const cycalendar::AppointmentPtr apm = CurrentAppointment();
  if (!apm) return;
  // The new moment counts from now, the moment of the click.
  cycalendar::Date at = 0;
  if (!calendar_commands::PostponeMoment(cmbRemindAgain->Text(), platform::Clock::nowOle(), at)) {
    engine::engineHost().ShowMessage(
        {.Text = engine::GetApology() +
                 QStringLiteral("ich kann mit dieser Zeitangabe leider nichts anfangen. Gültige Eingaben wären z.B.: "
                                "\"2 Stunden 5 Min.\" oder \"2 Minuten 30 Sekunden\" oder auch \"2,5 Minuten\"."),
         .Icon = platform::IconWarning,
         .Buttons = platform::MbOk,
         .Critical = true,
         .DontClosePreviousBubble = true});
    return;
  }
  cycalendar::CalendarPtr calendar;
  try {
    calendar = calendar_commands::CommandsCalendar();
  } catch (const std::exception& e) {
    // The reminder stays current: nothing was postponed.
    ShowCalendarError(e);
    return;
  }
  RemoveCurrentReminder(true);
  auto postponed = std::make_shared<cycalendar::SpecialRemindTime>();
  postponed->setRemindAt(at);
  postponed->setAppointment(apm);
  calendar->SpecialRemindTimes().Add(postponed);
  // A write that fails is told there; the reminder stays in the list for this run.
  calendar_commands::SavePostponedReminders(*calendar);
  refreshRemindIcon();
}

void frmRemind::EditCurrent() {
  figure::frmFigure* f = figure::frmFigure::instance();
  const int open = f ? f->GetStateIndex(QStringLiteral("Appointment")) : 0;
  if (open == 0) {
    OpenForCurrent(openEditor);
    return;
  }
  // One appointment editor at a time: the one that is open comes back with what was typed in
  // it, and the reminders show again once it has closed.
  const QPointer<QWidget> editor = f->State(open).BubbleForm;
  const cycalendar::AppointmentCollection keep = list_;
  List->setClosed(true);
  mustClose_ = true;
  CloseReminderWindow(false);  // (this window is on its way out from here on)
  if (editor) {
    const QPointer<figure::frmFigure> figure = f;
    connect(editor, &QObject::destroyed, f, [figure, keep] {
      // (once the editor's closing has run to its end)
      QTimer::singleShot(0, figure, [figure, keep] {
        if (figure) figure->ShowReminder(keep, true);
      });
    });
  }
  engine::ShowApologyWarning(QStringLiteral("der Termineditor ist noch geöffnet. Bitte schließen Sie ihn zuerst; "
                                            "danach zeige ich Ihnen die Erinnerung wieder."));
  const int i = f->States().IndexOfWindow(editor);
  if (i > 0 && i < f->StateCount())
    f->CloseStateByIndex(i + 1, true, true);
  else if (i > 0)
    f->ShowCurrentStateBubble();
}

void frmRemind::RunAction(const QString& Word) {
  const QString word = Word.toLower();
  if (word == u"edit")
    EditCurrent();
  else if (word == u"gotoday")
    OpenForCurrent(isActiveWindow() ? openDayWithKeyboard : openDay);
  else if (word == u"again")
    Again();
}

void frmRemind::List_ItemClick(int Index) {
  const QString word = Index == 0 ? QStringLiteral("again") : List->ItemStringTag(Index);
  QPointer<frmRemind> self(this);
  QCoreApplication::processEvents();
  if (self) RunAction(word);
}

void frmRemind::cmbRemindAgain_KeyPress(int& KeyAscii) {
  if (KeyAscii != 13) return;
  KeyAscii = 0;
  List_ItemClick(3);
}

int frmRemind::StepKey(const QKeyEvent* e) const {
  const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
  const bool back = (e->key() == Qt::Key_PageUp && mods == Qt::NoModifier) ||
                    (e->key() == Qt::Key_Left && mods == Qt::AltModifier);
  const bool forward = (e->key() == Qt::Key_PageDown && mods == Qt::NoModifier) ||
                       (e->key() == Qt::Key_Right && mods == Qt::AltModifier);
  return several_ && (back || forward) ? (back ? 1 : 2) : 0;
}

bool frmRemind::eventFilter(QObject* watched, QEvent* event) {
  if (watched == List && event->type() == QEvent::FocusIn &&
      static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason && List->HighlightedItem() == 0) {
    for (int i = 1; i <= List->ListCount(); ++i)
      if (List->ItemStringTag(i) == u"again") List->SetHighlightedItem(i);
  }
  if (watched == List && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (const int step = StepKey(key)) {
      event->accept();
      if (event->type() == QEvent::KeyPress) Step(step);
      return true;
    }
  }
  return BubbleWindow::eventFilter(watched, event);
}

void frmRemind::keyPressEvent(QKeyEvent* e) {
  if (const int step = StepKey(e)) {
    Step(step);
    return;
  }
  BubbleWindow::keyPressEvent(e);
}

void frmRemind::Step(int Direction) {
  if (Direction == 1)
    cmdBack_Click();
  else
    cmdFwd_Click();
}

void frmRemind::cmdBack_Click() {
  if (current_ < 2) return;
  --current_;
  ShowCurrentReminder();
}

void frmRemind::cmdFwd_Click() {
  if (current_ >= list_.Count()) return;
  ++current_;
  ShowCurrentReminder();
}

void frmRemind::cmdClose_Click() { CloseReminderWindow(true); }

}  // namespace calendar_views
