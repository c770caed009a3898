/*
 * Converts between UTF-8 and Windows-1251 through code points, using arithmetic for the main
 * Cyrillic letters and a table for the other upper bytes. Both directions append to the caller's
 * string, and go on after a bad character so that the whole text comes out.
 */
#include "report/report_encoding.h"

#include "report/utf8.h"

namespace {
// Code points of the bytes 0x80..0xBF; 0 where the code page has none.
constexpr std::uint16_t upper_half[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  //
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  //
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  //
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  //
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  //
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};
}  // namespace

unsigned char cp1251_byte(std::uint32_t cp) {
  if (cp < 0x80) return static_cast<unsigned char>(cp);
  // The letters from U+0410 to U+044F lie in the same order as bytes 0xC0 to 0xFF, so U+0430 gives
  // 0xE0.
  if (cp >= 0x0410 && cp <= 0x044F) return static_cast<unsigned char>(cp - 0x0410 + 0xC0);
  for (int i = 0; i < 64; ++i)
    if (upper_half[i] != 0 && upper_half[i] == cp)
      return static_cast<unsigned char>(0x80 + i);
  return 0;
}

bool from_report_bytes(std::string_view bytes, std::string& utf8) {
  bool ok = true;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    // Only the CR of a pair is dropped; the LF is added on the next round, and a lone CR is kept.
    if (b == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    std::uint32_t cp = b;
    if (b >= 0xC0) {
      cp = 0x0410 + (b - 0xC0);
    } else if (b >= 0x80) {
      cp = upper_half[b - 0x80];
      if (cp == 0) {
        ok = false;
        utf8 += '?';
        continue;
      }
    }
    append_utf8(utf8, cp);
  }
  return ok;
}

bool to_report_bytes(std::string_view utf8, std::string& out) {
  bool ok = true;
  out.reserve(out.size() + utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    // decode_utf8 moves pos forward, which is why the loop header has no increment.
    const std::uint32_t cp = decode_utf8(utf8, pos);
    if (cp == '\n') {
      out += "\r\n";
      continue;
    }
    const unsigned char b = cp == invalid_code_point ? 0 : cp1251_byte(cp);
    // Byte 0 means failure except for code point 0, so both values have to be tested.
    if (b == 0 && cp != 0) {
      ok = false;
      out += '?';
      continue;
    }
    out += static_cast<char>(b);
  }
  return ok;
}
