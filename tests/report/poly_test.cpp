// The 15-coefficient polynomial: arithmetic, truncation and printed forms.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "field/gf_poly.h"
#include "report/poly_text.h"
#include "report/text_out.h"
#include "report/text_sink.h"
#include "support/values.h"

namespace {

// Checks arithmetic and printing of polynomials with fifteen coefficients, x^0 to x^14, over the
// 16-element field. Coefficients are written as codes: 0 is zero and n stands for alpha^(n-1), so
// 1+2=5 and 2*3=4 are field results, not integers. Inputs are built lowest power first by
// low_first or as a single power by x_to. Arithmetic results are compared as code strings, while
// printed forms go through a string sink and list the highest power first.
gf_poly x_to(int k) {
  gf_poly p;
  p[k] = gf_c1;
  return p;
}

// All 15 codes, lowest power first, for readable failures.
std::string codes(const gf_poly& p) {
  std::string s;
  for (int i = 0; i < 15; ++i) s += std::to_string(p[i].code()) + (i < 14 ? "," : "");
  return s;
}

// A macro rather than a function, so a failure is reported at the line of the test that used it
// and extra text can still be streamed in.
#define EXPECT_POLY_EQ(actual, expected) EXPECT_EQ(codes(actual), codes(expected))

// Length is one more than the highest non-zero power, so zeros above it do not count and the zero
// polynomial has length 0.
TEST(Poly, Length) {
  EXPECT_EQ(gf_poly().length(), 0);
  EXPECT_EQ(x_to(0).length(), 1);
  EXPECT_EQ(x_to(14).length(), 15);
  EXPECT_EQ(low_first({3, 0, 7}).length(), 3);
  EXPECT_EQ(low_first({0, 0, 0, 5, 0, 0}).length(), 4);
}

TEST(Poly, ClearAndEqualityLookAtEveryCoefficient) {
  gf_poly p = low_first({1, 2, 3});
  // A coefficient at the far end, which clear would miss if it stopped at the three set first.
  p[14] = gf_c15;
  p.clear();
  EXPECT_TRUE(p == gf_poly());
  for (int i = 0; i < 15; ++i) {
    gf_poly q;
    q[i] = gf_c2;
    EXPECT_FALSE(q == gf_poly()) << i;
    EXPECT_TRUE(q != gf_poly()) << i;
    EXPECT_TRUE(q == x_to(i) * gf_c2) << i;
  }
}

TEST(Poly, SumsAndScalarProducts) {
  const gf_poly p = low_first({1, 2, 0, 15});
  const gf_poly q = low_first({2, 3, 4, 15});
  // By codes: 1+2=5, 2+3=6, 0+4=4 and 15+15=0, since any element added to itself gives zero.
  EXPECT_POLY_EQ(p + q, low_first({5, 6, 4, 0}));
  EXPECT_POLY_EQ(p + p, gf_poly());
  EXPECT_POLY_EQ(p + gf_poly(), p);
  // 15*2 is alpha^14 * alpha = alpha^15 = 1, so the exponent wraps around.
  EXPECT_POLY_EQ(p * gf_c2, low_first({2, 3, 0, 1}));
  EXPECT_POLY_EQ(p * gf_c0, gf_poly());
  EXPECT_POLY_EQ(p * gf_c1, p);
}

TEST(Poly, ProductsTruncateWithoutWrapping) {
  struct product_case {
    const char* name;
    gf_poly p, q, expected;
  };
  // Powers past x^14 must vanish and not come back at the low end: x^7 * x^8 is zero, not 1. In (1
  // + x)^2 the two cross terms cancel.
  const product_case cases[] = {
      {"x^7 * x^7", x_to(7), x_to(7), x_to(14)},
      {"x^7 * x^8", x_to(7), x_to(8), gf_poly()},
      {"x^14 * x", x_to(14), x_to(1), gf_poly()},
      {"(1 + x)^2", low_first({1, 1}), low_first({1, 1}), low_first({1, 0, 1})},
      // (x + 2)(x + 3) = x^2 + (2 + 3) x + 2 * 3
      {"(x + 2)(x + 3)", low_first({2, 1}), low_first({3, 1}), low_first({4, 6, 1})},
      {"zero * p", gf_poly(), low_first({5, 6, 7}), gf_poly()},
      {"1 * p", x_to(0), low_first({5, 6, 7}), low_first({5, 6, 7})},
  };
  for (const product_case& c : cases) {
    EXPECT_POLY_EQ(c.p * c.q, c.expected) << c.name;
    EXPECT_POLY_EQ(c.q * c.p, c.expected) << c.name << " (swapped)";
  }
  // A high term times a high term loses exactly the part beyond x^14.
  gf_poly wide = low_first({1});
  wide[13] = gf_c1;  // 1 + x^13
  gf_poly expected = low_first({1, 0, 1});
  expected[13] = gf_c1;  // (1 + x^13)(1 + x^2) = 1 + x^2 + x^13 (+ x^15 dropped)
  EXPECT_POLY_EQ(wide * low_first({1, 0, 1}), expected);
}

TEST(Poly, ShiftAndSlice) {
  EXPECT_POLY_EQ(x_to(14).shift(1), gf_poly());
  EXPECT_POLY_EQ(x_to(0).shift(3), x_to(3));
  EXPECT_POLY_EQ(low_first({4, 5}).shift(0), low_first({4, 5}));
  EXPECT_POLY_EQ(low_first({4, 5}).shift(1), low_first({0, 4, 5}));

  const gf_poly source = low_first({1, 2, 3, 4, 5, 6, 7});
  // Filled with 9s so that anything slice fails to clear shows up in the result.
  gf_poly target = low_first({9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9});
  // Takes coefficients 4 to 6 of the source and moves them down to start at x^0, which gives 5, 6,
  // 7.
  target.slice(source, 6, 4);
  EXPECT_POLY_EQ(target, low_first({5, 6, 7}));
  target.slice(source, 2, 2);
  EXPECT_POLY_EQ(target, low_first({3}));
  target.slice(source, 3, 4);  // hi < lo
  EXPECT_POLY_EQ(target, gf_poly());
  gf_poly full = x_to(14) + low_first({8});
  target.slice(full, 14, 0);
  EXPECT_POLY_EQ(target, full);
}

TEST(Poly, EvalAndDerivative) {
  const gf_poly p = low_first({5, 6, 7, 9});
  EXPECT_EQ(p.eval(gf_c0), gf_c5);
  // At x = 1 each power is 1, so the value is the field sum of the coefficients.
  EXPECT_EQ(p.eval(gf_c1), gf_c5 + gf_c6 + gf_c7 + gf_c9);
  // x^k at alpha is alpha^k, code k + 1.
  for (int k = 0; k < 15; ++k) EXPECT_EQ(x_to(k).eval(gf_c2).code(), k + 1) << k;
  // (x + 2)(x + 3) vanishes at 2 and 3 only.
  const gf_poly two_roots = low_first({4, 6, 1});
  for (int a = 0; a < 16; ++a)
    EXPECT_EQ(two_roots.eval(gf_elem::from_int(a)) == gf_c0, a == 2 || a == 3) << a;

  // Differentiating multiplies x^k by k, which counts as k mod 2 here, so even powers vanish and
  // odd ones keep their coefficient. For 5, 6, 7, 9 this leaves 6 + 9x^2.
  EXPECT_POLY_EQ(x_to(2).derivative(), gf_poly());
  EXPECT_POLY_EQ(x_to(3).derivative(), x_to(2));
  EXPECT_POLY_EQ(p.derivative(), low_first({6, 0, 9}));
  EXPECT_POLY_EQ(x_to(13).derivative(), x_to(12));
  EXPECT_POLY_EQ(x_to(14).derivative(), gf_poly());
}

std::string printed(const gf_poly& p) { return poly_string(p); }

std::string printed_n(const gf_poly& p, int n) {
  string_sink out;
  write_poly_n(out, p, n);
  return out.text();
}

TEST(Poly, PrintedForms) {
  const gf_poly p = low_first({3, 0, 7});
  struct form_case {
    std::string actual, expected;
  };
  gf_poly all_fifteen;
  // Coefficient i gets code 15-i, so printing from the highest power down reads 1 to 15.
  for (int i = 0; i < 15; ++i) all_fifteen[i] = gf_elem::from_int(15 - i);
  // A printed form is one blank and then each number in two characters plus a blank. The _n form
  // prints exactly the lowest n coefficients: 5 pads with leading zeros, 1 drops the 7, and 0 or
  // less leaves only the first blank.
  const form_case cases[] = {
      {printed(gf_poly()), "  0 "},
      {printed(x_to(0)), "  1 "},
      {printed(x_to(2)), "  1  0  0 "},
      {printed(p), "  7  0  3 "},
      {printed(low_first({12, 15})), " 15 12 "},
      {printed(all_fifteen), "  1  2  3  4  5  6  7  8  9 10 11 12 13 14 15 "},
      {printed_n(p, 5), "  0  0  7  0  3 "},
      {printed_n(p, 1), "  3 "},
      {printed_n(p, 0), " "},
      {printed_n(p, -2), " "},
      {printed_n(gf_poly(), 3), "  0  0  0 "},
  };
  for (const form_case& c : cases) EXPECT_EQ(c.actual, c.expected);

  string_sink named;
  write_named(named, p, "sigma");
  // The name brings its own line end and write_named adds another, hence the empty line in the
  // expected text.
  write_named(named, gf_poly(), "синдром\n");
  EXPECT_EQ(named.text(), "  7  0  3  sigma\n  0  синдром\n\n");

  string_sink blanks;
  write_spaces(blanks, 0);
  EXPECT_EQ(blanks.text(), "");
  write_spaces(blanks, 3);
  EXPECT_EQ(blanks.text(), "   ");
  write_spaces(blanks, 255);
  // The sink keeps what was written before, so 3 and 255 blanks add up to 258.
  EXPECT_EQ(blanks.text(), std::string(258, ' '));
}

// The single-blank form of the key's cells and the self-check's right values:
// the report's own form with its padding squeezed, leading zeros left out.
TEST(Poly, CodesText) {
  // A zero polynomial still prints "0", but an empty list prints nothing. Lists keep the order
  // they were given, while polynomials run from the highest power down and keep their low zeros,
  // as in "12 0".
  const struct {
    std::string actual, expected;
  } cases[] = {
      {codes_text(gf_poly()), "0"},
      {codes_text(low_first({3, 0, 7})), "7 0 3"},
      {codes_text(low_first({0, 12})), "12 0"},
      {codes_text(low_first({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15})),
       "15 14 13 12 11 10 9 8 7 6 5 4 3 2 1"},
      {codes_text(gf_list()), ""},
      {codes_text(list_of({15, 12, 7})), "15 12 7"},
      {codes_text(list_of({1})), "1"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

}  // namespace
