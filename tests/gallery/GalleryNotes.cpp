// Gallery rows of the notes windows: browser, editor, new note, clipboard note, categories, picture viewer, drops.
#include "Gallery.h"

namespace gallery {

std::vector<GalleryWindow> NotesWindows() {
  return {};
}

}  // namespace gallery
