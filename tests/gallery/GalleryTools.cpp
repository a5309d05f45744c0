// Gallery rows of the desktop tools: result window, stop watch, clock panel, currencies,
// mouse, browser and search engine.
#include "Gallery.h"

namespace gallery {

namespace {

GalleryWindow typed(const char* name, const char* cls, const char* state, const char* sentence) {
  return {QString::fromLatin1(name), QString::fromLatin1(cls), QString::fromLatin1(state),
          [s = QString::fromUtf8(sentence)](GalleryProgram& p) { p.Type(s); }};
}

}  // namespace

std::vector<GalleryWindow> ToolWindows() {
  return {
      typed("ResultOfATerm", "frmResult", "Result", "(1234567,89+987654,321)*3/7"),
      typed("ResultOfAConversion", "frmResult", "Result", "1234,5 Kilometer in Meilen"),
  };
}

}  // namespace gallery
