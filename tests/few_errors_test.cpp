// Words with one or two errors: the roots the listing finds are the roots of
// sigma, and the report works out the positions, values and the corrected
// word from them, as for three errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "app/decoding.h"
#include "correction/search.h"
#include "selfcheck/symbol_change.h"
#include "syndrome/encoder.h"
#include "test_support.h"

namespace {

struct error_at {
  int symbol;  // 1..15: the coefficient of x^(symbol-1)
  int value;
};

struct few_errors_case {
  int g_type;
  std::vector<error_at> errors;
};

// The received word: a codeword of the type with the errors added.
gf_poly codeword_of(int g_type, int seed) {
  std::mt19937 rng(static_cast<unsigned>(seed));
  return random_codeword(rng, g_type);
}

// Every figure is checked against the errors put in, not against the decoder:
// the roots are the inverses of the positions, ascending as the listing
// finds them; the positions and values follow in that order.
TEST(FewErrors, DecodedByTheAlgebraFromTheErrorsPutIn) {
  const few_errors_case cases[] = {
      {0, {{1, 7}}},           {2, {{15, 1}}},          {5, {{8, 12}}},
      {9, {{3, 15}}},          {0, {{1, 2}, {15, 3}}},  {1, {{4, 9}, {5, 9}}},
      {3, {{2, 14}, {11, 6}}}, {6, {{7, 1}, {13, 15}}}, {8, {{9, 4}, {10, 11}}},
      {9, {{12, 5}, {14, 8}}},
  };
  int n = 0;
  for (const few_errors_case& c : cases) {
    const gf_poly codeword = codeword_of(c.g_type, ++n);
    gf_poly word = codeword;
    for (const error_at& e : c.errors) word[e.symbol - 1] += el(e.value);
    const std::string line = code_line_text(word, c.g_type);
    SCOPED_TRACE(line);

    // Ascending roots 1/m, and the errors in the order of their roots.
    std::vector<error_at> by_root = c.errors;
    std::sort(by_root.begin(), by_root.end(), [](const error_at& a, const error_at& b) {
      return gf_div(gf_c1, el(a.symbol)).code() < gf_div(gf_c1, el(b.symbol)).code();
    });
    std::string roots, positions;
    for (std::size_t k = 0; k < by_root.size(); ++k) {
      const std::string i = std::to_string(k + 1);
      roots += "x" + i + "=" +
               std::to_string(gf_div(gf_c1, el(by_root[k].symbol)).code()) + " ";
      positions += "m" + i + "=" + std::to_string(by_root[k].symbol) + " ";
    }
    const bool one = c.errors.size() == 1;
    roots += one ? "- корень полинома sigma\n" : "- корни полинома sigma\n";
    positions += one ? "- ошибочный символ (нумерация с 1)\n"
                     : "- ошибочные символы (нумерация с 1)\n";

    const decoding d = decode(word, c.g_type);
    ASSERT_EQ(d.ending, run_ending::corrected);
    EXPECT_EQ(d.decoded_word(), codeword);
    ASSERT_TRUE(d.values());
    ASSERT_EQ(d.values()->size(), static_cast<int>(c.errors.size()));
    for (std::size_t k = 0; k < by_root.size(); ++k) {
      EXPECT_EQ((*d.positions)[static_cast<int>(k)].code(), by_root[k].symbol);
      EXPECT_EQ((*d.values())[static_cast<int>(k)].code(), by_root[k].value);
    }

    const run_result r = run_in_memory(line);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(ends_with(r.console, "\ng_type=" + std::to_string(c.g_type + 1) +
                                         "\n\npress enter to exit ...\n"))
        << r.console;
    EXPECT_NE(r.report.find("\n" + roots), std::string::npos);
    EXPECT_NE(r.report.find("\n" + positions), std::string::npos);
    for (std::size_t k = 0; k < by_root.size(); ++k) {
      const std::string head = "\ne" + std::to_string(k + 1) + "=";
      const std::size_t at = r.report.find(head);
      ASSERT_NE(at, std::string::npos);
      const std::size_t end = r.report.find('\n', at + 1);
      EXPECT_TRUE(
          ends_with(r.report.substr(0, end), "=" + std::to_string(by_root[k].value)))
          << head;
    }
    EXPECT_EQ(r.report.find("\ne" + std::to_string(c.errors.size() + 1) + "="),
              std::string::npos);
    EXPECT_EQ(r.report.find("Попробуем решить общим способом"), std::string::npos);
    EXPECT_TRUE(
        ends_with(r.report, "Ура! Синдром равен 0, значит декодировали верно.\n"));
  }
}

// The worked example of two errors, line for line.
TEST(FewErrors, TwoErrorExample) {
  const run_result r = run_in_memory("0CA15C878C2F9AA C");
  EXPECT_EQ(r.status, 0);
  for (const char* line : {
           "Методом перебора должны получиться следующие корни: 1 9 \n"
           "Степень полинома sigma равна 2, значит ошибок две, и оба корня уже найдены "
           "перебором.\n"
           "x1=1 x2=9 - корни полинома sigma\n"
           "Опрделим положения ошибок m=1/x\n"
           "m1=1 m2=8 - ошибочные символы (нумерация с 1)\n",
           "\nomega_r= 15  перевернутая omega\n",
           "\ne1=(1/1)*(15)/(10)=6\ne2=(1/15)*(15)/(10)=7\n\ncode    ",
       })
    EXPECT_NE(r.report.find(line), std::string::npos) << line;
}

// On random words with one to six errors, the listing's roots are taken
// exactly when a codeword lies within one or two symbols; every other word,
// a degree-2 sigma without two non-zero roots among them, goes the closed
// method of the cubic as before.
TEST(FewErrors, TheListingIsUsedExactlyForOneOrTwoErrors) {
  std::mt19937 rng(1919);
  int low = 0, degree_two_closed = 0;
  for (int n = 0; n < 3000; ++n) {
    const int g_type = n % 10;
    const int errors = 1 + n % 6;
    const gf_poly word = add_random_errors(rng, random_codeword(rng, g_type), errors);
    const decoding d = decode(word, g_type);
    if (!d.root_finding) continue;
    const check_matrix h = make_h_matrix(g_type);
    const search_result near = search_triples(word, h, true);
    const int away =
        near.found ? static_cast<int>(changed_symbols(word, *near.found).size()) : 99;
    const std::string what = code_line_text(word, g_type);
    if (away <= 2) {
      ++low;
      EXPECT_EQ(d.root_finding->low_degree, away) << what;
      EXPECT_EQ(d.ending, run_ending::corrected) << what;
      EXPECT_EQ(d.decoded_word(), near.found) << what;
    } else {
      EXPECT_EQ(d.root_finding->low_degree, 0) << what;
      if (d.root_finding->sigma.length() == 3) ++degree_two_closed;
    }
  }
  EXPECT_GT(low, 0);
  EXPECT_GT(degree_two_closed, 0);  // the old way is still reached
}

}  // namespace
