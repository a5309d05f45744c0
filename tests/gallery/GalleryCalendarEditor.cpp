// Gallery rows of the appointment editor and its dialogs: series, repetition, categories, calendar settings, rules.
#include "Gallery.h"

namespace gallery {

std::vector<GalleryWindow> CalendarEditorWindows() {
  return {};
}

}  // namespace gallery
