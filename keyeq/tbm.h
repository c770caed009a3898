// Key equation by the Berlekamp-Massey recursion that carries omega along
// (the report's TBM).
#pragma once

#include <ostream>

#include "field/gf_poly.h"
#include "keyeq/key_solution.h"

// The section with its heading and the six steps on the syndrome s.
key_solution solve_tbm(const gf_poly& s, std::ostream& report);
