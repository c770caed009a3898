// Why a line of code.txt is refused, as the student reads it: the Russian
// sentence of the page, the plain-ASCII line of standard error, and the
// columns the page shows.
#include "app/code_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/char_names.h"

namespace {

// The tail shared by the Russian sentences for a place where a hex digit belongs. It must stay
// defined above refusal_cases: objects at namespace scope in one file are initialized in order of
// definition, and the table concatenates this string while it is being built.
const std::string hex_rule =
    "должна стоять шестнадцатеричная цифра: 0–9 или заглавная латинская A–F.";
// Has no final period, unlike the Russian rule, because the byte order mark case goes on after it
// with the advice on saving the file.
const std::string hex_rule_ascii = "but a hex digit (0-9 or capital A-F) belongs here";

// One refused content with the exact texts expected for it.
struct refusal_case {
  // Shown by the trace when a check fails, so that the case can be found in the table.
  const char* what;
  // A std::string and not a const char*, so that the content can hold a NUL byte and still have
  // its full length.
  std::string content;
  // The same bytes can call for different sentences: a byte order mark in a file brings the advice
  // on saving it, while typed it is named as the character at position 1.
  code_source source;
  std::string sentence;
  std::string ascii;  // empty: not checked (typed text never reaches the console)
};

// Character numbers in the sentences count from 1: digits at 1 to 15, the blank at 16, the type
// letter at 17. Content that ends early is refused at the next number, so 15 digits alone fail at
// 16. Literals are split after some \x escapes because such an escape swallows the hex digits that
// follow: \xD1 joined to 0000 would be one oversized escape. The NUL among the digits is joined
// from pieces, as \0 before 00 would read as one octal escape, and the other NUL case gives its
// length, 17, since the literal alone would end at the NUL.
const refusal_case refusal_cases[] = {
    {"a tab instead of the blank", "00000C000070030\tC\n", code_source::file,
     "Символ 16: табуляция, а здесь должен стоять один пробел.",
     "code.txt, character 16: a tab, but one blank belongs here"},
    {"CR LF after 14 digits", "00000C00007003\r\n", code_source::file,
     "Символ 15: конец строки, а здесь " + hex_rule,
     "code.txt, character 15: the end of the line, " + hex_rule_ascii},
    {"a short line", "00000C000070030", code_source::file,
     "Символ 16: строка кончилась, а здесь должен стоять один пробел.",
     "code.txt, character 16: the end of the file, but one blank belongs here"},
    {"an empty file", "", code_source::file,
     "Символ 1: строка кончилась, а здесь " + hex_rule,
     "code.txt, character 1: the end of the file, " + hex_rule_ascii},
    {"a file with a byte order mark",
     "\xEF\xBB\xBF"
     "00000C000070030 C",
     code_source::file,
     "Файл начинается с метки порядка байтов (BOM). Сохраните code.txt как ANSI или "
     "как UTF-8 без BOM.",
     "code.txt, character 1: a byte order mark (U+FEFF), " + hex_rule_ascii +
         "; save code.txt as ANSI or as UTF-8 without BOM"},
    {"the mark typed",
     "\xEF\xBB\xBF"
     "00000C000070030 C",
     code_source::typed,
     "Символ 1: метка порядка байтов (невидимый символ U+FEFF), а здесь " + hex_rule, ""},
    {"a Russian letter with lead byte D0",
     "00000\xD0\xA1"
     "000070030 C",
     code_source::file, "Символ 6: русская буква «С», а здесь " + hex_rule,
     "code.txt, character 6: a Cyrillic letter (U+0421), " + hex_rule_ascii},
    {"a Russian letter with lead byte D1",
     "00000\xD1\x81"
     "000070030 C",
     code_source::typed, "Символ 6: русская буква «с», а здесь " + hex_rule, ""},
    {"a Russian letter saved as ANSI",
     "00000\xD1"
     "000070030 C",
     code_source::file,
     "Символ 6: байт с кодом 209 — в кодировке Windows-1251 это русская буква «С», а "
     "здесь " +
         hex_rule,
     "code.txt, character 6: the byte 0xD1, in Windows-1251 a Cyrillic letter "
     "(U+0421), " +
         hex_rule_ascii},
    {"a no-break space copied from a PDF",
     "00000C000070030\xC2\xA0"
     "C",
     code_source::typed,
     "Символ 16: неразрывный пробел, а здесь должен стоять один пробел.",
     "code.txt, character 16: a no-break space (U+00A0), but one blank belongs here"},
    {"a blank among the digits", "00000 000070030 C", code_source::file,
     "Символ 6: пробел, а здесь " + hex_rule,
     "code.txt, character 6: a blank, " + hex_rule_ascii},
    {"a lower-case hex digit", "00000c000070030 C", code_source::typed,
     "Символ 6: строчная буква «c», а здесь " + hex_rule,
     "code.txt, character 6: the lower-case letter 'c', " + hex_rule_ascii},
    {"a type letter after J", "00000C000070030 K\n", code_source::file,
     "Символ 17: заглавная буква «K», а здесь должна стоять буква типа: заглавная "
     "латинская от A до J.",
     "code.txt, character 17: the capital letter 'K', but the type letter (capital A to "
     "J) belongs here"},
    {"a digit as the type", "00000C000070030 3", code_source::typed,
     "Символ 17: цифра «3», а здесь должна стоять буква типа: заглавная латинская от A "
     "до J.",
     ""},
    {"a fullwidth digit", "00000C00007003\xEF\xBC\x93 C", code_source::typed,
     "Символ 15: полноширинная цифра «３», а здесь " + hex_rule,
     "code.txt, character 15: a fullwidth digit (U+FF13), " + hex_rule_ascii},
    {"an emoji", "\xF0\x9F\x98\x80", code_source::typed,
     "Символ 1: «😀» (U+1F600), а здесь " + hex_rule,
     "code.txt, character 1: the character U+1F600, " + hex_rule_ascii},
    {"a byte that is no text and nothing in Windows-1251", "\x98", code_source::file,
     "Символ 1: байт с кодом 152, а здесь " + hex_rule,
     "code.txt, character 1: the byte 0x98, " + hex_rule_ascii},
    {"a control character",
     "00000C000070030\x01"
     "C",
     code_source::file,
     "Символ 16: управляющий символ U+0001, а здесь должен стоять один пробел.",
     "code.txt, character 16: the control character U+0001, but one blank belongs here"},
    {"a NUL where the blank belongs", std::string("00000C000070030\0C", 17),
     code_source::file,
     "Символ 16: управляющий символ U+0000, а здесь должен стоять один пробел.",
     "code.txt, character 16: the control character U+0000, but one blank belongs here"},
    {"a NUL among the digits", std::string("00000") + '\0' + "000070030 C",
     code_source::file, "Символ 6: управляющий символ U+0000, а здесь " + hex_rule,
     "code.txt, character 6: the control character U+0000, " + hex_rule_ascii},
    {"DEL first",
     "\x7F"
     "0000C000070030 C",
     code_source::file, "Символ 1: управляющий символ U+007F, а здесь " + hex_rule,
     "code.txt, character 1: the control character U+007F, " + hex_rule_ascii},
    // Two bytes of the mark are no mark: the file's first byte is refused.
    {"the first two bytes of a byte order mark",
     "\xEF\xBB"
     "0000C000070030 C",
     code_source::file,
     "Символ 1: байт с кодом 239 — в кодировке Windows-1251 это русская буква «п», а "
     "здесь " +
         hex_rule,
     "code.txt, character 1: the byte 0xEF, in Windows-1251 a Cyrillic letter "
     "(U+043F), " +
         hex_rule_ascii},
};

// Both explanations are made from the same refusal, so one parse per case checks the Russian and
// the ASCII text together.
TEST(CodeLine, RefusalSentences) {
  for (const refusal_case& c : refusal_cases) {
    SCOPED_TRACE(c.what);
    const parsed_code_line parsed = parse_code_line(c.content, c.source);
    // ASSERT and not EXPECT, because the refusal is dereferenced next. A content that is accepted
    // by mistake therefore ends the whole test, and the cases after it are not run.
    ASSERT_TRUE(parsed.refusal);
    EXPECT_EQ(explain_refusal(*parsed.refusal), c.sentence);
    if (!c.ascii.empty()) {
      EXPECT_EQ(explain_refusal_ascii(*parsed.refusal), c.ascii);
    }
  }
}

// What the page is told of a refusal besides its sentence: the column, the
// byte there (-1 after the end of the content), the character it starts
// and whether the content began with the byte order mark.
struct found_case {
  std::string content;
  // Counts from 0, while the sentences count from 1: column 15 here is character 16 there.
  int column;
  // An int, so that -1 stays apart from the byte values 0 to 255; the byte 0xD1 is expected as
  // 209, not as a negative char.
  int found;
  // invalid_code_point where no character can be read: after the end, or at a byte that does not
  // start a valid UTF-8 sequence.
  std::uint32_t character;
  bool byte_order_mark;
};

TEST(CodeLine, WhatARefusalFound) {
  // The four cases are the end of the content, a plain ASCII character, a broken sequence and the
  // mark. In the third, 0xD1 needs a continuation byte from 0x80 to 0xBF, but the digit 0 (0x30)
  // follows, so the byte is known and the character is not. In the fourth, found is the mark's
  // first byte, 0xEF, while character is the whole mark, 0xFEFF.
  const found_case cases[] = {
      {"00000C000070030", 15, -1, invalid_code_point, false},
      {"00000C000070030\tC", 15, '\t', '\t', false},
      {"00000\xD1"
       "000070030 C",
       5, 0xD1, invalid_code_point, false},
      {"\xEF\xBB\xBF"
       "00000C000070030 C",
       0, 0xEF, 0xFEFF, true},
  };
  for (const found_case& c : cases) {
    SCOPED_TRACE(c.content);
    // Typed is used for all four cases, so this test says nothing of how a file's refusal fills
    // these fields.
    const parsed_code_line parsed = parse_code_line(c.content, code_source::typed);
    ASSERT_TRUE(parsed.refusal);
    EXPECT_EQ(parsed.refusal->column, c.column);
    EXPECT_EQ(parsed.refusal->found, c.found);
    EXPECT_EQ(parsed.refusal->character, c.character);
    EXPECT_EQ(parsed.refusal->byte_order_mark, c.byte_order_mark);
  }
}

// The source changes how refused text is described and shown; for these good lines the word and
// the type must come out the same.
TEST(CodeLine, TypedAndFileAreAcceptedAlike) {
  // A line with no ending, the same with CR LF, and one made of the highest digit and the highest
  // type letter, F and J.
  for (const char* line :
       {"00000C000070030 C", "00000C000070030 C\r\n", "FFFFFFFFFFFFFFF J"}) {
    const parsed_code_line file = parse_code_line(line, code_source::file);
    const parsed_code_line typed = parse_code_line(line, code_source::typed);
    // Both results are dereferenced below, so both must hold a line before the comparison goes on.
    ASSERT_TRUE(file.line && typed.line) << line;
    EXPECT_EQ(file.line->word, typed.line->word);
    EXPECT_EQ(file.line->g_type, typed.line->g_type);
  }
}

// Puts a bar after each cell, the last one too, so that the number of bars is the number of cells
// and empty cells stay visible: 0, an empty cell and 1 give 0||1|.
std::string joined(const std::vector<std::string>& cells) {
  std::string s;
  for (const std::string& c : cells) s += c + "|";
  return s;
}

// The expected results have 17 cells, one for each character of a full line: 15 digits, the blank
// and the type letter. Shorter content is filled up with empty cells, written below as a run of
// bars, and longer content is cut.
TEST(CodeLine, ColumnsOfTheLine) {
  // Typed: one character per column, so the letters after a Russian one
  // stay in their columns; in a file the console counts bytes.
  const std::string russian =
      "00000\xD0\x90"
      "000070030 C";
  // The letter's two bytes, D0 90, share one cell, so the blank and C stay in cells 16 and 17.
  EXPECT_EQ(joined(line_columns(russian, code_source::typed)),
            "0|0|0|0|0|А|0|0|0|0|7|0|0|3|0|␣|C|");
  // By bytes the same content is 18 long: D0 and 90 take a cell each, the rest moves one place
  // right, and the final C falls off the end.
  EXPECT_EQ(joined(line_columns(russian, code_source::file)),
            "0|0|0|0|0|D0|90|0|0|0|0|7|0|0|3|0|␣|");
  // The no-break space is shown by its code, since drawn as itself it would look like the blank
  // that belongs there.
  EXPECT_EQ(joined(line_columns("00000C000070030\xC2\xA0"
                                "C",
                                code_source::typed)),
            "0|0|0|0|0|C|0|0|0|0|7|0|0|3|0|U+00A0|C|");
  // The tab has a sign of its own, and the 17 cells are full before CR LF and X are reached.
  EXPECT_EQ(joined(line_columns("00000C000070030\tC\r\nX", code_source::file)),
            "0|0|0|0|0|C|0|0|0|0|7|0|0|3|0|⇥|C|");
  // The line feed takes a cell and ends the line, so the FF after it is not shown: 5 cells filled
  // and 12 empty make 17.
  EXPECT_EQ(joined(line_columns("00C\r\nFF", code_source::file)),
            "0|0|C|0D|↵|" + std::string(12, '|'));
  // The emoji's four bytes make one typed cell; with the exclamation mark that leaves 15 empty.
  EXPECT_EQ(joined(line_columns("\xF0\x9F\x98\x80!", code_source::typed)),
            "😀|!|" + std::string(15, '|'));
}

// Bytes outside printable ASCII are shown by their code, in a file and
// typed alike; the last printable one is itself.
TEST(CodeLine, ColumnsOfBytesAtTheEdgesOfASCII) {
  // In a file all bytes outside printable ASCII look alike, as two hex digits: 7F and 80.
  EXPECT_EQ(joined(line_columns("~\x7F\x80", code_source::file)),
            "~|7F|80|" + std::string(14, '|'));
  // Typed, 0x7F is a whole character and gets the U+ form, while 0x80 alone is a stray
  // continuation byte and keeps its byte form.
  EXPECT_EQ(joined(line_columns("~\x7F\x80", code_source::typed)),
            "~|U+007F|80|" + std::string(14, '|'));
  // The blank just after 0x1F is the first value with a sign instead of a code. It also ends the
  // \x escape, so the literal needs no split.
  EXPECT_EQ(joined(line_columns("\x1F !", code_source::file)),
            "1F|␣|!|" + std::string(14, '|'));
  EXPECT_EQ(joined(line_columns("\x1F !", code_source::typed)),
            "U+001F|␣|!|" + std::string(14, '|'));
  // Typed, the carriage return before the line feed is a character one
  // cannot see.
  EXPECT_EQ(joined(line_columns("0\r\n", code_source::typed)),
            "0|U+000D|↵|" + std::string(14, '|'));
}

// Typed, a character one cannot see is shown by its code, one seen is
// itself.
TEST(CodeLine, ColumnsOfTypedCharactersOneCannotSee) {
  EXPECT_EQ(
      joined(line_columns("\u2009\u200B\uFEFF\u00AD\u3000\u0085x", code_source::typed)),
      "U+2009|U+200B|U+FEFF|U+00AD|U+3000|U+0085|x|" + std::string(10, '|'));
}

// Typed text that is no UTF-8 gets a column for each of its bytes, and the
// characters after it keep theirs: a cut sequence, a lead byte before an
// ASCII one, stray continuation bytes.
TEST(CodeLine, ColumnsOfBrokenUTF8Typed) {
  // 0xE2 announces three bytes, but X comes after the second. E2 and 82 get a cell each, and X is
  // read afresh as a character instead of being swallowed.
  EXPECT_EQ(joined(line_columns("00\xE2\x82X", code_source::typed)),
            "0|0|E2|82|X|" + std::string(12, '|'));
  // 0xD0 wants one continuation byte and finds the digit 0, which must keep its own cell.
  EXPECT_EQ(joined(line_columns("00\xD0"
                                "0",
                                code_source::typed)),
            "0|0|D0|0|" + std::string(13, '|'));
  // Two stray continuation bytes are not merged into one cell: 3 filled and 14 empty.
  EXPECT_EQ(joined(line_columns("\x80\x80"
                                "1",
                                code_source::typed)),
            "80|80|1|" + std::string(14, '|'));
}

// Calls character_name directly, without a refused line around it, so that a wrong name can be
// told from a wrong sentence.
TEST(CodeLine, CharacterNames) {
  // The fullwidth forms U+FF01 to U+FF5E follow ASCII 0x21 to 0x7E at a distance of 0xFEE0, and
  // the kinds expected here match: 0xFF23 stands for 0x43, the letter C, and 0xFF0C for 0x2C, the
  // comma. 0xFF5F lies past the end and gets the general form, the character with its code.
  const std::pair<std::uint32_t, const char*> names[] = {
      {' ', "пробел"},
      {'x', "строчная буква «x»"},
      {'!', "«!»"},
      {0xA0, "неразрывный пробел"},
      {0x2009, "особый пробел U+2009"},
      {0x200B, "невидимый символ U+200B"},
      {0x3B1, "греческая буква «α»"},
      {0x402, "кириллическая буква «Ђ»"},
      {0x451, "русская буква «ё»"},
      {0xFF23, "полноширинная буква «Ｃ»"},
      {0xFF0C, "полноширинный знак «，»"},
      // Each end of each range, and the character just outside it.
      {0x1FFF, "«\u1FFF» (U+1FFF)"},
      {0x200A, "особый пробел U+200A"},
      {0xAC, "«¬» (U+00AC)"},
      {0xAD, "невидимый символ U+00AD"},
      {0x40F, "кириллическая буква «Џ»"},
      {0x410, "русская буква «А»"},
      {0x44F, "русская буква «я»"},
      {0x450, "кириллическая буква «ѐ»"},
      {0x4FF, "кириллическая буква «ӿ»"},
      {0x500, "«Ԁ» (U+0500)"},
      {0x36F, "«\u036F» (U+036F)"},
      {0x370, "греческая буква «Ͱ»"},
      {0xFF19, "полноширинная цифра «９»"},
      {0xFF1A, "полноширинный знак «：»"},
      {0xFF40, "полноширинный знак «｀»"},
      {0xFF41, "полноширинная буква «ａ»"},
      {0xFF5A, "полноширинная буква «ｚ»"},
      {0xFF5E, "полноширинный знак «～»"},
      {0xFF5F, "«｟» (U+FF5F)"},
      {0x7F, "управляющий символ U+007F"},
      {0x9F, "управляющий символ U+009F"},
      {0xFEFF, "метка порядка байтов (невидимый символ U+FEFF)"},
  };
  // EXPECT lets the loop go on after a wrong name, so one run reports all of them; the code point
  // is printed with the failure as a decimal number.
  for (const auto& [cp, name] : names) EXPECT_EQ(character_name(cp), name) << cp;
}

// Each kind of character a refusal names, at both ends of its range and
// just outside them, as the page and standard error say it. Put where the
// blank belongs, none of them is accepted.
struct named_character {
  // Turned into UTF-8 by the test, so the table needs no hand-written byte sequences.
  std::uint32_t code_point;
  // The name alone; the test adds the position before it and the rule after it.
  const char* russian;
  // Plain ASCII, so characters beyond ASCII are given by code and not drawn.
  const char* ascii;
};

// The plain blank, U+0020, is left out because it is what belongs at that place and would not be
// refused. The Russian names tell Russian letters from other Cyrillic ones: U+0410 to U+044F are
// Russian, as are U+0401 and U+0451, which lie outside that block, while their neighbours U+0400,
// U+0402, U+0450 and U+0452 are not. The ASCII names say Cyrillic for both. A new kind of
// character needs a row for each end of its range and for the neighbours just outside.
const named_character named_characters[] = {
    {0x09, "табуляция", "a tab"},
    {0x0A, "конец строки", "the end of the line"},
    {0x0B, "управляющий символ U+000B", "the control character U+000B"},
    {0x0C, "управляющий символ U+000C", "the control character U+000C"},
    {0x0D, "конец строки", "the end of the line"},
    {0x0E, "управляющий символ U+000E", "the control character U+000E"},
    {0x1F, "управляющий символ U+001F", "the control character U+001F"},
    {0x21, "«!»", "the character '!'"},
    {0x2F, "«/»", "the character '/'"},
    {0x30, "цифра «0»", "the digit '0'"},
    {0x39, "цифра «9»", "the digit '9'"},
    {0x3A, "«:»", "the character ':'"},
    {0x40, "«@»", "the character '@'"},
    {0x41, "заглавная буква «A»", "the capital letter 'A'"},
    {0x5A, "заглавная буква «Z»", "the capital letter 'Z'"},
    {0x5B, "«[»", "the character '['"},
    {0x60, "«`»", "the character '`'"},
    {0x61, "строчная буква «a»", "the lower-case letter 'a'"},
    {0x7A, "строчная буква «z»", "the lower-case letter 'z'"},
    {0x7B, "«{»", "the character '{'"},
    {0x7E, "«~»", "the character '~'"},
    {0x7F, "управляющий символ U+007F", "the control character U+007F"},
    {0x9F, "управляющий символ U+009F", "the control character U+009F"},
    {0xA0, "неразрывный пробел", "a no-break space (U+00A0)"},
    {0xA1, "«¡» (U+00A1)", "the character U+00A1"},
    {0xAC, "«¬» (U+00AC)", "the character U+00AC"},
    {0xAD, "невидимый символ U+00AD", "an invisible character (U+00AD)"},
    {0xAE, "«®» (U+00AE)", "the character U+00AE"},
    {0x36F, "«\u036F» (U+036F)", "the character U+036F"},
    {0x370, "греческая буква «Ͱ»", "a Greek letter (U+0370)"},
    {0x3FF, "греческая буква «Ͽ»", "a Greek letter (U+03FF)"},
    {0x400, "кириллическая буква «Ѐ»", "a Cyrillic letter (U+0400)"},
    {0x401, "русская буква «Ё»", "a Cyrillic letter (U+0401)"},
    {0x402, "кириллическая буква «Ђ»", "a Cyrillic letter (U+0402)"},
    {0x40F, "кириллическая буква «Џ»", "a Cyrillic letter (U+040F)"},
    {0x410, "русская буква «А»", "a Cyrillic letter (U+0410)"},
    {0x44F, "русская буква «я»", "a Cyrillic letter (U+044F)"},
    {0x450, "кириллическая буква «ѐ»", "a Cyrillic letter (U+0450)"},
    {0x451, "русская буква «ё»", "a Cyrillic letter (U+0451)"},
    {0x452, "кириллическая буква «ђ»", "a Cyrillic letter (U+0452)"},
    {0x4FF, "кириллическая буква «ӿ»", "a Cyrillic letter (U+04FF)"},
    {0x500, "«Ԁ» (U+0500)", "the character U+0500"},
    {0x167F, "«ᙿ» (U+167F)", "the character U+167F"},
    {0x1680, "особый пробел U+1680", "a special space (U+1680)"},
    {0x1681, "«ᚁ» (U+1681)", "the character U+1681"},
    {0x1FFF, "«\u1FFF» (U+1FFF)", "the character U+1FFF"},
    {0x2000, "особый пробел U+2000", "a special space (U+2000)"},
    {0x200A, "особый пробел U+200A", "a special space (U+200A)"},
    {0x200B, "невидимый символ U+200B", "an invisible character (U+200B)"},
    {0x200F, "невидимый символ U+200F", "an invisible character (U+200F)"},
    {0x2010, "«‐» (U+2010)", "the character U+2010"},
    {0x202A, "невидимый символ U+202A", "an invisible character (U+202A)"},
    {0x202E, "невидимый символ U+202E", "an invisible character (U+202E)"},
    {0x202F, "особый пробел U+202F", "a special space (U+202F)"},
    {0x2030, "«‰» (U+2030)", "the character U+2030"},
    {0x205E, "«⁞» (U+205E)", "the character U+205E"},
    {0x205F, "особый пробел U+205F", "a special space (U+205F)"},
    {0x2060, "невидимый символ U+2060", "an invisible character (U+2060)"},
    {0x2064, "невидимый символ U+2064", "an invisible character (U+2064)"},
    {0x2065, "«\u2065» (U+2065)", "the character U+2065"},
    {0x2FFF, "«\u2FFF» (U+2FFF)", "the character U+2FFF"},
    {0x3000, "особый пробел U+3000", "a special space (U+3000)"},
    {0x3001, "«、» (U+3001)", "the character U+3001"},
    {0xFEFE, "«\uFEFE» (U+FEFE)", "the character U+FEFE"},
    {0xFEFF, "метка порядка байтов (невидимый символ U+FEFF)",
     "a byte order mark (U+FEFF)"},
    {0xFF00, "«\uFF00» (U+FF00)", "the character U+FF00"},
    {0xFF01, "полноширинный знак «！»", "a fullwidth sign (U+FF01)"},
    {0xFF0F, "полноширинный знак «／»", "a fullwidth sign (U+FF0F)"},
    {0xFF10, "полноширинная цифра «０»", "a fullwidth digit (U+FF10)"},
    {0xFF19, "полноширинная цифра «９»", "a fullwidth digit (U+FF19)"},
    {0xFF1A, "полноширинный знак «：»", "a fullwidth sign (U+FF1A)"},
    {0xFF20, "полноширинный знак «＠»", "a fullwidth sign (U+FF20)"},
    {0xFF21, "полноширинная буква «Ａ»", "a fullwidth letter (U+FF21)"},
    {0xFF3A, "полноширинная буква «Ｚ»", "a fullwidth letter (U+FF3A)"},
    {0xFF3B, "полноширинный знак «［»", "a fullwidth sign (U+FF3B)"},
    {0xFF40, "полноширинный знак «｀»", "a fullwidth sign (U+FF40)"},
    {0xFF41, "полноширинная буква «ａ»", "a fullwidth letter (U+FF41)"},
    {0xFF5A, "полноширинная буква «ｚ»", "a fullwidth letter (U+FF5A)"},
    {0xFF5B, "полноширинный знак «｛»", "a fullwidth sign (U+FF5B)"},
    {0xFF5E, "полноширинный знак «～»", "a fullwidth sign (U+FF5E)"},
    {0xFF5F, "«｟» (U+FF5F)", "the character U+FF5F"},
};

TEST(CodeLine, RefusalNamesEachKindAtTheEdgesOfItsRange) {
  for (const named_character& c : named_characters) {
    // Names the character by its code, as some of them cannot be seen in a failure message.
    SCOPED_TRACE(unicode_name(c.code_point));
    // Fifteen good digits, so that parsing gets as far as the place of the blank before it meets
    // the character.
    std::string content = "00000C000070030";
    append_utf8(content, c.code_point);
    // With a good type letter last, the tested character is the one thing wrong with the line.
    content += "C";
    // A file's columns count bytes, yet the number stays 16 for longer sequences, since the
    // refusal stands at the first byte: U+0410 fills bytes 16 and 17 and is reported at 16.
    const parsed_code_line parsed = parse_code_line(content, code_source::file);
    ASSERT_TRUE(parsed.refusal);
    EXPECT_EQ(
        explain_refusal(*parsed.refusal),
        std::string("Символ 16: ") + c.russian + ", а здесь должен стоять один пробел.");
    // The same refusal is put into words a second time, so the two tables of names cannot come to
    // disagree on the position or the rule.
    EXPECT_EQ(explain_refusal_ascii(*parsed.refusal),
              std::string("code.txt, character 16: ") + c.ascii +
                  ", but one blank belongs here");
  }
}

// A word as code.txt writes it: exactly 15 capital hex digits, x^14 first.
TEST(CodeLine, WordFromItsHexDigits) {
  // The digit at index i is the coefficient of x^(14-i): C at index 5 belongs to x^9, 7 at index
  // 10 to x^4 and 3 at index 13 to x^1.
  const std::optional<gf_poly> word = word_from_hex("00000C000070030");
  ASSERT_TRUE(word);
  // Checked as decimal codes too, because the round trip below would also pass if both directions
  // reversed the order of the digits.
  EXPECT_EQ(word_codes(*word), "0 0 0 0 0 12 0 0 0 0 7 0 0 3 0");
  EXPECT_EQ(word_to_hex(*word), "00000C000070030");
  // The first three have the right length and one bad character: a letter past F, a lower-case
  // digit, a blank. The others have good digits but 14, 16 or none of them.
  for (const char* wrong : {"00000C00007003G", "00000c000070030", "00000C00007003 ",
                            "00000C00007003", "00000C0000700300", ""})
    EXPECT_FALSE(word_from_hex(wrong)) << wrong;
}

// The hex digit as code.txt writes it, then the decimal value in brackets. 12 shows the two forms
// differ; 0 and 15 are the lowest and highest values one hex digit can hold.
TEST(CodeLine, SymbolInBothForms) {
  EXPECT_EQ(symbol_text(gf_elem::from_int(12)), "C (12)");
  EXPECT_EQ(symbol_text(gf_elem::from_int(0)), "0 (0)");
  EXPECT_EQ(symbol_text(gf_elem::from_int(15)), "F (15)");
}

}  // namespace
