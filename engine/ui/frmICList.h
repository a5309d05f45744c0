#pragma once
// frmICList: the completion drop-down under the caret of the figure's input line (above
// it when there is no room below). Each row shows the typed part in grey, right-aligned
// to the caret, and the rest of the candidate in black from the caret on; the first
// candidate's row, next to the input line, is highlighted. A click on a row completes the
// input line with it; a click elsewhere enlarges the list to 25 rows. A frameless top
// window that never takes the focus: typing goes on in the input line.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QStringList>
#include <QWidget>

#include "engine/CICWordList.h"

namespace engine {

class frmICList : public QWidget {
  Q_OBJECT

 public:
  explicit frmICList(QWidget* parent = nullptr);
  ~frmICList() override;

  // Lays out and draws the window for List with at most MaxCount rows below (or above)
  // the caret of the figure's input line.
  void Init(const CICWordList& List, int MaxCount, const QString& RealText);
  // The same for a caret at Caret (screen pixels, top of the caret) on a screen of Screen.
  void InitAt(const CICWordList& List, int MaxCount, const QString& RealText, QPoint Caret, QRect Screen);

  // The row under a vertical position (pixels), 0 for none.
  int ItemFromY(int Y) const;

  // The height of one row: the height of "a" in the window's font.
  int RowHeight() const { return rowHeight_; }
  // The window stands above the caret; its rows are drawn bottom-up.
  bool ShowAbove() const { return showAbove_; }
  int VisibleRows() const { return visibleRows_; }
  // How far the rows stand lower: 10 above the caret with the "..." strip, else 0.
  int MoreOffset() const { return moreOffset_; }
  // The rest of row Index's candidate after the typed part (1-based; empty for no row).
  QString Completion(int Index) const { return completions_.value(Index); }
  const QImage& Picture() const { return picture_; }

 signals:
  // A candidate was chosen: the new text of the input line.
  void Accepted(const QString& Text);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;

 private:
  // A mouse press at a vertical position: completes the input line or enlarges the list.
  void MouseDownAt(int Y);

  int rowHeight_ = 0;
  bool showAbove_ = false;
  int visibleRows_ = 0;
  int moreOffset_ = 0;
  QStringList completions_;  // 1-based: element 0 unused
  CICWordList list_;
  QString typed_;
  QPoint caret_;
  QRect screen_;
  QImage picture_;
};

}  // namespace engine
