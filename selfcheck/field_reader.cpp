#include "selfcheck/field_reader.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "app/char_names.h"
#include "field/rs_code.h"
#include "report/utf8.h"

namespace {

// The order of alpha: exponents are taken modulo it.
constexpr int alpha_order = field_size - 1;
// A number is read up to this much; anything larger is no code either.
constexpr int number_cap = 100;

// One character of the student's text: a code point, or -byte for each byte
// of a sequence that is not UTF-8.
std::vector<long> code_points(const std::string& text) {
  std::vector<long> out;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    const std::uint32_t cp = decode_utf8(text, i);
    if (cp != invalid_code_point) {
      out.push_back(static_cast<long>(cp));
      continue;
    }
    for (std::size_t k = start; k < i; ++k)
      out.push_back(-static_cast<long>(static_cast<unsigned char>(text[k])));
  }
  return out;
}

bool is_byte(long cp) { return cp < 0; }

// A character as typed, to quote it. Never a byte that is not UTF-8: that
// one is named where it stands (describe), not quoted.
std::string utf8(long cp) {
  std::string s;
  append_utf8(s, static_cast<std::uint32_t>(cp));
  return s;
}

std::string utf8_range(const std::vector<long>& text, int from, int to) {
  std::string s;
  for (int i = from; i < to; ++i) s += utf8(text[i]);
  return s;
}

// What stands at a column, as a student would name it.
std::string describe(long cp) {
  return is_byte(cp) ? byte_name(static_cast<unsigned char>(-cp))
                     : character_name(static_cast<std::uint32_t>(cp));
}

bool is_separator(long cp) {
  return cp == ' ' || cp == '\t' || cp == ',' || cp == ';' || cp == '\n' || cp == '\r' ||
         cp == 0xA0;
}

// Latin a, Greek alpha and the Russian а, which looks the same.
bool is_alpha(long cp) { return cp == 'a' || cp == 0x3B1 || cp == 0x430; }

bool is_digit(long cp) { return cp >= '0' && cp <= '9'; }

bool is_hex(long cp) {
  return is_digit(cp) || (cp >= 'A' && cp <= 'F') || (cp >= 'a' && cp <= 'f');
}

// The Latin letter a Russian one is drawn like, or 0.
long look_alike(long cp) {
  return is_byte(cp) ? 0 : latin_look_alike(static_cast<std::uint32_t>(cp));
}

// A character that shows nothing: a student cannot find it by looking.
bool is_unseen(long cp) {
  return !is_byte(cp) && unseen(kind_of(static_cast<std::uint32_t>(cp)));
}

// The type a letter names, in either case, as code.txt may have it.
std::optional<int> type_named(long c) {
  for (int t = 0; t < type_count; ++t)
    if (c == type_letter(t) || c == type_letter(t) - 'A' + 'a') return t;
  return std::nullopt;
}

field_text cannot_read(int column, const std::string& found,
                       const std::string& expected) {
  field_text f;
  f.column = column;
  f.why =
      "Символ " + std::to_string(column) + ": " + found + ", а здесь " + expected + ".";
  return f;
}

// A Russian letter where its Latin twin belongs: "Символ 12: русская «А» —
// здесь нужна латинская A."
field_text latin_needed(int column, long cp) {
  field_text f;
  f.column = column;
  f.why = "Символ " + std::to_string(column) + ": русская «" + utf8(cp) +
          "» — здесь нужна латинская " +
          std::string(1, static_cast<char>(look_alike(cp))) + ".";
  return f;
}

constexpr char want_element[] =
    "должен стоять код элемента (число от 0 до 15) или степень вида a^k";

// symbol_numbers: the positions, where a number outside 1..15 is kept as
// typed in `outside` rather than refused.
field_text read_elements(const std::vector<long>& text, bool symbol_numbers = false) {
  field_text f;
  const int n = static_cast<int>(text.size());
  const auto at = [&](int i) { return i < n ? text[i] : -1L; };
  const auto found = [&](int i) {
    return i < n ? describe(text[i]) : "строка кончилась";
  };
  int i = 0;
  while (true) {
    while (i < n && is_separator(text[i])) ++i;
    if (i >= n) return f;
    const int start = i;
    if (is_digit(at(i))) {
      int value = 0;
      while (is_digit(at(i))) {
        value = std::min(value * 10 + static_cast<int>(at(i) - '0'), number_cap);
        ++i;
      }
      if (i < n && !is_separator(at(i)))
        return cannot_read(i + 1, found(i), "должна стоять цифра или пробел");
      if (symbol_numbers && (value < 1 || value > code_length)) {
        f.outside.push_back(utf8_range(text, start, i));
        continue;
      }
      if (value >= field_size) {
        field_text bad;
        bad.column = start + 1;
        bad.why = "Символ " + std::to_string(start + 1) + ": число " +
                  utf8_range(text, start, i) +
                  " — не код элемента: коды от 0 до 15, степени пишутся как a^k.";
        return bad;
      }
      f.written.push_back(value);
    } else if (is_alpha(at(i))) {
      ++i;
      int power = 1;
      const bool exponent = at(i) == '^';
      if (exponent) {
        ++i;
        const bool negative = at(i) == '-';
        if (negative) ++i;
        if (!is_digit(at(i)))
          return cannot_read(i + 1, found(i),
                             "должен стоять показатель степени: целое число");
        power = 0;
        while (is_digit(at(i))) {
          power = (power * 10 + static_cast<int>(at(i) - '0')) % alpha_order;
          ++i;
        }
        if (negative) power = (alpha_order - power) % alpha_order;
      }
      if (i < n && !is_separator(at(i)))
        return cannot_read(i + 1, found(i),
                           exponent ? "должна стоять цифра или пробел"
                                    : "должен стоять знак ^ или пробел");
      // a^k is the element of code k + 1.
      f.written.push_back(power % alpha_order + 1);
    } else {
      return cannot_read(i + 1, found(i), want_element);
    }
  }
}

}  // namespace

field_text read_field(const std::string& text) {
  return read_elements(code_points(text));
}

field_text read_position_field(const std::string& text) {
  return read_elements(code_points(text), true);
}

field_text read_word_field(const std::string& answer, int g_type) {
  const std::vector<long> text = code_points(answer);
  const int n = static_cast<int>(text.size());
  int first = 0, last = n;
  while (first < last && is_separator(text[first])) ++first;
  while (last > first && is_separator(text[last - 1])) --last;
  int token_end = first;
  while (token_end < last && !is_separator(text[token_end])) ++token_end;
  // Two or one characters are a code in decimal; more, a word in hex. A
  // word with a Russian letter drawn like a hex digit, or with a character
  // that shows nothing, is still a word, refused at that character; so is
  // one with more hex digits than half a word and no power in it.
  const auto begin = text.begin() + first, end = text.begin() + token_end;
  const auto hex_digits = std::count_if(begin, end, is_hex);
  const bool odd = std::any_of(begin, end, [](long cp) {
    return !is_hex(cp) && !is_hex(look_alike(cp)) && !is_unseen(cp);
  });
  const bool word_like =
      token_end - first > 2 && hex_digits > 0 &&
      (!odd || (hex_digits > code_length / 2 && std::find(begin, end, '^') == end));
  if (!word_like) return read_elements(text);
  // The character at i, where a digit of the word should stand (or, at the
  // 16th place, nothing more).
  const auto not_a_digit = [&](int i, bool past_end) {
    const long c = text[i];
    if (is_hex(look_alike(c))) return latin_needed(i + 1, c);
    if (is_unseen(c))
      return cannot_read(i + 1, describe(c),
                         past_end ? "слово уже кончилось: невидимый символ надо стереть"
                                  : "должна стоять цифра слова: невидимый символ надо "
                                    "стереть");
    return cannot_read(i + 1, describe(c),
                       past_end ? "слово уже кончилось: в нём 15 шестнадцатеричных цифр, "
                                  "как в code.txt"
                                : "должна стоять шестнадцатеричная цифра слова: 0–9 или "
                                  "A–F");
  };
  for (int i = first; i < token_end && i - first < code_length; ++i)
    if (!is_hex(text[i])) return not_a_digit(i, false);
  if (token_end - first > code_length) {
    const int extra = first + code_length;
    if (!is_hex(text[extra])) return not_a_digit(extra, true);
    return cannot_read(
        extra + 1, "лишняя цифра «" + utf8(text[extra]) + "»",
        "слово уже кончилось: в нём 15 шестнадцатеричных цифр, как в code.txt");
  }
  if (token_end - first < code_length)
    return cannot_read(token_end + 1,
                       token_end < n ? describe(text[token_end]) : "строка кончилась",
                       "должна стоять ещё одна цифра: в слове их 15, как в code.txt");
  // After the word, only its own type letter, as in code.txt.
  const int rest = static_cast<int>(
      std::find_if_not(text.begin() + token_end, text.begin() + last, is_separator) -
      text.begin());
  if (rest < last) {
    const long c = text[rest];
    const std::optional<int> type = type_named(c);
    const std::string own = std::string("может стоять только тип этого слова, ") +
                            type_letter(g_type) + " (или ничего)";
    int rest_end = rest;
    while (rest_end < last && !is_separator(text[rest_end])) ++rest_end;
    // A word typed after the code («тип») is named as typed, not by its
    // first letter; a character in it that shows nothing, or a byte that
    // is no text, where it is: neither can be quoted.
    if (type != g_type && rest_end - rest > 1) {
      for (int i = rest; i < rest_end; ++i)
        if (is_byte(text[i]) || is_unseen(text[i]))
          return cannot_read(i + 1, describe(text[i]), "после 15 цифр слова " + own);
      return cannot_read(rest + 1, "«" + utf8_range(text, rest, rest_end) + "»", own);
    }
    if (look_alike(c)) return latin_needed(rest + 1, c);
    if (!type) return cannot_read(rest + 1, describe(c), "после 15 цифр слова " + own);
    if (*type != g_type)
      return cannot_read(rest + 1, "буква типа «" + utf8(c) + "»", own);
    // Past the letter, nothing but blanks.
    const auto more =
        std::find_if_not(text.begin() + rest + 1, text.begin() + last, is_separator);
    if (more != text.begin() + last)
      return cannot_read(
          static_cast<int>(more - text.begin()) + 1, describe(*more),
          "строка уже кончилась: после слова и буквы типа ничего не пишется");
  }
  std::string digits;
  for (int i = first; i < token_end; ++i)
    digits += static_cast<char>(std::toupper(static_cast<int>(text[i])));
  // Each digit is its symbol's code, x^14 first: C is 12.
  field_text f;
  for (const char d : digits) f.written.push_back(is_digit(d) ? d - '0' : d - 'A' + 10);
  return f;
}
