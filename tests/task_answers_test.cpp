// answers.txt where a student's editor or typing leaves its marks: a CR
// inside a value, tabs around a field's name, UTF-16 surrogates, control
// characters, blanks between the corrected word's digits; the form's exact
// bytes, and the page link that opens an exercise.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exercise/answers_file.h"

namespace {

TEST(TaskAnswersFile, ALineBreakInAValueCannotEndItsLine) {
  const struct {
    int field;
    const char* value;
    const char* code_line;
    const char* line;  // the field's line as written, with its CR LF
  } cases[] = {
      {1, "15 7\r8 1", "", "\r\nsigma: 15 7 8 1\r\n"},
      {1, "15 7\r\n8 1", "", "\r\nsigma: 15 7  8 1\r\n"},
      {6, "000000000000000\r", "", "\r\ncorrected: 000000000000000 \r\n"},
      {0, "", "00000C000070030 C\r", "\r\ncode: 00000C000070030 C \r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    student_answers a;
    a[c.field] = c.value;
    const std::string text = answers_file_text(a, c.code_line);
    EXPECT_NE(text.find(c.line), std::string::npos) << text;
    // Every CR is the start of a line end.
    for (std::size_t at = text.find('\r'); at != std::string::npos;
         at = text.find('\r', at + 1))
      EXPECT_EQ(text[at + 1], '\n') << at;
  }
}

TEST(TaskAnswersFile, BlanksAndTabsAroundANameAndAValueDoNotCount) {
  const struct {
    const char* text;
    const char* sigma;
  } cases[] = {
      {"\tsigma\t: 15 7 8 1\r\n", "15 7 8 1"},
      {" \tSigma \t:\t15 7 8 1 \t\r\n", "15 7 8 1"},
      {"sigma:\t\t\r\n", ""},
      // Only the CR of the line end goes; one inside the value stays as typed.
      {"sigma: 15 7\r8 1\r\n", "15 7\r8 1"},
      {"sigma: 15 7\r8\n", "15 7\r8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const answers_reading r = read_answers_file(c.text);
    EXPECT_EQ(r.problem, "");
    EXPECT_EQ(r.answers[1], c.sigma);
  }
}

TEST(TaskAnswersFile, TheFolderFormIsExactlyTheseBytes) {
  EXPECT_EQ(
      answers_file_text({}, "00000C000070030 C"),
      "\xEF\xBB\xBF"
      "# Ответы к заданию этой папки (принятое слово — в code.txt).\r\n"
      "# Впишите значение каждой контрольной точки после двоеточия в её строке,\r\n"
      "# так же, как в самопроверке веб-версии: коды элементов в десятичной\r\n"
      "# записи через пробел (0…15) или степени a^k; многочлены — со старшей\r\n"
      "# степени. Пустое поле не проверяется. Строки с # — пояснения.\r\n"
      "#\r\n"
      "# code: строка code.txt задания, к которому эти ответы\r\n"
      "code: 00000C000070030 C\r\n"
      "#\r\n"
      "# syndrome: синдром — коды со старшей степени, как в строке «… синдром» "
      "отчёта\r\n"
      "syndrome:\r\n"
      "#\r\n"
      "# sigma: итоговый многочлен sigma, со старшей степени\r\n"
      "sigma:\r\n"
      "#\r\n"
      "# omega: итоговый многочлен omega, со старшей степени\r\n"
      "omega:\r\n"
      "#\r\n"
      "# roots: корни многочлена sigma (x1, x2, …), в любом порядке\r\n"
      "roots:\r\n"
      "#\r\n"
      "# positions: номера ошибочных символов m = 1/x (нумерация с 1), в любом "
      "порядке\r\n"
      "positions:\r\n"
      "#\r\n"
      "# values: величины ошибок в том же порядке, что и positions\r\n"
      "values:\r\n"
      "#\r\n"
      "# corrected: исправленное слово — 15 шестнадцатеричных цифр, как в code.txt, "
      "или 15 кодов\r\n"
      "corrected:\r\n");
}

// These units as UTF-16 bytes, after the byte order mark.
std::string utf16_bytes(const std::u16string& units, bool big_end) {
  std::string out = big_end ? "\xFE\xFF" : "\xFF\xFE";
  for (const char16_t u : units) {
    const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
    out += big_end ? std::string{hi, lo} : std::string{lo, hi};
  }
  return out;
}

TEST(TaskAnswersFile, UTF16TakesPairsOfSurrogatesAndNothingElseOfThem) {
  const struct {
    std::u16string units;
    std::optional<std::string> text;
  } cases[] = {
      // The characters next to the surrogates are characters.
      {{u's', 0xD7FF}, "s\xED\x9F\xBF"},
      {{0xE000, 0xFFFD}, "\xEE\x80\x80\xEF\xBF\xBD"},
      // The first and the last pair.
      {{0xD800, 0xDC00}, "\xF0\x90\x80\x80"},
      {{0xDBFF, 0xDFFF}, "\xF4\x8F\xBF\xBF"},
      // A low one alone or first, a high one without its low one.
      {{0xDC00}, std::nullopt},
      {{0xDFFF}, std::nullopt},
      {{0xDC00, 0xDC00}, std::nullopt},
      {{0xD800, u's'}, std::nullopt},
      {{0xD800, 0xDBFF}, std::nullopt},
      {{0xD800, 0xE000}, std::nullopt},
      {{u's', 0xDBFF}, std::nullopt},
  };
  for (const auto& c : cases)
    for (const bool big_end : {false, true}) {
      SCOPED_TRACE(::testing::Message()
                   << "units " << c.units.size() << " " << static_cast<int>(c.units[0])
                   << ", big end " << big_end);
      std::string encoding;
      EXPECT_EQ(text_as_utf8(utf16_bytes(c.units, big_end), encoding), c.text);
      EXPECT_EQ(encoding, "UTF-16");
    }
}

TEST(TaskAnswersFile, NothingPastTheBytesGivenIsRead) {
  // Each time the bytes given end before the last few of a buffer, which
  // would change what is read if the reading looked past its end.
  const struct {
    std::string buffer;
    std::size_t after;  // bytes of the buffer past those given
    std::optional<std::string> text;
    std::string encoding;
  } cases[] = {
      // A high surrogate last, its low one just past the end.
      {utf16_bytes({u's', 0xD800, 0xDC00}, false), 2, std::nullopt, "UTF-16"},
      {utf16_bytes({u's', 0xD800, 0xDC00}, true), 2, std::nullopt, "UTF-16"},
      {utf16_bytes(u"sigma: 1t", false), 2, "sigma: 1", "UTF-16"},
      // A byte that is no UTF-8 just past the end.
      {"sigma: 1\xFF", 1, "sigma: 1", "UTF-8"},
  };
  for (const auto& c : cases) {
    const std::string_view given =
        std::string_view(c.buffer).substr(0, c.buffer.size() - c.after);
    SCOPED_TRACE(std::string(given));
    std::string encoding;
    EXPECT_EQ(text_as_utf8(given, encoding), c.text);
    EXPECT_EQ(encoding, c.encoding);
    EXPECT_EQ(read_answers_file(given).problem_line, c.text ? 0 : 1);
  }
}

TEST(TaskAnswersFile, WhereAFileIsRefusedAndThatARefusalKeepsNothing) {
  const std::string not_text =
      "это не текст в кодировке UTF-8, UTF-16 или Windows-1251. Сохраните файл в "
      "Блокноте как текст в кодировке UTF-8 (Файл → Сохранить как → Кодировка: UTF-8).";
  const std::string no_fields =
      "в файле нет ни одного поля ответов (code:, syndrome:, sigma: …): это не файл "
      "ответов.";
  const struct {
    std::string bytes;
    int line;  // 0: read
    std::string why;
    std::string encoding;
  } cases[] = {
      {"sigma: 1\r\n", 0, "", "UTF-8"},
      // Nothing but explanations, or nothing at all: a form left empty.
      {"", 0, "", "UTF-8"},
      {"# пояснение\r\n\r\n", 0, "", "UTF-8"},
      // A code line is a field too.
      {"code: 00000C000070030 C\r\nИванов\r\n", 0, "", "UTF-8"},
      // Control characters, up to the blank.
      {"# ok\r\nsigma: 1\x1F\r\n", 2, not_text, ""},
      {std::string("\n\nsigma: \0 1\n", 13), 3, not_text, ""},
      // 0x98: neither UTF-8 nor Windows-1251.
      {"\n\n\x98", 3, not_text, ""},
      {"\xEF\xBB\xBF\nsigma: \xFF\n", 2, not_text, ""},
      // UTF-16, either end first: where the units stop being characters.
      {utf16_bytes(u"sigma: 1\r\nroots: 2\r\n\xDC00\r\n", false), 3, not_text, ""},
      {utf16_bytes(u"sigma: 1\r\nroots: 2\r\n\xDC00\r\n", true), 3, not_text, ""},
      {utf16_bytes(u"sigma: 1\r\n", false) + "s", 2, not_text, ""},
      {utf16_bytes(u"\r\n\x01\r\n\xDC00", true), 2, not_text, ""},
      // Only lines that are no fields, or fields of no known name: the first.
      {"первая\nвторая\n", 1, no_fields, "UTF-8"},
      {"foo: 1\nbar: 2\n", 1, no_fields, "UTF-8"},
      // What was read before the fault goes too: code, name, notes.
      {"code: 00000C000070030 C\nname: Иванов\nroots: 1\nмусор\nroots: 2\n", 5,
       "поле roots встречается второй раз.", "UTF-8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    const answers_reading r = read_answers_file(c.bytes);
    EXPECT_EQ(r.problem_line, c.line);
    EXPECT_EQ(r.problem, c.line ? "Строка " + std::to_string(c.line) + ": " + c.why : "");
    EXPECT_EQ(r.encoding, c.encoding);
    if (c.line) {
      EXPECT_EQ(r.answers, student_answers{});
      EXPECT_EQ(r.code_line, std::nullopt);
      EXPECT_EQ(r.name, "");
      EXPECT_TRUE(r.notes.empty());
    }
  }
}

TEST(TaskAnswersFile, TheCorrectedWordIsJoinedOnlyFromHexDigits) {
  const struct {
    const char* typed;
    const char* read;
  } cases[] = {
      {"0 9 A F b f 0 0 0 0 0 0 0 0 0", "09AFbf000000000"},
      {"0 0 0 0 0 C 0 0 0 0 7 0 0 3  0", "00000C000070030"},
      // The type is one letter.
      {"0 0 0 0 0 C 0 0 0 0 7 0 0 3 0 CC", "0 0 0 0 0 C 0 0 0 0 7 0 0 3 0 CC"},
      // The characters just outside the digits' ranges, and a lone a (alpha).
      {"/ 0 0 0 0 0 0 0 0 0 0 0 0 0 0", "/ 0 0 0 0 0 0 0 0 0 0 0 0 0 0"},
      {": 0 0 0 0 0 0 0 0 0 0 0 0 0 0", ": 0 0 0 0 0 0 0 0 0 0 0 0 0 0"},
      {"@ 0 0 0 0 0 0 0 0 0 0 0 0 0 0", "@ 0 0 0 0 0 0 0 0 0 0 0 0 0 0"},
      {"G 0 0 0 0 0 0 0 0 0 0 0 0 0 0", "G 0 0 0 0 0 0 0 0 0 0 0 0 0 0"},
      {"a 0 0 0 0 0 0 0 0 0 0 0 0 0 0", "a 0 0 0 0 0 0 0 0 0 0 0 0 0 0"},
      {"g 0 0 0 0 0 0 0 0 0 0 0 0 0 0", "g 0 0 0 0 0 0 0 0 0 0 0 0 0 0"},
  };
  for (const auto& c : cases) {
    const answers_reading r = read_answers_file(std::string("corrected: ") + c.typed);
    EXPECT_EQ(r.answers[static_cast<int>(checkpoint::corrected)], c.read) << c.typed;
  }
}

TEST(TaskAnswersFile, TheStudentsNameIsReadUnderEachOfItsNames) {
  for (const char* line :
       {"name: Петрова Анна", "NAME: Петрова Анна", "имя: Петрова Анна",
        "Имя: Петрова Анна", "ИМЯ: Петрова Анна"}) {
    const answers_reading r = read_answers_file(std::string(line) + "\r\n");
    EXPECT_EQ(r.problem, "") << line;
    EXPECT_EQ(r.name, "Петрова Анна") << line;
    EXPECT_TRUE(r.notes.empty()) << line;
  }
}

TEST(TaskAnswersFile, AnUnknownOrEmptyNameIsNamedInLowerCaseAndPassedOver) {
  const answers_reading r = read_answers_file("sigma: 1\n  : 5\nZeta[@]: 6\n");
  EXPECT_EQ(r.problem, "");
  EXPECT_EQ(r.answers[1], "1");
  const std::string fields =
      "» пропущено; поля: code, name, syndrome, sigma, omega, roots, positions, values, "
      "corrected.";
  EXPECT_EQ(r.notes,
            (std::vector<std::string>{"Строка 2: неизвестное поле «" + fields,
                                      "Строка 3: неизвестное поле «zeta[@]" + fields}));
}

TEST(TaskAnswersFile, ThePageLinkJoinsTheAddresssQueryAndEscapesTheLine) {
  const struct {
    const char* page;
    const char* link;
  } pages[] = {
      {"talmivo.html", "talmivo.html?task=1+A"},
      {"https://x.org/t.html?lang=ru", "https://x.org/t.html?lang=ru&task=1+A"},
      {"t.html?", "t.html?task=1+A"},
      {"t.html?lang=ru&", "t.html?lang=ru&task=1+A"},
      {"t.html#top", "t.html?task=1+A#top"},
      {"t.html?lang=ru#top", "t.html?lang=ru&task=1+A#top"},
      // A "?" in the fragment is no query.
      {"t.html#a?b", "t.html?task=1+A#a?b"},
  };
  for (const auto& p : pages) EXPECT_EQ(task_page_link("1 A", p.page), p.link) << p.page;
  // Letters, digits and -._~ as they are, each side of every range; the
  // rest, a blank aside, as %XX of its bytes.
  EXPECT_EQ(task_page_link("09AZaz-._~ /:@[`{!+%&=#ё"),
            "talmivo.html?task=09AZaz-._~+%2F%3A%40%5B%60%7B%21%2B%25%26%3D%23%D1%91");
}

}  // namespace
