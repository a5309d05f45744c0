#pragma once
// Demo window: one list control per display style, filled with sample items, and the
// push buttons and check and option boxes in their states.
#include <QList>
#include <QWidget>

class ctlOBList;
class ctlButton;
class ctlOBCheckBox;
class ControlsDemoII;

class ControlsDemo : public QWidget {
 public:
  explicit ControlsDemo(QWidget* parent = nullptr);
  // The lists in style order 0 to 4, and the picture-cell grid of style 4.
  QList<ctlOBList*> lists() const { return lists_; }
  // Draws every list (after the window was placed).
  void drawAll();
  // The combo boxes, scroll bars, picture views and HTML view below the first part.
  ControlsDemoII* part2() const { return part2_; }

 private:
  ctlOBList* addList(const QString& title, int style, QRect area);
  void addButtonsAndBoxes();
  QList<ctlOBList*> lists_;
  QList<ctlButton*> buttons_;
  QList<ctlOBCheckBox*> boxes_;
  ControlsDemoII* part2_ = nullptr;
};
