#include "app/code_line.h"

#include "field/rs_code.h"

namespace {

constexpr char hex_digits[] = "0123456789ABCDEF";

int hex_value(int c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// What stands at a column, as a student would name it. Cyrillic letters
// that look like Latin ones are a common slip, so they are named as such.
std::string describe_found(int c, int next) {
  if (c < 0) return "строка кончилась";
  if (c == '\n' || c == '\r') return "конец строки";
  if (c == '\t') return "табуляция";
  if (c == ' ') return "пробел";
  if (c >= 'a' && c <= 'z') return std::string("строчная буква «") + char(c) + "»";
  if (c > ' ' && c < 0x7F) return std::string("«") + char(c) + "»";
  if ((c == 0xD0 || c == 0xD1) && next >= 0x80 && next < 0xC0)
    return std::string("русская буква «") + char(c) + char(next) + "»";
  return "байт с кодом " + std::to_string(c);
}

}  // namespace

parsed_code_line parse_code_line(std::string_view text) {
  const std::size_t end = text.find('\n');
  std::string_view line = text.substr(0, end);
  if (line.size() > code_line_length) line = line.substr(0, code_line_length);

  // Every column counts; the first wrong one is reported.
  auto at = [&](int p) {
    return p < static_cast<int>(line.size()) ? static_cast<unsigned char>(line[p]) : -1;
  };
  // The line feed that ends the line is named; nothing after it is.
  const std::string_view visible =
      text.substr(0, end == std::string_view::npos ? end : end + 1);
  auto byte = [&](int p) {
    return p < static_cast<int>(visible.size()) ? static_cast<unsigned char>(visible[p])
                                                : -1;
  };
  auto refuse = [&](int column, code_refusal::want expected) {
    code_refusal r;
    r.column = column;
    r.found = byte(column);
    r.next = byte(column + 1);
    r.expected = expected;
    r.byte_order_mark = text.substr(0, 3) == "\xEF\xBB\xBF";
    return parsed_code_line{std::nullopt, r};
  };

  code_line result;
  for (int p = 0; p < code_length; ++p) {
    const int v = hex_value(at(p));
    if (v < 0) return refuse(p, code_refusal::want::hex_digit);
    result.word[code_length - 1 - p] = gf_elem::from_int(v);
  }
  if (at(15) != ' ') return refuse(15, code_refusal::want::blank);
  result.g_type = type_of_letter(static_cast<char>(at(16)));
  if (result.g_type < 0) return refuse(16, code_refusal::want::type_letter);
  return parsed_code_line{result, std::nullopt};
}

std::string explain_refusal(const code_refusal& r) {
  if (r.byte_order_mark)
    return "Файл начинается с метки порядка байтов (BOM). Сохраните code.txt как ANSI "
           "или как UTF-8 без BOM.";
  const char* expected = "";
  switch (r.expected) {
    case code_refusal::want::hex_digit:
      expected = "должна стоять шестнадцатеричная цифра: 0–9 или заглавная латинская A–F";
      break;
    case code_refusal::want::blank:
      expected = "должен стоять один пробел";
      break;
    case code_refusal::want::type_letter:
      expected = "должна стоять буква типа: заглавная латинская от A до J";
      break;
  }
  return "Символ " + std::to_string(r.column + 1) + ": " +
         describe_found(r.found, r.next) + ", а здесь " + expected + ".";
}

std::string word_to_hex(const gf_poly& word) {
  std::string s;
  for (int i = code_length - 1; i >= 0; --i) s += hex_digits[word[i].code()];
  return s;
}

std::optional<gf_poly> word_from_hex(std::string_view hex) {
  if (hex.size() != code_length) return std::nullopt;
  gf_poly word;
  for (int p = 0; p < code_length; ++p) {
    const int v = hex_value(static_cast<unsigned char>(hex[p]));
    if (v < 0) return std::nullopt;
    word[code_length - 1 - p] = gf_elem::from_int(v);
  }
  return word;
}

std::string code_line_text(const gf_poly& word, int g_type) {
  return word_to_hex(word) + ' ' + type_letter(g_type);
}
