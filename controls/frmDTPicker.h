#pragma once
// frmDTPicker: the popup month calendar. A grid of seven columns (Monday first) and six
// week rows, with the month title, the weekday names, the neighbouring months' days in
// grey, today framed red and the picked day (or in week mode the picked week) filled
// blue. It is a popup (see shell/ui/modPopup.h). When the user picks, it calls
// DTPickerFinished (by name, no arguments) on its DestinationObject, which then reads
// SelDay, SelMonth and SelYear; then it closes. Closing for any other reason reports
// nothing. The owner presets the shown month (CurMonth, CurYear) and the picked date.
//
// The picker takes the keyboard itself (its buttons are for the mouse): the arrow keys
// move the picked day (a week in week mode), the page keys by a month, turning the shown
// month along; Enter finishes with the picked date, Escape closes without a result. After
// either the owner's window has the keyboard again. F1 goes on to the owner.
#include <QDate>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class QPainter;
class ctlButton;

class frmDTPicker : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int StateIndex READ StateIndex WRITE setStateIndex)
  Q_PROPERTY(int Border READ Border WRITE setBorder)
  Q_PROPERTY(bool Loaded READ Loaded)
  Q_PROPERTY(int GetMinWidth READ GetMinWidth)

 public:
  explicit frmDTPicker(QWidget* parent = nullptr);
  ~frmDTPicker() override;

  // The one picker the owners share (created on first use).
  static frmDTPicker& Shared();

  int StateIndex() const { return stateIndex_; }
  void setStateIndex(int Index) { stateIndex_ = Index; }
  // Room on the anchor's side for its copy, set by the popup placement (negative: shown above).
  int Border() const { return border_; }
  void setBorder(int value) { border_ = value; }
  // Week mode: a whole week is picked (reset when it closes).
  bool WholeWeek() const { return wholeWeek_; }
  void setWholeWeek(bool on) { wholeWeek_ = on; }
  // The month shown.
  int CurMonth() const { return curMonth_; }
  void setCurMonth(int Month) { curMonth_ = Month; }
  int CurYear() const { return curYear_; }
  void setCurYear(int Year) { curYear_ = Year; }
  // The owner called back with DTPickerFinished.
  QObject* DestinationObject() const { return destinationObject_; }
  void setDestinationObject(QObject* Owner) { destinationObject_ = Owner; }
  // The picked date (preset by the owner).
  int SelDay() const { return selDay_; }
  void setSelDay(int Day) { selDay_ = Day; }
  int SelMonth() const { return selMonth_; }
  void setSelMonth(int Month) { selMonth_ = Month; }
  int SelYear() const { return selYear_; }
  void setSelYear(int Year) { selYear_ = Year; }
  bool Loaded() const { return loaded_; }

  Q_INVOKABLE void Form_BeforeShow();
  int GetMinWidth() const { return GridWidth + 20; }
  Q_INVOKABLE void Form_Show();

  // Hit test in grid pixels: the date of the cell under (X, Y) (in week mode the Monday
  // of its row); false, with the outputs unchanged, off the day cells.
  bool DayFromXY(int X, int Y, int& Out_Day, int& Out_Month, int& Out_Year) const;
  static int LastDayOfMonth(int Month, int Year);
  void DrawMonth();

  // Layout (pixels) and parts, for the owner's tests and the demo.
  int headerHeight() const { return HeaderHeight; }
  int rowHeight() const { return RowHeight; }
  int columnWidth() const { return ColumnWidth; }
  int gridWidth() const { return GridWidth; }
  // Top-left of day cell (row 1-6, column 1-7) inside the grid.
  QPoint cellOrigin(int row, int column) const;
  QDate firstCellDate() const;
  QWidget* picList() const { return picList_; }
  ctlButton* btnBack() const { return btnBack_; }
  ctlButton* btnFwd() const { return btnFwd_; }
  ctlButton* cmdToday() const { return cmdToday_; }
  const QImage& gridSurface() const { return surface_; }

  static QColor Blue() { return QColor(53, 107, 195); }
  static QColor Grey() { return QColor(0xBB, 0xBB, 0xBB); }
  static QColor Red() { return QColor(255, 0, 0); }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void Form_Load();
  void Finish();
  void btnBack_Click();
  void btnFwd_Click();
  void cmdToday_Click();
  void gridMove(const QPointF& pos);
  void gridUp();
  QDate shownMonth() const;
  void moveSelection(int Days, int Months);
  void returnKeyboard(QObject* Owner);
  // The steps of DrawMonth: the month and year; the weekday names; the day cells with the
  // picked day or week, today's frame and the grid lines.
  void drawTitle(QPainter& p);
  void drawWeekdayNames(QPainter& p);
  void drawDays(QPainter& p);

  int stateIndex_ = 0;
  int border_ = 0;
  bool wholeWeek_ = false;
  int curMonth_ = 0;
  int curYear_ = 0;
  QPointer<QObject> destinationObject_;
  int selDay_ = 0;
  int selMonth_ = 0;
  int selYear_ = 0;
  bool loaded_ = false;

  int HeaderHeight = 0, RowHeight = 0, ColumnWidth = 0, FontHeight = 0;
  int GridLeft = 0, GridTop = 0, GridWidth = 0, GridHeight = 0;
  int TodayDay = 0, TodayMonth = 0, TodayYear = 0;
  bool GridMouseDown = false;
  int FirstCellDay = 0;

  QWidget* picList_;
  ctlButton* btnBack_;
  ctlButton* btnFwd_;
  ctlButton* cmdToday_;
  QTimer Timer1;
  QImage surface_;
};
