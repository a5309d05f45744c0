/*
 * Converts between QString and single-byte Windows-1252. Codes below 0x80 and from 0xA0 to 0xFF
 * map to themselves; kHigh covers the 32 between them, indexed when decoding and searched when
 * encoding. decodeTextFile tries UTF-8 first and falls back to this table.
 */
#include "platform/Win1252.h"

#include <QStringDecoder>

namespace platform {
namespace {

// Windows-1252 codes 0x80..0x9F; 0 marks the five unassigned codes (kept as C1 controls).
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// U+20AC is found at i = 0 and gives 0x80; U+0081 matches the zero entry at i = 1 and stays 0x81.
char encodeChar(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return char(c);
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == c || (kHigh[i] == 0 && c == 0x80 + i)) return char(0x80 + i);
  return '?';
}

}  // namespace

QByteArray toWin1252(const QString& text) {
  QByteArray out;
  // One byte per UTF-16 unit, so a character stored as a surrogate pair gives two '?'.
  out.resize(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) out[i] = encodeChar(text.at(i).unicode());
  return out;
}

bool fitsWin1252(const QString& text) {
  for (const QChar ch : text) {
    const char16_t c = ch.unicode();
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) continue;
    if (encodeChar(c) == '?') return false;  // '?' itself is below 0x80
  }
  return true;
}

QString fromWin1252(const char* data, qsizetype size) {
  QString out;
  out.resize(size);
  for (qsizetype i = 0; i < size; ++i) {
    const auto b = static_cast<unsigned char>(data[i]);
    char16_t c = b;
    if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80] != 0) c = kHigh[b - 0x80];
    out[i] = QChar(c);
  }
  return out;
}

QString fromWin1252(const QByteArray& bytes) { return fromWin1252(bytes.constData(), bytes.size()); }

QString decodeTextFile(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  // decode() works lazily: storing its result in a QString runs it, so hasError() must come after.
  QString text = utf8.decode(bytes);
  if (!utf8.hasError()) {
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    return text;
  }
  return fromWin1252(bytes);
}

}  // namespace platform
