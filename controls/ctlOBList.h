#pragma once
// ctlOBList: the owner-drawn list most windows are built from: plain pick lists, menus,
// the day schedule, the week list, task lists with check boxes, the notes grid and the
// drop-down of the combo box. Owners set the settings, fill the items, call
// DrawList and react to the signals. Selection belongs to the owner.
//
// Keys and the wheel: while the list has the keyboard, one item carries its highlight
// (drawn light blue, or as a focus frame on the selected item). Up and Down (and Left and
// Right in a grid of cells), Home, End, Page Up and Page Down move it, scrolling it into
// view, and report the move as a press on the new item (ItemMouseDown with the left
// button), so that owners who select on a press select with the keys too. Enter runs the
// highlighted item as a click does (ItemMouseDown, then ItemClick); Space ticks a check
// item (ItemCheck). Every other key goes on to the window. The wheel scrolls by the
// desktop's number of lines a notch (three rows), touchpads by their pixels.
#include <QImage>
#include <QMimeData>
#include <QTimer>
#include <QWidget>
#include <vector>

#include "controls/ListItem.h"
#include "controls/ctlOBCombo.h"
#include "controls/ListSources.h"
#include "cycalendar/Types.h"
#include "platform/Runtime.h"

class ctlOBList : public QWidget {
  Q_OBJECT

 public:
  explicit ctlOBList(QWidget* parent = nullptr);
  ~ctlOBList() override;

  // ---- settings of the owner (stored only: no layout, no redraw) ----
  int ListCount() const { return listCount_; }
  void setListCount(int value) { listCount_ = value; }
  bool ShowScrollBar() const { return showScrollBar_; }
  void setShowScrollBar(bool value) { showScrollBar_ = value; }
  // The content height in pixels, set by the layout.
  int ListHeight() const { return listHeight_; }
  void setListHeight(int value) { listHeight_ = value; }
  bool LineLikeItem() const { return lineLikeItem_; }
  void setLineLikeItem(bool value) { lineLikeItem_ = value; }
  // The cell size of a grid, pixels.
  int CellHeight() const { return cellHeight_; }
  void setCellHeight(int value) { cellHeight_ = value; }
  int CellWidth() const { return cellWidth_; }
  void setCellWidth(int value) { cellWidth_ = value; }
  // Cells start drags to other programs; rows raise StartDrag.
  bool OLEDragable() const { return oleDragable_; }
  void setOLEDragable(bool value) { oleDragable_ = value; }
  bool Dragable() const { return dragable_; }
  void setDragable(bool value) { dragable_ = value; }
  // Icon handles: the small and large link marks, the reminder and reminder-only marks.
  qint64 hIcoLink() const { return hIcoLink_; }
  void setHIcoLink(qint64 value) { hIcoLink_ = value; }
  qint64 hLgIcoLink() const { return hLgIcoLink_; }
  void setHLgIcoLink(qint64 value) { hLgIcoLink_ = value; }
  qint64 hIcoRemind() const { return hIcoRemind_; }
  void setHIcoRemind(qint64 value) { hIcoRemind_ = value; }
  qint64 hIcoOnlyRemind() const { return hIcoOnlyRemind_; }
  void setHIcoOnlyRemind(qint64 value) { hIcoOnlyRemind_ = value; }
  // Rows of several lines.
  bool UseTextPreview() const { return useTextPreview_; }
  void setUseTextPreview(bool value) { useTextPreview_ = value; }
  // The scroll offset in pixels; the view shows the content from here on.
  int ListPos() const { return listPos_; }
  void setListPos(int value) { listPos_ = value; }
  // 0 for none.
  int SelectedItem() const { return selectedItem_; }
  void setSelectedItem(int value) { selectedItem_ = value; }
  // 0 plain, 1 day schedule, 2 colour marks, 3 text only, 4 icons.
  int ListStyle() const { return listStyle_; }
  void setListStyle(int value) { listStyle_ = value; }
  // The row of the drop marker (0 none), and whether it stands before that row.
  int DragOverItem() const { return dragOverItem_; }
  void setDragOverItem(int value) { dragOverItem_ = value; }
  bool DragOverBefore() const { return dragOverBefore_; }
  void setDragOverBefore(bool value) { dragOverBefore_ = value; }
  // Set by an owner just before it closes after a click.
  bool Closed() const { return closed_; }
  void setClosed(bool value) { closed_ = value; }

  // ---- item properties (no layout, no redraw; numbers 0 to ListCount) ----
  QString ItemText(int Item) const;
  void setItemText(int Item, const QString& value);
  qint32 ItemLongTag(int Item) const;
  void setItemLongTag(int Item, qint32 value);
  qint32 ItemForeColor(int Item) const;
  void setItemForeColor(int Item, qint32 value);
  // Published with the other item properties; no list of the program draws a bold row.
  bool ItemBold(int Item) const;
  void setItemBold(int Item, bool value);
  qint64 ItemIcon(int Item) const;
  void setItemIcon(int Item, qint64 value);
  int ItemType(int Item) const;
  void setItemType(int Item, qint64 value);  // outside 0..255: std::overflow_error
  ListObject ItemObjectTag(int Item) const;
  void setItemObjectTag(int Item, const ListObject& value);
  QString ItemStringTag(int Item) const;
  void setItemStringTag(int Item, const QString& value);
  // The whole record (read only), for owners and views that need the layout.
  const ListItem& Item(int Item) const;

  // ---- plain list methods ----
  int AddItem(const QString& Text, int NewPos = 0);
  void RemoveItem(int Index);
  void MoveItem(int FromPos, int ToPos);
  void Clear();
  void EnsureVisible(int Index);
  // Scrolls the least that shows row i whole and clear of the fades at the list's edges (as
  // the arrow keys do); DrawList shows it.
  void scrollIntoView(int i);
  // The "Arial" 10 list font, published for large lists (none of the program's windows asks
  // for it).
  void SetLargeFont();

  // ---- filling ----
  template <class Stack>
  void SetItemsStrLngStrStack(const Stack& Stack_, bool SkipFirst = false, bool UseColorsIcons = false,
                              int ItemType_ = 0, bool EmptyIsLine = false) {
    std::vector<StackEntry> entries;
    const int count = int(Stack_.Count());
    for (int k = 1; k <= count; ++k)
      entries.push_back({QString(Stack_.ItemText(k)), QString(Stack_.ItemData(k)), qint64(Stack_.ItemIndex(k))});
    setItemsFromEntries(entries, SkipFirst, UseColorsIcons, ItemType_, EmptyIsLine);
  }
  void SetAppointments(ListAppointments& Appmnts, platform::Date Day, bool DoClear = true, bool DoCalcSizes = true);
  void SetMultiDayAppointments(const std::vector<platform::Date>& a1Day,
                               const std::vector<ListAppointments*>& a1Appointments);
  void FillTask(int Item, const ListTask& Tsk);
  void SetTasks(const ListTaskCollection* InComplete, const ListTaskCollection* Complete, bool DoCalcSizes = true);
  // the same, straight from the calendar library
  void SetAppointments(cycalendar::Appointments& Appmnts, platform::Date Day, bool DoClear = true,
                       bool DoCalcSizes = true);
  void SetMultiDayAppointments(const std::vector<platform::Date>& a1Day,
                               const std::vector<cycalendar::AppointmentsPtr>& a1Appointments);
  void FillTask(int Item, const cycalendar::TaskPtr& Tsk);
  void SetTasks(const cycalendar::TaskCollection* InComplete, const cycalendar::TaskCollection* Complete,
                bool DoCalcSizes = true);
  void SetNotes(const ListNoteCollection& Notes, qint64 NoteIcon, qint64 LinkIcon,
                const std::shared_ptr<ListNote>& SelNote = nullptr);

  // ---- layout ----
  void CalcSizes();
  int ItemFromPos(int X, int Y, bool AtDrag, bool& Out_FirstHalf) const;
  int ItemFromPos(int X, int Y, bool AtDrag = false) const;
  bool ItemVisible(int Item) const;
  static int GetHourPos(int h) { return h * 24 + 3; }
  void EnsureAppointmentVisible(const ListObject& Appmnt);
  void EnsureAppointmentVisible(const cycalendar::AppointmentPtr& Appmnt);

  // ---- mouse and scrolling ----
  void CheckDragScroll(int X, int Y, int State);
  void StopDragScroll();

  // ---- painting ----
  void DrawList();
  // The painted picture of the control as last drawn.
  const QImage& Surface() const { return surface_; }

  // Text height of "A" in the control's font.
  int lineHeight() const { return LineHeight; }
  // One line of a row's text as the last DrawList painted it: whether it was shortened
  // with "..." to fit, where it stands and its colour.
  struct DrawnLine {
    int Item;
    QString Text;
    bool Cut;
    QRect At;
    QColor Colour;
  };
  const std::vector<DrawnLine>& DrawnLines() const { return drawnLines_; }
  // The icon or picture a cell of a grid drew as the last DrawList painted it: where it stands
  // and the cell it belongs to.
  struct DrawnPicture {
    int Item;
    QRect At;
    QRect Cell;
  };
  const std::vector<DrawnPicture>& DrawnPictures() const { return drawnPictures_; }
  // The width a row needs to show Text on one line: the row's indent, the text and the
  // margin at its right end (and the scroll bar when it is shown).
  int RowWidthFor(const QString& Text) const;

  // The item the keyboard highlight stands on, 0 for none.
  int HighlightedItem() const { return HotItem; }
  // Puts the highlight on an item (0: none); no redraw, no event.
  void SetHighlightedItem(int Index);
  // Whether the keyboard arriving in the list puts the highlight on its first item (the
  // default). Off, the list waits until the user moves the highlight (Up, Down, Home, End):
  // a stray Enter runs nothing.
  void setHighlightOnFocus(bool On) { highlightOnFocus_ = On; }
  // The fill of the highlighted item while it is not the selected one.
  static QColor HighlightFill() { return QColor(221, 231, 250); }
  static QColor HighlightFrame() { return QColor(53, 107, 195); }

 signals:
  void ItemClick(int Index);
  void ItemCheck(int Index);
  void ItemMouseDown(int Index, int Button);
  void ItemRightClick(int Index);
  void NewAppointmentAt(double SlotTime);  // time of day as a date value
  void GetItemPicture(int Index);
  void RightClick();
  void OLECompleteDrag(int DragItem, int Effect);
  void OLEDragDrop(int DragItem, const QMimeData* Data, int& Effect, int Button, int Shift, double X, double Y);
  void OLEDragOver(int DragItem, const QMimeData* Data, int& Effect, int Button, int Shift, double X, double Y,
                   int State);
  void OLEGiveFeedback(int& Effect, bool& DefaultCursors);
  void OLESetData(int DragItem, QMimeData* Data, const QString& DataFormat);
  void OLEStartDrag(int DragItem, QMimeData* Data, int& AllowedEffects);
  void StartDrag(int Index);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  friend class ctlOBListTestAccess;
  struct StackEntry {
    QString text;
    QString data;
    qint64 index;
  };
  void setItemsFromEntries(const std::vector<StackEntry>& entries, bool SkipFirst, bool UseColorsIcons,
                           int ItemType_, bool EmptyIsLine);
  ListItem& at(int Item);
  const ListItem& at(int Item) const;
  void resetItems(int count);
  void syncStorage();

  // life cycle
  void updateSizes();
  void prepareFade();

  // layout
  int indentOfStyle() const;
  void sizeItem(int i);
  int textWidth(const QString& text, bool bold) const;
  void GetTimePos(platform::Date DateTime, platform::Date Day, int& Out_Pos) const;
  platform::Date TimeFromPos(int Y) const;

  // mouse
  void mouseDown(int Button, double X, double Y);
  void mouseMove(int Buttons, double X, double Y);
  // The steps of mouseMove: the pressed look following the pointer; a move with the left
  // button (the thumb, the scroll marks, a drag once the pointer left its place); the thumb;
  // the speed of scrolling at a mark; hovering over the bar or over the items.
  void trackPress(double X, double Y);
  void moveWithLeftButton(double X, double Y);
  void dragThumb(double Y);
  void steerMarkScroll(double Y);
  void hover(double X, double Y);
  void hoverOverItems(double X, double Y);
  void mouseUp(int Button, double X, double Y);
  void SetCursorKind(int k);
  void scrollTick();
  void mouseOutTick();
  void redrawBar();
  void startOleDrag();
  void sendDragOver(QDropEvent* event, int State);

  // keys and wheel
  bool canHighlight(int i) const;
  int firstHighlightable(int from, int step) const;
  int rowStep(int from, int step) const;
  int pageStep(int from, int step) const;
  int keyTarget(const QKeyEvent* event) const;
  void moveHighlight(int to);
  void runHighlighted();
  // The drop-down field that stands on the highlighted row, beside the list; null if none.
  ctlOBCombo* rowDropDown() const;
  int wheelRowPixels() const;
  bool showsHighlight(int i) const;

  // painting
  void copyContainerBackground();
  void DrawHour(QPainter& p, int Hour);
  void DrawScrollBar(QPainter& p);
  // The steps of DrawList: the hour grid and the visible items (and whether items lie above
  // or below the view); the fades and scroll marks at the edges.
  void paintItems(bool& ItemAbove, bool& ItemBelow);
  void paintEdges(bool ItemAbove, bool ItemBelow);
  void DrawItem(QPainter& p, int Index);
  // The steps of DrawItem: where the text starts; the pressed look, the selection and the
  // keyboard highlight (the text colour they leave, the font underlined when pressed); the
  // marks of the display style; the reminder icon (how many icons it took); a picture cell
  // (false when the owner removed the item meanwhile); the text; the drop marker.
  int itemTextLeft(const ListItem& it) const;
  QColor drawItemState(QPainter& p, int Index, QFont& f);
  void drawScheduleLines(QPainter& p, const ListItem& it);
  void drawCellMarks(QPainter& p, int Index);
  void drawStyleMarks(QPainter& p, int Index, int TextTop);
  int drawReminderIcon(QPainter& p, const ListItem& it);
  bool drawPictureCell(QPainter& p, int Index);
  void drawItemText(QPainter& p, int Index, QPoint TopLeft, int Right, bool Selected);
  void drawDropMarker(QPainter& p, int Index, bool IsCell);
  void drawTextLine(QPainter& p, const QRect& r, const QString& text, int Index);
  void blendMarks(QPainter& p, const QImage& mark, int x, int y, bool second, int secondY, int d);

  int listCount_ = 0;
  bool showScrollBar_ = false;
  int listHeight_ = 0;
  bool lineLikeItem_ = false;
  int cellHeight_ = 0;
  int cellWidth_ = 0;
  bool oleDragable_ = false;
  bool dragable_ = false;
  qint64 hIcoLink_ = 0;
  qint64 hLgIcoLink_ = 0;
  qint64 hIcoRemind_ = 0;
  qint64 hIcoOnlyRemind_ = 0;
  bool useTextPreview_ = false;
  int listPos_ = 0;
  int selectedItem_ = 0;
  int listStyle_ = 0;
  int dragOverItem_ = 0;
  bool dragOverBefore_ = false;
  bool closed_ = false;
  std::vector<ListItem> Items{1};  // record 0 is the spare one
  int LineHeight = 13;
  int ScrollBarWidth = 16;
  int VisibleHeight = 0;
  int ControlWidth = 0;
  int UsableWidth = 0;
  int LastColumn = 0;
  int PressedItem = 0;
  int DragItem = 0;
  int MouseDownX = 0;
  int MouseDownY = 0;
  int ScrollDirection = 0;
  int ScrollSpeed = 0;
  bool MarkScrolling = false;
  bool UpMarkShown = false;
  bool DownMarkShown = false;
  bool ScrollBarShown = false;
  int ThumbTop = 0;
  int ThumbHeight = 0;
  bool ThumbHover = false;
  bool ThumbDragging = false;
  int ThumbGrabListPos = 0;
  int CursorKind = 0;
  int HotItem = 0;          // the keyboard highlight
  bool highlightOnFocus_ = true;
  double wheelRest_ = 0;    // wheel pixels not yet scrolled (fractions of a notch)

  QTimer tmrMouseOut;
  QTimer tmrScrollStart;
  QTimer tmrScroll;
  QImage picVerl;      // the fade strip, UsableWidth x 40
  QImage surface_;     // what the control shows
  QImage background_;  // the container's pixels under the control
  QFont font_;
  bool drawing_ = false;
  std::vector<DrawnLine> drawnLines_;
  std::vector<DrawnPicture> drawnPictures_;
};
