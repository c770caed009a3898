// The report's output layer: UTF-8 in, Windows-1251 with CR LF out, and no
// character silently lost.
#include "report/report_encoding.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "report/utf8.h"
#include "support/values.h"

namespace {

std::string converted(const std::string& utf8, bool expect_ok = true) {
  std::string out;
  EXPECT_EQ(to_report_bytes(utf8, out), expect_ok) << utf8;
  return out;
}

// Expected bytes as given by `iconv -t cp1251`.
TEST(ReportBytes, RussianAlphabetMatchesCodePage) {
  EXPECT_EQ(converted("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"),
            "\xC0\xC1\xC2\xC3\xC4\xC5\xA8\xC6\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE"
            "\xCF\xD0\xD1\xD2\xD3\xD4\xD5\xD6\xD7\xD8\xD9\xDA\xDB\xDC\xDD\xDE"
            "\xDF");
  EXPECT_EQ(converted("абвгдеёжзийклмнопрстуфхцчшщъыьэюя"),
            "\xE0\xE1\xE2\xE3\xE4\xE5\xB8\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE"
            "\xEF\xF0\xF1\xF2\xF3\xF4\xF5\xF6\xF7\xF8\xF9\xFA\xFB\xFC\xFD\xFE"
            "\xFF");
  // Signs of the upper half of the code page.
  EXPECT_EQ(converted("№«»—–€ЂЇїЎўҐґ"),
            "\xB9\xAB\xBB\x97\x96\x88\x80\xAF\xBF\xA1\xA2\xA5\xB4");
}

// Reading a report back: every byte of the code page but 0x98 is a character,
// and each one comes back as the character it was written from.
TEST(ReportBytes, EveryByteReadsBackToItsCharacter) {
  for (int b = 1; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    std::string utf8;
    const bool ok = from_report_bytes(byte, utf8);
    EXPECT_EQ(ok, b != 0x98) << b;
    if (!ok || b == '\r' || b == '\n') continue;
    std::string again;
    EXPECT_TRUE(to_report_bytes(utf8, again)) << b;
    EXPECT_EQ(again, byte) << b;
  }
  std::string text;
  EXPECT_TRUE(from_report_bytes("\xF1\r\n\r\r\n", text));
  EXPECT_EQ(text, "с\n\r\n");
  // A CR that ends the bytes given stays, whatever follows them in memory.
  const std::string_view whole = "a\r\n";
  std::string cut;
  EXPECT_TRUE(from_report_bytes(whole.substr(0, 2), cut));
  EXPECT_EQ(cut, "a\r");
}

// Every byte of the upper half against iconv's own table: a round trip
// alone would pass a table with two entries swapped.
TEST(ReportBytes, TheUpperHalfIsIconvsCodePage) {
  std::istringstream table(fixture("cp1251.txt"));
  int entries = 0;
  for (std::string line; std::getline(table, line);) {
    if (line.empty() || line[0] == '#') continue;
    const int byte = std::stoi(line.substr(0, 2), nullptr, 16);
    const auto code_point =
        static_cast<std::uint32_t>(std::stoul(line.substr(3), nullptr, 16));
    EXPECT_EQ(cp1251_byte(code_point), byte) << line;
    std::string utf8, expected;
    EXPECT_TRUE(from_report_bytes(std::string(1, static_cast<char>(byte)), utf8)) << line;
    append_utf8(expected, code_point);
    EXPECT_EQ(utf8, expected) << line;
    ++entries;
  }
  EXPECT_EQ(entries, 127);  // 0x98 stands for nothing
}

// Just outside the ASCII half, the Russian letters and the table's
// entries, a code point has no byte.
TEST(ReportBytes, ACodePointOutsideTheCodePageHasNoByte) {
  for (const std::uint32_t cp :
       {0x80u, 0x98u, 0xFFu, 0x0400u, 0x0450u, 0x2000u, 0x10FFFFu})
    EXPECT_EQ(cp1251_byte(cp), 0) << std::hex << cp;
}

// Only a CR before an LF goes: a bare LF, and a CR at the end or before
// another CR, are read as they are.
TEST(ReportBytes, ReadingBackDropsOnlyTheCrOfCrLf) {
  const struct {
    std::string bytes, utf8;
  } cases[] = {
      {"a\nb", "a\nb"},     {"a\r", "a\r"},   {"\r\r\n", "\r\n"},
      {"\r\n\r\n", "\n\n"}, {"\n\r", "\n\r"},
  };
  for (const auto& c : cases) {
    std::string utf8;
    EXPECT_TRUE(from_report_bytes(c.bytes, utf8));
    EXPECT_EQ(utf8, c.utf8) << c.bytes.size();
  }
}

TEST(ReportBytes, AsciiPassesAndLineFeedsBecomeCrLf) {
  std::string ascii;
  for (char c = ' '; c <= '~'; ++c) ascii += c;
  EXPECT_EQ(converted(ascii), ascii);
  EXPECT_EQ(converted("a\nb\n\n"), "a\r\nb\r\n\r\n");
  EXPECT_EQ(converted("\n"), "\r\n");
  EXPECT_EQ(converted("синдром\n"), "\xF1\xE8\xED\xE4\xF0\xEE\xEC\r\n");
  EXPECT_EQ(converted(""), "");
}

TEST(ReportBytes, UnconvertibleTextIsCaught) {
  struct bad_case {
    const char* name;
    std::string utf8;
    std::string bytes;  // what gets written in place of the bad character
  };
  const bad_case cases[] = {
      {"Chinese character", "А中Б", "\xC0?\xC1"},
      {"Latin letter outside the code page", "é", "?"},
      {"emoji", "x\xF0\x9F\x98\x80y", "x?y"},
      {"stray continuation byte", "a\x80z", "a?z"},
      {"lead byte then ASCII",
       "\xD0"
       "A",
       "?A"},
      {"lead byte at the end", "Я\xD0", "\xDF?"},
      {"byte that never starts a character", "\xFF", "?"},
      {"overlong NUL", "a\xC0\x80z", "a?z"},
      {"overlong letter", "\xC1\x81", "?"},
  };
  for (const bad_case& c : cases) {
    std::string out;
    EXPECT_FALSE(to_report_bytes(c.utf8, out)) << c.name;
    EXPECT_EQ(out, c.bytes) << c.name;
  }
}

}  // namespace
