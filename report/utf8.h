// The one UTF-8 codec: the report's encoding, the code.txt parser and the
// self-check all read and write the program's texts with it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

inline constexpr std::uint32_t invalid_code_point = 0xFFFFFFFF;

// The character that starts at text[pos]; pos moves past it. A byte that
// starts no well-formed sequence (a stray continuation byte, a cut or
// overlong sequence) gives invalid_code_point, and pos moves past the bytes
// that belonged to the broken sequence: at least one.
std::uint32_t decode_utf8(std::string_view text, std::size_t& pos);

// Appends the UTF-8 form of the code point.
void append_utf8(std::string& out, std::uint32_t code_point);
