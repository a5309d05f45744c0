#pragma once
// What the calendar views and task windows share: the arrow buttons of their title rows
// and the keys that step them, opening a view as its figure state, a label that reacts to
// clicks, and the date and text fields that are checked when their focus leaves.
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "controls/ctlButton.h"
#include "controls/ctlOBCombo.h"
#include "controls/ctlOBList.h"
#include "cycalendar/Types.h"

namespace calendar_views {

// A 23 × 23 symbol button of a title row ("\T", "\L", "\R") with its tooltip.
ctlButton* TitleButton(QWidget* parent, const char* name, const QString& caption, const QString& tip);
// Left and Right without a modifier click a view's back and forward buttons while they are
// enabled; true when the key was taken.
bool StepKey(const QKeyEvent* e, ctlButton* Back, ctlButton* Fwd);

// Opens a list window (day view, week view, task list) as its figure state: not modal,
// closed when another state opens, at (59, 40) on the given background. The input line
// comes first when the state is not open yet. False without a figure.
bool OpenViewState(const QString& Code, QWidget* Form, const QImage& Background);
// A view opened by a key or click in a window that had the keyboard (the day view from the
// week view's heading) takes the keyboard over, not the input line beside it.
void KeyboardToOpenedView(QWidget* View);
// Opens an editor window as a modal figure state at (59, 40), also when one of that code
// is open. False (and the window deleted) without a figure.
bool OpenEditorState(const QString& Code, QWidget* Form, bool DontClosePrevious, bool NoAnimation);

// A plain label that reports a left click.
// A caption that acts as a link: a click, or Enter, Space, F4 or Alt+Down while it has the
// keyboard (Tab reaches it; a dotted frame round its text shows it), reports Click.
class ClickLabel : public QLabel {
  Q_OBJECT
 public:
  explicit ClickLabel(QWidget* parent = nullptr);
 signals:
  void Click();

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
};

// The caption at the top of a view's body (bold, a hand cursor, reports clicks) and the
// invisible frame at its place where the date picker opens.
ClickLabel* ViewCaption(QWidget* parent, const char* name, int Width);
QFrame* PickerAnchor(QWidget* parent, const QLabel* Caption);
// The line a view shows in place of its entries while the calendar cannot be read
// (calendar_commands::CalendarUnreadText), over Area of the body; hidden at first.
QLabel* UnreadLine(QWidget* parent, const QRect& Area);
// Gives a list the reminder icons of the host's small icon strip, when that is loaded.
void SetReminderIcons(ctlOBList* List);
// Whether a row of the list is an entry of the same stored appointment (for a series: any
// of its occurrences).
bool ListShowsEntryOf(const ctlOBList* List, const cycalendar::AppointmentPtr& Appmnt);
// Opens the shared date picker at Anchor on Day; it calls Destination's DTPickerFinished.
// WholeWeek picks a whole week.
void ShowDatePicker(QObject* Destination, QWidget* Anchor, cycalendar::Date Day, bool WholeWeek);
// The day the shared date picker ended on; false when it ended without one.
bool PickedDate(cycalendar::Date& Day);

// A field of the dialogs: a text field (no drop button) or a date field (its button opens
// the date picker).
ctlOBCombo* TextField(QWidget* parent, const char* name, const QRect& geometry);
ctlOBCombo* DateField(QWidget* parent, const char* name, const QRect& geometry);

// The check of a date field: an empty text shows the stored day again, an unreadable
// text is emptied; both give false (the caller keeps the focus in the field). A readable
// text becomes the stored day (00:00).
bool CheckDateField(ctlOBCombo* Field, cycalendar::Date& Stored);
// Keeps a first and a last day in order after Dates[Index] changed: the other day moves
// to it. Gives the index of the day that moved, or -1.
int KeepDatesInOrder(std::array<cycalendar::Date, 2>& Dates, int Index);
// Whether an event is a field losing the focus for good (a drop-down or another window
// taking the foreground is no leaving of the field), and why.
bool LeavesField(const QEvent* Event, Qt::FocusReason& Reason);
// After a field was left: keeps the focus in a field that was not accepted. Gives whether
// the mouse press that left it is held back (so the OK button does not act on it).
bool RefuseLeaving(QWidget* Field, bool Accepted, Qt::FocusReason Reason);
// Gives the focus back to a field once the focus change in progress has ended.
void KeepFocus(QWidget* Field);

// A field a window checks when the focus leaves it, with its check.
struct CheckedField {
  ctlOBCombo* Field;
  std::function<bool()> Check;
};
// The field check of a window's event filter: when the focus leaves the text box of one of
// Fields for good, its check runs and Refused says whether the press that left it is held
// back (see RefuseLeaving).
void CheckLeftField(const QObject* Watched, const QEvent* Event, const std::vector<CheckedField>& Fields, bool& Refused);

// Connects a first and a last day field to the shared date picker: it opens on Dates[i]
// once Check(i) accepted the field's text; the picked day becomes Dates[i] and Show(i)
// shows it.
void ConnectDatePickers(QObject* Context, const std::array<ctlOBCombo*, 2>& Fields,
                        std::array<cycalendar::Date, 2>& Dates, const std::function<bool(int)>& Check,
                        const std::function<void(int)>& Show);

}  // namespace calendar_views
