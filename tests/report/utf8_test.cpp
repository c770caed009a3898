// The UTF-8 codec every text of the program goes through.
#include "report/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Utf8, EachFormDecodesAndEncodesAtItsBounds) {
  const struct {
    std::uint32_t code_point;
    std::string bytes;
  } cases[] = {
      {0x00, std::string(1, '\0')},
      {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},
      {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},
      {0x0410, "\xD0\x90"},
      {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
  };
  for (const auto& c : cases) {
    const std::string& bytes = c.bytes;
    std::string written;
    append_utf8(written, c.code_point);
    EXPECT_EQ(written, bytes) << std::hex << c.code_point;
    std::size_t pos = 0;
    EXPECT_EQ(decode_utf8(bytes, pos), c.code_point) << std::hex << c.code_point;
    EXPECT_EQ(pos, bytes.size()) << std::hex << c.code_point;
  }
}

// A broken sequence is one invalid character, and reading goes on after the
// bytes that belonged to it, so that the next character is still found.
TEST(Utf8, BrokenSequencesAreInvalidAndSkipOnlyTheirOwnBytes) {
  const struct {
    const char* name;
    std::string bytes;
    std::size_t next;  // where reading goes on
  } cases[] = {
      {"a lead byte followed by another lead", "\xC3\xC3\xA9", 1},
      {"a stray continuation byte",
       "\x80"
       "a",
       1},
      {"a sequence cut by the end", "\xE0\xA0", 2},
      {"a sequence cut by an ASCII byte",
       "\xE0\xA0"
       "a",
       2},
      {"an overlong two-byte form", "\xC0\x80", 2},
      {"an overlong three-byte form", "\xE0\x9F\xBF", 3},
      {"an overlong four-byte form", "\xF0\x8F\xBF\xBF", 4},
      {"a byte that leads nothing", "\xF8\x80", 1},
      {"0xFF", "\xFF", 1},
  };
  for (const auto& c : cases) {
    std::size_t pos = 0;
    EXPECT_EQ(decode_utf8(c.bytes, pos), invalid_code_point) << c.name;
    EXPECT_EQ(pos, c.next) << c.name;
  }
  std::size_t pos = 0;
  const std::string twice = "\xC3\xC3\xA9";
  decode_utf8(twice, pos);
  EXPECT_EQ(decode_utf8(twice, pos), 0xE9u);
}

// Every code point that is not a surrogate comes back as itself.
TEST(Utf8, EveryCodePointRoundTrips) {
  for (std::uint32_t cp = 0; cp <= 0x10FFFF; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    std::string bytes;
    append_utf8(bytes, cp);
    std::size_t pos = 0;
    ASSERT_EQ(decode_utf8(bytes, pos), cp) << std::hex << cp;
    ASSERT_EQ(pos, bytes.size()) << std::hex << cp;
  }
}

}  // namespace
