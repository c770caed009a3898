// The first line of code.txt: 15 capital hex digits (x^14 first), a blank
// and the type letter A..J. Pure: reading the file and the messages on the
// console are the driver's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "field/gf_poly.h"
#include "report/utf8.h"

// Characters of the line that count; the rest of the file is never read.
inline constexpr int code_line_length = 17;
// The most bytes of code.txt that parse_code_line ever looks at: the line's
// 17, and up to three more that complete a character starting in its last
// column, which a refusal names. A longer content reads the same as these
// bytes of it.
inline constexpr int code_file_prefix = code_line_length + 3;

struct code_line {
  gf_poly word;    // index i holds the coefficient of x^i
  int g_type = 0;  // 0..9, from 'A'..'J'
};

// Where the content comes from: the bytes of a file (code.txt read by the
// console program, or opened in the page), or text typed into the page's
// field. Both are accepted and refused alike; they differ only in how the
// refusal names what it found and how the page shows the line.
enum class code_source { file, typed };

// Why a line is refused: the first character at fault. Every column before
// it holds an ASCII character, so its column is the same counted in bytes
// and in characters.
struct code_refusal {
  enum class want { hex_digit, blank, type_letter };
  int column = 0;  // 0..16
  int found = -1;  // the byte there, or -1 when the content ended before it
  // The character that starts there; invalid_code_point when the bytes
  // there are no UTF-8 (then the byte is named) or the content ended.
  std::uint32_t character = invalid_code_point;
  want expected = want::hex_digit;
  bool byte_order_mark = false;  // the content begins with the UTF-8 mark
  code_source source = code_source::file;
};

// Exactly one of the two is set.
struct parsed_code_line {
  std::optional<code_line> line;
  std::optional<code_refusal> refusal;
};

// The content of code.txt, or at least its first 17 characters. Only the
// characters before the first line feed count, and at most 17 of them.
parsed_code_line parse_code_line(std::string_view text,
                                 code_source source = code_source::file);

// One sentence for the student, in Russian: which character, in which
// column (counted from 1), and what belongs there.
std::string explain_refusal(const code_refusal& refusal);

// The same as one plain-ASCII line for standard error, e.g.
// "code.txt, character 16: a tab, but one blank belongs here".
std::string explain_refusal_ascii(const code_refusal& refusal);

// What the page's table shows in each of the first 17 columns of the line:
// for typed text one character per column, for a file one byte per column
// (the way the console program counts). A blank is "␣", a tab "⇥", the line
// feed "↵"; a character one cannot see is shown by its code ("U+00A0"), a
// byte that is not printable ASCII in hex ("D0"); a column after the end of
// the line is "".
std::vector<std::string> line_columns(std::string_view text, code_source source);

// The word as the 15 hex digits of code.txt, and back; nothing unless the
// text is exactly 15 capital hex digits.
std::string word_to_hex(const gf_poly& word);
std::optional<gf_poly> word_from_hex(std::string_view hex);
// All 15 codes of the word, x^14 first, as the report's code_t line has
// them: "0 0 12 0 ...".
std::string word_codes(const gf_poly& word);

// A symbol in both of its forms, the hex digit of code.txt and the code the
// report prints: "C (12)".
std::string symbol_text(gf_elem e);

// The 17 characters of code.txt for a word of type g_type (0..9).
std::string code_line_text(const gf_poly& word, int g_type);
