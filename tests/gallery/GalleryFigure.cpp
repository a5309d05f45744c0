// Gallery rows of the figure's own windows: settings, help menu, about, first start, message bubbles, lists.
#include "Gallery.h"

namespace gallery {

std::vector<GalleryWindow> FigureWindows() {
  return {};
}

}  // namespace gallery
