/*
 * Checks the cubic and quadratic root finding over GF(16) and the text that records each step.
 * Field elements appear as codes: 0 is zero and code k from 1 to 15 is alpha^(k-1), so products
 * add exponents modulo 15. The solvers return traces and separate writers turn those into text,
 * which lets a test compare numbers and wording independently. Tables of fixed cases pin whole
 * report sections, while two sweeps, over the pairs (a, b) and over the three-position locators,
 * compare the closed method with roots found by trying every element.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "roots/cubic.h"
#include "roots/quadratic.h"
#include "roots/sigma_roots.h"
#include "roots/write_roots.h"
#include "test_support.h"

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
  // In the general method D = 1/E^2. E = 6 is alpha^5, its square alpha^10, and the inverse
  // alpha^5 again, so D = 6; E = 11 gives 11 in the same way. E = 0 is carried through as D = 0.
  int d;
  // Holds only what depends on D. The test puts kBasisTable in front, so a change to the table's
  // wording is made in one place.
  std::string tail;  // everything after the table
  // The order is part of the expectation: w1 belongs to the first bracket of coordinates in the
  // tail. For D = 6 that is (1 1 0 0), or 12+14=5, and the second bracket (0 0 1 1) is 15+8=2. The
  // two brackets are complements because 1 has the coordinates (1 1 1 1), and the two roots differ
  // by 1.
  int w1, w2;
};

// GoogleTest finds this overload by argument-dependent lookup when it prints a parameter. Without
// it a failure message would show the struct as raw bytes.
void PrintTo(const quadratic_case& c, std::ostream* os) { *os << "D=" << c.d; }

// Needs no state of its own; it only ties the parameter type to the test body and to the
// instantiation below.
class QuadraticNormalBasis : public ::testing::TestWithParam<quadratic_case> {};

TEST_P(QuadraticNormalBasis, WritesTableCoordinatesAndRoots) {
  const quadratic_case& c = GetParam();
  // The solver writes nothing itself. It returns a trace that the writer turns into text on the
  // next line, so wrong numbers and wrong wording show up as separate failures.
  const quadratic_trace w = solve_quadratic_normal_basis(el(c.d));
  EXPECT_EQ(written(write_quadratic, w), kBasisTable + c.tail);
  // The general method goes on with n1 = E*w1 alone, so swapping w1 and w2 would change every
  // later line of its report even though both are valid roots.
  EXPECT_EQ(w.w1.code(), c.w1);
  EXPECT_EQ(w.w2.code(), c.w2);
  // Both are roots of w^2 + w + D.
  for (const gf_elem r : {w.w1, w.w2}) EXPECT_EQ(r * r + r + el(c.d), gf_c0);
}

// One instance for each D named above. If the general method came to hand over another value, it
// would need a case here with its own coordinates.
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
      // GoogleTest requires parameter names to be unique and made of plain letters and digits, so
      // the message form "D=6" from PrintTo would not do here.
      return "D" + std::to_string(info.param.d);
    });

// One locator, the whole section it produces, and what comes back.
struct sigma_case {
  // Becomes part of the test's name, so it must be unique in the list and contain only ASCII
  // letters and digits.
  const char* name;
  // Lowest power first, the reverse of the report: {1, 15, 13, 11} is printed as "sigma= 11 13 15
  // 1" and stands for 11x^3+13x^2+15x+1.
  std::array<int, 4> s;  // s0..s3
  // Empty means that roots are expected. The test requires exactly one of the two outcomes, a
  // failure or a list of roots.
  std::optional<root_failure> failure;
  // Kept in the order the solver returns them, which need not be ascending: the case with D = 11
  // gives 15, 12, 7. The length counts too, since a locator of degree 2 or 1 returns two roots or
  // one.
  std::vector<int> roots;  // unused on failure
  // The complete section, compared character for character, including the leading blank lines and
  // the spaces before line ends.
  std::string report;
  // Left out, it is all zero, and a sigma of degree 2 then takes its roots straight from the
  // enumeration, as in TwoErrors. NoCubeTerm has the same sigma but an omega of degree 2, which
  // sends it through the closed method instead and gives 0 three times.
  std::array<int, 3> omega{};  // o0..o2; matters only to a sigma of degree 1 or 2
};

void PrintTo(const sigma_case& c, std::ostream* os) { *os << c.name; }

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid. Its longer reports splice in kBasisTable, which is defined earlier in this file and
// is therefore initialised before the instantiation below can ask for the list.
const std::vector<sigma_case>& sigma_cases() {
  static const std::vector<sigma_case> cases = {
      // a = 0: the cube roots of b = 10, shifted by A
      {"AZeroThreeCubeRoots",
       {1, 15, 13, 11},
       std::nullopt,
       {7, 1, 15},
       "\n\n============================================================================="
       "=\n"
       "Определение позиций ошибок\n"
       "sigma= 11 13 15  1 \n"
       "Найдем корни полинома sigma.\n"
       "11x^3+13x^2+15x+1=0\n"
       "Методом перебора должны получиться следующие корни: 1 7 15 \n"
       "Попробуем решить общим способом для поля 2^r\n"
       "разделим на 11\n"
       "z^3+3z^2+5z+6=0\n"
       "A=3 B=5 C=6\n"
       "\n"
       "замена x=y+A=y+3\n"
       "a=B+A^2=5+3*3=0\n"
       "b=C+A*B=6+3*5=10\n"
       "Ура! a=0, значит y^3=b=10\n"
       "y1=4 y2=9 y3=14\n"
       "Обратная замена z=y+A=y+3\n"
       "z1=7 z2=1 z3=15\n"},
      // the general method, E = 6, D = 6
      {"GeneralMethodWithDSix",
       {1, 11, 12, 4},
       std::nullopt,
       {1, 14, 15},
       "\n\n============================================================================="
       "=\n"
       "Определение позиций ошибок\n"
       "sigma=  4 12 11  1 \n"
       "Найдем корни полинома sigma.\n"
       "4x^3+12x^2+11x+1=0\n"
       "Методом перебора должны получиться следующие корни: 1 14 15 \n"
       "Попробуем решить общим способом для поля 2^r\n"
       "разделим на 4\n"
       "z^3+9z^2+8z+13=0\n"
       "A=9 B=8 C=13\n"
       "\n"
       "замена x=y+A=y+9\n"
       "a=B+A^2=8+9*9=15\n"
       "b=C+A*B=13+9*8=12\n"
       "y^3+15y+12=0\n"
       "\n"
       "замена y=sqrt(a)*v=sqrt(15)*v=8v\n"
       "E=b/(sqrt(a)^3)=12/(sqrt(15)^3)=12/7=6\n"
       "v^3+v+E=0\n"
       "Проверим будет ли это уравнение иметь 3 корня.\n"
       "P1(E)=E=6\n"
       "P2(E)=E=6\n"
       "P3(E)=P2(E)+E^(2^(3-3))*P1=6+6^(2^0)*6=1\n"
       "P4(E)=P3(E)+E^(2^(4-3))*P2=1+6^(2^1)*6=0\n"
       "P4(E)=0, значит уравнение имеет 3 корня\n"
       "\n"
       "замена v=u+1/u\n"
       "u^6+E*u^3+1=u^6+6u^3+1=0\n"
       "\n"
       "замена u^3=n\n"
       "n^2+E*n+1=0\n"
       "\n"
       "замена n=E*w\n"
       "D=1/(E^2)=6\n"
       "w^2+w+D=0\n" +
           kBasisTable +
           "D разлагается с коэффициентами d0=0 d1=1 d2=0 d3=1\n"
           "Найдем коэффициенты z\n"
           "z0=0 z1=d1=0 z2=z1+d2=1 z3=z2+d3=1\n"
           "Корни уравнения имеют координаты (1 1 0 0) и (0 0 1 1) в этои базисе.\n"
           "Таким образом корни уравнения w1=5 и w2=2\n"
           "\n"
           "Обратная замена n=6*w\n"
           "(n1)^3=6*5=10 (n2)^3=6*2=7\n"
           "\n"
           "Обратная замена u=корень 3 степени из (n), возьмем n1\n"
           "u1=4 u2=9 u3=14\n"
           "\n"
           "Обратная замена v=u+1/u\n"
           "v1=11 v2=12 v3=15\n"
           "\n"
           "Обратная замена y=8*v\n"
           "y1=3 y2=4 y3=7\n"
           "\n"
           "Обратная замена x=y+9\n"
           "x1=1 x2=14 x3=15 - корни полинома sigma\n"},
      // the general method, E = 11, D = 11; roots not ascending
      {"GeneralMethodWithDEleven",
       {1, 8, 7, 15},
       std::nullopt,
       {15, 12, 7},
       "\n\n============================================================================="
       "=\n"
       "Определение позиций ошибок\n"
       "sigma= 15  7  8  1 \n"
       "Найдем корни полинома sigma.\n"
       "15x^3+7x^2+8x+1=0\n"
       "Методом перебора должны получиться следующие корни: 7 12 15 \n"
       "Попробуем решить общим способом для поля 2^r\n"
       "разделим на 15\n"
       "z^3+8z^2+9z+2=0\n"
       "A=8 B=9 C=2\n"
       "\n"
       "замена x=y+A=y+8\n"
       "a=B+A^2=9+8*8=7\n"
       "b=C+A*B=2+8*9=5\n"
       "y^3+7y+5=0\n"
       "\n"
       "замена y=sqrt(a)*v=sqrt(7)*v=4v\n"
       "E=b/(sqrt(a)^3)=5/(sqrt(7)^3)=5/10=11\n"
       "v^3+v+E=0\n"
       "Проверим будет ли это уравнение иметь 3 корня.\n"
       "P1(E)=E=11\n"
       "P2(E)=E=11\n"
       "P3(E)=P2(E)+E^(2^(3-3))*P1=11+11^(2^0)*11=1\n"
       "P4(E)=P3(E)+E^(2^(4-3))*P2=1+11^(2^1)*11=0\n"
       "P4(E)=0, значит уравнение имеет 3 корня\n"
       "\n"
       "замена v=u+1/u\n"
       "u^6+E*u^3+1=u^6+11u^3+1=0\n"
       "\n"
       "замена u^3=n\n"
       "n^2+E*n+1=0\n"
       "\n"
       "замена n=E*w\n"
       "D=1/(E^2)=11\n"
       "w^2+w+D=0\n" +
           kBasisTable +
           "D разлагается с коэффициентами d0=1 d1=0 d2=1 d3=0\n"
           "Найдем коэффициенты z\n"
           "z0=0 z1=d1=1 z2=z1+d2=1 z3=z2+d3=0\n"
           "Корни уравнения имеют координаты (0 1 1 0) и (1 0 0 1) в этои базисе.\n"
           "Таким образом корни уравнения w1=3 и w2=9\n"
           "\n"
           "Обратная замена n=11*w\n"
           "(n1)^3=11*3=13 (n2)^3=11*9=4\n"
           "\n"
           "Обратная замена u=корень 3 степени из (n), возьмем n1\n"
           "u1=5 u2=10 u3=15\n"
           "\n"
           "Обратная замена v=u+1/u\n"
           "v1=14 v2=6 v3=8\n"
           "\n"
           "Обратная замена y=4*v\n"
           "y1=2 y2=9 y3=11\n"
           "\n"
           "Обратная замена x=y+8\n"
           "x1=15 x2=12 x3=7 - корни полинома sigma\n"},
      // a two-error locator: s3 = 0 divides to A = B = C = 0
      {"TwoErrors",
       {1, 1, 6, 0},
       std::nullopt,
       {12, 15},
       "\n\n============================================================================="
       "=\n"
       "Определение позиций ошибок\n"
       "sigma=  6  1  1 \n"
       "Найдем корни полинома sigma.\n"
       "0x^3+6x^2+1x+1=0\n"
       "Методом перебора должны получиться следующие корни: 12 15 \n"
       "Степень полинома sigma равна 2, значит ошибок две, и оба корня уже найдены "
       "перебором.\n"
       "x1=12 x2=15 - корни полинома sigma\n"},
      {"OneError",
       {1, 14, 0, 0},
       std::nullopt,
       {3},
       "\n\n============================================================================="
       "=\n"
       "Определение позиций ошибок\n"
       "sigma= 14  1 \n"
       "Найдем корни полинома sigma.\n"
       "0x^3+0x^2+14x+1=0\n"
       "Методом перебора должны получиться следующие корни: 3 \n"
       "Степень полинома sigma равна 1, значит ошибка одна, и корень уже найден "
       "перебором.\n"
       "x1=3 - корень полинома sigma\n"},
      // The same sigma beside an omega of its own degree: a word with more
      // errors, so the closed method runs and, with s3 = 0, A = B = C = 0.
      {"NoCubeTerm",
       {1, 1, 6, 0},
       std::nullopt,
       {0, 0, 0},
       "\n\n============================================================================="
       "=\n"
       "Определение позиций ошибок\n"
       "sigma=  6  1  1 \n"
       "Найдем корни полинома sigma.\n"
       "0x^3+6x^2+1x+1=0\n"
       "Методом перебора должны получиться следующие корни: 12 15 \n"
       "Попробуем решить общим способом для поля 2^r\n"
       "разделим на 0\n"
       "z^3+0z^2+0z+0=0\n"
       "A=0 B=0 C=0\n"
       "\n"
       "замена x=y+A=y+0\n"
       "a=B+A^2=0+0*0=0\n"
       "b=C+A*B=0+0*0=0\n"
       "Ура! a=0, значит y^3=b=0\n"
       "y1=0 y2=0 y3=0\n"
       "Обратная замена z=y+A=y+0\n"
       "z1=0 z2=0 z3=0\n",
       {1, 1, 1}},
      // (x + 2)^3: a = b = 0
      {"TripleRoot",
       {4, 3, 2, 1},
       std::nullopt,
       {2, 2, 2},
       "\n\n============================================================================="
       "=\n"
       "Определение позиций ошибок\n"
       "sigma=  1  2  3  4 \n"
       "Найдем корни полинома sigma.\n"
       "1x^3+2x^2+3x+4=0\n"
       "Методом перебора должны получиться следующие корни: 2 \n"
       "Попробуем решить общим способом для поля 2^r\n"
       "разделим на 1\n"
       "z^3+2z^2+3z+4=0\n"
       "A=2 B=3 C=4\n"
       "\n"
       "замена x=y+A=y+2\n"
       "a=B+A^2=3+2*2=0\n"
       "b=C+A*B=4+2*3=0\n"
       "Ура! a=0, значит y^3=b=0\n"
       "y1=0 y2=0 y3=0\n"
       "Обратная замена z=y+A=y+2\n"
       "z1=2 z2=2 z3=2\n"},
      // b = 0, a != 0: E = 0 and x1 = x2 = x3 = A, though 1 is also a root
      {"BZeroGivesAThreeTimes",
       {5, 4, 5, 4},
       std::nullopt,
       {2, 2, 2},
       "\n\n============================================================================="
       "=\n"
       "Определение позиций ошибок\n"
       "sigma=  4  5  4  5 \n"
       "Найдем корни полинома sigma.\n"
       "4x^3+5x^2+4x+5=0\n"
       "Методом перебора должны получиться следующие корни: 1 2 \n"
       "Попробуем решить общим способом для поля 2^r\n"
       "разделим на 4\n"
       "z^3+2z^2+1z+2=0\n"
       "A=2 B=1 C=2\n"
       "\n"
       "замена x=y+A=y+2\n"
       "a=B+A^2=1+2*2=9\n"
       "b=C+A*B=2+2*1=0\n"
       "y^3+9y+0=0\n"
       "\n"
       "замена y=sqrt(a)*v=sqrt(9)*v=5v\n"
       "E=b/(sqrt(a)^3)=0/(sqrt(9)^3)=0/13=0\n"
       "v^3+v+E=0\n"
       "Проверим будет ли это уравнение иметь 3 корня.\n"
       "P1(E)=E=0\n"
       "P2(E)=E=0\n"
       "P3(E)=P2(E)+E^(2^(3-3))*P1=0+0^(2^0)*0=0\n"
       "P4(E)=P3(E)+E^(2^(4-3))*P2=0+0^(2^1)*0=0\n"
       "P4(E)=0, значит уравнение имеет 3 корня\n"
       "\n"
       "замена v=u+1/u\n"
       "u^6+E*u^3+1=u^6+0u^3+1=0\n"
       "\n"
       "замена u^3=n\n"
       "n^2+E*n+1=0\n"
       "\n"
       "замена n=E*w\n"
       "D=1/(E^2)=0\n"
       "w^2+w+D=0\n" +
           kBasisTable +
           "D разлагается с коэффициентами d0=0 d1=0 d2=0 d3=0\n"
           "Найдем коэффициенты z\n"
           "z0=0 z1=d1=0 z2=z1+d2=0 z3=z2+d3=0\n"
           "Корни уравнения имеют координаты (0 0 0 0) и (1 1 1 1) в этои базисе.\n"
           "Таким образом корни уравнения w1=0 и w2=1\n"
           "\n"
           "Обратная замена n=0*w\n"
           "(n1)^3=0*0=0 (n2)^3=0*1=0\n"
           "\n"
           "Обратная замена u=корень 3 степени из (n), возьмем n1\n"
           "u1=0 u2=0 u3=0\n"
           "\n"
           "Обратная замена v=u+1/u\n"
           "v1=0 v2=0 v3=0\n"
           "\n"
           "Обратная замена y=5*v\n"
           "y1=0 y2=0 y3=0\n"
           "\n"
           "Обратная замена x=y+2\n"
           "x1=2 x2=2 x3=2 - корни полинома sigma\n"},
      // s0 = 0: 0 is enumerated first; the cube roots of 1 plus A
      {"ZeroRootListedFirst",
       {0, 1, 1, 1},
       std::nullopt,
       {0, 11, 6},
       "\n\n============================================================================="
       "=\n"
       "Определение позиций ошибок\n"
       "sigma=  1  1  1  0 \n"
       "Найдем корни полинома sigma.\n"
       "1x^3+1x^2+1x+0=0\n"
       "Методом перебора должны получиться следующие корни: 0 6 11 \n"
       "Попробуем решить общим способом для поля 2^r\n"
       "разделим на 1\n"
       "z^3+1z^2+1z+0=0\n"
       "A=1 B=1 C=0\n"
       "\n"
       "замена x=y+A=y+1\n"
       "a=B+A^2=1+1*1=0\n"
       "b=C+A*B=0+1*1=1\n"
       "Ура! a=0, значит y^3=b=1\n"
       "y1=1 y2=6 y3=11\n"
       "Обратная замена z=y+A=y+1\n"
       "z1=0 z2=11 z3=6\n"},
      // x^3 + x + 1: P4 != 0
      {"FewerThanThreeRoots",
       {1, 1, 0, 1},
       root_failure::no_three_roots,
       {0, 0, 0},
       "\n\n============================================================================="
       "=\n"
       "Определение позиций ошибок\n"
       "sigma=  1  0  1  1 \n"
       "Найдем корни полинома sigma.\n"
       "1x^3+0x^2+1x+1=0\n"
       "Методом перебора должны получиться следующие корни: \n"
       "Попробуем решить общим способом для поля 2^r\n"
       "разделим на 1\n"
       "z^3+0z^2+1z+1=0\n"
       "A=0 B=1 C=1\n"
       "\n"
       "замена x=y+A=y+0\n"
       "a=B+A^2=1+0*0=1\n"
       "b=C+A*B=1+0*1=1\n"
       "y^3+1y+1=0\n"
       "\n"
       "замена y=sqrt(a)*v=sqrt(1)*v=1v\n"
       "E=b/(sqrt(a)^3)=1/(sqrt(1)^3)=1/1=1\n"
       "v^3+v+E=0\n"
       "Проверим будет ли это уравнение иметь 3 корня.\n"
       "P1(E)=E=1\n"
       "P2(E)=E=1\n"
       "P3(E)=P2(E)+E^(2^(3-3))*P1=1+1^(2^0)*1=0\n"
       "P4(E)=P3(E)+E^(2^(4-3))*P2=0+1^(2^1)*1=1\n"
       "P4(E) не равно нулю, значит уравнение не имеет трех коней - такого не должно "
       "быть.\n"
       "Проверьте исходные данные либо обратитесь к разработчику.\n"},
      // a = 0, b = 2 has no cube root
      {"BWithoutCubeRoot",
       {10, 3, 2, 1},
       root_failure::no_cube_root_of_b,
       {0, 0, 0},
       "\n\n============================================================================="
       "=\n"
       "Определение позиций ошибок\n"
       "sigma=  1  2  3 10 \n"
       "Найдем корни полинома sigma.\n"
       "1x^3+2x^2+3x+10=0\n"
       "Методом перебора должны получиться следующие корни: \n"
       "Попробуем решить общим способом для поля 2^r\n"
       "разделим на 1\n"
       "z^3+2z^2+3z+10=0\n"
       "A=2 B=3 C=10\n"
       "\n"
       "замена x=y+A=y+2\n"
       "a=B+A^2=3+2*2=0\n"
       "b=C+A*B=10+2*3=2\n"
       "Ура! a=0, значит y^3=b=2\n"
       "ОШИБКА: Невозможно в данном поле извлеч корень 3 степени из 2.\n"
       "Проверьте исходные данные либо обратитесь к разработчику.\n"},

  };
  return cases;
}

class SigmaRoots : public ::testing::TestWithParam<sigma_case> {};

// Follows one locator through the entry point that the decoder's stage also relies on: the
// enumeration, the choice of method, the substitutions and the back substitution. In the case {1,
// 8, 7, 15}, division by 15 gives A=8, B=9, C=2, then a=7, b=5 and E=11; back substitution gives y
// = 2, 9, 11, and adding A gives x = 15, 12, 7.
TEST_P(SigmaRoots, WritesSectionAndReturnsRootsInOrder) {
  const sigma_case& c = GetParam();
  gf_poly sigma;
  // The index is the power of x. Coefficients above x^3 keep their initial zero, which is why the
  // report prints no terms beyond the cube.
  for (int i = 0; i < 4; ++i) sigma[i] = el(c.s[i]);
  gf_poly omega;
  for (int i = 0; i < 3; ++i) omega[i] = el(c.omega[i]);
  std::ostringstream report;
  // The report is filled during this call, so it can be compared even for cases that end in a
  // failure; those sections stop after the error lines.
  const root_trace found = roots_into(sigma, report, omega);
  EXPECT_EQ(report.str(), c.report);
  EXPECT_EQ(found.failure, c.failure);
  // An assertion rather than an expectation, because the code below dereferences the optional
  // roots and must not run if their presence disagrees with the failure.
  ASSERT_EQ(found.roots.has_value(), !c.failure);
  // An expected failure is complete at this point: its text and its reason have been compared and
  // there are no roots to read.
  if (!found.roots) return;
  std::vector<int> got;
  for (const gf_elem r : *found.roots) got.push_back(r.code());
  // Compared without sorting, so a change in the order of the cube roots, and with it the
  // numbering x1, x2, x3 in the report, is caught here.
  EXPECT_EQ(got, c.roots);
}

// New locators are added to sigma_cases() alone; each entry becomes a separate test that can be
// run and can fail by itself.
INSTANTIATE_TEST_SUITE_P(Locators, SigmaRoots, ::testing::ValuesIn(sigma_cases()),
                         [](const ::testing::TestParamInfo<sigma_case>& info) {
                           return std::string(info.param.name);
                         });

// For every a != 0 and b, the closed method either fails at the three-root
// test, with the console line, or returns roots of y^3 + a*y + b shifted by A:
// all three distinct ones, or (b = 0) A three times.
TEST(CubicGeneral, SucceedsExactlyForThreeRootsOrBZero) {
  // Any nonzero shift serves, since A does not enter the equation in y and is only added to its
  // roots at the end. With A = 0 a forgotten shift would go unnoticed.
  const gf_elem big_a = gf_c5;
  // Starts at 1 because the method divides by sqrt(a)^3. The case a = 0 is solved by a plain cube
  // root of b and is covered by the fixed cases above.
  for (int ai = 1; ai < 16; ++ai) {
    for (int bi = 0; bi < 16; ++bi) {
      SCOPED_TRACE("a=" + std::to_string(ai) + " b=" + std::to_string(bi));
      const gf_elem a = el(ai), b = el(bi);
      std::vector<int> shifted;  // y + A over every root y, ascending in y
      for (int y = 0; y < 16; ++y)
        if (el(y) * el(y) * el(y) + a * el(y) + b == gf_c0)
          shifted.push_back((el(y) + big_a).code());
      // Adding A does not keep the order of codes. For a = 11, b = 6 the roots are y = 1, 2, 5,
      // and with A = 5 they become 2, 1, 0, so the list must be sorted before it is compared.
      std::sort(shifted.begin(), shifted.end());

      // The sweep covers 15*16 = 240 pairs. The three-root test reduces to E+E^2+E^3 = 0, which
      // holds only for E = 0, 6 and 11, so each a has two nonzero b that succeed, besides b = 0.
      const cubic_trace found = solve_cubic_general(a, b, big_a);
      std::ostringstream report;
      report << written(write_cubic, found);
      // Only an alias into the trace. Its values are read after the three-root test is known to
      // have passed.
      const gf_triple& roots = found.x;
      // For b != 0 the cubic has no repeated root, so it has 0, 1 or 3 roots in the field and
      // anything but 3 must fail. The check on b is needed because y^3+a*y = y*(y^2+a) has just
      // two distinct roots, 0 and sqrt(a), and yet the method is expected to go on.
      if (bi != 0 && shifted.size() != 3) {
        EXPECT_FALSE(found.three_roots());
        const std::string end =
            "P4(E) не равно нулю, значит уравнение не имеет трех коней - такого не "
            "должно быть.\n"
            "Проверьте исходные данные либо обратитесь к разработчику.\n";
        const std::string text = report.str();
        // The sizes are unsigned: if the text were shorter than the expected ending, the
        // subtraction below would wrap round and substr would throw.
        ASSERT_GE(text.size(), end.size());
        // Comparing the tail also shows that no substitution step was written after the failure.
        EXPECT_EQ(text.substr(text.size() - end.size()), end);
        continue;
      }
      // This includes b = 0, where E = 0 makes P4 = 0 and passes the test. The second condition
      // requires that the trace went on past the test and filled in u.
      ASSERT_TRUE(found.three_roots() && found.u);
      std::vector<int> got = {roots[0].code(), roots[1].code(), roots[2].code()};
      std::sort(got.begin(), got.end());
      if (bi == 0) {
        // With b = 0 every intermediate value from E to y stays 0, so each x is 0 + A. The root
        // sqrt(a) + A, which the enumeration does find, is not among them.
        EXPECT_EQ(got, std::vector<int>(3, big_a.code()));
      } else {
        // The expected list holds three different codes, so equality also rules out a root that is
        // returned twice while another is lost.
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
  // Ends with the space after the colon, so the list of roots can be appended directly when the
  // whole line is searched for.
  const std::string enum_label = "Методом перебора должны получиться следующие корни: ";
  int locators = 0;
  for (int p1 = 0; p1 < 15; ++p1) {
    // Each inner position starts above the previous one. The positions are therefore distinct and
    // every set is visited once, whatever the order of its members.
    for (int p2 = p1 + 1; p2 < 15; ++p2) {
      for (int p3 = p2 + 1; p3 < 15; ++p3) {
        SCOPED_TRACE("positions " + std::to_string(p1) + " " + std::to_string(p2) + " " +
                     std::to_string(p3));
        // The product starts from the constant 1. Every factor has constant term 1 as well, so s0
        // stays 1 and 0 is never a root of these locators.
        gf_poly sigma;
        sigma[0] = gf_c1;
        for (const int p : {p1, p2, p3}) {
          gf_poly factor;
          factor[0] = gf_c1;
          // Exponent p becomes code p+1. Positions 1, 4 and 9 give the factors' coefficients 2, 5
          // and 10, and their product is the locator {1, 8, 7, 15} from the cases above.
          factor[1] = el(alpha_pow(p));
          sigma = sigma * factor;
        }
        // A factor 1 + X z vanishes at z = 1/X, which is alpha^-p. For p = 4 alpha_pow(-4) brings
        // the remainder -4 up to 11 and returns 12; positions 1, 4, 9 give 15, 12, 7, sorted to 7,
        // 12, 15.
        std::vector<int> inverses = {alpha_pow(-p1), alpha_pow(-p2), alpha_pow(-p3)};
        std::sort(inverses.begin(), inverses.end());
        std::vector<int> enumerated;
        for (int k = 0; k < 16; ++k)
          if (sigma.eval(el(k)) == gf_c0) enumerated.push_back(k);
        // Confirms the locator itself before any solver runs: a failure here points to polynomial
        // multiplication or evaluation, not to the closed method.
        ASSERT_EQ(enumerated, inverses);

        std::ostringstream report;
        // No omega is passed, and none is needed: s3 is the product of three nonzero elements, so
        // the degree is always 3 and the closed method always runs. The sweep reaches both of its
        // branches, a = 0 and a != 0.
        const root_trace found = roots_into(sigma, report);
        // Must stop the test on failure, since the next line dereferences the optional.
        ASSERT_TRUE(found.roots);
        const gf_list& roots = *found.roots;
        std::vector<int> got = {roots[0].code(), roots[1].code(), roots[2].code()};
        // Only the set of roots is checked here, as their order depends on which cube root comes
        // first; the fixed cases pin the order.
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, inverses);

        // The printed enumeration lists the same roots, ascending.
        std::string listed;
        // Builds the list as the report prints it, with a space after every number including the
        // last, such as "7 12 15 ".
        for (const int k : inverses) listed += std::to_string(k) + " ";
        // The line break belongs to the search text: without it, a line that listed a further root
        // after these three would still match.
        EXPECT_NE(report.str().find(enum_label + listed + "\n"), std::string::npos);
        ++locators;
      }
    }
  }
  // The number of ways to choose 3 positions out of 15 is 15*14*13/6 = 455. The count guards
  // against a loop bound that silently skips locators and leaves the test passing on fewer of
  // them.
  EXPECT_EQ(locators, 455);
}

}  // namespace
