// Whole runs up to the cross-check: the worked example, words without errors
// and a word on which the two solvers disagree.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "report/poly_text.h"
#include "report/report_encoding.h"
#include "test_support.h"

namespace {

// The hand-checked report of "00000C000070030 C" from the title block to the
// end of the TBM section (UTF-8, LF, no final line end): the whole report up
// to the rule that opens the roots.
std::string worked_example_to_tbm() {
  const std::string full = fixture("worked_example_full.txt");
  const std::size_t roots = full.find("\n\n" + std::string(78, '='));
  return roots == std::string::npos ? std::string() : full.substr(0, roots);
}

std::size_t count_of(const std::string& text, const std::string& piece) {
  std::size_t n = 0;
  for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
    ++n;
  return n;
}

std::string echo(const gf_poly& word, int g_type) {
  return "Talmivo\nbuild: DATE\n\ncode=" + poly_string(word) +
         "\ng_type=" + std::to_string(g_type + 1) + "\n";
}

TEST(KeyPipeline, WorkedExampleReportUpToTbm) {
  const std::string fixture = worked_example_to_tbm();
  ASSERT_FALSE(fixture.empty()) << "fixture not found";
  ASSERT_EQ(fixture.find('\r'), std::string::npos);
  // The fixture holds the values of the worked example.
  EXPECT_NE(fixture.find("\n  2  8  5  8  5  синдром\n\n"), std::string::npos);
  EXPECT_EQ(count_of(fixture, "\nДелим "), 2u);
  EXPECT_EQ(count_of(fixture, "\nsigma  15  7  8  1 \nomega  14  9  5 "), 2u);
  EXPECT_TRUE(ends_with(fixture, "\nsigma  15  7  8  1 \nomega  14  9  5 "));

  const run_result r = run_in_memory("00000C000070030 C\n");
  ASSERT_GT(r.report.size(), fixture.size());
  EXPECT_EQ(r.report.substr(0, fixture.size()), fixture);
  // The TBM section ends there: the next section opens with a line feed.
  EXPECT_EQ(r.report[fixture.size()], '\n');

  // The same section in the file's own bytes: Windows-1251 and CR LF.
  std::string bytes;
  ASSERT_TRUE(to_report_bytes(fixture, bytes));
  EXPECT_EQ(r.report_bytes.substr(0, bytes.size()), bytes);
}

TEST(KeyPipeline, ZeroWordEndsWithoutErrors) {
  const run_result r = run_in_memory("000000000000000 A\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.console,
            "Talmivo\nbuild: DATE\n\ncode=  0 \ng_type=1\n\npress enter to exit ...\n");
  const std::string tail =
      "    =0+0+0+0+0+0+0+0+0+0+0+0+0+0+0 = 0\n\n"
      "  0  синдром\n\n"
      "Синдром равен 0, значит ошибок нет.\n";
  EXPECT_TRUE(ends_with(r.report, tail)) << r.report;
  std::string tail_bytes;
  ASSERT_TRUE(to_report_bytes(tail, tail_bytes));
  EXPECT_TRUE(ends_with(r.report_bytes, tail_bytes));
}

TEST(KeyPipeline, CodewordOfEveryTypeEndsWithoutErrors) {
  std::mt19937 rng(5);
  for (int g_type = 0; g_type < 10; ++g_type) {
    const gf_poly word = random_codeword(rng, g_type);
    const run_result r = run_in_memory(code_line_text(word, g_type) + "\n");
    EXPECT_EQ(r.status, 0) << code_line_text(word, g_type);
    EXPECT_EQ(r.console, echo(word, g_type) + "\npress enter to exit ...\n");
    EXPECT_TRUE(
        ends_with(r.report, "  0  синдром\n\nСиндром равен 0, значит ошибок нет.\n"))
        << r.report;
    EXPECT_EQ(r.report.find("Поиск sigma"), std::string::npos);
  }
}

TEST(KeyPipeline, SolverMismatchEndsTheRun) {
  // More than three errors: Sugiyama's last u has constant coefficient 0, so
  // its sigma is zero while TBM's starts with 1.
  const run_result r = run_in_memory("123456789ABCDEF A\n");
  EXPECT_EQ(r.status, -1);
  gf_poly word;
  for (int i = 0; i < 15; ++i) word[i] = gf_elem::from_int(15 - i);
  EXPECT_EQ(r.console, echo(word, 0) + "\nERROR\npress enter to exit ...\n");
  EXPECT_NE(r.report.find("\neps=0\nsigma   0 \nomega   0 \n\n"), std::string::npos);
  // The message is the report's last text; omega is not compared.
  EXPECT_TRUE(ends_with(r.report,
                        "\nsigma   1 \nomega  15  0 "
                        "\nОй! sigma по методу Сугиямы не равна sigma по методу ТБМ, "
                        "ошибка в программе.\nОбратитесь к разработчику\n"))
      << r.report;
  EXPECT_EQ(r.report.find("omega по методу"), std::string::npos);
}

}  // namespace
