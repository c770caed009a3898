// The key equation solved by both methods, and their cross-check.
#include <gtest/gtest.h>

#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "field/gf_divide.h"
#include "keyeq/key_compare.h"
#include "keyeq/long_division.h"
#include "keyeq/sugiyama.h"
#include "keyeq/tbm.h"
#include "keyeq/write_keyeq.h"
#include "report/text_out.h"
#include "report/text_sink.h"
#include "support/codewords.h"
#include "support/values.h"
#include "support/written.h"
#include "syndrome/syndrome.h"

namespace {

// Solves the key equation S(z) * sigma(z) = omega(z) mod z^6 by the Sugiyama and TBM methods and
// holds the two against each other. Each solver returns a trace whose key member carries sigma and
// omega. The writers turn the same trace into report text, so one run checks both the numbers and
// the printed steps. Hand-worked syndromes pin exact text, then seeded random words and raw
// syndromes check the algebra. The text checks rest on counting marker lines, where a leading "\n"
// in the piece ties the match to a line start.
std::size_t count_of(const std::string& text, const std::string& piece) {
  std::size_t n = 0;
  for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
    ++n;
  return n;
}

// S(z) * sigma(z) with the powers z^6 and above dropped.
gf_poly mod_z6(const gf_poly& p) {
  // A new gf_poly is all zero, so copying only coefficients 0 to 5 leaves z^6 to z^14 at zero,
  // which whole-polynomial equality needs.
  gf_poly r;
  for (int i = 0; i < 6; ++i) r[i] = p[i];
  return r;
}

const std::string rule(rule77);
// Lowest power first: S0=5 up to S5=0. These are the values of 12z^9 + 7z^4 + 3z at alpha^2 to
// alpha^7; for example S0 = alpha^14 + alpha^14 + alpha^4 = alpha^4, code 5.
const gf_poly example_syndrome = low_first({5, 8, 5, 8, 2, 0});

TEST(Sugiyama, WorkedExampleRowsAndResult) {
  const sugiyama_trace t = solve_sugiyama(example_syndrome);
  const key_solution& k = t.key;
  const std::string text = written(write_sugiyama, t);
  // rfind with start position 0 can match only at the very beginning, so a result of 0 means the
  // text starts with this heading.
  EXPECT_EQ(
      text.rfind("\n" + rule + "\nПоиск sigma и omega методом Сугиямы\n\nДелим ", 0), 0u);
  EXPECT_EQ(count_of(text, "\nДелим "), 2u);
  EXPECT_EQ(count_of(text, "\nr "), 2u);
  EXPECT_NE(
      text.find("\nr " + fields({0, 3, 10, 4, 14}) + "  q " + fields({0, 0, 15, 6, 10}) +
                "  u" + fields({0, 0, 15, 6, 10}) + "\n"),
      std::string::npos);
  // A row shows coefficients z^4 to z^0 of remainder, quotient and u. Here u is the new quotient
  // times the old u, plus 1: its constant term is 10*10+1 = 4+1 = 15.
  const std::string last_row = "\nr " + fields({0, 0, 13, 8, 4}) + "  q " +
                               fields({0, 0, 0, 15, 10}) + "  u" +
                               fields({0, 14, 6, 7, 15}) + "\n";
  EXPECT_TRUE(
      ends_with(text, last_row + "\n\neps=2\nsigma  15  7  8  1 \nomega  14  9  5 "))
      << text;
  // eps is the inverse of u's constant term, 1/15 = 2, and scales both results. From u, 15*2=1,
  // 7*2=8, 6*2=7 and 14*2=15, so sigma starts with 1; the last remainder 13 8 4 becomes omega 14 9
  // 5.
  EXPECT_EQ(k.sigma, low_first({1, 8, 7, 15}));
  EXPECT_EQ(k.omega, low_first({5, 9, 14}));
}

// With S of degree 2 or less, the first remainder of x^6 / S already has degree below 2, so one
// division finishes the work and u is simply the quotient.
TEST(Sugiyama, LowDegreeSyndromeTakesOneIteration) {
  for (const gf_poly& s :
       {low_first({1}), low_first({3, 0, 7}), low_first({6, 11}), low_first({0, 1})}) {
    const sugiyama_trace t = solve_sugiyama(s);
    const key_solution& k = t.key;
    const std::string text = written(write_sugiyama, t);
    EXPECT_EQ(count_of(text, "\nДелим "), 1u) << text;
    EXPECT_EQ(count_of(text, "\nr "), 1u) << text;
    gf_poly x6;
    x6[6] = gf_c1;
    const auto [q, r] = divide_poly(x6, s).result;
    // For {1} and {0, 1} the quotient is x^6 or x^5 and q[0] is 0. The expectations then rely on
    // gf_div returning 0 for a zero divisor.
    const gf_elem eps = gf_div(gf_c1, q[0]);
    EXPECT_EQ(k.sigma, q * eps);
    EXPECT_EQ(k.omega, r * eps);
  }
}

TEST(Sugiyama, QuotientWithoutConstantGivesZeroEps) {
  // x^6 / z = x^5: its row shows only coefficients 4..0, and eps is 0.
  const sugiyama_trace t = solve_sugiyama(low_first({0, 1}));
  const key_solution& k = t.key;
  const std::string text = written(write_sugiyama, t);
  const std::string zeros = fields({0, 0, 0, 0, 0});
  EXPECT_TRUE(ends_with(text, "\nr " + zeros + "  q " + zeros + "  u" + zeros +
                                  "\n\n\neps=0\nsigma   0 \nomega   0 "))
      << text;
  // Scaling by eps = 0 wipes out u = x^5 as well, so sigma comes back as the zero polynomial
  // instead of an unnormalised one.
  EXPECT_EQ(k.sigma, gf_poly());
  EXPECT_EQ(k.omega, gf_poly());
}

TEST(Tbm, WorkedExampleSteps) {
  const tbm_trace t = solve_tbm(example_syndrome);
  const key_solution& k = t.key;
  const std::string text = written(write_tbm, t);
  EXPECT_EQ(text.rfind("\n\n" + rule +
                           "\nПоиск sigma и omega методом ТБМ\ns=  2  8  5  8  5 "
                           " синдром\n\nj=1 L1=0\n",
                       0),
            0u);

  // Each delta line: "delta<j>=<terms>=<value>".
  std::vector<int> deltas;
  // The number of deltas collected so far gives the next expected index, so a missing or reordered
  // step fails here. The value is read after the last '=' because the terms come between two of
  // them.
  for (auto at = text.find("\ndelta"); at != std::string::npos;
       at = text.find("\ndelta", at + 1)) {
    const std::string line = text.substr(at + 1, text.find('\n', at + 1) - at - 1);
    EXPECT_EQ(line.substr(0, 7), "delta" + std::to_string(deltas.size() + 1) + "=");
    deltas.push_back(std::stoi(line.substr(line.rfind('=') + 1)));
  }
  // Delta 1 is S0 = 5, which makes sigma 1 + 5z. Delta 2 is then S1 + 5*S0 = 8 + 5*5 = 8 + 9 = 12.
  EXPECT_EQ(deltas, (std::vector<int>{5, 12, 3, 6, 1, 8}));

  // Length changes at steps 1, 3 and 5 only; step 6 is the last.
  for (const char* line : {"\nL1=j-L0=1-0=1\n", "\nL3=j-L2=3-1=2\n", "\nL5=j-L4=5-2=3\n",
                           "\nj=2 L2=1\n", "\nj=4 L4=2\n", "\nj=6 L6=3\n"})
    EXPECT_EQ(count_of(text, line), 1u) << line;
  for (const char* line : {"\nL2=", "\nL4=", "\nL6=", "\nC6=", "\nD6=", "\nsigma6=A6",
                           "\nomega6=B6", "\nC2=", "\nC4="})
    EXPECT_EQ(count_of(text, line), 0u) << line;
  // Candidates A and B are written for a step with a non-zero delta, and here all six deltas are
  // non-zero.
  EXPECT_EQ(count_of(text, "\nA"), 6u);
  EXPECT_EQ(count_of(text, "\nB"), 6u);

  // Term by term with delta6 = 8: 3 + 8*8 = 3 + 15 = 14, then 8 + 8*5 = 8 + 12 = 9, and 5 + 8*0 =
  // 5.
  EXPECT_TRUE(
      ends_with(text,
                "\nB6=omega5+delta6*D5=(  3  8  5 ) + 8*(  8  5  0 ) =  14  9  5 \n"
                "\nsigma  15  7  8  1 \nomega  14  9  5 "))
      << text;
  EXPECT_EQ(k.sigma, low_first({1, 8, 7, 15}));
  EXPECT_EQ(k.omega, low_first({5, 9, 14}));
}

TEST(Tbm, LastStepWritesOnlyItsCandidates) {
  // Step 6 has a non-zero delta with 2 * L <= 5, yet takes no length change.
  const tbm_trace t = solve_tbm(low_first({1, 0, 0, 0, 0, 1}));
  const key_solution& k = t.key;
  const std::string text = written(write_tbm, t);
  // L6 = 1 gives delta6 two terms, S5*1 + S4*0 = 1. C5 is z^4, so z*C5 adds z^5 and sigma ends
  // with degree 5 although the printed L is still 1.
  EXPECT_TRUE(ends_with(
      text,
      "\nj=6 L6=1\nsigma6=  1 \ndelta6=1*1+0*0=1\n"
      "A6=sigma5+delta6*z*C5=(  1 ) + 1*(1 0)*(  1  0  0  0  0 ) =   1  0  0  0  0  1 \n"
      "B6=omega5+delta6*D5=(  1 ) + 1*(  0 ) =   1 \n"
      "\nsigma   1  0  0  0  0  1 \nomega   1 "))
      << text;
  EXPECT_EQ(k.sigma, low_first({1, 0, 0, 0, 0, 1}));
  EXPECT_EQ(k.omega, low_first({1}));
}

TEST(Tbm, AllOnesSyndrome) {
  std::string expected = "\n\n" + rule +
                         "\nПоиск sigma и omega методом ТБМ\n"
                         "s=  1  1  1  1  1  1  синдром\n"
                         "\nj=1 L1=0\n"
                         "sigma1=  1 \n"
                         "delta1=1*1=1\n"
                         "A1=sigma0+delta1*z*C0=(  1 ) + 1*(1 0)*(  1 ) =   1  1 \n"
                         "B1=omega0+delta1*D0=(  0 ) + 1*(  1 ) =   1 \n"
                         "C1=(1/delta0)*sigma0=(1/1)*(  1 )=  1 \n"
                         "sigma1=A1=  1  1 \n"
                         "D1=(1/delta0)*z*omega0=(1/1)*(1 0)*(  0 )=  0 \n"
                         "omega1=B1=  1 \n"
                         "L1=j-L0=1-0=1\n";
  // After step 1 sigma is 1 + z, so each later delta is 1*1 + 1*1 = 0 in characteristic 2. A zero
  // delta writes no candidates and leaves L, sigma and omega as they were.
  for (int j = 2; j <= 6; ++j) {
    const std::string n = std::to_string(j);
    expected +=
        "\nj=" + n + " L" + n + "=1\nsigma" + n + "=  1  1 \ndelta" + n + "=1*1+1*1=0\n";
  }
  expected += "\nsigma   1  1 \nomega   1 ";
  const tbm_trace t = solve_tbm(low_first({1, 1, 1, 1, 1, 1}));
  const key_solution& k = t.key;
  EXPECT_EQ(written(write_tbm, t), expected);
  EXPECT_EQ(k.sigma, low_first({1, 1}));
  EXPECT_EQ(k.omega, low_first({1}));
}

TEST(Tbm, ZeroSyndrome) {
  std::string expected = "\n\n" + rule +
                         "\nПоиск sigma и omega методом ТБМ\n"
                         "s=  0  синдром\n";
  // L stays 0, so each delta has the single term 1*0. Sigma keeps its starting value 1 and omega
  // its starting value 0.
  for (int j = 1; j <= 6; ++j) {
    const std::string n = std::to_string(j);
    expected += "\nj=" + n + " L" + n + "=0\nsigma" + n + "=  1 \ndelta" + n + "=1*0=0\n";
  }
  expected += "\nsigma   1 \nomega   0 ";
  const tbm_trace t = solve_tbm(gf_poly());
  const key_solution& k = t.key;
  EXPECT_EQ(written(write_tbm, t), expected);
  EXPECT_EQ(k.sigma, low_first({1}));
  EXPECT_EQ(k.omega, gf_poly());
}

const char* const sigma_message =
    "\nОй! sigma по методу Сугиямы не равна sigma по методу ТБМ, ошибка в программе.\n"
    "Обратитесь к разработчику\n";
const char* const omega_message =
    "\nОй! omega по методу Сугиямы не равна omega по методу ТБМ, ошибка в программе.\n"
    "Обратитесь к разработчику\n";

TEST(CrossCheck, SigmaFirstThenOmega) {
  const key_solution base{low_first({1, 8, 7, 15}), low_first({5, 9, 14})};
  key_solution other_sigma = base;
  other_sigma.sigma[14] = gf_c3;  // all fifteen coefficients count
  key_solution other_omega = base;
  other_omega.omega[0] = gf_c6;
  key_solution both = other_sigma;
  both.omega = other_omega.omega;

  // The second argument of the comparison and what it must lead to; base is the first argument in
  // each case. Agreement writes no text at all.
  struct check_case {
    key_solution tbm;
    bool agree;
    std::string message;
  };
  const check_case cases[] = {
      {base, true, ""},
      {other_sigma, false, sigma_message},
      // Omega is not compared once the sigmas differ.
      {both, false, sigma_message},
      {other_omega, false, omega_message},
  };
  for (const check_case& c : cases) {
    const key_agreement a = compare_key_solutions(base, c.tbm);
    EXPECT_EQ(a == key_agreement::agree, c.agree);
    string_sink out;
    write_key_check(a, out);
    EXPECT_EQ(out.text(), c.message);
  }
}

TEST(KeyEquation, BothSolversAgreeOnCorrectableWords) {
  // The fixed seed makes a failing word come up again on the next run.
  std::mt19937 rng(31337);
  for (int g_type = 0; g_type < 10; ++g_type) {
    const check_matrix h = make_h_matrix(g_type);
    for (int n = 0; n < 300; ++n) {
      // Cycles through 1, 2 and 3 errors, a hundred words of each per type; three is the most that
      // six syndrome values can correct.
      const int errors = 1 + n % 3;
      const gf_poly codeword = random_codeword(rng, g_type);
      const gf_poly word = add_random_errors(rng, codeword, errors);
      const gf_poly s = syndrome_of(word, h);
      const key_solution sug = solve_sugiyama(s).key;
      const key_solution tbm = solve_tbm(s).key;
      const std::string input = word_line(word, g_type);
      ASSERT_EQ(compare_key_solutions(sug, tbm), key_agreement::agree) << input;
      ASSERT_EQ(tbm.sigma[0], gf_c1) << input;
      ASSERT_EQ(tbm.omega, mod_z6(s * tbm.sigma)) << input;
      // The degree of sigma equals the number of errors. This needs add_random_errors to change
      // exactly that many distinct positions.
      ASSERT_EQ(tbm.sigma.length(), errors + 1) << input;
      ASSERT_LE(tbm.omega.length(), errors) << input;
      // sigma vanishes at the inverse of every error location alpha^p.
      const gf_poly error = word + codeword;
      for (int p = 0; p < 15; ++p) {
        if (error[p] == gf_c0) continue;
        // The inverse of alpha^p is alpha^(15-p), code (15-p)%15+1. For p=1 that is code 15; for
        // p=0 the modulus brings 15 back to 0 and gives code 1, where code 16 would not exist.
        ASSERT_EQ(tbm.sigma.eval(gf_elem::from_int((15 - p) % 15 + 1)), gf_c0)
            << input << " p " << p;
      }
    }
  }
}

TEST(KeyEquation, BothSolversSatisfyItForAnySyndrome) {
  std::mt19937 rng(99);
  std::uniform_int_distribution<int> symbol(0, 15);
  for (int n = 0; n < 3000; ++n) {
    gf_poly s;
    for (int j = 0; j < 6; ++j) s[j] = gf_elem::from_int(symbol(rng));
    // Sugiyama's method divides x^6 by S, which has no meaning for S = 0.
    if (s == gf_poly()) continue;
    const sugiyama_trace sug_trace = solve_sugiyama(s);
    const key_solution& sug = sug_trace.key;
    // The two answers are not compared here, since a random syndrome need not come from three or
    // fewer errors. Each must satisfy the key equation on its own.
    const key_solution tbm = solve_tbm(s).key;
    const std::size_t divisions =
        count_of(written(write_sugiyama, sug_trace), "\nДелим ");
    ASSERT_GE(divisions, 1u);
    // S has degree 5 at most and each division lowers the remainder's degree, so the worst case
    // runs through degrees 4, 3 and 2.
    ASSERT_LE(divisions, 3u);
    ASSERT_LE(sug.omega.length(), 3);
    // eps is 0 exactly when the last u has no constant term.
    if (sug.sigma != gf_poly()) {
      ASSERT_EQ(sug.sigma[0], gf_c1);
    }
    // When eps is 0 both sides are zero, so the equation is checked for that case too.
    ASSERT_EQ(sug.omega, mod_z6(s * sug.sigma));
    ASSERT_EQ(tbm.sigma[0], gf_c1);
    ASSERT_EQ(tbm.omega, mod_z6(s * tbm.sigma));
  }
}

}  // namespace
