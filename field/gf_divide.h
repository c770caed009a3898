// Polynomial long division that writes its hand-written layout.
#pragma once

#include <ostream>

#include "field/gf_poly.h"

// Divides a by b, writing the division; q receives the quotient and the
// remainder is returned. No stream: stdout. A zero divisor, or one longer
// than the dividend, prints only the heading and gives q = 0, remainder a.
gf_poly divide_poly(gf_poly a, gf_poly b, gf_poly& q, std::ostream* os = nullptr);
