#include "controls/Metafile.h"

#include <QBuffer>
#include <QImageReader>
#include <QLibrary>
#include <QtEndian>
#include <cstdlib>

extern "C" {
#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/svg.h>
}

#include "platform/LibraryFunction.h"

namespace controls {

namespace {

// The screen resolution metafile sizes are converted at.
constexpr double kDpi = 96.0;

// The readers are opened by their sonames when the first metafile of their kind is read;
// only their headers are used at build time. A reader that can't be opened, or lacks one
// of the functions, reads nothing.
struct WmfFunctions {
  decltype(&wmf_api_create) api_create = nullptr;
  decltype(&wmf_api_destroy) api_destroy = nullptr;
  decltype(&wmf_mem_open) mem_open = nullptr;
  decltype(&wmf_scan) scan = nullptr;
  decltype(&wmf_display_size) display_size = nullptr;
  decltype(&wmf_play) play = nullptr;
  decltype(&wmf_stream_create) stream_create = nullptr;
  decltype(&wmf_stream_destroy) stream_destroy = nullptr;
  decltype(&wmf_svg_function) svg_function = nullptr;  // the SVG output device

  bool complete() const {
    return api_create && api_destroy && mem_open && scan && display_size && play && stream_create &&
           stream_destroy && svg_function;
  }
};

// libwmf, or null when it can't be used.
const WmfFunctions* wmfLibrary() {
  static const WmfFunctions functions = [] {
    WmfFunctions f;
    QLibrary library(QStringLiteral("wmf-0.2"), 7);  // libwmf-0.2.so.7, which brings libwmflite
    if (!library.load()) return f;                   // stays loaded once loaded
    platform::resolveFunction(library, "wmf_api_create", f.api_create);
    platform::resolveFunction(library, "wmf_api_destroy", f.api_destroy);
    platform::resolveFunction(library, "wmf_mem_open", f.mem_open);
    platform::resolveFunction(library, "wmf_scan", f.scan);
    platform::resolveFunction(library, "wmf_display_size", f.display_size);
    platform::resolveFunction(library, "wmf_play", f.play);
    platform::resolveFunction(library, "wmf_stream_create", f.stream_create);
    platform::resolveFunction(library, "wmf_stream_destroy", f.stream_destroy);
    platform::resolveFunction(library, "wmf_svg_function", f.svg_function);
    return f;
  }();
  return functions.complete() ? &functions : nullptr;
}

// libemf2svg's converter, or null when it can't be used.
decltype(&emf2svg) emf2svgFunction() {
  static const decltype(&emf2svg) function = [] {
    decltype(&emf2svg) f = nullptr;
    QLibrary library(QStringLiteral("emf2svg"), 1);  // libemf2svg.so.1
    if (library.load()) platform::resolveFunction(library, "emf2svg", f);
    return f;
  }();
  return function;
}

bool isEmf(const QByteArray& b) {
  // EMR_HEADER record first, with the signature " EMF" at offset 40.
  return b.size() >= 88 && qFromLittleEndian<quint32>(b.constData()) == 1 && b.mid(40, 4) == QByteArray(" EMF", 4);
}

bool isWmf(const QByteArray& b) {
  if (b.size() >= 4 && qFromLittleEndian<quint32>(b.constData()) == 0x9AC6CDD7u) return true;  // placeable
  if (b.size() < 18) return false;
  const quint16 type = qFromLittleEndian<quint16>(b.constData());
  const quint16 headerWords = qFromLittleEndian<quint16>(b.constData() + 2);
  return (type == 1 || type == 2) && headerWords == 9;
}

QByteArray emfToSvg(const QByteArray& bytes) {
  const auto convert = emf2svgFunction();
  if (!convert) return QByteArray();
  QByteArray copy = bytes;  // the reader takes a writable buffer
  char ns[] = "";
  generatorOptions options{};
  options.nameSpace = ns;
  options.verbose = false;
  options.emfplus = true;
  options.svgDelimiter = true;
  char* out = nullptr;
  size_t length = 0;
  convert(copy.data(), size_t(copy.size()), &out, &length, &options);
  QByteArray svg;
  if (out) {
    svg = QByteArray(out, qsizetype(length));
    free(out);
  }
  return svg;
}

QByteArray wmfToSvg(const QByteArray& bytes) {
  const WmfFunctions* wmf = wmfLibrary();
  if (!wmf) return QByteArray();
  QByteArray copy = bytes;
  wmfAPI* api = nullptr;
  wmfAPI_Options options{};
  options.function = wmf->svg_function;
  const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
  if (wmf->api_create(&api, flags, &options) != wmf_E_None) {
    if (api) wmf->api_destroy(api);
    return QByteArray();
  }
  QByteArray svg;
  wmfD_Rect bbox{};
  if (wmf->mem_open(api, reinterpret_cast<unsigned char*>(copy.data()), long(copy.size())) == wmf_E_None &&
      wmf->scan(api, 0, &bbox) == wmf_E_None) {
    unsigned int width = 0, height = 0;
    wmf->display_size(api, &width, &height, kDpi, kDpi);
    wmf_svg_t* device = WMF_SVG_GetData(api);
    device->bbox = bbox;
    device->width = width;
    device->height = height;
    device->flags |= WMF_SVG_INLINE_IMAGES;
    device->out = wmf->stream_create(api, nullptr);
    if (device->out && width > 0 && height > 0 && wmf->play(api, 0, &bbox) == wmf_E_None) {
      char* buffer = nullptr;
      unsigned long length = 0;
      wmf->stream_destroy(api, device->out, &buffer, &length);
      device->out = nullptr;
      if (buffer) svg = QByteArray(buffer, qsizetype(length));
    }
  }
  wmf->api_destroy(api);  // frees the library's own buffers
  return svg;
}

}  // namespace

QByteArray metafileToSvg(const QByteArray& bytes) {
  if (isEmf(bytes)) return emfToSvg(bytes);
  if (isWmf(bytes)) return wmfToSvg(bytes);
  return QByteArray();
}

QSize svgSize(const QByteArray& svg) {
  QBuffer buffer;
  buffer.setData(svg);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "svg");  // Qt loads its SVG plugin on the first use
  reader.setAutoDetectImageFormat(false);
  const QSize size = reader.size();
  return size.isValid() && !size.isEmpty() ? size : QSize();
}

QImage svgImage(const QByteArray& svg, QSize size, QRect clip) {
  if (size.isEmpty()) return QImage();
  QBuffer buffer;
  buffer.setData(svg);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "svg");
  reader.setAutoDetectImageFormat(false);
  reader.setScaledSize(size);
  if (!clip.isNull()) reader.setScaledClipRect(clip);
  return reader.read();
}

}  // namespace controls
