// Gallery rows of the menus and their editors: menu bubbles, quick-access menu, user commands, input assistant, icon picker.
#include "Gallery.h"

namespace gallery {

std::vector<GalleryWindow> MenuWindows() {
  return {};
}

}  // namespace gallery
