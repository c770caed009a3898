// The first line of code.txt: 15 capital hex digits (x^14 first), a blank
// and the type letter A..J. Pure: reading the file and the messages on the
// console are the driver's.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "field/gf_poly.h"

// Characters of the line that count; the rest of the file is never read.
inline constexpr int code_line_length = 17;

struct code_line {
  gf_poly word;    // index i holds the coefficient of x^i
  int g_type = 0;  // 0..9, from 'A'..'J'
};

// Why a line is refused: the first character at fault.
struct code_refusal {
  enum class want { hex_digit, blank, type_letter };
  int column = 0;  // 0..16
  int found = -1;  // the byte there, or -1 when the line ended before it
  int next = -1;   // the byte after it, or -1 (names a two-byte letter)
  want expected = want::hex_digit;
  bool byte_order_mark = false;  // the text begins with the UTF-8 mark
};

// Exactly one of the two is set.
struct parsed_code_line {
  std::optional<code_line> line;
  std::optional<code_refusal> refusal;
};

// The content of code.txt, or at least its first 17 characters. Only the
// characters before the first line feed count, and at most 17 of them.
parsed_code_line parse_code_line(std::string_view text);

// One sentence for the student, in Russian: which character, in which
// column (counted from 1), and what belongs there.
std::string explain_refusal(const code_refusal& refusal);

// The word as the 15 hex digits of code.txt, and back; nothing unless the
// text is exactly 15 capital hex digits.
std::string word_to_hex(const gf_poly& word);
std::optional<gf_poly> word_from_hex(std::string_view hex);

// The 17 characters of code.txt for a word of type g_type (0..9).
std::string code_line_text(const gf_poly& word, int g_type);
