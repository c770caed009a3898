// Error positions m = 1/x and error values by the Forney formula.
#pragma once

#include <ostream>

#include "field/gf_poly.h"

// Replaces roots[0..2] by 1/x and returns a copy: the positions.
// No stream: silence.
gf_poly find_error_positions(gf_poly& roots, std::ostream* report);

// The three error values, in the order of the positions, as coefficients
// 0..2. nu is g_type. No stream: silence.
gf_poly find_error_values(const gf_poly& sigma, const gf_poly& omega,
                          const gf_poly& positions, int g_type, std::ostream* report);
