// Error positions m = 1/x and the Forney error values, with their report lines.
#include "correction/forney.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <random>
#include <sstream>
#include <string>

#include "keyeq/tbm.h"
#include "roots/sigma_roots.h"
#include "syndrome/syndrome.h"
#include "test_support.h"

namespace {

// Turns the roots of sigma into error positions and the positions into error values, checking the
// returned lists and, for fixed cases, the printed lines. Positions have to be computed first,
// because the value step takes them together with sigma, omega and the type. The second test
// starts from a random error instead, passes its syndrome through the key equation and the root
// finder, and expects the same error back.
const std::string rule77(77, '=');

// Inputs and expected results of both steps; an entry of 0 in roots means that no root was
// delivered for that place.
struct forney_case {
  const char* name;
  gf_poly sigma, omega;
  gf_list roots;
  int g_type;
  gf_list positions, values;
  std::string position_lines, value_lines;
};

TEST(Forney, PositionAndValueLines) {
  // First value traced: root 15 gives m = 1/15 = 2. With nu = 2, m^nu is 3; omega_r(2) is 8 and
  // sigma_r'(2) is 4, reading the printed coefficients from the highest power. So e1 = (1/3)*8/4 =
  // 3, the symbol at x^1.
  const forney_case cases[] = {
      // The worked example 00000C000070030 C: errors 3, 7, 12 at x^1, x^4, x^9,
      // roots delivered as 15, 12, 7.
      {"worked example", low_first({1, 8, 7, 15}), low_first({5, 9, 14}),
       list_of({15, 12, 7}), 2, list_of({2, 5, 10}), list_of({3, 7, 12}),
       "Опрделим положения ошибок m=1/x\n"
       "m1=2 m2=5 m3=10 - ошибочные символы (нумерация с 1)\n",
       "\n" + rule77 +
           "\nНайдем величины ошибок\n"
           "sigma_r=  1  8  7 15  перевернутая sigma\n"
           "omega_r=  5  9 14  перевернутая omega\n"
           "sigma_r'=  1  0  7  производная sigma_r\n"
           "e=(1/m^nu)*omega_r(m)/sigma_r'(m)\n"
           "nu=2\n"
           "e1=(1/3)*(8)/(4)=3\n"
           "e2=(1/9)*(14)/(15)=7\n"
           "e3=(1/4)*(2)/(3)=12\n"},
      // 000000001BF57AD B: one error, so sigma has degree 1 and the roots are 0.
      {"one error, type B", low_first({1, 1}), low_first({5}), list_of({0, 0, 0}), 1,
       list_of({0, 0, 0}), list_of({0, 0, 0}),
       "Опрделим положения ошибок m=1/x\n"
       "m1=0 m2=0 m3=0 - ошибочные символы (нумерация с 1)\n",
       "\n" + rule77 +
           "\nНайдем величины ошибок\n"
           "sigma_r=  1  1  перевернутая sigma\n"
           "omega_r=  5  0  0  перевернутая omega\n"
           "sigma_r'=  1  производная sigma_r\n"
           "e=(1/m^nu)*omega_r(m)/sigma_r'(m)\n"
           "nu=1\n"
           "e1=(1/0)*(0)/(1)=0\n"
           "e2=(1/0)*(0)/(1)=0\n"
           "e3=(1/0)*(0)/(1)=0\n"},
      // Type A: m^0 is 1 even for the position 0, so every factor reads (1/1).
      {"one error, type A", low_first({1, 1}), low_first({5}), list_of({0, 0, 0}), 0,
       list_of({0, 0, 0}), list_of({0, 0, 0}),
       "Опрделим положения ошибок m=1/x\n"
       "m1=0 m2=0 m3=0 - ошибочные символы (нумерация с 1)\n",
       "\n" + rule77 +
           "\nНайдем величины ошибок\n"
           "sigma_r=  1  1  перевернутая sigma\n"
           "omega_r=  5  0  0  перевернутая omega\n"
           "sigma_r'=  1  производная sigma_r\n"
           "e=(1/m^nu)*omega_r(m)/sigma_r'(m)\n"
           "nu=0\n"
           "e1=(1/1)*(0)/(1)=0\n"
           "e2=(1/1)*(0)/(1)=0\n"
           "e3=(1/1)*(0)/(1)=0\n"},
  };
  for (const forney_case& c : cases) {
    std::ostringstream pos_out, val_out;
    const gf_list positions = positions_into(c.roots, pos_out);
    EXPECT_EQ(positions, c.positions) << c.name;
    EXPECT_EQ(pos_out.str(), c.position_lines) << c.name;
    // Takes the positions just computed, not the expected ones, so the two steps are chained as in
    // a run.
    const gf_list values = values_into(c.sigma, c.omega, positions, c.g_type, val_out);
    EXPECT_EQ(values, c.values) << c.name;
    EXPECT_EQ(val_out.str(), c.value_lines) << c.name;
  }
}

// For every type (so every nu), the locator and evaluator of three random errors
// give back their positions and values, in the order of the roots.
TEST(Forney, ThreeErrorsGiveTheirPositionsAndValuesForEveryType) {
  std::mt19937 rng(61);
  for (int g_type = 0; g_type < 10; ++g_type) {
    const check_matrix h = make_h_matrix(g_type);
    for (int n = 0; n < 60; ++n) {
      // The errors are added to the zero word, which is a codeword, so the received word is the
      // error itself.
      const gf_poly error = add_random_errors(rng, gf_poly(), 3);
      const key_solution key = tbm_into(syndrome_of(error, h), nowhere());
      const root_trace roots = roots_into(key.sigma, nowhere());
      // The list of roots is optional and is dereferenced below, so the test must stop here if it
      // is empty.
      ASSERT_TRUE(roots.roots);
      const gf_list positions = positions_into(*roots.roots, nowhere());
      const gf_list values =
          values_into(key.sigma, key.omega, positions, g_type, nowhere());
      gf_poly found;
      for (int k = 0; k < 3; ++k) {
        const int m = positions[k].code();
        // Positions count from 1, so m = 0 would index the coefficient -1 below.
        ASSERT_NE(m, 0) << "type " << g_type;
        EXPECT_EQ(found[m - 1], gf_c0) << "position " << m << " twice";
        found[m - 1] = values[k];
      }
      // Comparing whole polynomials also catches a value placed where no error was.
      EXPECT_EQ(found, error) << "type " << g_type;
    }
  }
}

}  // namespace
