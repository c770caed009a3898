// Key equation by Sugiyama's method: the extended Euclidean algorithm on x^6
// and the syndrome, every division written out.
#pragma once

#include <ostream>

#include "field/gf_poly.h"
#include "keyeq/key_solution.h"

// The syndrome must not be zero (its first division would be by zero).
// No stream: silence.
key_solution solve_sugiyama(gf_poly syndrome, std::ostream* report);
