/*
 * Joins six groups of gallery rows into one list, group by group.
 */
#include "Gallery.h"

namespace gallery {

std::vector<GalleryWindow> AllWindows() {
  std::vector<GalleryWindow> all;
  // Each returned vector is a temporary, so its rows can be moved.
  for (auto rows : {FigureWindows, MenuWindows, CalendarEditorWindows, CalendarViewWindows, NotesWindows, ToolWindows})
    for (GalleryWindow& row : rows()) all.push_back(std::move(row));
  return all;
}

}  // namespace gallery
