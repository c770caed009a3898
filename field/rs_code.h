// The code the program decodes: Reed-Solomon, length 15 over the field of
// 16 elements, 9 information and 6 check symbols, so 3 errors correctable.
#pragma once

inline constexpr int field_size = 16;
inline constexpr int code_length = field_size - 1;
inline constexpr int info_symbols = 9;
inline constexpr int check_symbols = code_length - info_symbols;
inline constexpr int max_errors = check_symbols / 2;
// Generator types A..J: type t has the roots alpha^t .. alpha^(t+5).
inline constexpr int type_count = 10;

// 'A' + g_type, and back; -1 for a character that is no type letter.
constexpr char type_letter(int g_type) { return static_cast<char>('A' + g_type); }
constexpr int type_of_letter(char c) {
  return c >= 'A' && c < 'A' + type_count ? c - 'A' : -1;
}
