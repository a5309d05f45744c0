#pragma once
// The window gallery: every window the figure shows in a bubble, opened on a running figure
// in this process (offscreen, the program's own files, a pinned clock and a small calendar
// and notes store), filled with long German texts. The layout test checks each one; the
// tool window_gallery writes each one as a picture.
//
// Each folder of windows keeps its rows in a file of its own (GalleryFigure.cpp, …); a
// window added to the program joins its folder's table, which the test checks.
#include <QImage>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace figure {
class frmFigure;
}

namespace gallery {

class GalleryProgram;

// Two controls of one container (by object name) that are meant to lie over each other, and
// the one of them a user sees where they do: the one drawn last.
struct Overlap {
  QString Below;
  QString OnTop;
};

struct GalleryWindow {
  // The picture's file name and the test's name: letters and digits only.
  QString Name;
  // The window's class (its object name), to check that every window has a row.
  QString WindowClass;
  // The figure state the window opens as.
  QString State;
  // Opens the window as it opens in the program (typing, a menu, its opener); may wait
  // until the window closes, as modal windows do.
  std::function<void(GalleryProgram&)> Open;
  QList<Overlap> Overlaps = {};
  // Fields and lists (by object name) filled on purpose with a text longer than they can
  // show: a field may cut its text, a list shorten its rows.
  QStringList Cuts = {};
  // The control (by object name) that has the keyboard once the window opened: the field a
  // user types into first. Empty for a window that does not open for typing.
  QString FirstField = {};
  // The controls (by object name) in the order Tab reaches them, for a window that orders
  // them on purpose otherwise than from top to bottom, left to right.
  QStringList TabOrder = {};
  // The field (by object name) whose drop-down list or date picker the row opens once the
  // window settled, as F4 does: the check measures it beside its window.
  QString DropDown = {};
  // The controls (by object name) the window's rules enable in the row's state, and those
  // they disable.
  QStringList Enabled = {};
  QStringList Disabled = {};
  // The button (by object name) that Return in the first field presses: the window's default
  // button in the row's state. Empty: the row names none (a delete button is never one).
  QString DefaultButton = {};
  // The button (by object name) that Escape presses; empty: Escape closes the window.
  QString CancelButton = {};
  // The controls (by object name) the window's rules hide in the row's state.
  QStringList Hidden = {};
  // The text fields (by object name) that hold no more than a given number of characters;
  // every other text field takes a long text whole.
  QList<QPair<QString, int>> Lengths = {};
  // The window's title in the row's state (a new entry, an entry to edit, …); empty: any.
  QString Title = {};
  // The buttons (by object name) that open another state of the window (a page, a hidden
  // part shown), pressed one after the other; the layout is checked in each state.
  QStringList Opens = {};
  // A pair of date fields (by object name), the first before the second.
  QPair<QString, QString> Dates = {};
  // Opens the window once more on what the row's window confirmed (OK): the values changed
  // there must show again. Empty: the row's window keeps nothing to open again.
  std::function<void(GalleryProgram&)> Reopen = {};
  // The keys ("PageUp", "PageDown") the window takes in its lists for a use of its own (to
  // step from one entry to the next); the check of the lists' keys leaves them out.
  QStringList OwnKeys = {};
};

// The row with the fields and lists (by object name) that its long texts fill past their
// width on purpose.
inline GalleryWindow Cutting(GalleryWindow Row, QStringList Cuts) {
  Row.Cuts = std::move(Cuts);
  return Row;
}

// The row with the drop-down (or date picker) of the field of that name open.
inline GalleryWindow Dropping(GalleryWindow Row, QString Field) {
  Row.DropDown = std::move(Field);
  return Row;
}

// The row with the controls its state enables and disables.
inline GalleryWindow Enabling(GalleryWindow Row, QStringList Enabled, QStringList Disabled) {
  Row.Enabled = std::move(Enabled);
  Row.Disabled = std::move(Disabled);
  return Row;
}

// The row with the button Return presses and the one Escape presses (empty: Escape closes
// the window).
inline GalleryWindow Keys(GalleryWindow Row, QString Default, QString Cancel = {}) {
  Row.DefaultButton = std::move(Default);
  Row.CancelButton = std::move(Cancel);
  return Row;
}

// The row with the controls its state hides.
inline GalleryWindow Hiding(GalleryWindow Row, QStringList Hidden) {
  Row.Hidden = std::move(Hidden);
  return Row;
}

// The row with the title its state shows.
inline GalleryWindow Titled(GalleryWindow Row, QString Title) {
  Row.Title = std::move(Title);
  return Row;
}

// The row with the buttons that open the window's other states.
inline GalleryWindow Opening(GalleryWindow Row, QStringList Buttons) {
  Row.Opens = std::move(Buttons);
  return Row;
}

// The row with a pair of date fields.
inline GalleryWindow Dated(GalleryWindow Row, QString First, QString Second) {
  Row.Dates = {std::move(First), std::move(Second)};
  return Row;
}

// The row with the way to open its window again on what it confirmed.
inline GalleryWindow Reopening(GalleryWindow Row, std::function<void(GalleryProgram&)> Reopen) {
  Row.Reopen = std::move(Reopen);
  return Row;
}

// The row with the keys its window takes for itself in its lists.
inline GalleryWindow OwningKeys(GalleryWindow Row, QStringList Keys) {
  Row.OwnKeys = std::move(Keys);
  return Row;
}

// The rows of each folder's windows.
std::vector<GalleryWindow> FigureWindows();
std::vector<GalleryWindow> MenuWindows();
std::vector<GalleryWindow> CalendarEditorWindows();
std::vector<GalleryWindow> CalendarViewWindows();
std::vector<GalleryWindow> NotesWindows();
std::vector<GalleryWindow> ToolWindows();
// All rows.
std::vector<GalleryWindow> AllWindows();

class GalleryProgram {
 public:
  // Starts the figure with everything the program wires, on Monday 14 December 2026, 9:00.
  GalleryProgram();
  ~GalleryProgram();

  figure::frmFigure& Figure() const;
  // Runs a typed sentence as the input line does (Enter); false when it was not understood.
  bool Type(const QString& Sentence);
  // Lets queued events, timers of up to ms and pending paints run.
  void Settle(int ms = 50);
  // Opens the row's window and, once it has settled, hands it to Inspect; closes it after.
  // False when the window did not open within a few seconds.
  bool Show(const GalleryWindow& Row, const std::function<void(QWidget*)>& Inspect);
  // Closes every state the figure has open.
  void CloseAll();
  // The window as it shows on a grey desktop: the bubble with everything drawn in it.
  QImage Picture(QWidget* Window) const;
  // On a real display: the part of the screen that shows the figure and the window.
  QImage ScreenPicture(QWidget* Window) const;

 private:
  // Opens the drop-down (or date picker) of the window's field as F4 does and waits until
  // it shows.
  void openDropDown(QWidget* Window, const QString& Field);
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

// Presses the button of that name in the window as a click on it does (nothing when the
// window has no such button).
void PressButton(const QWidget* Window, const char* Button);

// What is wrong with a window's layout: a shown control outside the bubble's inner area or
// outside the control that holds it (where it would be cut off), a shown control without
// width or height, a label whose text needs more room than it has, a field (line, drop-down,
// date, list) lower than the font it draws with and its frame, a drop-down or line field too
// narrow for its text or a list row shortened with "..." unless the field or list is named in
// Cuts, two controls of one container over each other that are not named in Overlaps or
// where the other one lies on top, a label or field whose text does not stand out from the
// ground under it (a contrast below 4.5:1), two controls of one name, another control than
// FirstField with the keyboard when one is named, a multi-line text taller than its view
// without a scroll bar, a picture that shows nothing (null, wholly transparent or of one
// colour), a cell of a grid list narrower or lower than the picture it draws, a list's
// selected row out of sight or under the fade at the list's edge (or its text not standing out
// from the highlight), a button's caption more than 2 px off its middle, a caption, label or
// list row with an English word of the interface, and the window (its bubble and tail)
// reaching outside the screen's work area. For the figure's
// window: its input line off the figure's sign or under another window. Empty when nothing
// is wrong.
QStringList CheckLayout(const QWidget* Window, const QList<Overlap>& Overlaps, const QStringList& Cuts = {},
                        const QString& FirstField = {});

// Tab pressed again and again from the control with the keyboard, as a keyboard user walks
// the window (Ctrl+Tab out of a multi-line text, whose Tab is a character): a shown, enabled
// field, drop-down, multi-line text, check box or list it never reaches, and a step back up
// before the button row (the chain runs from top to bottom, the button row last, and starts
// over from there). When Order names controls, Tab reaches them in that order instead. The
// keyboard stays where the walk ended.
QStringList CheckTabChain(QWidget* Window, const QStringList& Order = {});

// The drop-down list or date picker open over Window: outside the screen's work area, taller
// than Window, its list outside it, its highlighted row out of sight, a row shortened unless
// MayCut, the picker's day grid wider than the room it is drawn in, or the picker on another
// month than its field's date or without that day marked.
QStringList CheckPopup(const QWidget* Window, bool MayCut);

// The controls (by object name) that are not enabled, and those that are not disabled.
QStringList CheckStates(const QWidget* Window, const QStringList& Enabled, const QStringList& Disabled);

// The window used as a user uses it (it is left as it was): the button Return would press is
// DefaultButton when the row names one, and never a button that deletes (nor one drawn as the
// default); the controls of Hidden are hidden; a click on the caption of each check box and
// option flips it; and each text field (a line field, a drop-down that takes typed text) keeps
// a long text typed into it whole, or as many characters as Lengths names for it. Of the
// figure's window only its input line, which takes a long sentence whole.
QStringList CheckUse(QWidget* Window, const GalleryWindow& Row);

// Return in the first field presses the row's DefaultButton and no button that deletes (the
// window may close with it).
QStringList CheckReturn(QWidget* Window, const GalleryWindow& Row);

// Escape: an open drop-down or date picker closes and leaves the window open; else Escape in
// the first field (or the control with the keyboard) presses the row's CancelButton or
// closes the window.
QStringList CheckEscape(QWidget* Window, const GalleryWindow& Row);

// Each list of the window a keyboard user reaches, and the list of its open drop-down, used
// by keys: Home and End lead to the first and the last row, Down and Up one row on and back,
// PageDown and PageUp at least a row and at most a view on, each time with the highlighted
// row wholly in sight; the wheel turned down over a list longer than its view scrolls it
// down, turned up back up. It would catch a key that a list leaves to the window (Home that
// does nothing), a step by two rows, a page key that moves one row only or past the view, a
// row reached but left out of sight, and a wheel that scrolls the wrong way or not at all.
// Each list is left as it was. The keys of Owned ("PageUp", "PageDown") are left out.
QStringList CheckListKeys(QWidget* Window, const QStringList& Owned = {});

// Space on each check box flips it (and again back); Space on each option chooses it, and
// once more keeps it chosen, with exactly one option of its group chosen each time. It would
// catch a box that ignores Space, an option that Space un-chooses or that leaves a group
// with none (or two) chosen. The choice of each group is left as it was.
QStringList CheckSpace(QWidget* Window);

// Tab from the control with the keyboard all the way round: each stop looks otherwise on the
// window as drawn while it has the keyboard than while the next one has it (a focus frame, a
// caret, a highlighted row), and Shift+Tab from the start reaches the same stops in the
// other order. It would catch a control that draws no focus frame or caret (a user does not
// see where the keys go), a stop that Shift+Tab skips or one it alone reaches, and a window
// whose backward order is not its forward order turned round.
QStringList CheckFocus(QWidget* Window);

// The title the row names for its state (a new entry, an entry to edit): it would catch a
// window that says "bearbeiten" for a new entry or keeps the title of the state before.
QStringList CheckTitle(const QWidget* Window, const GalleryWindow& Row);

// Each button of Opens pressed in turn, and the window's layout (CheckLayout: overlaps,
// controls outside their room, texts cut) checked in the state it opens. It would catch a
// page or a hidden part that lies over the controls of the first state, or that comes out
// of the bubble, which a check of the first state never sees.
QStringList CheckOpenedStates(QWidget* Window, const GalleryWindow& Row);

// A list editor (a list and the fields that show its chosen row): the first text field
// changed on the first row, Down to the next row shows that row's own text (no other row
// took the change), Up to the first row again shows the change (it was kept with its row).
// It would catch an editor that forgets a change when the row changes, or writes it into
// the row it moves to. The first row's text is typed back after.
QStringList CheckRowsKeep(QWidget* Window);

// The second date of Dates set, as typed, to three days before the first and left with Tab:
// the pair ends in order (the window moves the other date, or refuses the earlier one). It
// would catch an end that can lie before its start.
QStringList CheckDatePair(QWidget* Window, const GalleryWindow& Row);

// Each text field of the window typed over with a text of its own ("Geändert 1", …), each
// check box clicked over, each group of options moved to another option: what the window
// shows then, one "name=value" each.
QStringList ChangeValues(QWidget* Window);
// Presses the window's "OK" (the button that confirms what was changed), else the row's
// default button.
void Confirm(QWidget* Window, const GalleryWindow& Row);
// The values of Expected ("name=value") that the window does not show. It would catch,
// with ChangeValues before OK and the window opened again, a value that was not saved, one
// saved into another field or box, and a field that opens with another's value.
QStringList CheckValuesShown(QWidget* Window, const QStringList& Expected);

// Whether a row's window answers Return (it names its default button and its first field)
// and Escape (a bubble window, not the figure's input line).
inline bool AnswersReturn(const GalleryWindow& Row) {
  return !Row.DefaultButton.isEmpty() && !Row.FirstField.isEmpty() && Row.WindowClass != QLatin1String("frmFigure");
}
inline bool AnswersEscape(const GalleryWindow& Row) { return Row.WindowClass != QLatin1String("frmFigure"); }

// All of it with the expectations of a gallery row: the layout, the states, the title, the
// drop-down it opens and its list's keys, the Tab walk and the keyboard seen at each stop both
// ways, then the window used (CheckUse), its lists' keys, Space on its boxes, a list editor's
// rows, the pair of dates and the states its buttons open. Return and Escape each want a
// window of their own, as they may close it; so does a window confirmed and opened again.
QStringList CheckLayout(QWidget* Window, const GalleryWindow& Row);

}  // namespace gallery
