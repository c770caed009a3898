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

}  // namespace
