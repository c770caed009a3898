// Key equation by Sugiyama's method: the extended Euclidean algorithm on x^6
// and the syndrome, every division written out.
#pragma once

#include <ostream>

#include "field/gf_poly.h"
#include "keyeq/key_solution.h"

// The section with its heading, every division and the scaled pair. The
// syndrome must not be zero (its first division would be by zero).
key_solution solve_sugiyama(const gf_poly& syndrome, std::ostream& report);
