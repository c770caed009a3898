// Whole runs from code.txt to the last report line: the complete worked
// example, the endings after a failed re-check, and decoding within three
// symbols.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "console/driver.h"
#include "selfcheck/symbol_change.h"
#include "syndrome/syndrome.h"
#include "test_support.h"

namespace {

const std::string banner = "Talmivo\nbuild: DATE\n\n";
const std::string prompt = "\npress enter to exit ...\n";
const std::string rule77(77, '=');

std::string tail(const std::string& s, std::size_t n) {
  return s.substr(s.size() > n ? s.size() - n : 0);
}

TEST(FullRun, WorkedExample) {
  const run_result r = run_in_memory("00000C000070030 C\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.console,
            banner + "code= 12  0  0  0  0  7  0  0  3  0 \ng_type=3\n" + prompt);
  const std::string want = fixture("worked_example_full.txt");
  ASSERT_FALSE(want.empty());
  EXPECT_EQ(r.report, want);
}

// The last word the report calls code_t: the corrected word, or the word
// found by the search.
gf_poly last_code_t(const std::string& report) {
  return word_of_codes(read_report(report).code_t);
}

// One error: the listing's root is sigma's root, and the algebra corrects
// the word.
TEST(FullRun, OneErrorDecodedByTheAlgebra) {
  const run_result r = run_in_memory("000000001BF57AD B\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.console, banner + "code=  1 11 15  5  7 10 13 \ng_type=2\n" + prompt);

  const check_matrix h = make_h_matrix(1);
  gf_poly word;
  const int symbols[] = {7, 10, 7, 5, 15, 11, 1};
  for (int i = 0; i < 7; ++i) word[i] = gf_elem::from_int(symbols[i]);
  std::ostringstream trace;
  syndrome_into(word, h, trace);
  const std::string want =
      "Методом перебора должны получиться следующие корни: 1 \n"
      "Степень полинома sigma равна 1, значит ошибка одна, и корень уже найден "
      "перебором.\n"
      "x1=1 - корень полинома sigma\n"
      "Опрделим положения ошибок m=1/x\n"
      "m1=1 - ошибочный символ (нумерация с 1)\n"
      "\n" +
      rule77 +
      "\nНайдем величины ошибок\n"
      "sigma_r=  1  1  перевернутая sigma\n"
      "omega_r=  5  перевернутая omega\n"
      "sigma_r'=  1  производная sigma_r\n"
      "e=(1/m^nu)*omega_r(m)/sigma_r'(m)\n"
      "nu=1\n"
      "e1=(1/1)*(5)/(1)=5\n"
      "\n"
      "code      0  0  0  0  0  0  0  0  1 11 15  5  7 10 13  слово с ошиками\n"
      "error  +  0  0  0  0  0  0  0  0  0  0  0  0  0  0  5  полином ошибок\n"
      "code_t =  0  0  0  0  0  0  0  0  1 11 15  5  7 10  7  слово без ошибок\n"
      "\n"
      "Проверим правильность декодирования, опять посчитаем синдром.\n" +
      trace.str() +
      "s=  0 \n"
      "Ура! Синдром равен 0, значит декодировали верно.\n";
  const auto at = r.report.find("Методом перебора");
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(r.report.substr(at), want);
}

// Words the search used to find: one and two errors, on zero symbols too.
TEST(FullRun, OneAndTwoErrorsEndCorrected) {
  const struct {
    const char* line;
    const char* codeword;
  } cases[] = {
      {"000000000000005 A", "000000000000000"},
      {"899A8BA36B04A6F H", "899A8BA36004A0F"},
  };
  for (const auto& c : cases) {
    const run_result r = run_in_memory(std::string(c.line) + "\n");
    EXPECT_EQ(r.status, 0) << c.line;
    EXPECT_EQ(r.console.find("ERROR"), std::string::npos) << c.line;
    EXPECT_TRUE(ends_with(r.report, "Ура! Синдром равен 0, значит декодировали верно.\n"))
        << c.line;
    EXPECT_EQ(last_code_t(r.report), word_of(std::string(c.codeword) + " A")) << c.line;
  }
}

struct failed_recheck {
  const char* line;
  int status;
  std::string echo;
  int dots;
  std::string report_end;
};

const std::string recheck_failure =
    "Ой! Синдром не равен 0, значит ошибка в программе.\n"
    "Обратитесь к разработчику\n";

TEST(FullRun, EndingsAfterAFailedRecheck) {
  const failed_recheck cases[] = {
      // Four or more errors, no word within three symbols: both passes run
      // through, and the run fails.
      {"82EFEB644971EFB E", -1,
       "code=  8  2 14 15 14 11  6  4  4  9  7  1 14 15 11 \ng_type=5\n", 455 + 455,
       recheck_failure +
           "Перебором не найдено слово, отличающееся от принятого не более чем в "
           "трех символах.\n"},
  };
  for (const failed_recheck& c : cases) {
    const run_result r = run_in_memory(std::string(c.line) + "\n");
    EXPECT_EQ(r.status, c.status) << c.line;
    EXPECT_EQ(r.console, banner + c.echo + "\nERROR\n" +
                             std::string(static_cast<std::size_t>(c.dots), '.') + prompt)
        << c.line;
    EXPECT_TRUE(ends_with(r.report, c.report_end)) << c.line << "\n"
                                                   << tail(r.report, 600);
  }
}

// Every word within three symbols of a codeword of any type is decoded to
// it by the algebra, with a silent console.
TEST(FullRun, WordsWithinThreeSymbolsAreDecoded) {
  std::mt19937 rng(1234);
  for (int g_type = 0; g_type < 10; ++g_type) {
    for (int n = 0; n < 300; ++n) {
      const int errors = 1 + n % 3;
      const gf_poly c = random_codeword(rng, g_type);
      const gf_poly word = add_random_errors(rng, c, errors);
      const std::string what = code_line_text(word, g_type);
      std::ostringstream report, console;
      const decoding d = decode_into(word, g_type, report);
      write_stage_console(d, console);
      const run_ending ending = d.ending;
      ASSERT_EQ(ending, run_ending::corrected) << what;
      EXPECT_EQ(console.str(), "") << what;
      EXPECT_EQ(last_code_t(report.str()), c) << what;
    }
  }
}

// The symbols the decoding changed, as the web page shows them: those of the
// algebra for three errors, those of the search for one.
TEST(FullRun, ChangedSymbolsOfTheDecodedWord) {
  struct change_case {
    const char* line;
    std::vector<std::pair<int, int>> changes;  // (symbol, value)
  };
  const change_case cases[] = {
      {"00000C000070030 C", {{2, 3}, {5, 7}, {10, 12}}},
      {"000000001BF57AD B", {{1, 5}}},
      {"000000000000000 A", {}},
  };
  for (const change_case& c : cases) {
    const code_line line = *parse_code_line(c.line).line;
    std::ostringstream report;
    const decoding d = decode_into(line.word, line.g_type, report);
    std::vector<std::pair<int, int>> got;
    for (const symbol_change& change : changed_symbols(line.word, *d.decoded_word()))
      got.emplace_back(change.symbol, change.value.code());
    EXPECT_EQ(got, c.changes) << c.line;
  }
}

}  // namespace
