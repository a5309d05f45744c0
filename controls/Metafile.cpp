#include "controls/Metafile.h"

#include <QtEndian>

extern "C" {
#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/svg.h>
}

namespace controls {

namespace {

// The screen resolution metafile sizes are converted at.
constexpr double kDpi = 96.0;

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
  QByteArray copy = bytes;  // the reader takes a writable buffer
  char ns[] = "";
  generatorOptions options{};
  options.nameSpace = ns;
  options.verbose = false;
  options.emfplus = true;
  options.svgDelimiter = true;
  char* out = nullptr;
  size_t length = 0;
  emf2svg(copy.data(), size_t(copy.size()), &out, &length, &options);
  QByteArray svg;
  if (out) {
    svg = QByteArray(out, qsizetype(length));
    free(out);
  }
  return svg;
}

QByteArray wmfToSvg(const QByteArray& bytes) {
  QByteArray copy = bytes;
  wmfAPI* api = nullptr;
  wmfAPI_Options options{};
  options.function = wmf_svg_function;
  const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
  if (wmf_api_create(&api, flags, &options) != wmf_E_None) {
    if (api) wmf_api_destroy(api);
    return QByteArray();
  }
  QByteArray svg;
  wmfD_Rect bbox{};
  if (wmf_mem_open(api, reinterpret_cast<unsigned char*>(copy.data()), long(copy.size())) == wmf_E_None &&
      wmf_scan(api, 0, &bbox) == wmf_E_None) {
    unsigned int width = 0, height = 0;
    wmf_display_size(api, &width, &height, kDpi, kDpi);
    wmf_svg_t* device = WMF_SVG_GetData(api);
    device->bbox = bbox;
    device->width = width;
    device->height = height;
    device->flags |= WMF_SVG_INLINE_IMAGES;
    device->out = wmf_stream_create(api, nullptr);
    if (device->out && width > 0 && height > 0 && wmf_play(api, 0, &bbox) == wmf_E_None) {
      char* buffer = nullptr;
      unsigned long length = 0;
      wmf_stream_destroy(api, device->out, &buffer, &length);
      device->out = nullptr;
      if (buffer) svg = QByteArray(buffer, qsizetype(length));
    }
  }
  wmf_api_destroy(api);  // frees the library's own buffers
  return svg;
}

}  // namespace

QByteArray metafileToSvg(const QByteArray& bytes) {
  if (isEmf(bytes)) return emfToSvg(bytes);
  if (isWmf(bytes)) return wmfToSvg(bytes);
  return QByteArray();
}

}  // namespace controls
