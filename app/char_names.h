// How a character is named to the student: the one table of the kinds of
// character a student may meet in a line of code.txt or in a field of the
// self-check, each named in Russian (the page, the judge) and in plain
// ASCII English (the console's standard error).
#pragma once

#include <cstdint>
#include <string>

enum class char_kind {
  blank,
  tab,
  line_end,
  control,
  lower,
  upper,
  digit,
  ascii_sign,
  no_break_space,
  other_space,
  invisible,
  byte_order_mark,
  russian,
  cyrillic,
  greek,
  fullwidth_digit,
  fullwidth_letter,
  fullwidth_sign,
  other,
};

char_kind kind_of(std::uint32_t code_point);

// Characters that show nothing, or look like a blank.
bool unseen(char_kind k);

// A character as a student would name it, in Russian: "пробел", "строчная
// буква «c»", "русская буква «С»", "неразрывный пробел", "полноширинная
// цифра «３»", "«!»", or the character itself with its code, "«😀» (U+1F600)".
std::string character_name(std::uint32_t code_point);
// The same in plain ASCII: "a blank", "the lower-case letter 'c'", "a
// Cyrillic letter (U+0421)", "the character U+1F600".
std::string character_name_ascii(std::uint32_t code_point);

// A byte that starts no character: "байт с кодом 209", "the byte 0xD1".
std::string byte_name(unsigned char byte);
std::string byte_name_ascii(unsigned char byte);

// "U+00A0": the code point in hex, at least four digits.
std::string unicode_name(std::uint32_t code_point);

// The Latin letter that a Russian letter is drawn exactly like, among the
// hex digits and the type letters ('C' for «С», 'H' for «Н», 'e' for «е»);
// 0 for any other character.
char latin_look_alike(std::uint32_t code_point);
