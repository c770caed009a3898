// Key equation by the Berlekamp-Massey recursion that carries omega along
// (the report's TBM), and the cross-check against Sugiyama's pair.
#pragma once

#include <ostream>

#include "field/gf_poly.h"
#include "keyeq/key_solution.h"

// Six steps on the syndrome s. No stream: silence.
key_solution solve_tbm(gf_poly s, std::ostream* report);

// True when both pairs agree; otherwise the mismatch message is written
// (sigma is compared first, omega only when the sigmas agree).
bool compare_key_solutions(const key_solution& sugiyama, const key_solution& tbm,
                           std::ostream* report);
