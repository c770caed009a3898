// Polynomial long division, without its written layout.
#pragma once

#include "field/gf_poly.h"

struct poly_division {
  gf_poly quotient;
  gf_poly remainder;
};

// a = quotient * b + remainder, the remainder shorter than b. A zero
// divisor, or one longer than a, gives the quotient 0 and the remainder a.
poly_division gf_divide(const gf_poly& a, const gf_poly& b);
