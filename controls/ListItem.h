#pragma once
// One entry of the list control ctlOBList. A new record is all zero: empty texts, no
// object, kind 0 (text row), colour 0 (black), not bold.
#include <QString>

#include "controls/ListObject.h"

struct ListItem {
  int Top = 0;           // top edge in content pixels
  int Height = 0;
  int WantedTop = 0;     // day schedule: start of the appointment on the hour scale
  int WantedHeight = 0;  // day schedule: length of the appointment on the hour scale
  qint64 Icon = 0;       // icon handle; in the colour styles a BGR colour, -1 none
  bool FullHeight = false;
  QString Text;
  qint32 LongTag = 0;    // owner's number; appointments: 8 = reminder, 16 = reminder only
  QString StringTag;
  int Column = 0;        // cells: 0-based column in their row
  quint8 Type = 0;       // see ListItemType
  quint8 Lines = 0;      // 1 or 2 after the layout
  int FirstLineLen = 0;  // characters on the first line when Lines is 2
  bool Bold = false;
  bool DayHeader = false;
  bool IsLink = false;
  ListObject ObjectTag;
  qint32 ForeColor = 0;  // BGR
};

// Item kinds (ListItem::Type).
namespace ListItemType {
constexpr int TextRow = 0;
constexpr int PictureCell = 1;
constexpr int IconCell = 2;
constexpr int Separator = 3;
constexpr int CheckUnchecked = 4;
constexpr int CheckTicked = 5;
}  // namespace ListItemType
