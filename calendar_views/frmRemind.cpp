#include "calendar_views/frmRemind.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <cmath>
#include <exception>

#include "calendar_commands/CalendarWindows.h"
#include "calendar_commands/DateExpr.h"
#include "calendar_commands/DateTimeText.h"
#include "calendar_views/AnswerBubble.h"
#include "controls/DialogParts.h"
#include "cycalendar/Appointment.h"
#include "cycalendar/Calendar.h"
#include "cycalendar/DateTime.h"
#include "cycalendar/SpecialRemindTime.h"
#include "engine/Answer.h"
#include "engine/EngineHost.h"
#include "figure/FigureCalendar.h"
#include "figure/HelpKey.h"
#include "figure/frmFigure.h"
#include "platform/Clock.h"
#include "platform/Runtime.h"
#include "platform/ui/Fonts.h"
#include "shell/ui/frmEmpty.h"

namespace calendar_views {

namespace {

constexpr int kWidth = 380;
constexpr int kLeft = 70;
constexpr int kTitleLeft1 = 14;
constexpr int kTitleLeft2 = 42;

QPointer<frmRemind>& theWindow() {
  static QPointer<frmRemind> w;
  return w;
}

QFrame* bar(QWidget* parent, const char* name, const QRect& geometry) {
  auto* f = new QFrame(parent);
  f->setObjectName(QString::fromLatin1(name));
  f->setAutoFillBackground(true);
  QPalette pal = f->palette();
  pal.setColor(QPalette::Window, QColor(222, 231, 247));
  f->setPalette(pal);
  f->setGeometry(geometry);
  return f;
}

QFrame* line(QWidget* parent, const char* name, const QRect& geometry) {
  auto* f = new QFrame(parent);
  f->setObjectName(QString::fromLatin1(name));
  f->setFrameShape(QFrame::HLine);
  f->setFrameShadow(QFrame::Plain);
  f->setGeometry(geometry);
  return f;
}

ctlButton* button(QWidget* parent, const char* name, const QString& caption, const QString& tip) {
  auto* b = new ctlButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setCaption(caption);
  b->setToolTip(tip);
  b->resize(23, 23);
  return b;
}

void refreshRemindIcon() {
  if (figure::frmFigure* f = figure::frmFigure::instance()) f->RefreshRemindIcon();
}

// The first date after the calendar's last day (31 Dec 9999).
const cycalendar::Date kBeyondCalendar = platform::DateSerial(9999, 12, 31) + 1;

bool openEditor(const cycalendar::AppointmentPtr& Apm, bool KeepBelow) {
  return calendar_commands::ShowAppointment(Apm, true, KeepBelow, false, false);
}

bool openDay(const cycalendar::AppointmentPtr& Apm, bool) {
  const cycalendar::DateTimePtr period = Apm->DateTime();
  if (!period) return false;
  return calendar_commands::ShowCalendarDay(calendar_commands::DateOnly(period->StartDateTime()), Apm);
}

}  // namespace

frmRemind::frmRemind(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  SetUpDialogWindow(this, "frmRemind");
  // A reminder has to reach the user while another program is in front: the bubble shows
  // without taking the focus, and the figure keeps it up when the focus goes elsewhere.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setProperty("ShowWithoutFocus", true);

  shpTitle1 = bar(this, "shpTitle1", QRect(kTitleLeft1 - 4, 10, kWidth - 2 * 10 - 56, 23));
  shpTitle2 = bar(this, "shpTitle2", QRect(kTitleLeft2 - 4, 10, kWidth - 2 * 10 - 84, 23));
  lblTitle = DialogLabel(this, "lblTitle", QStringLiteral("Erinnerung"), QRect(kTitleLeft1, 14, 200, 16), false);
  lblTitle->setFont(platform::fontFor(QStringLiteral("MS Sans Serif"), 8, true));
  cmdBack = button(this, "cmdBack", QStringLiteral("\\L"), QStringLiteral(" Vorherige Erinnerung "));
  cmdBack->move(12, 10);
  cmdFwd = button(this, "cmdFwd", QStringLiteral("\\R"), QStringLiteral(" Nächste Erinnerung "));
  cmdClose = button(this, "cmdClose", QStringLiteral("\\C"), QStringLiteral(" Schließen "));
  cmdClose->setCancel(true);

  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(24, 44, 39, 44);
  Label1 = DialogLabel(this, "Label1", QStringLiteral("Darf ich Sie erinnern..."), QRect(kLeft, 44, 250, 16), false);
  lblMessage = DialogLabel(this, "lblMessage", QString(), QRect(kLeft, 64, kWidth - kLeft - 14, 44));
  lblMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Line1 = line(this, "Line1", QRect(12, 106, kWidth - 24, 1));
  lblDoYouWant = DialogLabel(this, "lblDoYouWant", QStringLiteral("Möchten Sie..."), QRect(kLeft, 114, 200, 16), false);

  List = new ctlOBList(this);
  List->setObjectName(QStringLiteral("List"));
  const struct {
    const char* text;
    const char* word;
  } actions[] = {{"den Termin bearbeiten?", "edit"},
                 {"den Tag des Termins betrachten?", "gotoday"},
                 {"erneut erinnert werden in:", "again"}};
  for (const auto& a : actions) {
    const int row = List->AddItem(QString::fromUtf8(a.text));
    List->setItemStringTag(row, QString::fromLatin1(a.word));
  }
  List->setGeometry(kLeft - 8, 130, kWidth - (kLeft - 8) - 14, 20);
  List->CalcSizes();
  List->resize(List->width(), std::max(List->ListHeight, 20));

  cmbRemindAgain = new ctlOBCombo(this);
  cmbRemindAgain->setObjectName(QStringLiteral("cmbRemindAgain"));
  cmbRemindAgain->setToolTip(QStringLiteral(
      "Wählen Sie hier einen Zeitraum aus und klicken Sie dann auf \"erneut erinnert werden in\"."));
  for (const QString& choice : PostponeChoices()) cmbRemindAgain->Add(choice);
  cmbRemindAgain->setSelectedItem(4);
  // Beside the last action, "erneut erinnert werden in:".
  const int comboLeft = kLeft + 166;
  cmbRemindAgain->setGeometry(comboLeft, 0, kWidth - comboLeft - 14, 21);
  cmbRemindAgain->move(comboLeft, List->y() + List->height() - cmbRemindAgain->height());

  Line4 = line(this, "Line4", QRect(12, 0, kWidth - 24, 1));
  shpBottom = new QFrame(this);
  shpBottom->setObjectName(QStringLiteral("shpBottom"));
  shpBottom->setGeometry(0, 0, kWidth, 14);
  const int bottom = cmbRemindAgain->y() + cmbRemindAgain->height();
  Line4->move(12, bottom + 6);
  shpBottom->move(0, bottom);
  resize(kWidth, bottom + shpBottom->height());

  connect(List, &ctlOBList::ItemClick, this, &frmRemind::List_ItemClick);
  connect(cmbRemindAgain, &ctlOBCombo::Click, this, [this] { List_ItemClick(0); });
  connect(cmbRemindAgain, &ctlOBCombo::KeyPress, this, &frmRemind::cmbRemindAgain_KeyPress);
  connect(cmdBack, &ctlButton::Click, this, &frmRemind::cmdBack_Click);
  connect(cmdFwd, &ctlButton::Click, this, &frmRemind::cmdFwd_Click);
  connect(cmdClose, &ctlButton::Click, this, &frmRemind::cmdClose_Click);
  MustClose = false;
}

frmRemind::~frmRemind() = default;

frmRemind* frmRemind::instance() {
  if (!theWindow()) theWindow() = new frmRemind();
  return theWindow();
}

bool frmRemind::IsLoaded() { return theWindow() && theWindow()->Loaded; }

QString frmRemind::TitleText(int Index, int Count) {
  if (Count < 2) return QStringLiteral("Erinnerung");
  return QStringLiteral("Erinnerung (%1 von %2)").arg(Index).arg(Count);
}

QString frmRemind::DueLine(cycalendar::Date S, cycalendar::Date E, cycalendar::Date Now) {
  QString date = platform::FormatDate(S, QStringLiteral("dd.mm.yyyy"));
  if (platform::Hour(S) != 0 || platform::Minute(S) != 0 || platform::Second(S) != 0)
    date += u' ' + platform::FormatDate(S, QStringLiteral("hh:nn:ss"));
  const auto spanText = [](double days) {
    const double seconds = std::min(platform::RoundEven(days * 86400.0), 2147483647.0);
    return calendar_commands::DurationText(qint32(seconds), true);
  };
  if (S > Now) return date + QStringLiteral(" (in ") + spanText(S - Now) + u')';
  if (E < Now) return date + QStringLiteral(" (Termin bereits vorbei)");
  return date + QStringLiteral(" (vor ") + spanText(Now - S) + u')';
}

QStringList frmRemind::PostponeChoices() {
  return {QStringLiteral("30 Sekunden"), QStringLiteral("1 Minute"),   QStringLiteral("2 Minuten"),
          QStringLiteral("3 Minuten"),   QStringLiteral("4 Minuten"),  QStringLiteral("5 Minuten"),
          QStringLiteral("10 Minuten"),  QStringLiteral("15 Minuten"), QStringLiteral("20 Minuten"),
          QStringLiteral("30 Minuten"),  QStringLiteral("45 Minuten"), QStringLiteral("1 Stunde"),
          QStringLiteral("1 Stunde 30 Min."), QStringLiteral("2 Stunden"), QStringLiteral("2 Stunden 30 Min."),
          QStringLiteral("3 Stunden"),   QStringLiteral("4 Stunden"),  QStringLiteral("5 Stunden"),
          QStringLiteral("6 Stunden"),   QStringLiteral("7 Stunden"),  QStringLiteral("8 Stunden"),
          QStringLiteral("9 Stunden"),   QStringLiteral("10 Stunden"), QStringLiteral("11 Stunden"),
          QStringLiteral("12 Stunden"),  QStringLiteral("24 Stunden")};
}

bool frmRemind::PostponeMoment(const QString& SpanText, cycalendar::Date Now, cycalendar::Date& Out_RemindAt) {
  const cycalendar::Date span = calendar_commands::ParseDateTimeText(SpanText, calendar_commands::KindDuration);
  // A span that could not be read, that is no span forward, or that ends beyond the
  // calendar's last day would never bring the reminder back.
  if (!std::isfinite(span) || span <= 0) return false;
  const cycalendar::Date at = Now + span;
  if (!(at < kBeyondCalendar) || at <= Now) return false;
  Out_RemindAt = at;
  return true;
}

cycalendar::AppointmentPtr frmRemind::CurrentAppointment() const {
  if (current_ < 1 || current_ > list_.Count()) return nullptr;
  return list_.Item(current_);
}

void frmRemind::Init(const cycalendar::AppointmentCollection& Appmnts, bool Replace) {
  MustClose = false;
  if (Loaded && list_.Count() > 0 && !Replace) {
    for (const cycalendar::AppointmentPtr& a : Appmnts) list_.Add(a);
  } else {
    list_ = Appmnts;
  }
  if (current_ > list_.Count()) current_ = list_.Count();
  if (current_ < 1) current_ = 1;
  several_ = list_.Count() >= 2;
  lblTitle->move(several_ ? kTitleLeft2 : kTitleLeft1, lblTitle->y());
  shpTitle1->setVisible(!several_);
  shpTitle2->setVisible(several_);
  cmdBack->setVisible(several_);
  cmdFwd->setVisible(several_);
  refreshRemindIcon();
  Loaded = true;
  ShowCurrentReminder();
}

void frmRemind::ShowCurrentReminder() {
  const int n = list_.Count();
  lblTitle->setText(TitleText(current_, n));
  cmdBack->setEnabled(n >= 2 && current_ >= 2);
  cmdFwd->setEnabled(n >= 2 && current_ < n);
  const cycalendar::AppointmentPtr a = CurrentAppointment();
  if (!a) return;
  const cycalendar::DateTimePtr period = a->DateTime();
  const cycalendar::Date now = platform::Clock::nowOle();
  const QString first = period ? DueLine(period->StartDateTime(), period->EndDateTime(), now) : QString();
  lblMessage->setText(first + u'\n' + a->Title());
  if (cmdBack->isVisible()) cmdBack->Draw();
  if (cmdFwd->isVisible()) cmdFwd->Draw();
}

void frmRemind::Form_Show() {
  cmdClose->move(width() - cmdClose->width() - 23 + 10, 10);
  cmdFwd->move(cmdClose->x() - cmdFwd->width() - 5, 10);
  cmdBack->move(12, 10);
  for (ctlButton* b : {cmdBack, cmdFwd, cmdClose})
    if (b->isVisible()) b->Draw();
  cmbRemindAgain->DrawMe(false);
  List->DrawList();
  update();
}

void frmRemind::paintEvent(QPaintEvent*) {
  QImage surface(size(), QImage::Format_ARGB32_Premultiplied);
  {
    QPainter p(&surface);
    p.fillRect(surface.rect(), palette().brush(QPalette::Window));
  }
  shell::frmEmpty::instance().DrawLgIcon(1, surface, Image1->x() - 5, Image1->y());
  QPainter p(this);
  p.drawImage(0, 0, surface);
}

void frmRemind::keyPressEvent(QKeyEvent* e) {
  if (figure::HandleHelpKey(e->key(), e->modifiers())) return;
  QWidget::keyPressEvent(e);
}

void frmRemind::closeEvent(QCloseEvent* e) {
  Form_Unload();
  e->accept();
}

void frmRemind::Form_Unload() {
  // The next batch of reminders gets a new window.
  if (theWindow() == this) theWindow() = nullptr;
  list_.Clear();
  current_ = 0;
  Loaded = false;
}

void frmRemind::CloseReminderWindow(bool ShowOther) {
  QPointer<frmRemind> self(this);
  if (figure::frmFigure* f = figure::frmFigure::instance()) {
    const int index = f->States().IndexOfWindow(this);
    if (index > 0) f->CloseStateByIndex(index, true, ShowOther);
    f->CloseStateByCode(QStringLiteral("Remind"), ShowOther);
  }
  // A window that was not on the figure's stack yet unloads itself.
  if (self && self->Loaded) {
    self->Form_Unload();
    self->hide();
    self->deleteLater();
  }
}

void frmRemind::RemoveCurrentReminder(bool ShowOther) {
  if (list_.Count() < 2) {
    List->Closed = true;
    MustClose = true;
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
  if (!PostponeMoment(cmbRemindAgain->Text(), platform::Clock::nowOle(), at)) {
    engine::engineHost().ShowMessage(
        engine::GetApology() +
            QStringLiteral("ich kann mit dieser Zeitangabe leider nichts anfangen. Gültige Eingaben wären z.B.: "
                           "\"2 Stunden 5 Min.\" oder \"2 Minuten 30 Sekunden\" oder auch \"2,5 Minuten\"."),
        QString(), 32515, 0, true, true);
    return;
  }
  const cycalendar::CalendarPtr calendar = figure::FigureCalendar();
  if (!calendar) return;
  RemoveCurrentReminder(true);
  auto postponed = std::make_shared<cycalendar::SpecialRemindTime>();
  postponed->setRemindAt(at);
  postponed->setAppointment(apm);
  calendar->SpecialRemindTimes().Add(postponed);
  try {
    calendar->SaveSpecialRemindTimes();
  } catch (const std::exception&) {
  }
  refreshRemindIcon();
}

void frmRemind::RunAction(const QString& Word) {
  const QString word = Word.toLower();
  if (word == u"edit")
    OpenForCurrent(openEditor);
  else if (word == u"gotoday")
    OpenForCurrent(openDay);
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
