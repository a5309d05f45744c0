/*
 * Shared parts of the calendar's windows: title buttons, clickable captions, date fields with
 * their picker, and the opening of a window as a state of the figure. When a field loses the
 * focus, CheckLeftField asks LeavesField whether that counts, runs the field's check and has
 * RefuseLeaving bring the focus back through KeepFocus. A picked day arrives either through
 * PickedDate, read from the shared picker, or through the pointers ConnectDatePickers keeps into
 * the caller's array.
 */
#include "calendar_views/CalendarViewParts.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <algorithm>

#include "calendar_commands/DateExpr.h"
#include "calendar_commands/CalendarViewQueries.h"
#include "calendar_commands/DateTimeText.h"
#include "calendar_commands/LangSpez.h"
#include "controls/DialogParts.h"
#include "controls/ctlButton.h"
#include "controls/frmDTPicker.h"
#include "cycalendar/Appointment.h"
#include "figure/FigureState.h"
#include "figure/frmFigure.h"
#include "platform/Runtime.h"
#include "shell/ui/IconCollection.h"
#include "shell/ui/frmEmpty.h"
#include "shell/ui/modMain.h"
#include "shell/ui/modPopup.h"

namespace calendar_views {

namespace {
constexpr int kTitleButtonSize = 23;
}  // namespace

ctlButton* TitleButton(QWidget* parent, const char* name, const QString& caption, const QString& tip) {
  auto* b = new ctlButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setCaption(caption);
  b->setToolTip(tip);
  b->resize(kTitleButtonSize, kTitleButtonSize);
  return b;
}

bool StepKey(const QKeyEvent* e, ctlButton* Back, ctlButton* Fwd) {
  // Qt can mark arrow keys as keypad keys, so that modifier is ignored. With Shift, Ctrl or Alt
  // held the key is not taken and the caller can pass it on.
  if ((e->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
  ctlButton* step = e->key() == Qt::Key_Left ? Back : (e->key() == Qt::Key_Right ? Fwd : nullptr);
  if (!step || !step->isEnabled()) return false;
  emit step->Click();
  return true;
}

bool OpenViewState(const QString& Code, QWidget* Form, const QImage& Background) {
  figure::frmFigure* f = figure::frmFigure::instance();
  if (!f) return false;
  // Has to precede the filling of args, because LeaveKeyboard below asks whether the input state
  // is loaded by then.
  if (!f->StateLoaded(Code)) f->StartInput(true);
  figure::NewStateArgs args = figure::WindowArgs(Form, false, true);
  args.BubbleBGPic = Background;
  // The input line stays open beside the view and keeps the keyboard: what the user types
  // next is the next sentence.
  args.LeaveKeyboard = f->StateLoaded(QStringLiteral("Input"));
  f->NewState(Code, nullptr, args);
  return true;
}

void KeyboardToOpenedView(QWidget* View) {
  if (figure::frmFigure* f = figure::frmFigure::instance()) f->TopStateTakesKeyboard(View);
}

bool OpenEditorState(const QString& Code, QWidget* Form, bool DontClosePrevious, bool NoAnimation) {
  figure::frmFigure* f = figure::frmFigure::instance();
  // Without a figure nothing takes the form over, so it is deleted here and the caller must not
  // touch it after false. OpenViewState leaves its form alone in the same case.
  if (!f) {
    delete Form;
    return false;
  }
  figure::NewStateArgs args = figure::WindowArgs(Form, true, false);
  args.DontClosePrevious = DontClosePrevious;
  args.AlsoIfAlreadyExists = true;
  f->NewState(Code, NoAnimation ? nullptr : f->Animations().MessageAnimation, args);
  return true;
}

// Reached with the Tab key only: a mouse click does not move the focus here.
ClickLabel::ClickLabel(QWidget* parent) : QLabel(parent) { setFocusPolicy(Qt::TabFocus); }

void ClickLabel::keyPressEvent(QKeyEvent* e) {
  const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
  const int key = e->key();
  const bool press = mods == Qt::NoModifier && (key == Qt::Key_Return || key == Qt::Key_Enter ||
                                                key == Qt::Key_Space || key == Qt::Key_F4);
  // F4 and Alt+Down are the usual keys for opening a drop-down list; they count as a click just
  // like Enter and Space.
  if (press || (mods == Qt::AltModifier && key == Qt::Key_Down)) {
    emit Click();
    return;
  }
  QLabel::keyPressEvent(e);
}

void ClickLabel::paintEvent(QPaintEvent* e) {
  QLabel::paintEvent(e);
  if (!hasFocus()) return;
  QPainter p(this);
  p.setPen(QPen(ctlButton::FocusFrame(), 1, Qt::DotLine));
  // The frame follows the text, not the whole label: a text 60 wide in a label 200 wide gets
  // min(199, 63) = 63. The -1 keeps the right edge inside, since drawRect paints one pixel beyond
  // the given width.
  const int w = std::min(width() - 1, fontMetrics().horizontalAdvance(text()) + 3);
  p.drawRect(QRect(0, 0, w, height() - 1));
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* e) {
  // Releasing the button outside the label cancels the click.
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit Click();
  QLabel::mouseReleaseEvent(e);
}

ClickLabel* ViewCaption(QWidget* parent, const char* name, int Width) {
  auto* label = new ClickLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::PlainText);
  label->setFont(DialogBoldFont());
  // Grows with the font but never below 18: a font height of 15 gives 18, one of 20 gives 22.
  label->setGeometry(0, 0, Width, std::max(18, label->fontMetrics().height() + 2));
  label->setCursor(shell::frmEmpty::instance().curHand());
  return label;
}

QLabel* UnreadLine(QWidget* parent, const QRect& Area) {
  QLabel* label = DialogLabel(parent, "lblUnread", calendar_commands::CalendarUnreadText(), Area);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->hide();
  return label;
}

QFrame* PickerAnchor(QWidget* parent, const QLabel* Caption) {
  auto* frame = new QFrame(parent);
  frame->setObjectName(QStringLiteral("fraPickerPos"));
  frame->setFrameShape(QFrame::NoFrame);
  // The frame lies over the caption, so it must let the mouse through or the caption would get no
  // clicks there. The position is the caption's own, hence parent has to be the caption's parent
  // as well.
  frame->setAttribute(Qt::WA_TransparentForMouseEvents);
  frame->setGeometry(Caption->x(), Caption->y(), std::min(150, Caption->width()), Caption->height());
  return frame;
}

void SetReminderIcons(ctlOBList* List) {
  if (!shell::SmallIcons) return;
  List->setHIcoRemind(shell::SmallIcons->GetIcon(QStringLiteral("|15")));
  List->setHIcoOnlyRemind(shell::SmallIcons->GetIcon(QStringLiteral("|16")));
}

void ShowDatePicker(QObject* Destination, QWidget* Anchor, cycalendar::Date Day, bool WholeWeek) {
  // One picker serves all callers, so the destination and the day are set anew before each
  // showing.
  frmDTPicker& picker = frmDTPicker::Shared();
  picker.setDestinationObject(Destination);
  picker.setSelDay(platform::Day(Day));
  picker.setSelMonth(platform::Month(Day));
  picker.setSelYear(platform::Year(Day));
  picker.setCurMonth(picker.SelMonth());
  picker.setCurYear(picker.SelYear());
  if (WholeWeek) picker.setWholeWeek(true);
  shell::ShowPopupForm(&picker, Anchor, false, false);
}

bool PickedDate(cycalendar::Date& Day) {
  const frmDTPicker& picker = frmDTPicker::Shared();
  // An incomplete choice leaves Day as it was.
  if (picker.SelYear() < 100 || picker.SelMonth() < 1 || picker.SelDay() < 1) return false;
  Day = platform::DateSerial(picker.SelYear(), picker.SelMonth(), picker.SelDay());
  return true;
}

ctlOBCombo* TextField(QWidget* parent, const char* name, const QRect& geometry) {
  auto* c = new ctlOBCombo(parent);
  c->setObjectName(QString::fromLatin1(name));
  c->setHasList(false);
  c->setGeometry(geometry);
  return c;
}

ctlOBCombo* DateField(QWidget* parent, const char* name, const QRect& geometry) {
  auto* c = new ctlOBCombo(parent);
  c->setObjectName(QString::fromLatin1(name));
  c->setIsDate(true);
  c->setGeometry(geometry);
  return c;
}

// Tells whether the field may be left, and changes Stored only for a new, readable date.
// Unreadable text such as "abc" empties the field and refuses; leaving the now empty field puts
// the stored date back and refuses once more; after that the text matches Stored and is accepted.
bool CheckDateField(ctlOBCombo* Field, cycalendar::Date& Stored) {
  const QString text = Field->Text();
  if (text.isEmpty()) {
    Field->setText(calendar_commands::FormatDateDMY(Stored));
    return false;
  }
  // An unchanged field keeps its day.
  if (text == calendar_commands::FormatDateDMY(Stored)) return true;
  const cycalendar::Date value = calendar_commands::ParseDateTimeText(text, calendar_commands::KindDate);
  if (value == -1) {
    Field->setText(QString());
    return false;
  }
  // Only a changed text gets here, so a time of day in Stored is lost only when the user enters
  // another date.
  Stored = calendar_commands::DateOnly(value);
  return true;
}

void KeepFocus(QWidget* Field) {
  QPointer<QWidget> keep(Field);
  // Waits for the event loop, because a focus set while the focus is still moving would be
  // overridden by that move. By then the field may be hidden or deleted, which the guarded pointer
  // and the visibility test cover.
  QTimer::singleShot(0, Field, [keep] {
    if (keep && keep->isVisible()) keep->setFocus(Qt::OtherFocusReason);
  });
}

// The date at Index was just changed and wins; the other one is pulled along. From {10, 5}, Index
// 0 gives {10, 10} and returns 1, Index 1 gives {5, 5} and returns 0. The result names the field
// whose text must be renewed, -1 for none.
int KeepDatesInOrder(std::array<cycalendar::Date, 2>& Dates, int Index) {
  if (Index == 0 && Dates[1] < Dates[0]) {
    Dates[1] = Dates[0];
    return 1;
  }
  if (Index == 1 && Dates[0] > Dates[1]) {
    Dates[0] = Dates[1];
    return 0;
  }
  return -1;
}

void CheckLeftField(const QObject* Watched, const QEvent* Event, const std::vector<CheckedField>& Fields, bool& Refused) {
  Qt::FocusReason reason{};
  if (!LeavesField(Event, reason)) return;
  // Refused is written only when the watched object is the inner text box of a listed field; an
  // accepted field sets it back to false.
  for (const CheckedField& f : Fields)
    if (Watched == f.Field->txt()) Refused = RefuseLeaving(f.Field, f.Check(), reason);
}

void ConnectDatePickers(QObject* Context, const std::array<ctlOBCombo*, 2>& Fields,
                        std::array<cycalendar::Date, 2>& Dates, const std::function<bool(int)>& Check,
                        const std::function<void(int)>& Show) {
  for (int i = 0; i < 2; ++i) {
    ctlOBCombo* field = Fields[size_t(i)];
    // The handlers keep this pointer, so Dates must live as long as the connections to Context do.
    // Check and Show are copied.
    cycalendar::Date* day = &Dates[size_t(i)];
    QObject::connect(field, &ctlOBCombo::BeforeDTPickerShow, Context, [Check, day, i](int& d, int& m, int& y) {
      // Runs first because the check may store a newly typed date, which the picker should then
      // open on. When it refuses, d, m and y stay as the field passed them.
      if (!Check(i)) return;
      d = platform::Day(*day);
      m = platform::Month(*day);
      y = platform::Year(*day);
    });
    QObject::connect(field, &ctlOBCombo::AfterDTPickerShow, Context, [Show, day, i](int d, int m, int y) {
      *day = platform::DateSerial(y, m, d);
      Show(i);
    });
  }
}

bool LeavesField(const QEvent* Event, Qt::FocusReason& Reason) {
  if (Event->type() != QEvent::FocusOut) return false;
  Reason = static_cast<const QFocusEvent*>(Event)->reason();
  // A popup opening over the field, or a switch to another window, is no leaving: checking then
  // would refuse half-typed text.
  return Reason != Qt::PopupFocusReason && Reason != Qt::ActiveWindowFocusReason;
}

bool RefuseLeaving(QWidget* Field, bool Accepted, Qt::FocusReason Reason) {
  if (!Accepted) KeepFocus(Field);
  // The focus is fetched back after any refusal, but true is returned only if a mouse press caused
  // the leaving, so the caller can tell that a click is involved. Leaving by Tab returns false.
  return !Accepted && Reason == Qt::MouseFocusReason;
}

bool ListShowsEntryOf(const ctlOBList* List, const cycalendar::AppointmentPtr& Appmnt) {
  if (!List || !Appmnt) return false;
  // An entry stands for the appointment stored behind it (an occurrence for its series).
  const cycalendar::AppointmentPtr stored = Appmnt->getAppointment();
  // Rows count from 1. Two different occurrences of one series match because the same stored
  // appointment lies behind both; a row whose tag holds no appointment is skipped.
  for (int i = 1; i <= List->ListCount(); ++i) {
    const cycalendar::AppointmentPtr row = List->ItemObjectTag(i).as<cycalendar::Appointment>();
    if (!row) continue;
    const cycalendar::AppointmentPtr behind = row->getAppointment();
    // The test of mine keeps a missing stored appointment from matching a row that has none
    // either.
    for (const cycalendar::AppointmentPtr& mine : {Appmnt, stored})
      if (mine && (row == mine || behind == mine)) return true;
  }
  return false;
}

}  // namespace calendar_views
