// The report's encoding: the program's texts are UTF-8; the report file is
// Windows-1251 with CR LF line ends. Nothing else knows about encodings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The Windows-1251 byte of a Unicode code point; 0 when there is none
// (only code point 0 itself maps to byte 0).
unsigned char cp1251_byte(std::uint32_t code_point);

// Converts UTF-8 text to Windows-1251 with every LF as CR LF. Returns false
// when a character has no Windows-1251 byte or the UTF-8 is broken; such
// characters come out as '?', so a failed report still shows where.
[[nodiscard]] bool to_report_bytes(std::string_view utf8, std::string& out);

// The inverse, for reading a report back: Windows-1251 to UTF-8 with every
// CR LF as LF. Returns false when a byte stands for no character (0x98).
bool from_report_bytes(std::string_view bytes, std::string& utf8);
