// One run of a code.txt line as the page gets it: the ending's name, the
// console program's exit status, and the words of the report the page
// quotes for the ending.
#include "app/line_run.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ending_case {
  const char* line;
  const char* ending;
  int status;
  const char* quote;
};

// One line for each ending a word reaches; the last three lie more than
// three symbols from every codeword, so no ending of theirs is a fault.
const ending_case ending_cases[] = {
    {"000000000000000 A", "no_errors", 0, "Синдром равен 0, значит ошибок нет."},
    {"00000C000070030 C", "corrected", 0,
     "Ура! Синдром равен 0, значит декодировали верно."},
    {"00000100E070030 C", "key_mismatch", -1, "ошибка в программе"},
    {"00000C000150010 C", "roots_failed", -1,
     "Проверьте исходные данные либо обратитесь к разработчику"},
    {"000D0C000072030 C", "search_failed", -1,
     "Перебором не найдено слово, отличающееся от принятого не более чем в трех "
     "символах."},
};

TEST(LineRun, EachEndingByNameStatusAndQuote) {
  for (const ending_case& c : ending_cases) {
    SCOPED_TRACE(c.line);
    const line_run run = run_line(c.line);
    ASSERT_TRUE(run.result);
    EXPECT_EQ(ending_name(run.result->ending), std::string(c.ending));
    EXPECT_EQ(run.status, c.status);
    const std::string quote = report_quote(run.result->ending);
    EXPECT_EQ(quote, c.quote);
    // What the page quotes is what the report says.
    EXPECT_NE(run.report.text.find(quote), std::string::npos);
  }
}

// No word reaches the search's success (a codeword within three symbols is
// found by the algebra first), but the page still knows the ending.
TEST(LineRun, TheSearchSuccessHasItsNameAndQuote) {
  EXPECT_EQ(ending_name(run_ending::searched), std::string("searched"));
  EXPECT_EQ(report_quote(run_ending::searched),
            std::string("Правильное решение, получено перебором"));
}

// The same ending put together by hand from a real search, on a word within
// three symbols of a codeword: the run ends in the search's word.
TEST(LineRun, ASearchThatFindsAWordEndsInThatWord) {
  const line_run run = run_line("00000C000070030 C");
  ASSERT_TRUE(run.result && run.result->corrected());
  decoding d = *run.result;
  d.search = exhaustive_search(d.received, d.h);
  d.ending = run_ending::searched;
  ASSERT_TRUE(d.found());
  EXPECT_EQ(*d.found(), *run.result->corrected());
  EXPECT_EQ(d.decoded_word(), d.found());
}

TEST(LineRun, ARefusedLineHasNoDecodingAndStatusMinusOne) {
  for (const code_source source : {code_source::file, code_source::typed}) {
    const line_run run = run_line("00000C000070030 K", source);
    EXPECT_TRUE(run.input.refusal);
    EXPECT_FALSE(run.result);
    EXPECT_EQ(run.status, -1);
  }
}

}  // namespace
