#pragma once
// The figure window: a small, shaped, topmost window that shows the animated figure.
// Drawing is split by concern: frmFigure_drawing.cpp (frame table, sheets, shape),
// frmFigure_overlays.cpp (status icons, layer bubbles, clock, texts, cursor),
// frmFigure_states.cpp (the state stack the poses live on, minimizing).
#include <QElapsedTimer>
#include <QFont>
#include <QPointer>
#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QTimer>
#include <QVector>
#include <QWidget>
#include <array>
#include <deque>
#include <future>
#include <map>
#include <memory>
#include <optional>

#include "engine/EngineHost.h"
#include "figure/AnimationPlayer.h"
#include "figure/FigureAnimations.h"
#include "figure/FigureState.h"
#include "figure/FigureStateHost.h"
#include "figure/FigureWindows.h"
#include "figure/FrameTable.h"
#include "figure/InputHistory.h"

class QLineEdit;
class QMimeData;

namespace figure {

// A press on the figure becomes a drag when the pointer moves more than 3 pixels away
// from it in X or in Y (-1000: no press recorded).
bool IsDragStart(int downX, int downY, int x, int y);
// The hover tooltip of a mouse-button action word; empty for "noaction" and unknown words.
QString ButtonActionTip(const QString& word);
// The shape of a frame's runs (rectangles of one row each, in any order, touching or
// overlapping).
QRegion RegionOfRuns(QVector<QRect> runs);

class frmFigure : public QWidget, public AnimationPlayerHost {
  Q_OBJECT
 public:
  explicit frmFigure(QWidget* parent = nullptr);
  ~frmFigure() override;

  // The running figure window (null before it exists and after it closed).
  static frmFigure* instance();

  // Brings up the figure: frame table, settings, chains, first frame, position, standby
  // pose; then the host window's pictures, bubble picture, command files, quick-access
  // menu, intro and reminders. The program (WhenRest::AfterFirstPaint) loads that second
  // half once the figure is on screen; the first picture needs none of it.
  enum class WhenRest { AtOnce, AfterFirstPaint };
  void Form_Load(WhenRest rest = WhenRest::AtOnce);
  // The second half of Form_Load (runs once).
  void LoadRest();

  // --- frames (frmFigure_drawing.cpp)
  bool LoadAnimationFile(const QString& fileName);
  bool FrameInPicture(long frame) const;
  long PictureOfFrame(long frame) const;
  void LoadAnimationPicture(long sheet);
  // Takes over a sheet being decoded elsewhere; the first frame on it waits for it.
  void AdoptSheet(long sheet, std::future<QImage> picture);
  void DrawFigureFrame(long frame, bool measureOnly, bool keepInterval, bool segmentStart) override;
  void LoadBubbleGraph();

  // --- player (AnimationPlayer)
  void GoToNextAnimation() { player_.GoToNextAnimation(); }
  void LoadStandbyState();
  AnimationPlayer& Player() { return player_; }
  FigureAnimations& Animations() { return animations_; }
  // Rebuild the menu chains (FastMenu) and the reminder chain (RemindMessage) after a
  // settings change.
  void LoadMenuAnimations();
  void LoadRemindAnimation();

  // --- actions (frmFigure_actions.cpp)
  void DoAction(const QString& action) override;
  void ShowWelcome();
  void ShowMenu();

  // --- life cycle (frmFigure.cpp)
  // Plays the good-bye; its actions "beforeend" and "end" end the program.
  void Quit();
  // The autostart question; always false (quitting goes on).
  bool QuitMessage();
  void BeforeUnload();
  // The session ends the program: no good-bye, no question, the rest as at a quit.
  void EndWithoutQuestions();
  // Writes what the figure keeps (notes, position, settings, calendar); opens nothing.
  void SaveKeptData();
  // Saves and releases everything the window keeps (once; also run when it is destroyed).
  void Unload() { Form_Unload(); }
  // Writes the settings table (frmFigure_settings.cpp).
  void SaveSettings();

  // --- input line (frmFigure_input.cpp)
  void AddLastTyped(const QString& CmdStr);
  void ExecInput();
  void StartIA();
  void CloseICForm();
  void ShowStopWatch();
  const InputHistory& History() const { return history_; }
  // A character typed while the figure, or a bubble without a text field of its own, has
  // the keyboard: the input line shows with it (and what is typed next) in it, starting
  // empty unless the line was open, visible and already holding what was typed before.
  // False while a modal state is open: the key is not taken. While the line cannot take
  // it yet (the engine at work, a state opening or closing) the key waits with the other
  // held keys. From is the bubble the key was typed in (null: the figure); the keys typed
  // there after it follow it into the line until the figure has the keyboard.
  bool TypeIntoInputLine(const QString& Text, QWidget* From = nullptr);
  // --- typed keys (frmFigure_keys.cpp)
  // Every key typed at the figure, its input line or a state window passes here before the
  // control with the keyboard sees it. While what the key is meant for is not ready (the
  // engine at work, a state opening or closing, the figure on its way to a pose whose
  // window follows, a window that shows but has not the keyboard yet), or while earlier
  // keys still wait, the key waits and true is returned. The waiting keys go, in the order
  // typed, to the window the user sees once it is there and else to the input line.
  bool HoldKey(QWidget* Window, const QKeyEvent* Key);
  bool HoldsKeys() const { return !heldKeys_.empty(); }
  // The input line shows now, or hides and hands the keyboard to the figure itself, so a
  // hidden line never holds the keyboard.
  void ShowInputLine();
  void HideInputLine();
  // The line belongs to the input pose: the figure sent to a pose without it (a message, a
  // window with a pose of its own) takes the line away at once. This also hides a line that
  // a typed key showed before the figure reached the input pose, where that pose's end would
  // not come now to hide it. Null: the pose of the top state.
  void LeaveInputPoseFor(const AnimationPtr& next);
  // The input line, a child of the window, made when it is first needed: the fonts it
  // draws with are not loaded before the figure is on screen.
  QLineEdit* txtInput();
  // The input line is meant to show (it stays set while the layer bubbles hide the line).
  bool InputShown() const { return inputShown_; }
  // The completion list below the input line is open.
  bool ICListOpen() const { return icListOpen_; }

  // --- reminders and saving (frmFigure_reminders.cpp)
  void RefreshRemindIcon();
  // True when the reminders went into the reminder window.
  bool ShowReminder(const cycalendar::AppointmentCollection& Appmnts, bool Silent);
  void ShowPostponedReminders();
  // The window position (pixels) before a reminder moved it to the screen centre; -1000 = not moved.
  int SavedLeft() const { return savedLeft_; }
  int SavedTop() const { return savedTop_; }

  // --- mouse and drops (frmFigure_mouse.cpp); coordinates in pixels of the window
  void Form_MouseDown(int Button, int X, int Y);
  void Form_MouseDrag(int X, int Y, QPoint globalPos);
  void Form_MouseHover(int X, int Y);
  void Form_MouseUp(int Button, int X, int Y);
  // State 0 enter, 1 leave, 2 over; the action the drop would take (none: IgnoreAction).
  Qt::DropAction Form_OLEDragOver(const QMimeData* Data, Qt::DropActions Effect, int X, int Y, int State);

  // --- states (frmFigure_states.cpp)
  void NewState(const QString& code, AnimationPtr animation, const NewStateArgs& args = {});
  bool CloseStateByIndex(int stateIndex, bool doUnload = false, bool showOther = false);
  bool CloseStateByCode(const QString& code, bool showOther = false);
  bool StateLoaded(const QString& code) const;
  int GetStateIndex(const QString& code) const;
  bool IsModal() const;
  int GetLastModal() const;
  int GetLastCloseAtNextClick() const;
  bool InStandbyState() override;
  AnimationPtr TopStateAnimation() override;
  int StateCount() const { return Stack.StateCount(); }
  const FigureState& State(int index) const { return Stack.State(index); }
  StateStack& States() { return Stack; }
  bool CloseStateByIndexIfNotZero(int stateIndex, bool showOther = false);
  void CloseAllPossibleStates();
  int GetLastCloseAtNextClick2() const;
  int GetClickHandlingState() const;
  bool StateAvailable(const QString& code) const;
  bool NoStateLoaded() const;
  QWidget* CurrBubblhWnd() const;
  void ForceToForeground();
  // The help window closed in front: the keyboard comes back to the program.
  void KeyboardBackFromHelp();
  // (frmFigure_busykeys.cpp) Keys typed while the calendar waits for another program: they are
  // taken in as the wait goes on and held for the window each was typed into, so none reaches
  // a window or message that opens after the wait. Clicks of that time are dropped.
  void TakeInTypedKeys();
  // A state's window was opened by a key or click in a window that had the keyboard (the day
  // view from the week view's heading): it takes the keyboard, not the input line beside it
  // (at once when it is on top, else as it comes on top).
  void TopStateTakesKeyboard(QWidget* Window);
  void StartInput(bool AlsoIfAlreadyLoaded = false);
  void StopInput();

  // --- bubbles (frmFigure_bubbles.cpp)
  void InitBubble(QWidget* Frm, int ArrowPos = 0, int ArrowDir = 0, bool NoArrow = false, const QImage& BGPic = {});
  void ShowStateBubble(int StateIndex);
  void ShowCurrentStateBubble();
  void ReloadCurrentState();
  void LoseFocus();
  void GetFocus();
  bool AppHasFocus(bool IncludeTopWindow) const;
  bool ProgramInFront() const;
  void FlashStateButtons(QWidget* Frm);
  // Checks once (tmrCheckFocus), shortly after the program's front window changed, whether
  // the figure lost or regained the front; it does not tick while nothing changes.
  void ScheduleFocusCheck();
  // Starts (with one check at once) or ends the watch on the front window.
  void WatchFocus(bool on);

  // --- message bubbles (frmFigure_messages.cpp); Title "|" is the program's title
  platform::MsgResult ShowMessage(const engine::MessageRequest& Message);
  void ShowInfoBubble(const QString& Text, QString Title = {}, platform::AnswerIcon Icon = platform::IconNone,
                      bool CloseButton = false,
                      const QString& MoreAction = {}, const QString& ActionAtClose = {}, const QString& StateCode = {},
                      long ContourAsInFrame = 0, bool CloseWhenOtherShown = false, bool ShowCheckBox = false,
                      bool LeaveKeyboard = false);
  void InfoBubble(const QString& Code, bool Modal = false, bool NoShowOtherAtEnd = false,
                  bool DontClosePreviousBubble = false);
  void Show3DotsDlg(bool Perhaps = false);
  void RefreshView();
  void Minimize();
  void DeMinimizeMain();
  // Connects the host window's tray clicks, layer timer and shown layer to this figure.
  void ConnectHostWindow();
  // The figure is minimized to the notification area.
  bool Minimized() const { return minimized_; }

  // --- overlays (frmFigure_overlays.cpp)
  void ShowStatusIcon(long flag);
  void HideStatusIcon(long flag);
  void DrawLayerBubbles(bool doRefresh = false);
  // The temporary clock pose; ClockOff is published with it, while the pose itself ends
  // with the next click or the next state.
  void ClockOn();
  void ClockOff();
  // The status icons shown: how many, and their flags (one bit each).
  long StatusCount() const { return statusCount_; }
  long StatusFlags() const { return statusFlags_; }
  // The desktop-layer bubbles are drawn on the figure (the figure is not redrawn for it).
  bool ShowLayerBubbles() const { return showLayerBubbles_; }
  void setShowLayerBubbles(bool on) { showLayerBubbles_ = on; }
  // The text of the note shown small on the figure.
  const QString& MiniNoteText() const { return miniNoteText_; }
  void setMiniNoteText(const QString& text) { miniNoteText_ = text; }
  // The icon handle (icon cache) that "showicon" draws and frees; the figure owns it.
  qint64 ShowIconHandle() const { return showIconHandle_; }
  void setShowIconHandle(qint64 icon) { showIconHandle_ = icon; }

  // The window's persistent drawing surface (124 × 96).
  const QImage& Surface() const { return surface_; }
  // The region last given to the window.
  const QRegion& FigureRegion() const { return region_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  friend struct FigureTestAccess;
  friend class FigureStateHost;
  friend class HeldKeyFilter;
  friend struct FigureListenAccess;

  // What a drawn picture showed; the same picture is not drawn again.
  struct DrawnPicture {
    long frame, sheet;
    qint64 picture;
    long statusFlags;
    bool statusIcons, layerBubbles, hiddenMark, dragTint, clickTint;
    bool operator==(const DrawnPicture&) const = default;
  };
  std::optional<DrawnPicture> LastDrawn;
  // Sheets being decoded on a worker thread ahead of the frames that need them (the first
  // one is started with the program).
  std::map<long, std::future<QImage>> PendingSheets;
  void PrepareSheets();

  // action words, by group: each takes its own words and says whether it knew the word
  bool LifeAction(const QString& word);
  bool InputLineAction(const QString& word);
  bool PictureAction(const QString& word);
  bool StateAction(const QString& word);
  // the states some action words open, once each
  void OpenClockBubble();
  void OpenRemindBubble();
  void OpenMenuBubble(int MenuType);
  // "showicon": the icon in ShowIconHandle drawn onto the figure, then freed
  void DrawShownIcon();

  // life cycle
  void ShowFirstStart();
  void FirstStartSetup();
  void EndProgram();
  void SavePosition();
  // Sets (true) or removes the autostart entry of the program.
  void WriteAutostart(bool on);
  // The autostart question in the message bubble; the answer (platform::IdYes, IdNo).
  int AskAutostart();
  bool loaded_ = false;
  bool quitting_ = false;
  bool ending_ = false;

  // input line
  void SetUpInputLine();
  QLineEdit* txtInput_ = nullptr;
  bool inputShown_ = false;
  int CompletionTextLen = -1;
  bool icListOpen_ = false;
  engine::CICWordList ICWords;
  bool InputLineEvent(QEvent* event);
  bool txtInput_KeyPress(QKeyEvent* e);
  void txtInput_KeyUp(QKeyEvent* e);
  void Enter();
  void CtrlEnter();
  void UpdateCompletion();
  void tmrCloseInput_Timer();
  InputHistory history_;
  // The line holds what the user typed since the last Enter (or was opened by a typed
  // character): what follows is appended, and the line coming back keeps its caret.
  bool typedAhead_ = false;

  // typed keys that wait (frmFigure_keys.cpp)
  struct HeldKey {
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    bool forLine;  // typed in a bubble after a key that went to the input line
    // Kept for a window while another came by itself: only that window takes it.
    QPointer<QWidget> home = nullptr;
    bool bound = false;
    // Typed while the program was busy, before a message opened: it waits for its window as
    // long as that window is there.
    bool untilHome = false;
  };
  void HoldForWindow(QWidget* Window, const QKeyEvent* Key);
  bool takingIn_ = false;
  void SetUpHeldKeys();
  bool WouldHoldKey(QWidget* Window, const QKeyEvent* Key, bool& forLine);
  void DeliverHeldKeys();
  // Where a held key goes now; null while it waits.
  QWidget* HeldKeyTarget(bool forLine) const;
  // The figure is still on its way to the pose of the top state, which has no window.
  bool PoseSettling() const;
  // The input line takes a key now (not while the engine works or the states change).
  bool LineReady() const;
  // The top window leaves the keyboard to the input line beside it, which the figure's pose
  // has not raised yet.
  bool LineOnItsWay() const;
  // A character the input line cannot take yet waits (in front of the keys after it when
  // it is a held key being delivered).
  void HoldCharacter(const QString& Text);
  bool KeyFilter(QObject* watched, QEvent* event);
  std::deque<HeldKey> heldKeys_;
  QTimer tmrHeldKeys;

  // Typing on while a window opens by itself (frmFigure_typedon.cpp): the keys go on to the
  // window they were typed for, not to the new one.
  void SetUpTypingOn();
  // A state opened by the program on its own opens now (before the window below hides);
  // WithWindow: its window shows later (ByItselfShown).
  void ByItselfOpening(bool WithWindow);
  void ByItselfShown();
  // The state on top came by itself and its window has not been given the keyboard yet: a key
  // now was meant for what was there before.
  bool ByItselfWaits() const;
  // It was shown as usual, with the keyboard (shown again, or held back until the program was
  // in front): the keys are its own.
  void ByItselfReady();
  // The window on top that came by itself takes the keyboard, once the first moment after it
  // showed and any typing on have passed (and while the program is in front).
  void KeyboardToByItself();
  // The window the user types into: the top state's window, not counting states opened by
  // themselves; the figure (its line) when that state has none or leaves it the keyboard.
  QWidget* WindowTypedInto() const;
  // The window the keys go to now; null while a state opened by itself is on top.
  QWidget* TopKeyWindow() const;
  void KeepTypingOn(int PauseLeft);
  // The user types on for the window below (no pause yet).
  bool TypingKeptOn() const;
  bool WouldKeepKey() const;
  // After the pause: the keeping ends and the window that opened by itself gets the keyboard.
  void EndKeepingIfPaused();
  // The user chose the window that came by itself (a click into it): the keys typed from now
  // on are its own; those kept so far still wait for their window.
  void StopKeepingTyping();
  // Keeps the key for the window typed into when it is not meant for the new window.
  bool KeepTypedKey(const QKeyEvent* Key);
  void TypingPaused();
  // Kept keys go to the front of the held keys once their window is back in front.
  bool ReleaseKeptKeys();
  // The kept keys of a window that is no state's (the help), now that it has the keyboard.
  void DeliverKeptKeysTo(QWidget* Window);
  // The window the user types into now: the program's window that got the keyboard last, or
  // the one the figure holds the keyboard for (WindowTypedInto).
  QWidget* WindowWithKeyboard() const;
  QPointer<QWidget> typedInto_;  // the window with the keyboard as the first of them opened
  QPointer<QWidget> lastActiveWindow_;  // the window of the program that got the keyboard last
  bool typingKept_ = false;
  bool byItselfOpening_ = false;  // while such a state is being opened
  bool byItselfReady_ = true;     // the window that came by itself has been given the keyboard
  QPointer<QWidget> keptFor_;
  std::deque<HeldKey> keptKeys_;
  QElapsedTimer lastTyped_;      // since the last key the user typed
  QElapsedTimer byItselfShown_;  // since a window opened by itself showed
  QTimer tmrTypingPause;
  QTimer tmrKeptKeys;
  QTimer tmrByItselfKeyboard;
  // While a timer of the figure opens states, they open by themselves.
  int openingByItself_ = 0;
  QPointer<QWidget> heldKeysWentTo_;  // the window the last held key was delivered to
  QElapsedTimer heldWaiting_;  // since the first waiting key last moved on
  const QKeyEvent* deliveringKey_ = nullptr;
  bool deliveryDeferred_ = false;
  bool deliveringHeld_ = false;
  // The bubble whose typed key went to the line, while it may still get the next keys.
  QPointer<QWidget> lineFrom_;
  // A state window just shown that the window system has not given the keyboard yet.
  QPointer<QWidget> awaitingKeyboard_;
  QElapsedTimer awaitingSince_;

  // The calendar the typed commands use (calendar_commands::CommandsCalendar); null while
  // it cannot start. The first failure is told to the user, later ones only traced.
  cycalendar::CalendarPtr ReachCalendar();
  bool calendarReached_ = false;
  // The calendar was released (its last save, keeping what it cannot write) and the program
  // has not gone on since: the unload and the end saves of one end release it once.
  bool calendarReleased_ = false;
  bool calendarFailureTold_ = false;

  // The window position before a reminder moved it to the screen centre (-1000: not moved).
  int savedLeft_ = -1000;
  int savedTop_ = -1000;

  // timers
  void SetUpTimers();
  void tmrRemind_Timer();
  void tmrSave_Timer();
  void tmrUnmark_Timer();

  // mouse
  int HitTestMenuBubble(int x, int y, bool ForHover) const;
  void DoButtonAction(int Button, int S, int S2);
  // Tab: the keyboard goes to a state's window, onto its first control.
  void handKeyboardTo(QWidget* window);
  // After a click on the figure that left the window in front as it was.
  void KeyboardBackAfterClick();
  // The window is the top state's, in sight, and no input line takes the keyboard beside it.
  bool KeyboardBelongsTo(const QWidget* window) const;
  void GiveKeyboardBack(QWidget* window);
  // The figure got the keyboard (from the window system).
  void FigureGotKeyboard();
  // (frmFigure_keyboardback.cpp) The control with the keyboard in a window of the program
  // other than the figure; null when the figure or no window of the program has it.
  QWidget* KeyboardHolder() const;
  // The states opened from From have closed: a state's window on top gets the keyboard back
  // as it shows again (at once when it shows); another window of the program (the help) gets
  // it now, and true is returned.
  bool KeyboardBackTo(QWidget* From);
  // An ordinary window of the program that is no state's bubble (the help), not a popup.
  static bool OwnWindow(const QWidget* Window);
  // Window shows as the one the keyboard goes back to: it gets it, on that control.
  bool ReturnKeyboardNow(QWidget* Window);
  QPointer<QWidget> keyboardReturn_;  // the control the keyboard goes back to as its window shows
  void SetUpKeyboardBack();
  QPointer<QWidget> keyboardReturning_;  // the control it went back to, until its window has it
  QElapsedTimer keyboardReturnSince_;
  QTimer tmrKeyboardReturn;
  // A message box opens: the control with the keyboard now (null when another program has it).
  QWidget* KeyboardAtMessage();
  // The message box Box is closing (still on the screen): the keyboard goes back to To by the
  // rule of KeyboardBackTo, to the figure's input line and the program's other windows at once.
  void KeyboardBackAfterMessage(QWidget* To, const QWidget* Box);
  QPointer<QWidget> messageReturn_;  // the control the keyboard went back to after a message box
  QElapsedTimer messageReturnSince_;
  QTimer tmrMessageKeyboard;
  QPointer<QWidget> clickedOver_;  // the top state's window when the figure was pressed
  QPointer<QWidget> keyboardBack_;  // where the keyboard goes back once the figure has it
  QElapsedTimer keyboardBackSince_;
  void EndDrag();
  void ShowEngineAnswer();
  int DownX = -1000;
  int DownY = -1000;
  bool ClickHandled = false;
  bool Dragging = false;
  QPoint DragOffset;

  // What the figure uses of its states, bubbles, sounds and help (frmFigure_links.cpp).
  QWidget* topStateWindow() const;
  bool focusLost() const;
  bool stateAvailable(const QString& code) const;
  bool closeClickStates(int S2, bool showOther);
  int lastCloseAtNextClick2() const;
  void showCurrentStateBubble();
  void showTopStateBubble();
  void startInput();
  void flashTopStateButtons();
  void showAlternativesAgain();
  void showInputHint();
  void showGreeting();
  void tellUser(const QString& text, platform::AnswerIcon icon);
  void handleHelpKey(Qt::KeyboardModifiers modifiers);
  void playAlarmTones();
  void playRemindSound(long sound);

  bool StatusIconsVisible() const;
  void addRuns(long frame, bool drawing, QVector<QRect>& rects);
  // The steps of drawing a frame: the window's shape (the frame's runs and the overlays),
  // the time the frame stays, whether the same picture is up already, and the picture.
  void ShapeWindow(const QVector<QRect>& runs, bool statusIcons);
  // Gives the window the figure's region and, while it is in sight, the input line's place.
  void ApplyShape();
  void SetFrameInterval(int delay, bool keepInterval);
  bool AlreadyDrawn(long frame, bool statusIcons, bool segmentStart);
  void PaintFrame(long frame, long j, bool statusIcons, bool segmentStart);
  void keepOnScreen();
  void ReadSettings();
  void PlaceAtSavedPosition();

  void ComposeFigure(bool statusIconsVisible);
  void DrawStatusIcons();
  long HitTestStatusIcon(int x, int y) const;
  long HitTestLayerBubble(int x, int y) const;
  void DrawClock();
  void DrawStopWatchTime();
  void DrawNoteText();
  void SetFigureCursor(long cursor);
  void UpdateFigureCursor();
  void DrawMaskedPicture(const QImage& strip, const QRect& picture, const QRect& mask, QPoint at);

  void ShowStateWindow(const FigureState& state);
  void DeferStateWindow();
  void tmrCheckFocus_Timer();
  void EnterMinimized();
  void LeaveMinimized();
  void tmrNoAction_Timer();
  void tmrHideLayers_Timer();
  void Hide3Dots();
  void Form_Unload();

  // The window's timers, children named after themselves (so that they can be found like
  // its controls); made before the state host, which sets up tmrCheckFocus.
  QTimer* namedTimer(const char* name);
  QTimer* tmrCloseInput = namedTimer("tmrCloseInput");
  QTimer* tmr3Dots = namedTimer("tmr3Dots");
  QTimer* tmrRemind = namedTimer("tmrRemind");
  QTimer* tmrSave = namedTimer("tmrSave");
  QTimer* tmrUnmark = namedTimer("tmrUnmark");
  QTimer* tmrCheckFocus = namedTimer("tmrCheckFocus");

  bool minimized_ = false;
  long statusCount_ = 0;
  long statusFlags_ = 0;
  bool showLayerBubbles_ = false;
  QString miniNoteText_;
  qint64 showIconHandle_ = 0;
  // Frames per sheet, set at load before the first frame is drawn.
  SheetCounts SheetFrameCount = DefaultSheetFrameCount();

  FrameTable frames_;
  AnimationPlayer player_;
  FigureAnimations animations_;
  FigureStateHost stateHost_{*this};
  StateStack Stack{stateHost_};

  long LoadedSheet = 0;
  long SheetFrameOffset = 0;
  int ContourLeft = 124;
  int ContourTop = 95;
  int ContourRight = 0;
  QImage Picture1;
  QImage picBubble;
  QImage surface_;
  QRegion region_;
  bool Moving = false;
  bool HiddenStateMark = false;
  bool DragOverTint = false;
  bool ClickTint = false;
  long FigureCursor = 0;
  QFont textFont_;
  QColor textColor_;
  QTimer tmrHideLayers;
  bool unloaded_ = false;
  bool painted_ = false;
  bool restPending_ = false;
  bool restLoaded_ = false;
  bool watchingFocus_ = false;
  // Since when the keyboard is in a window of the program that the toolkit does not count as
  // active (invalid while it is not).
  QElapsedTimer focusUndecided_;
};

}  // namespace figure
