// answers.txt where a student's editor or typing leaves its marks: a CR
// inside a value, tabs around a field's name.
#include <gtest/gtest.h>

#include <string>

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

TEST(TaskAnswersFile, TheCorrectedWordIsJoinedOnlyFromHexDigits) {
  const struct {
    const char* typed;
    const char* read;
  } cases[] = {
      {"0 9 A F b f 0 0 0 0 0 0 0 0 0", "09AFbf000000000"},
      {"0 0 0 0 0 C 0 0 0 0 7 0 0 3  0", "00000C000070030"},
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
