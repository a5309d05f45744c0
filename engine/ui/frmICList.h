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
  // A mouse press at a vertical position: completes the input line or enlarges the list.
  void MouseDownAt(int Y);

  int RowHeight = 0;
  bool ShowAbove = false;
  int VisibleRows = 0;
  int MoreOffset = 0;
  QStringList Completions;  // 1-based: element 0 unused
  const QImage& Picture() const { return picture_; }

 signals:
  // A candidate was chosen: the new text of the input line.
  void Accepted(const QString& Text);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;

 private:
  CICWordList list_;
  QString typed_;
  QPoint caret_;
  QRect screen_;
  QImage picture_;
};

}  // namespace engine
