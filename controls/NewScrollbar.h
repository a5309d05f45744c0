#pragma once
// NewScrollbar: the skinned scroll bar. Two arrow buttons, a track and a thumb, laid out
// along the bar and painted from the host window's button strip with the nine-part
// stretch. The value changes by arrow presses (one step at once, then after 200 ms one
// step every 20 ms), by page steps while the track is held (towards the held point, in
// one direction per press) and by dragging the thumb, and by the wheel: the desktop's
// number of lines (three) times SmallChange a notch, down or right for a turn towards the
// user. It has no keyboard handling.
//
// Setting Min, Max, Value, SmallChange, LargeChange or Enabled clamps the value and
// reports a change; LargeChange 0 switches that recalculation off.
#include <QImage>
#include <QRect>
#include <QTimer>
#include <QWidget>

class NewScrollbar : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int Orientation READ Orientation WRITE setOrientation)
  Q_PROPERTY(int Min READ Min WRITE setMin)
  Q_PROPERTY(int Max READ Max WRITE setMax)
  Q_PROPERTY(int Value READ Value WRITE setValue)
  Q_PROPERTY(int SmallChange READ SmallChange WRITE setSmallChange)
  Q_PROPERTY(int LargeChange READ LargeChange WRITE setLargeChange)
  Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabledValue)
  Q_PROPERTY(bool NoStyle READ NoStyle WRITE setNoStyle)

 public:
  explicit NewScrollbar(QWidget* parent = nullptr);

  // 1 = horizontal (arrows left and right), any other value = vertical.
  int Orientation() const { return orientation_; }
  void setOrientation(int v);
  int Min() const { return min_; }
  void setMin(int v);
  int Max() const { return max_; }
  void setMax(int v);
  int Value() const { return value_; }
  void setValue(int v);
  int SmallChange() const { return smallChange_; }
  void setSmallChange(int v);
  int LargeChange() const { return largeChange_; }
  void setLargeChange(int v);
  // Stored only: input and painting do not consult it.
  bool Enabled() const { return enabled_; }
  void setEnabledValue(bool v);

  // Suppresses the skin of the arrows and the thumb (they are drawn flat then).
  bool NoStyle() const { return noStyle_; }
  void setNoStyle(bool on) { noStyle_ = on; }

  // Geometry of the parts (pixels of the control).
  bool horizontal() const { return orientation_ == 1; }
  int TrackLen() const { return trackLen_; }
  int ThumbSize() const { return thumbSize_; }
  int ThumbPos() const { return thumbPos_; }
  QRect Pfeil(int index) const { return pfeil_[index == 0 ? 0 : 1]; }
  QRect MoveBar() const { return moveBar_; }
  bool ThumbVisible() const { return thumbVisible_; }
  // What the control painted.
  const QImage& Surface() const { return surface_; }

  // Track and thumb colours.
  static QColor TrackFrame() { return QColor(226, 226, 226); }
  static QColor PageFill() { return QColor(219, 227, 243); }

 signals:
  // The value differs from the last one reported. FirstStep is True only for the step an
  // arrow or track press makes at once.
  void Change(bool FirstStep);
  // The thumb was dragged (the value follows without Change until the release).
  void Scroll();
  // A mouse button went down anywhere on the bar.
  void Activated();
  // The pointer moved anywhere over the bar.
  void MouseMove();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;

 private:
  enum class Part { None, Arrow0, Arrow1, Track, Thumb };
  Part partAt(const QPointF& p) const;

  void Layout();
  void RecalcBar(bool FirstStep);
  void DrawBar();
  void DrawArrows(int Pressed);
  void DoStep(bool FirstStep);
  void ensureSurface();

  void arrowDown(int i);
  void arrowMove(int i, const QPointF& p, Qt::MouseButtons buttons);
  void arrowUp();
  void trackDown(const QPointF& p);
  void trackMove(const QPointF& p, Qt::MouseButtons buttons);
  void trackUp();
  void thumbDown(const QPointF& p);
  void thumbMove(const QPointF& p, Qt::MouseButtons buttons);
  void thumbUp();

  void ScrollWaiter_Timer();
  void ScrollInterval_Timer();
  void tmrOut_Timer();

  bool noStyle_ = false;
  int orientation_ = 0;
  int min_ = 0;
  int max_ = 100;
  bool enabled_ = true;
  int value_ = 0;
  int smallChange_ = 1;
  int largeChange_ = 1;

  int LastValue = 0;
  int trackLen_ = 0;
  int thumbSize_ = 0;
  int thumbPos_ = 0;
  int StepSize = 0;
  bool TrackDown = false;
  int HoverArrow = -1;
  bool ThumbHover = false;
  bool ThumbDown = false;
  double DownX = 0, DownY = 0;
  double wheelRest_ = 0;  // steps of a turn not yet made (fractions of a notch)

  QRect pfeil_[2];
  QRect scArea_;
  QRect moveBar_;
  bool thumbVisible_ = false;
  Part pressed_ = Part::None;  // the part that took the press (it keeps the mouse)
  QImage surface_;

  QTimer tmrOut;
  QTimer ScrollWaiter;
  QTimer ScrollInterval;
};
