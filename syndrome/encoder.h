// Codewords of the code of type g_type: the generator polynomial and
// systematic encoding.
#pragma once

#include "field/gf_poly.h"

// The product of (x + alpha^(g_type + j)) for j = 0..5.
gf_poly generator_polynomial(int g_type);

// Information symbols info[0..8] become the coefficients of x^6..x^14; the
// check symbols below them make the word divisible by the generator.
gf_poly encode_systematic(const gf_poly& info, int g_type);
