// The field of 16 elements: its tables, constants and searches.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "field/gf_divide.h"
#include "field/gf_elem.h"
#include "field/gf_list.h"
#include "field/gf_poly.h"
#include "field/rs_code.h"
#include "support/values.h"

namespace {

// alpha^(k-1) as a bit vector, written out independently of the table builder.
constexpr int vector_form[16] = {0, 1, 2, 4, 8, 3, 6, 12, 11, 5, 10, 7, 14, 15, 13, 9};

// Inverts vector_form by linear search, so sums and products formed on bits can be compared with
// codes: vector 3 sits at index 5 and gives code 5. The 16 entries are distinct, so the first
// match is the only one. A value outside 0..15 gives -1, which equals no table entry and so fails
// the comparison.
int code_of_vector(int v) {
  for (int k = 0; k < 16; ++k)
    if (vector_form[k] == v) return k;
  return -1;
}

// The product of two bit vectors as polynomials in alpha, reduced by
// alpha^4 = alpha + 1: schoolbook multiplication, apart from the tables.
int vector_product(int u, int v) {
  // Two factors of degree 3 at most give a product of degree 6 at most, so bits 0 to 6 are enough.
  // Coefficients count modulo 2, which is why the shifted copies are joined by XOR without
  // carries.
  int p = 0;
  for (int i = 0; i < 4; ++i)
    if (v >> i & 1) p ^= u << i;
  // Each step clears one high bit and flips only bits below bit 4, so a single pass leaves a
  // four-bit result. For 8 times 8, p is 64; XOR with 0b10011 << 2, which is 76, leaves 12, the
  // vector of code 7.
  for (int bit = 6; bit >= 4; --bit)
    if (p >> bit & 1) p ^= 0b10011 << (bit - 4);
  return p;
}

TEST(Field, TellingTableEntries) {
  struct entry {
    const char* table;
    int a, b, expected;
  };
  const entry entries[] = {
      {"add", 1, 2, 5},   {"add", 2, 3, 6},    {"add", 5, 15, 10}, {"add", 7, 0, 7},
      {"add", 9, 9, 0},   {"mul", 15, 15, 14}, {"mul", 9, 10, 3},  {"mul", 0, 9, 0},
      {"mul", 1, 13, 13}, {"mul", 2, 15, 1},
  };
  // The first letter of the name picks the table, and anything but 'a' means multiplication. Table
  // and operator are checked apart, so a failure shows which of the two is off.
  for (const entry& e : entries) {
    const bool add = e.table[0] == 'a';
    const int table = add ? gf_add_table[e.a][e.b] : gf_mul_table[e.a][e.b];
    const gf_elem op = add ? el(e.a) + el(e.b) : el(e.a) * el(e.b);
    EXPECT_EQ(table, e.expected) << e.table << "[" << e.a << "][" << e.b << "]";
    EXPECT_EQ(op.code(), e.expected) << e.table << " " << e.a << ", " << e.b;
  }
}

TEST(Field, AllPairsAgreeWithVectorFormsAndFieldLaws) {
  for (int a = 0; a < 16; ++a) {
    EXPECT_EQ(gf_vector_forms[a], vector_form[a]) << a;
    for (int b = 0; b < 16; ++b) {
      // Addition is XOR of the vector forms: codes 2 and 3 have vectors 2 and 4, whose XOR 6 is
      // code 6.
      const int sum = code_of_vector(vector_form[a] ^ vector_form[b]);
      const int product = code_of_vector(vector_product(vector_form[a], vector_form[b]));
      ASSERT_EQ(gf_add_table[a][b], sum) << a << " + " << b;
      ASSERT_EQ(gf_mul_table[a][b], product) << a << " * " << b;
      EXPECT_EQ((el(a) + el(b)).code(), sum) << a << " + " << b;
      EXPECT_EQ((el(a) * el(b)).code(), product) << a << " * " << b;
      EXPECT_EQ(gf_add_table[b][a], sum) << b << " + " << a;
      EXPECT_EQ(gf_mul_table[b][a], product) << b << " * " << a;

      // The compound operators change their left side, so acc is loaded with a afresh before the
      // second one.
      gf_elem acc = el(a);
      acc += el(b);
      EXPECT_EQ(acc.code(), sum);
      acc = el(a);
      acc *= el(b);
      EXPECT_EQ(acc.code(), product);

      // Division undoes multiplication by any non-zero element.
      if (b != 0) {
        // Zero is left out because a product with 0 has lost a: the quotient 0/0 is 0, whatever a
        // was.
        EXPECT_EQ(gf_div(el(a) * el(b), el(b)).code(), a) << a << ", " << b;
      }
      // Multiplication must distribute over addition for each c as well, which ties the two tables
      // to each other.
      for (int c = 0; c < 16; ++c)
        ASSERT_EQ((el(a) * (el(b) + el(c))).code(),
                  (el(a) * el(b) + el(a) * el(c)).code())
            << a << " * (" << b << " + " << c << ")";
    }
  }
}

TEST(Field, EveryNonZeroElementHasOneInverseThatDivisionFinds) {
  for (int a = 1; a < 16; ++a) {
    int inverses = 0;
    int inverse = 0;
    // Counting the matches, rather than stopping at the first, is what proves the inverse unique.
    // The variable keeps the last match, which is the only one when the count is 1; for a = 2 it
    // is 15.
    for (int b = 0; b < 16; ++b)
      if (el(a) * el(b) == gf_c1) ++inverses, inverse = b;
    EXPECT_EQ(inverses, 1) << a;
    EXPECT_EQ(gf_div(gf_c1, el(a)).code(), inverse) << a;
  }
}

TEST(Field, ConstantsAndConstruction) {
  const gf_elem constants[16] = {gf_c0,  gf_c1,  gf_c2,  gf_c3, gf_c4,  gf_c5,
                                 gf_c6,  gf_c7,  gf_c8,  gf_c9, gf_c10, gf_c11,
                                 gf_c12, gf_c13, gf_c14, gf_c15};
  for (int n = 0; n < 16; ++n) {
    EXPECT_EQ(constants[n].code(), n);
    EXPECT_EQ(gf_elem(static_cast<std::uint8_t>(n)).code(), n);
    EXPECT_EQ(gf_elem::from_int(n).code(), n);
  }
  EXPECT_EQ(gf_elem().code(), 0);
  // Out-of-range numbers become 0 instead of being cut to their low four bits: that would turn 17
  // into 1 and both 255 and -1 into 15.
  for (int n : {16, 17, 255, 256, -1, -15, -16})
    EXPECT_EQ(gf_elem::from_int(n).code(), 0) << n;
  // Equality is by code, and from_int never aliases two codes.
  for (int a = 0; a < 16; ++a)
    for (int b = 0; b < 16; ++b) {
      EXPECT_EQ(el(a) == el(b), a == b) << a << ", " << b;
      EXPECT_EQ(el(a) != el(b), a != b) << a << ", " << b;
    }
}

TEST(Field, Powers) {
  struct pow_case {
    int a, n, expected;
  };
  // Anything to the power 0 is 1, even 0. Exponents of a non-zero element repeat with period 15:
  // 196 = 13 * 15 + 1, so 2^196 is 2 again, and code 7 is alpha^6, whose fifth power alpha^30 is
  // 1.
  const pow_case cases[] = {
      {0, 0, 1},  {0, 1, 0},  {0, 5, 0},   {2, 0, 1}, {2, 1, 2},   {2, 14, 15},
      {2, 15, 1}, {2, 16, 2}, {2, 196, 2}, {7, 5, 1}, {15, 2, 14}, {1, 100, 1},
  };
  for (const pow_case& c : cases)
    EXPECT_EQ(gf_pow(el(c.a), c.n).code(), c.expected) << c.a << "^" << c.n;
  // alpha^k has code k + 1.
  for (int k = 0; k < 15; ++k) EXPECT_EQ(gf_pow(gf_c2, k).code(), k + 1) << k;
}

TEST(Field, DivisionSearchAndItsZeroResults) {
  struct div_case {
    int a, b, expected;
  };
  // A zero divisor gives 0 and no failure, so 5/0 looks just like 0/5; a caller who must tell them
  // apart has to test the divisor first.
  const div_case cases[] = {
      {1, 2, 15}, {7, 7, 1},  {5, 0, 0}, {0, 0, 0},
      {0, 5, 0},  {15, 0, 0}, {3, 1, 3}, {14, 15, 15},
  };
  for (const div_case& c : cases)
    EXPECT_EQ(gf_div(el(c.a), el(c.b)).code(), c.expected) << c.a << " / " << c.b;
}

TEST(Field, SquareRoots) {
  // In a field of characteristic 2 squaring is one to one, so each element has exactly one root.
  // Code 2 is alpha, equal to alpha^16, and its root alpha^8 is code 9.
  const int roots[16] = {0, 1, 9, 2, 10, 3, 11, 4, 12, 5, 13, 6, 14, 7, 15, 8};
  for (int a = 0; a < 16; ++a) {
    EXPECT_EQ(gf_sqrt(el(a)).code(), roots[a]) << a;
    EXPECT_EQ((el(roots[a]) * el(roots[a])).code(), a) << a;
  }
}

TEST(Field, CubeRootsFillOnlyWhatTheyFind) {
  struct cube_case {
    int a;
    std::vector<int> roots;  // ascending; empty when there is none
  };
  // Cubing sends the 15 non-zero elements three to one, so only five of them have roots: codes 1,
  // 4, 7, 10 and 13, the powers of alpha divisible by 3. The three roots lie five codes apart.
  // Zero has the single root 0.
  const cube_case cases[] = {
      {0, {0}},         {1, {1, 6, 11}},   {4, {2, 7, 12}}, {7, {3, 8, 13}},
      {10, {4, 9, 14}}, {13, {5, 10, 15}}, {2, {}},         {3, {}},
      {5, {}},          {6, {}},           {8, {}},         {9, {}},
      {11, {}},         {12, {}},          {14, {}},        {15, {}},
  };
  for (const cube_case& c : cases) {
    const std::optional<gf_triple> roots = gf_cube_roots(el(c.a));
    // No root at all must come back as an empty optional, not as three zeros, because zeros are
    // the valid answer for 0.
    ASSERT_EQ(!roots, c.roots.empty()) << c.a;
    if (!roots) continue;
    for (int i = 0; i < 3; ++i) {
      // Slots past the roots found must hold 0, which matters for a = 0 with its one root.
      const int expected = i < static_cast<int>(c.roots.size()) ? c.roots[i] : 0;
      EXPECT_EQ((*roots)[i].code(), expected)
          << "cube roots of " << c.a << ", slot " << i;
    }
  }
}

// Lists are equal only with the same elements in the same order.
TEST(FieldList, EqualOnlyElementForElement) {
  const struct {
    gf_list a, b;
    bool equal;
  } cases[] = {
      {{}, {}, true},
      {list_of({1}), {}, false},
      {list_of({1, 2}), list_of({1, 3}), false},
      {list_of({1, 2}), list_of({2, 1}), false},
      {list_of({1, 2, 3}), list_of({1, 2, 4}), false},
      {list_of({1, 2, 3}), list_of({1, 2, 3}), true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.a == c.b, c.equal) << c.a.size() << " " << c.b.size();
    EXPECT_EQ(c.a != c.b, !c.equal) << c.a.size() << " " << c.b.size();
    EXPECT_EQ(c.b == c.a, c.equal);
  }
  EXPECT_TRUE(gf_list().empty());
  // Emptiness goes by length, not by value: a list holding only the zero element is not empty.
  EXPECT_FALSE(list_of({0}).empty());
}

// A zero divisor, or one longer than the dividend, leaves the dividend
// whole as the remainder.
TEST(FieldDivide, AZeroOrLongerDivisorLeavesTheDividend) {
  const gf_poly a = high_first({3, 0, 7});
  // The dividend has three coefficients and the second divisor four, so a = 0 * b + a is already
  // the finished division.
  for (const gf_poly& b : {gf_poly(), high_first({1, 0, 0, 1})}) {
    const poly_division d = gf_divide(a, b);
    EXPECT_EQ(d.quotient, gf_poly());
    EXPECT_EQ(d.remainder, a);
  }
}

// Every character but A..J is no type letter, and each letter is its type.
TEST(Field, TypeLetters) {
  // All 256 byte values are tried, so the lookup also meets negative characters where char is
  // signed. Lower-case letters must give -1 too.
  for (int c = 0; c < 256; ++c) {
    const char ch = static_cast<char>(c);
    const int expected = ch >= 'A' && ch <= 'J' ? ch - 'A' : -1;
    EXPECT_EQ(type_of_letter(ch), expected) << c;
  }
  for (int t = 0; t < type_count; ++t) EXPECT_EQ(type_of_letter(type_letter(t)), t);
}

}  // namespace
