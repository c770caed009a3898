// Polynomial long division worked out as it is done by hand.
#pragma once

#include <vector>

#include "field/gf_divide.h"

// One column of the division: the window of the remainder under the
// dividend, and for a non-zero quotient digit the multiple of the divisor
// taken away and what is left.
struct division_step {
  int k = 0;             // the power of x this digit of the quotient belongs to
  bool dividing = true;  // false: the window's lead is zero, the digit is 0
  gf_poly window;
  gf_poly multiple;
  gf_poly quotient;  // the digits so far, the newest at x^0
  gf_poly difference;
};

struct division_trace {
  gf_poly dividend;
  gf_poly divisor;
  std::vector<division_step> steps;  // none: a zero divisor or a longer one
  poly_division result;
};

// a = quotient * b + remainder. A zero divisor, or one longer than the
// dividend, takes no step and gives the quotient 0 and the remainder a.
division_trace divide_poly(const gf_poly& a, const gf_poly& b);
