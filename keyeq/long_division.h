// Polynomial long division written out as it is done by hand.
#pragma once

#include <ostream>

#include "field/gf_divide.h"

// Divides a by b and writes the division. A zero divisor, or one longer than
// the dividend, writes only the heading and gives the quotient 0 and the
// remainder a.
poly_division divide_poly(const gf_poly& a, const gf_poly& b, std::ostream& out);
