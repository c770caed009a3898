/*
 * Decodes one code point at a time, with the caller's position as the only state, and encodes by
 * the size of the code point.
 */
#include "report/utf8.h"

std::uint32_t decode_utf8(std::string_view text, std::size_t& pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  // pos must be below text.size() on entry, as this read is not checked.
  const unsigned char lead = byte(pos++);
  if (lead < 0x80) return lead;
  int pending = 0;
  std::uint32_t cp = 0;
  std::uint32_t smallest = 0;  // an overlong form is as broken as a stray byte
  if ((lead & 0xE0) == 0xC0) {
    cp = lead & 0x1F;
    pending = 1;
    smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    cp = lead & 0x0F;
    pending = 2;
    smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    cp = lead & 0x07;
    pending = 3;
    smallest = 0x10000;
  } else {
    return invalid_code_point;
  }
  for (; pending > 0; --pending) {
    // The byte that breaks a sequence is not consumed, so the next call can start a character with
    // it.
    if (pos >= text.size() || (byte(pos) & 0xC0) != 0x80) return invalid_code_point;
    cp = (cp << 6) | (byte(pos++) & 0x3F);
  }
  // The bytes C0 80 give 0, below the two-byte minimum 0x80, and are refused.
  return cp < smallest ? invalid_code_point : cp;
}

void append_utf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    // Six low bits go into the last byte: U+0416 becomes D0 96.
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}
