#include "app/char_names.h"

#include <algorithm>
#include <iterator>

#include "report/utf8.h"

namespace {

// What follows a kind's words in its name: nothing, the character itself,
// its code, its code in brackets, or the character and then its code.
enum class shown { nothing, character, code, code_in_brackets, character_and_code };

struct name_form {
  const char* words;
  shown then;
};

struct kind_names {
  char_kind kind;
  name_form russian;
  name_form ascii;
};

// One row per kind.
constexpr kind_names names[] = {
    {char_kind::blank, {"пробел", shown::nothing}, {"a blank", shown::nothing}},
    {char_kind::tab, {"табуляция", shown::nothing}, {"a tab", shown::nothing}},
    {char_kind::line_end,
     {"конец строки", shown::nothing},
     {"the end of the line", shown::nothing}},
    {char_kind::control,
     {"управляющий символ", shown::code},
     {"the control character", shown::code}},
    {char_kind::lower,
     {"строчная буква", shown::character},
     {"the lower-case letter", shown::character}},
    {char_kind::upper,
     {"заглавная буква", shown::character},
     {"the capital letter", shown::character}},
    {char_kind::digit, {"цифра", shown::character}, {"the digit", shown::character}},
    {char_kind::ascii_sign, {"", shown::character}, {"the character", shown::character}},
    {char_kind::no_break_space,
     {"неразрывный пробел", shown::nothing},
     {"a no-break space", shown::code_in_brackets}},
    {char_kind::other_space,
     {"особый пробел", shown::code},
     {"a special space", shown::code_in_brackets}},
    {char_kind::invisible,
     {"невидимый символ", shown::code},
     {"an invisible character", shown::code_in_brackets}},
    {char_kind::byte_order_mark,
     {"метка порядка байтов (невидимый символ U+FEFF)", shown::nothing},
     {"a byte order mark", shown::code_in_brackets}},
    {char_kind::russian,
     {"русская буква", shown::character},
     {"a Cyrillic letter", shown::code_in_brackets}},
    {char_kind::cyrillic,
     {"кириллическая буква", shown::character},
     {"a Cyrillic letter", shown::code_in_brackets}},
    {char_kind::greek,
     {"греческая буква", shown::character},
     {"a Greek letter", shown::code_in_brackets}},
    {char_kind::fullwidth_digit,
     {"полноширинная цифра", shown::character},
     {"a fullwidth digit", shown::code_in_brackets}},
    {char_kind::fullwidth_letter,
     {"полноширинная буква", shown::character},
     {"a fullwidth letter", shown::code_in_brackets}},
    {char_kind::fullwidth_sign,
     {"полноширинный знак", shown::character},
     {"a fullwidth sign", shown::code_in_brackets}},
    {char_kind::other, {"", shown::character_and_code}, {"the character", shown::code}},
};

static_assert(std::size(names) == static_cast<std::size_t>(char_kind::other) + 1);

// The character in the quotes of the language: «c» or 'c'.
std::string quoted(std::uint32_t cp, const char* open, const char* close) {
  std::string s = open;
  append_utf8(s, cp);
  return s + close;
}

std::string name_in(const name_form& form, std::uint32_t cp, const char* open,
                    const char* close) {
  std::string after;
  switch (form.then) {
    case shown::nothing:
      return form.words;
    case shown::character:
      after = quoted(cp, open, close);
      break;
    case shown::code:
      after = unicode_name(cp);
      break;
    case shown::code_in_brackets:
      after = "(" + unicode_name(cp) + ")";
      break;
    case shown::character_and_code:
      after = quoted(cp, open, close) + " (" + unicode_name(cp) + ")";
      break;
  }
  const std::string words = form.words;
  return words.empty() ? after : words + " " + after;
}

// Found by its kind, so that a row in the wrong place is still the right
// one; every kind has a row.
const kind_names& names_of(std::uint32_t cp) {
  const char_kind k = kind_of(cp);
  return *std::find_if(std::begin(names), std::end(names),
                       [k](const kind_names& row) { return row.kind == k; });
}

constexpr char digits[] = "0123456789ABCDEF";

std::string hex_number(unsigned n, int width) {
  std::string s;
  for (; n > 0 || static_cast<int>(s.size()) < width; n >>= 4)
    s.insert(s.begin(), digits[n & 15]);
  return s;
}

}  // namespace

char_kind kind_of(std::uint32_t cp) {
  // A range is checked before any range it touches, or the two are split in
  // one check, so that each end of a range is decided where that range is.
  if (cp == '\t') return char_kind::tab;
  if (cp == '\n' || cp == '\r') return char_kind::line_end;
  if (cp < 0x20) return char_kind::control;
  if (cp == ' ') return char_kind::blank;
  if (cp >= 'a' && cp <= 'z') return char_kind::lower;
  if (cp >= 'A' && cp <= 'Z') return char_kind::upper;
  if (cp >= '0' && cp <= '9') return char_kind::digit;
  if (cp < 0x7F) return char_kind::ascii_sign;
  if (cp < 0xA0) return char_kind::control;  // DEL and the C1 controls
  if (cp == 0xA0) return char_kind::no_break_space;
  // U+2000..U+200A are spaces of set widths, U+200B..U+200F zero-width
  // characters and direction marks.
  if (cp >= 0x2000 && cp <= 0x200F)
    return cp <= 0x200A ? char_kind::other_space : char_kind::invisible;
  if (cp == 0xAD || (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2060 && cp <= 0x2064))
    return char_kind::invisible;
  if (cp == 0x202F || cp == 0x205F || cp == 0x3000 || cp == 0x1680)
    return char_kind::other_space;
  if (cp == 0xFEFF) return char_kind::byte_order_mark;
  if ((cp >= 0x410 && cp <= 0x44F) || cp == 0x401 || cp == 0x451)
    return char_kind::russian;
  if (cp >= 0x370 && cp <= 0x4FF)
    return cp < 0x400 ? char_kind::greek : char_kind::cyrillic;
  if (cp >= 0xFF10 && cp <= 0xFF19) return char_kind::fullwidth_digit;
  if ((cp >= 0xFF21 && cp <= 0xFF3A) || (cp >= 0xFF41 && cp <= 0xFF5A))
    return char_kind::fullwidth_letter;
  if (cp >= 0xFF01 && cp <= 0xFF5E) return char_kind::fullwidth_sign;
  return char_kind::other;
}

bool unseen(char_kind k) {
  return k == char_kind::control || k == char_kind::line_end ||
         k == char_kind::no_break_space || k == char_kind::other_space ||
         k == char_kind::invisible || k == char_kind::byte_order_mark;
}

std::string character_name(std::uint32_t cp) {
  return name_in(names_of(cp).russian, cp, "«", "»");
}

std::string character_name_ascii(std::uint32_t cp) {
  return name_in(names_of(cp).ascii, cp, "'", "'");
}

std::string byte_name(unsigned char byte) {
  return "байт с кодом " + std::to_string(byte);
}

std::string byte_name_ascii(unsigned char byte) {
  return std::string("the byte 0x") + digits[byte >> 4] + digits[byte & 15];
}

std::string unicode_name(std::uint32_t cp) { return "U+" + hex_number(cp, 4); }

char latin_look_alike(std::uint32_t cp) {
  // The Russian letters drawn exactly like a Latin hex digit or type letter
  // (A..J), capital and small.
  struct look_alike {
    std::uint32_t code_point;
    char latin;
  };
  static constexpr look_alike pairs[] = {
      {0x410, 'A'}, {0x412, 'B'}, {0x421, 'C'}, {0x415, 'E'},
      {0x41D, 'H'}, {0x430, 'a'}, {0x441, 'c'}, {0x435, 'e'},
  };
  for (const look_alike& p : pairs)
    if (p.code_point == cp) return p.latin;
  return 0;
}
