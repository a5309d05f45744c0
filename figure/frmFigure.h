#pragma once
// The figure window: a small, shaped, topmost window that shows the animated figure.
// Drawing is split by concern: frmFigure_drawing.cpp (frame table, sheets, shape),
// frmFigure_overlays.cpp (status icons, layer bubbles, clock, texts, cursor),
// frmFigure_states.cpp (the state stack the poses live on, minimizing).
#include <QFont>
#include <QImage>
#include <QTimer>
#include <QVector>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

#include "figure/AnimationPlayer.h"
#include "figure/FigureAnimations.h"
#include "figure/FrameTable.h"

namespace figure {

// One entry of the state stack.
struct FigureState {
  QString Code;
  AnimationPtr Animation;
  bool Modal = false;
  bool CloseWhenNoFocus = false;
  bool CloseWhenOtherShown = false;
  bool CloseAtNextClick = false;
  int BubbleX = 0;
  int BubbleY = 0;
  int DefaultBubblePos = 0;
  QString EndAction;
  long ContourAsInFrame = 0;
};

// Optional arguments of NewState.
struct NewStateArgs {
  bool PlayAniOnlyOnce = false;
  bool Modal = false;
  bool CloseWhenNoFocus = false;
  bool CloseWhenOtherShown = false;
  int BubbleX = 0;
  int BubbleY = 0;
  int DefaultBubblePos = 0;
  QString EndAction;
  long ContourAsInFrame = 0;
  bool DontClosePrevious = false;
  bool CloseAtNextClick = false;
  bool AlsoIfAlreadyExists = false;
};

// Arguments of a state without a window anchored at (59, 40).
inline NewStateArgs PoseArgs(bool closeWhenOtherShown, bool closeAtNextClick) {
  NewStateArgs args;
  args.CloseWhenOtherShown = closeWhenOtherShown;
  args.CloseAtNextClick = closeAtNextClick;
  args.BubbleX = 59;
  args.BubbleY = 40;
  return args;
}

class frmFigure : public QWidget, public AnimationPlayerHost {
  Q_OBJECT
 public:
  explicit frmFigure(QWidget* parent = nullptr);
  ~frmFigure() override;

  // The running figure window (null before it exists and after it closed).
  static frmFigure* instance();

  // Brings up the figure: frame table, settings, chains, host window, first frame,
  // position, standby pose, intro.
  void Form_Load();

  // --- frames (frmFigure_drawing.cpp)
  bool LoadAnimationFile(const QString& fileName);
  bool FrameInPicture(long frame) const;
  long PictureOfFrame(long frame) const;
  void LoadAnimationPicture(long sheet);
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

  // --- actions
  void DoAction(const QString& action) override;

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
  int StateCount() const { return int(States.size()); }
  const FigureState& State(int index) const { return States[index - 1]; }
  void RefreshView();
  void Minimize();
  void DeMinimizeMain();
  // Connects the host window's tray clicks, layer timer and shown layer to this figure.
  void ConnectHostWindow();
  bool Minimized = false;

  // --- overlays (frmFigure_overlays.cpp)
  void ShowStatusIcon(long flag);
  void HideStatusIcon(long flag);
  void DrawLayerBubbles(bool doRefresh = false);
  void ClockOn();
  void ClockOff();
  long StatusCount = 0;
  long StatusFlags = 0;
  bool ShowLayerBubbles = false;
  QString MiniNoteText;  // text of the note shown small on the figure
  qint64 ShowIconHandle = 0;  // icon handle (icon cache) that "showicon" draws and frees

  // The window's persistent drawing surface (124 × 96).
  const QImage& Surface() const { return surface_; }
  // The region last given to the window.
  const QRegion& FigureRegion() const { return region_; }

  // Frames per sheet, set at load before the first frame is drawn.
  SheetCounts SheetFrameCount = DefaultSheetFrameCount();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  friend struct FigureTestAccess;

  bool StatusIconsVisible() const;
  void addRuns(long frame, bool drawing, QVector<QRect>& rects);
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

  void CloseTopState(int index, bool doUnload);
  AnimationPtr FindStateAnimation(int index) const;
  void EnterMinimized();
  void LeaveMinimized();
  void tmrNoAction_Timer();
  void tmrHideLayers_Timer();
  void Hide3Dots();
  void Form_Unload();

  FrameTable frames_;
  AnimationPlayer player_;
  FigureAnimations animations_;
  QVector<FigureState> States;
  int ModalCount = 0;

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
};

}  // namespace figure
