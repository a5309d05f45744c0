#pragma once
// BubbleWindow: the one frame of every window the figure shows as one of its states. The
// figure draws the speech bubble (with its tail towards the figure) as the window's
// background; the frame keeps every control inside the bubble:
//
//   .- bubble ---------------------------------------------------.
//   | [icon]  Title (bold)                    [..] [..] [close] |   title row
//   |         Body(): the window's own controls                 |
//   |                                      [  OK  ] [Abbrechen] |   button row
//   | Hilfe mit F1                                Calyra Orbelin |   footer
//   '-----------------------------------------------------------'
//
// Every part is optional. The window places its own controls in Body()'s coordinates and
// says how large the body is (SetBodySize, or FitBody after placing them); the frame sizes
// the window around it. The bubble's body lies BubbleInset() inside the window (the rest is
// room for the tail), and everything the frame places stays InnerMargin inside that.
// A window never paints its own background: the bubble (or plain white before the figure
// drew one) shows through the body.
//
// The frame owns the keys every window shares; a window's own keyPressEvent sees each key
// first and leaves the rest unaccepted for the frame:
//   F1      the help of the window in front (Shift, Ctrl or Alt: the help menu)
//   Escape  the cancel button, or else CloseByEscape (closes the window's state)
//   Enter   the default button (a focused button presses itself; a multi-line text takes
//           its line break)
//   Tab     the controls from top to bottom, left to right, the button row last (Ctrl+Tab
//           too, which also leaves a multi-line text)
//   a typed character in a window without a text field of its own goes to the figure's
//           input line, so no key is lost.
// What the keys need of the figure comes through BubbleKeyHost, which the figure installs.
#include <QImage>
#include <QLabel>
#include <QMargins>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <Qt>
#include <vector>

#include "controls/ctlButton.h"

class BubbleWindow : public QWidget {
  Q_OBJECT

 public:
  // Where the bubble's outline lies inside the window on each side.
  static constexpr QMargins BubbleInset() { return {14, 2, 14, 12}; }
  // The free room between the outline and anything inside it.
  static constexpr int InnerMargin = 8;
  // The two together: where the frame's parts may go.
  static constexpr QMargins FrameMargins() {
    return BubbleInset() + QMargins(InnerMargin, InnerMargin, InnerMargin, InnerMargin);
  }
  // Room between the rows of the frame.
  static constexpr int RowGap = 8;
  // The large icons of the host window's strip.
  static constexpr QSize LargeIconSize{39, 44};

  enum class ButtonRole { Plain, Default, Cancel };

  // A frameless window that stays on top, named for lookup, with the dialog font and black
  // text on white.
  explicit BubbleWindow(const char* name, QWidget* parent = nullptr);
  ~BubbleWindow() override;

  // The window's own controls live here.
  QWidget* Body() const { return body_; }
  void SetBodySize(const QSize& size);
  // The body just holds its controls (their bounding box from the body's top-left).
  void FitBody();
  // By default the body stands right of the large icon; below it when BelowIcon is true.
  void SetBodyBelowIcon(bool BelowIcon);

  // The title row: a large icon of the host window's strip (0: none) and a bold title.
  void SetIcon(int LargeIcon);
  void SetIconPicture(const QPixmap& Picture);
  QLabel* SetTitle(const QString& Text, const char* LabelName = "lblTitle");
  QLabel* TitleLabel() const { return title_; }
  // The close button at the title row's right ("\C", " Schließen ", the cancel button).
  ctlButton* AddCloseButton(const char* Name = "cmdClose");
  ctlButton* CloseButton() const { return close_; }
  // A button of the title row, placed left of the ones added before (and of the close
  // button). The window owns its look (caption, tooltip, size).
  void AddTitleButton(ctlButton* Button);
  // A control placed in the title row, left-aligned after the title (arrows, captions).
  void AddTitleWidget(QWidget* Widget);
  // A control at the title row's left, before the title (a back button).
  void SetTitleLead(QWidget* Widget);

  // The button row, right-aligned, in the order added ("OK" before "Abbrechen").
  ctlButton* AddButton(const char* Name, const QString& Caption, ButtonRole Role = ButtonRole::Plain);
  const std::vector<ctlButton*>& Buttons() const { return buttons_; }
  // A control at the left end of the button row (a check box, a delete button).
  void AddButtonRowWidget(QWidget* Widget);

  // The footer: "Hilfe mit F1" at the left, the program's name at the right.
  void ShowFooter();

  // The field a user types into first. When the window is first shown while the program is
  // in front, the window takes the keyboard and this field the focus, with its text selected
  // so that typing replaces it (a text box, a combo field or a multi-line text). Shown again,
  // the window keeps its caret and selection.
  void SetFirstField(QWidget* Field);
  QWidget* FirstField() const { return firstField_; }
  // Gives the first field the focus, its text selected.
  void FocusFirstField();
  // Where the keyboard goes when the window gets it: the control that had it last (a text
  // keeps its caret and selection), else the first field, else the first control Tab
  // reaches (a list shows its highlight, a button its focus frame), else the window itself.
  void FocusFirstControl();

  // Where the frame's parts may go, in the window's coordinates.
  QRect InnerRect() const;
  // The body's place in the window.
  QRect BodyRect() const { return body_->geometry(); }

  // Lays the frame out again (after a part changed its size or was hidden).
  void Arrange();

  // A label of the body whose height follows its text wrapped at its width.
  static void FitLabelHeight(QLabel* Label);

 protected:
  bool event(QEvent* e) override;
  bool focusNextPrevChild(bool next) override;
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;
  // Escape in a window without a cancel button: by default the window's state closes.
  virtual void CloseByEscape();

 private:
  // The frame's share of a key the window left unaccepted; true when it took the key.
  bool frameKey(QKeyEvent* e);
  bool hasTextField() const;
  ctlButton* buttonWithRole(bool cancel) const;
  void orderTabChain();
  // Gives the first field the keyboard and selects its text, unless the user has typed into
  // it since the window first showed (a key that came before this deferred step).
  void takeFocusNow();
  QString firstFieldText() const;
  int titleRowHeight() const;
  int buttonRowWidth() const;
  // The steps of Arrange: the width the title row needs, then each row placed in the inner
  // area; a row's step returns the bottom of what is placed so far.
  int titleRowNeed() const;
  void arrangeTitleRow(int left, int innerRight, int top, int titleH);
  int arrangeButtonRow(int innerRight, int bottom);
  int arrangeFooter(int innerW, int bottom);

  QWidget* body_ = nullptr;
  QLabel* icon_ = nullptr;
  QLabel* title_ = nullptr;
  QWidget* titleLead_ = nullptr;
  ctlButton* close_ = nullptr;
  std::vector<ctlButton*> titleButtons_;
  std::vector<QWidget*> titleWidgets_;
  std::vector<ctlButton*> buttons_;
  std::vector<QWidget*> buttonRowWidgets_;
  QLabel* footerHelp_ = nullptr;
  QLabel* footerName_ = nullptr;
  QPointer<QWidget> firstField_;
  std::vector<QPointer<QWidget>> tabUnits_;  // the controls in Tab order
  bool focusPending_ = false;
  bool shownOnce_ = false;
  QString textAtFirstShow_;
  QSize bodySize_{0, 0};
  bool bodyBelowIcon_ = false;
  bool arranging_ = false;
};

// What the frame's keys need of the figure. The figure installs its own with
// setBubbleKeyHost; until then (tools, tests) F1 and typed characters go nowhere and
// Escape hides the window.
class BubbleKeyHost {
 public:
  virtual ~BubbleKeyHost();
  // F1 with its modifiers; true when it was taken.
  virtual bool HelpKey(int Key, Qt::KeyboardModifiers Modifiers);
  // Closes the state the window is shown in.
  virtual void CloseWindow(QWidget* Window);
  // A character typed in a window without a text field: true when it went to a line the
  // user sees.
  virtual bool TypedKey(QWidget* Window, const QString& Text);
};
BubbleKeyHost& bubbleKeyHost();
// Installs a host; nullptr goes back to the quiet one. The caller keeps ownership.
void setBubbleKeyHost(BubbleKeyHost* Host);

namespace controls {

// True for a key event that types a character (no Ctrl, Alt or Meta held).
bool TypesCharacter(const QKeyEvent* e);

// What lies under a control: its window's background (the drawn bubble, or the window's
// colour) at the control's place, however deep the control sits in the window.
QImage BackgroundUnder(const QWidget* Control);

// The picture a bubble window shows as its background; the figure sets it when it draws the
// bubble. Its colour stays white for those who ask the palette for a plain colour.
void SetBubbleBackground(QWidget* Window, const QImage& Background);

}  // namespace controls
