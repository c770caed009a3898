// Reading a field of the self-check: the student's text into element codes,
// or the character at which it cannot be read and why.
#pragma once

#include <string>
#include <vector>

using codes = std::vector<int>;

struct field_text {
  codes written;    // the codes in the order written
  int column = 0;   // set when the text cannot be read: the character, from 1
  std::string why;  // and why, one sentence: "Символ 8: ..., а здесь ..."
  // Positions: the numbers typed as written ("0", "16") that number no
  // symbol; they are not in `written`.
  std::vector<std::string> outside;
  bool empty() const { return written.empty() && column == 0 && outside.empty(); }
};

// Codes in decimal (0..15) and powers a^k (code k + 1, k taken mod 15, may
// be negative; a alone for a^1; the Greek α and the Russian а read as a),
// separated by blanks, commas, semicolons, tabs or no-break spaces.
field_text read_field(const std::string& text);

// The positions: as read_field, but a number that is no symbol's (0, or
// above 15 however large) is kept in `outside` instead of refused, so that
// every such number gets the same sentence.
field_text read_position_field(const std::string& text);

// The corrected word: as read_field, or the 15 hex digits of code.txt
// (either case), then also with the word's own type letter after a blank.
field_text read_word_field(const std::string& text, int g_type);
