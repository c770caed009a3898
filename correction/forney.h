// Error positions m = 1/x and error values by the Forney formula.
#pragma once

#include <ostream>

#include "field/gf_poly.h"

// m = 1/x for each root, in the roots' order: the symbol numbers as codes.
gf_triple find_error_positions(const gf_triple& roots, std::ostream& report);

// The section with its heading: the three error values, in the order of the
// positions. nu is g_type.
gf_triple find_error_values(const gf_poly& sigma, const gf_poly& omega,
                            const gf_triple& positions, int g_type, std::ostream& report);
