#include "app/code_line.h"

#include "app/char_names.h"
#include "field/rs_code.h"
#include "report/report_encoding.h"

namespace {

// The index is the digit's value, so this table undoes hex_value: index 12 is 'C'. An index must
// stay within 0..15.
constexpr char hex_digits[] = "0123456789ABCDEF";

// The value of a capital hex digit; nothing for any other byte, and for -1,
// the end of the line.
std::optional<int> hex_value(int c) {
  for (int v = 0; v < 16; ++v)
    if (hex_digits[v] == c) return v;
  return std::nullopt;
}

std::string utf8_of(std::uint32_t cp) {
  std::string s;
  append_utf8(s, cp);
  return s;
}

std::string hex_byte(unsigned char byte) {
  return std::string{hex_digits[byte >> 4], hex_digits[byte & 15]};
}

// The character a byte that is no UTF-8 stands for in Windows-1251, the
// encoding Notepad calls ANSI; invalid_code_point for none.
std::uint32_t windows_1251_character(unsigned char byte) {
  std::string text;
  if (!from_report_bytes(std::string{static_cast<char>(byte)}, text))
    return invalid_code_point;
  std::size_t pos = 0;
  return decode_utf8(text, pos);
}

const char* expected_text(code_refusal::want w) {
  switch (w) {
    case code_refusal::want::hex_digit:
      return "должна стоять шестнадцатеричная цифра: 0–9 или заглавная латинская A–F";
    case code_refusal::want::blank:
      return "должен стоять один пробел";
    case code_refusal::want::type_letter:
      break;
  }
  return "должна стоять буква типа: заглавная латинская от A до J";
}

const char* expected_ascii(code_refusal::want w) {
  switch (w) {
    case code_refusal::want::hex_digit:
      return "a hex digit (0-9 or capital A-F)";
    case code_refusal::want::blank:
      return "one blank";
    case code_refusal::want::type_letter:
      break;
  }
  return "the type letter (capital A to J)";
}

// What stands at the refused column, in Russian or in English. A byte that
// is no UTF-8 is named as a byte, with what it means in Windows-1251: such a
// byte is 0x80 or more, so its character there, if any, is no ASCII one.
template <class Name>
std::string found_text(const code_refusal& r, const char* line_ended,
                       std::string (*byte)(unsigned char), const char* in_1251,
                       Name name) {
  if (r.found < 0) return line_ended;
  if (r.character != invalid_code_point) return name(r.character);
  const auto b = static_cast<unsigned char>(r.found);
  std::string s = byte(b);
  const std::uint32_t cp = windows_1251_character(b);
  if (cp != invalid_code_point) s += in_1251 + name(cp);
  return s;
}

}  // namespace

parsed_code_line parse_code_line(std::string_view text, code_source source) {
  const std::size_t end = text.find('\n');
  const std::string_view line = text.substr(0, end).substr(0, code_line_length);

  // Every column counts; the first wrong one is reported.
  auto at = [&](int p) {
    return p < static_cast<int>(line.size()) ? static_cast<unsigned char>(line[p]) : -1;
  };
  // The refused column is at most the line feed's, and a character never
  // runs on over a line feed, so the line feed that ends the line may be
  // named but nothing after it is.
  auto refuse = [&](int column, code_refusal::want expected) {
    code_refusal r;
    r.column = column;
    r.expected = expected;
    r.source = source;
    r.byte_order_mark = text.substr(0, 3) == "\xEF\xBB\xBF";
    if (column < static_cast<int>(text.size())) {
      r.found = static_cast<unsigned char>(text[column]);
      std::size_t pos = static_cast<std::size_t>(column);
      r.character = decode_utf8(text, pos);
    }
    return parsed_code_line{std::nullopt, r};
  };

  code_line result;
  for (int p = 0; p < code_length; ++p) {
    const std::optional<int> v = hex_value(at(p));
    if (!v) return refuse(p, code_refusal::want::hex_digit);
    result.word[code_length - 1 - p] = gf_elem::from_int(*v);
  }
  if (at(15) != ' ') return refuse(15, code_refusal::want::blank);
  result.g_type = type_of_letter(static_cast<char>(at(16)));
  if (result.g_type < 0) return refuse(16, code_refusal::want::type_letter);
  return parsed_code_line{result, std::nullopt};
}

std::string explain_refusal(const code_refusal& r) {
  // In a file the mark comes from the editor's way of saving, so that is
  // what the student has to change; typed, it is a character like any other.
  if (r.byte_order_mark && r.source == code_source::file)
    return "Файл начинается с метки порядка байтов (BOM). Сохраните code.txt как ANSI "
           "или как UTF-8 без BOM.";
  // A typed "c" in the first column reads "Символ 1: строчная буква «c», а здесь должна стоять…".
  return "Символ " + std::to_string(r.column + 1) + ": " +
         found_text(r, "строка кончилась", byte_name, " — в кодировке Windows-1251 это ",
                    character_name) +
         ", а здесь " + expected_text(r.expected) + ".";
}

std::string explain_refusal_ascii(const code_refusal& r) {
  std::string s = "code.txt, character " + std::to_string(r.column + 1) + ": " +
                  found_text(r, "the end of the file", byte_name_ascii,
                             ", in Windows-1251 ", character_name_ascii) +
                  ", but " + expected_ascii(r.expected) + " belongs here";
  if (r.byte_order_mark) s += "; save code.txt as ANSI or as UTF-8 without BOM";
  return s;
}

std::vector<std::string> line_columns(std::string_view text, code_source source) {
  std::vector<std::string> cells;
  std::size_t pos = 0;
  bool ended = false;
  while (static_cast<int>(cells.size()) < code_line_length) {
    if (ended || pos >= text.size()) {
      cells.emplace_back();
      continue;
    }
    const std::size_t start = pos;
    const auto byte = static_cast<unsigned char>(text[start]);
    std::uint32_t cp = byte;
    if (source == code_source::typed) {
      cp = decode_utf8(text, pos);
      if (cp == invalid_code_point) pos = start + 1;
    } else {
      pos = start + 1;
    }
    // In a file every byte but printable ASCII, the tab and the line feed
    // is shown in hex.
    if (cp == '\n') {
      cells.emplace_back("↵");
      ended = true;
    } else if (cp == '\t') {
      cells.emplace_back("⇥");
    } else if (cp == invalid_code_point ||
               (source == code_source::file && (cp < 0x20 || cp >= 0x7F))) {
      cells.push_back(hex_byte(byte));
    } else if (cp == ' ') {
      cells.emplace_back("␣");
    } else if (unseen(kind_of(cp))) {
      cells.push_back(unicode_name(cp));
    } else {
      cells.push_back(utf8_of(cp));
    }
  }
  return cells;
}

// Runs from x^14 down to x^0, the order in which parse_code_line reads the digits.
std::string word_to_hex(const gf_poly& word) {
  std::string s;
  for (int i = code_length - 1; i >= 0; --i) s += hex_digits[word[i].code()];
  return s;
}

std::optional<gf_poly> word_from_hex(std::string_view hex) {
  if (hex.size() != code_length) return std::nullopt;
  gf_poly word;
  for (int p = 0; p < code_length; ++p) {
    const std::optional<int> v = hex_value(static_cast<unsigned char>(hex[p]));
    if (!v) return std::nullopt;
    word[code_length - 1 - p] = gf_elem::from_int(*v);
  }
  return word;
}

std::string word_codes(const gf_poly& word) {
  std::string s;
  for (int i = code_length - 1; i >= 0; --i)
    s += (i < code_length - 1 ? " " : "") + std::to_string(word[i].code());
  return s;
}

std::string symbol_text(gf_elem e) {
  return std::string(1, hex_digits[e.code()]) + " (" + std::to_string(e.code()) + ")";
}

// The 15 digits put the blank in column 15 and the letter in column 16, just where parse_code_line
// looks for them.
std::string code_line_text(const gf_poly& word, int g_type) {
  return word_to_hex(word) + ' ' + type_letter(g_type);
}
