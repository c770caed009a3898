#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "roots/cubic.h"
#include "roots/quadratic.h"
#include "roots/sigma_roots.h"
#include "roots/write_roots.h"
#include "support/values.h"
#include "support/written.h"

namespace {

// The coordinate table that every solution of the quadratic writes first.
const std::string kBasisTable =
    "Введем нормальный базис 12;14;15;8, представим элементы поля в этом базисе.\n"
    "      d0    d1    d2   d3\n"
    "0 =12*0 +14*0 +15*0 +8*0 \n"
    "12=12*1 +14*0 +15*0 +8*0 \n"
    "14=12*0 +14*1 +15*0 +8*0 \n"
    "5 =12*1 +14*1 +15*0 +8*0 \n"
    "15=12*0 +14*0 +15*1 +8*0 \n"
    "11=12*1 +14*0 +15*1 +8*0 \n"
    "3 =12*0 +14*1 +15*1 +8*0 \n"
    "10=12*1 +14*1 +15*1 +8*0 \n"
    "8 =12*0 +14*0 +15*0 +8*1 \n"
    "9 =12*1 +14*0 +15*0 +8*1 \n"
    "6 =12*0 +14*1 +15*0 +8*1 \n"
    "4 =12*1 +14*1 +15*0 +8*1 \n"
    "2 =12*0 +14*0 +15*1 +8*1 \n"
    "7 =12*1 +14*0 +15*1 +8*1 \n"
    "13=12*0 +14*1 +15*1 +8*1 \n"
    "1 =12*1 +14*1 +15*1 +8*1 \n";

// The general method only ever hands over D = 0, 6 or 11.
struct quadratic_case {
  int d;
  std::string tail;  // everything after the table
  int w1, w2;
};

void PrintTo(const quadratic_case& c, std::ostream* os) { *os << "D=" << c.d; }

class QuadraticNormalBasis : public ::testing::TestWithParam<quadratic_case> {};

TEST_P(QuadraticNormalBasis, WritesTableCoordinatesAndRoots) {
  const quadratic_case& c = GetParam();
  const quadratic_trace w = solve_quadratic_normal_basis(el(c.d));
  EXPECT_EQ(written(write_quadratic, w), kBasisTable + c.tail);
  EXPECT_EQ(w.w1.code(), c.w1);
  EXPECT_EQ(w.w2.code(), c.w2);
  // Both are roots of w^2 + w + D.
  for (const gf_elem r : {w.w1, w.w2}) EXPECT_EQ(r * r + r + el(c.d), gf_c0);
}

INSTANTIATE_TEST_SUITE_P(
    HandedOverValues, QuadraticNormalBasis,
    ::testing::Values(
        quadratic_case{0,
                       "D разлагается с коэффициентами d0=0 d1=0 d2=0 d3=0\n"
                       "Найдем коэффициенты z\n"
                       "z0=0 z1=d1=0 z2=z1+d2=0 z3=z2+d3=0\n"
                       "Корни уравнения имеют координаты (0 0 0 0) и (1 1 1 1) в этои "
                       "базисе.\n"
                       "Таким образом корни уравнения w1=0 и w2=1\n",
                       0, 1},
        quadratic_case{6,
                       "D разлагается с коэффициентами d0=0 d1=1 d2=0 d3=1\n"
                       "Найдем коэффициенты z\n"
                       "z0=0 z1=d1=0 z2=z1+d2=1 z3=z2+d3=1\n"
                       "Корни уравнения имеют координаты (1 1 0 0) и (0 0 1 1) в этои "
                       "базисе.\n"
                       "Таким образом корни уравнения w1=5 и w2=2\n",
                       5, 2},
        quadratic_case{11,
                       "D разлагается с коэффициентами d0=1 d1=0 d2=1 d3=0\n"
                       "Найдем коэффициенты z\n"
                       "z0=0 z1=d1=1 z2=z1+d2=1 z3=z2+d3=0\n"
                       "Корни уравнения имеют координаты (0 1 1 0) и (1 0 0 1) в этои "
                       "базисе.\n"
                       "Таким образом корни уравнения w1=3 и w2=9\n",
                       3, 9}),
    [](const ::testing::TestParamInfo<quadratic_case>& info) {
      return "D" + std::to_string(info.param.d);
    });

// One locator, the whole section it produces, and what comes back.
struct sigma_case {
  const char* name;
  std::array<int, 4> s;  // s0..s3
  std::optional<root_failure> failure;
  std::vector<int> roots;      // unused on failure
  std::array<int, 3> omega{};  // o0..o2; matters only to a sigma of degree 1 or 2
  // The section is tests/fixtures/roots/<name>.txt.
};

void PrintTo(const sigma_case& c, std::ostream* os) { *os << c.name; }

const std::vector<sigma_case>& sigma_cases() {
  static const std::vector<sigma_case> cases = {
      // a = 0: the cube roots of b = 10, shifted by A
      {"AZeroThreeCubeRoots", {1, 15, 13, 11}, std::nullopt, {7, 1, 15}},
      // the general method, E = 6, D = 6
      {"GeneralMethodWithDSix", {1, 11, 12, 4}, std::nullopt, {1, 14, 15}},
      // the general method, E = 11, D = 11; roots not ascending
      {"GeneralMethodWithDEleven", {1, 8, 7, 15}, std::nullopt, {15, 12, 7}},
      // a two-error locator: the listing has found both roots
      {"TwoErrors", {1, 1, 6, 0}, std::nullopt, {12, 15}},
      {"OneError", {1, 14, 0, 0}, std::nullopt, {3}},
      // The same sigma beside an omega of its own degree: a word with more
      // errors, so the closed method runs and, with s3 = 0, A = B = C = 0.
      {"NoCubeTerm", {1, 1, 6, 0}, std::nullopt, {0, 0, 0}, {1, 1, 1}},
      // (x + 2)^3: a = b = 0
      {"TripleRoot", {4, 3, 2, 1}, std::nullopt, {2, 2, 2}},
      // b = 0, a != 0: E = 0 and x1 = x2 = x3 = A, though 1 is also a root
      {"BZeroGivesAThreeTimes", {5, 4, 5, 4}, std::nullopt, {2, 2, 2}},
      // s0 = 0: 0 is enumerated first; the cube roots of 1 plus A
      {"ZeroRootListedFirst", {0, 1, 1, 1}, std::nullopt, {0, 11, 6}},
      // x^2 + x: two roots for degree 2, but 0 is no locator's root, so the
      // closed method runs
      {"ZeroRootOfAQuadratic", {0, 1, 1, 0}, std::nullopt, {0, 0, 0}, {1, 0, 0}},
      // x^2 + x + 4 has no root in the field: not a locator of two errors,
      // though its degree and omega's would fit one
      {"QuadraticWithoutRoots", {4, 1, 1, 0}, std::nullopt, {0, 0, 0}, {1, 0, 0}},
      // x^3 + x + 1: P4 != 0
      {"FewerThanThreeRoots", {1, 1, 0, 1}, root_failure::no_three_roots, {0, 0, 0}},
      // a = 0, b = 2 has no cube root
      {"BWithoutCubeRoot", {10, 3, 2, 1}, root_failure::no_cube_root_of_b, {0, 0, 0}},

  };
  return cases;
}

class SigmaRoots : public ::testing::TestWithParam<sigma_case> {};

TEST_P(SigmaRoots, WritesSectionAndReturnsRootsInOrder) {
  const sigma_case& c = GetParam();
  gf_poly sigma;
  for (int i = 0; i < 4; ++i) sigma[i] = el(c.s[i]);
  gf_poly omega;
  for (int i = 0; i < 3; ++i) omega[i] = el(c.omega[i]);
  const root_trace found = find_sigma_roots(sigma, omega);
  EXPECT_EQ(written(write_roots, found),
            fixture(std::string("roots/") + c.name + ".txt"));
  EXPECT_EQ(found.failure, c.failure);
  ASSERT_EQ(found.roots.has_value(), !c.failure);
  if (!found.roots) return;
  std::vector<int> got;
  for (const gf_elem r : *found.roots) got.push_back(r.code());
  EXPECT_EQ(got, c.roots);
}

INSTANTIATE_TEST_SUITE_P(Locators, SigmaRoots, ::testing::ValuesIn(sigma_cases()),
                         [](const ::testing::TestParamInfo<sigma_case>& info) {
                           return std::string(info.param.name);
                         });

// For every a != 0 and b, the closed method either fails at the three-root
// test, with the console line, or returns roots of y^3 + a*y + b shifted by A:
// all three distinct ones, or (b = 0) A three times.
TEST(CubicGeneral, SucceedsExactlyForThreeRootsOrBZero) {
  const gf_elem big_a = gf_c5;
  for (int ai = 1; ai < 16; ++ai) {
    for (int bi = 0; bi < 16; ++bi) {
      SCOPED_TRACE("a=" + std::to_string(ai) + " b=" + std::to_string(bi));
      const gf_elem a = el(ai), b = el(bi);
      std::vector<int> shifted;  // y + A over every root y, ascending in y
      for (int y = 0; y < 16; ++y)
        if (el(y) * el(y) * el(y) + a * el(y) + b == gf_c0)
          shifted.push_back((el(y) + big_a).code());
      std::sort(shifted.begin(), shifted.end());

      const cubic_trace found = solve_cubic_general(a, b, big_a);
      const std::string text = written(write_cubic, found);
      const gf_triple& roots = found.x;
      if (bi != 0 && shifted.size() != 3) {
        EXPECT_FALSE(found.three_roots());
        const std::string end =
            "P4(E) не равно нулю, значит уравнение не имеет трех коней - такого не "
            "должно быть.\n"
            "Проверьте исходные данные либо обратитесь к разработчику.\n";
        ASSERT_GE(text.size(), end.size());
        EXPECT_EQ(text.substr(text.size() - end.size()), end);
        continue;
      }
      ASSERT_TRUE(found.three_roots() && found.u);
      std::vector<int> got = {roots[0].code(), roots[1].code(), roots[2].code()};
      std::sort(got.begin(), got.end());
      if (bi == 0) {
        EXPECT_EQ(got, std::vector<int>(3, big_a.code()));
      } else {
        EXPECT_EQ(got, shifted);
      }
    }
  }
}

// The code of alpha^p.
int alpha_pow(int p) { return (p % 15 + 15) % 15 + 1; }

// Every locator of three error positions: sigma = (1 + X1 z)(1 + X2 z)(1 + X3 z)
// with Xk = alpha^pk. The closed method must return the inverses of the Xk,
// the same set that the enumeration line lists.
TEST(ThreeErrorLocators, ClosedMethodFindsTheEnumeratedRoots) {
  const std::string enum_label = "Методом перебора должны получиться следующие корни: ";
  int locators = 0;
  for (int p1 = 0; p1 < 15; ++p1) {
    for (int p2 = p1 + 1; p2 < 15; ++p2) {
      for (int p3 = p2 + 1; p3 < 15; ++p3) {
        SCOPED_TRACE("positions " + std::to_string(p1) + " " + std::to_string(p2) + " " +
                     std::to_string(p3));
        gf_poly sigma;
        sigma[0] = gf_c1;
        for (const int p : {p1, p2, p3}) {
          gf_poly factor;
          factor[0] = gf_c1;
          factor[1] = el(alpha_pow(p));
          sigma = sigma * factor;
        }
        std::vector<int> inverses = {alpha_pow(-p1), alpha_pow(-p2), alpha_pow(-p3)};
        std::sort(inverses.begin(), inverses.end());
        std::vector<int> enumerated;
        for (int k = 0; k < 16; ++k)
          if (sigma.eval(el(k)) == gf_c0) enumerated.push_back(k);
        ASSERT_EQ(enumerated, inverses);

        const root_trace found = find_sigma_roots(sigma, gf_poly());
        ASSERT_TRUE(found.roots);
        const gf_list& roots = *found.roots;
        std::vector<int> got = {roots[0].code(), roots[1].code(), roots[2].code()};
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, inverses);

        // The printed enumeration lists the same roots, ascending.
        std::string listed;
        for (const int k : inverses) listed += std::to_string(k) + " ";
        EXPECT_NE(written(write_roots, found).find(enum_label + listed + "\n"),
                  std::string::npos);
        ++locators;
      }
    }
  }
  EXPECT_EQ(locators, 455);
}

}  // namespace
