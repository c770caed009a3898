// The printed long division: its layout, its results, and the divisors it
// cannot divide by.
#include <gtest/gtest.h>

#include <initializer_list>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "field/gf_divide.h"
#include "keyeq/long_division.h"
#include "keyeq/write_keyeq.h"
#include "support/values.h"
#include "support/written.h"

namespace {

// The division's result, its text appended to out.
poly_division divided(const gf_poly& a, const gf_poly& b, std::ostringstream& out) {
  const division_trace t = divide_poly(a, b);
  out << written(write_division, t);
  return t.result;
}

// One line of a division: blanks, the mark, the window or product, then for
// the lines that carry it the blanks before the quotient and the quotient.
std::string step_line(int before, const char* mark, std::initializer_list<int> row,
                      int blanks_before_quotient = 0,
                      std::initializer_list<int> quotient = {}) {
  std::string s = std::string(before, ' ') + mark + fields(row);
  if (quotient.size() > 0)
    s += std::string(blanks_before_quotient, ' ') + fields(quotient);
  return s + "\n";
}

std::string heading(std::initializer_list<int> dividend, const std::string& divisor) {
  return "\nДелим " + fields(dividend) + " на " + divisor + "\n " + fields(dividend) +
         " частное (столбец снизу)\n";
}

TEST(DividePoly, XToTheSixthByXSquaredPlusOne) {
  const std::string expected =
      heading({1, 0, 0, 0, 0, 0, 0}, fields({1, 0, 1})) + step_line(1, "", {1, 0, 0}) +
      step_line(0, "+", {1, 0, 1}, 12, {0, 0, 0, 0, 0, 1}) +
      step_line(0, "=", {0, 0, 1}) + step_line(4, "", {0, 1, 0}, 9, {0, 0, 0, 0, 1, 0}) +
      step_line(7, "", {1, 0, 0}) + step_line(6, "+", {1, 0, 1}, 6, {0, 0, 0, 1, 0, 1}) +
      step_line(6, "=", {0, 0, 1}) + step_line(10, "", {0, 1, 0}, 3, {0, 0, 1, 0, 1, 0}) +
      step_line(13, "", {1, 0, 0}) +
      step_line(12, "+", {1, 0, 1}, 0, {0, 1, 0, 1, 0, 1}) +
      step_line(12, "=", {0, 0, 1});
  std::ostringstream out;
  const auto [q, r] =
      divided(high_first({1, 0, 0, 0, 0, 0, 0}), high_first({1, 0, 1}), out);
  EXPECT_EQ(out.str(), expected);
  EXPECT_EQ(q, high_first({1, 0, 1, 0, 1}));
  EXPECT_EQ(r, high_first({1}));

  // The label and every quotient start in the same column, 3 * lenA + 2.
  const std::vector<std::string> lines = lines_of(out.str());
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[2].substr(23), " частное (столбец снизу)");
  for (int n : {4, 6, 8, 10, 12}) EXPECT_EQ(lines[n].size(), 23u + 19u) << lines[n];
}

TEST(DividePoly, SameLengthGivesOneDigitInTwoFields) {
  std::ostringstream out;
  const auto [q, r] = divided(high_first({7, 2, 9}), high_first({3, 1, 0}), out);
  EXPECT_EQ(out.str(),
            heading({7, 2, 9}, fields({3, 1, 0})) + step_line(1, "", {7, 2, 9}) +
                step_line(0, "+", {7, 5, 0}, 0, {0, 5}) + step_line(0, "=", {0, 1, 9}));
  EXPECT_EQ(q, high_first({5}));
  EXPECT_EQ(r, high_first({1, 9}));
}

TEST(DividePoly, ConstantDivisorScalesTheDividend) {
  std::ostringstream out;
  const gf_poly a = high_first({2, 0, 6});
  const auto [q, r] = divided(a, high_first({2}), out);
  // The brought-down zero gives a zero step, one field wide.
  EXPECT_EQ(out.str(),
            heading({2, 0, 6}, fields({2})) + step_line(1, "", {2}) +
                step_line(0, "+", {2}, 6, {0, 0, 0, 1}) + step_line(0, "=", {0}) +
                step_line(4, "", {0}, 3, {0, 0, 1, 0}) + step_line(7, "", {6}) +
                step_line(6, "+", {6}, 0, {0, 1, 0, 5}) + step_line(6, "=", {0}));
  EXPECT_EQ(q, a * gf_div(gf_c1, gf_c2));
  EXPECT_EQ(r, gf_poly());
}

TEST(DividePoly, ExactDivisionsEndOnZeroFields) {
  struct exact_case {
    gf_poly quotient;
    gf_poly divisor;
    std::string last_line;
  };
  const exact_case cases[] = {
      // Dividing last step: its difference line holds lenB zeros.
      {high_first({1, 1}), high_first({1, 0, 1}), step_line(3, "=", {0, 0, 0})},
      {high_first({9, 0, 4}), high_first({3, 7, 2}), step_line(6, "=", {0, 0, 0})},
      // Zero digit last: the final window is the remainder.
      {high_first({1, 0}), high_first({1, 0, 1}),
       step_line(4, "", {0, 0, 0}, 0, {0, 1, 0})},
  };
  for (const exact_case& c : cases) {
    const gf_poly a = c.quotient * c.divisor;
    std::ostringstream out;
    const auto [q, r] = divided(a, c.divisor, out);
    const std::string text = out.str();
    EXPECT_EQ(q, c.quotient);
    EXPECT_EQ(r, gf_poly());
    ASSERT_GE(text.size(), c.last_line.size());
    EXPECT_EQ(text.substr(text.size() - c.last_line.size()), c.last_line) << text;
  }
}

TEST(DividePoly, DividendIsQuotientTimesDivisorPlusRemainder) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> symbol(0, 15), nonzero(1, 15), len(1, 7);
  for (int n = 0; n < 2000; ++n) {
    const int len_a = len(rng);
    const int len_b = std::uniform_int_distribution<int>(1, len_a)(rng);
    gf_poly a, b;
    for (int i = 0; i < len_a - 1; ++i) a[i] = gf_elem::from_int(symbol(rng));
    a[len_a - 1] = gf_elem::from_int(nonzero(rng));
    for (int i = 0; i < len_b - 1; ++i) b[i] = gf_elem::from_int(symbol(rng));
    b[len_b - 1] = gf_elem::from_int(nonzero(rng));
    const auto [q, r] = divide_poly(a, b).result;
    // The written division and the plain one are computed apart.
    const poly_division plain = gf_divide(a, b);
    ASSERT_EQ(q, plain.quotient);
    ASSERT_EQ(r, plain.remainder);
    ASSERT_EQ(q * b + r, a);
    ASSERT_LT(r.length(), len_b);
    ASSERT_EQ(q.length(), len_a - len_b + 1);
  }
}

TEST(DividePoly, UndividableDivisorsPrintOnlyTheHeading) {
  struct heading_case {
    gf_poly dividend;
    gf_poly divisor;
    std::string text;
  };
  const heading_case cases[] = {
      // The zero divisor: the Sugiyama solver's first division of a zero syndrome.
      {high_first({1, 0, 0, 0, 0, 0, 0}), gf_poly(),
       heading({1, 0, 0, 0, 0, 0, 0}, fields({0}))},
      // A divisor longer than the dividend.
      {high_first({3, 5}), high_first({1, 0, 1}), heading({3, 5}, fields({1, 0, 1}))},
  };
  for (const heading_case& c : cases) {
    std::ostringstream out;
    const auto [q, r] = divided(c.dividend, c.divisor, out);
    EXPECT_EQ(out.str(), c.text);
    EXPECT_EQ(q, gf_poly());
    EXPECT_EQ(r, c.dividend);
  }
}

}  // namespace
