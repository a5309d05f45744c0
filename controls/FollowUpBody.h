#pragma once
// The body of a bubble that tells what has happened and offers what to do next:
//
//   Information: what has happened, wrapped at the body's width
//   (the window's own controls, if any)
//   ---------------------------------------------------------- Line1
//   Möchten Sie...                                             lblDoYouWant
//   the next steps, one row each, the row's action word as its  List
//   string tag
//
// The window makes the parts once, fills the steps, places the information and its own
// controls and then the lower part below them (PlaceSteps).
#include <QFrame>
#include <QLabel>
#include <QString>
#include <QWidget>

#include "controls/ctlOBList.h"

class FollowUpBody {
 public:
  // The room between what stands above the line and "Möchten Sie...", the line in it.
  static constexpr int StepsGap = 30;
  static constexpr int LineAboveQuestion = 14;

  // Makes the parts in Body; the information label gets InformationName.
  FollowUpBody(QWidget* Body, const char* InformationName);

  // Shows Text as the information at Top, Width wide and as high as the text needs (an
  // empty text hides it); gives the bottom of what it took (Top when hidden).
  int ShowInformation(const QString& Text, int Top, int Width);

  // The next steps: text and action word of each row.
  void ClearSteps();
  void AddStep(const QString& Text, const QString& Word);

  // The line and "Möchten Sie..." in the room below Top (the bottom of what stands above),
  // the steps right under the question; all Width wide. Gives the bottom of the list.
  int PlaceSteps(int Top, int Width);

  // The action word of a row in lower case; "" for a row without one.
  QString Word(int Row) const;

  QLabel* Information;
  QFrame* Line;
  QLabel* DoYouWant;
  ctlOBList* List;
};
