// The code the program decodes: Reed-Solomon, length 15 over the field of
// 16 elements, 9 information and 6 check symbols, so 3 errors correctable.
#pragma once

inline constexpr int code_length = 15;
inline constexpr int info_symbols = 9;
inline constexpr int check_symbols = code_length - info_symbols;
inline constexpr int max_errors = check_symbols / 2;
