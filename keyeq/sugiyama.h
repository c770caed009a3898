// Key equation by Sugiyama's method: the extended Euclidean algorithm on x^6
// and the syndrome.
#pragma once

#include <vector>

#include "field/gf_poly.h"
#include "keyeq/key_solution.h"
#include "keyeq/long_division.h"

// One step of Euclid's algorithm: the division, its remainder and
// quotient, and the new cofactor u.
struct sugiyama_step {
  division_trace division;
  gf_poly r;
  gf_poly q;
  gf_poly u;
};

struct sugiyama_trace {
  std::vector<sugiyama_step> steps;
  gf_elem eps;  // 1/u(0): makes sigma's constant coefficient 1
  key_solution key;
};

// The syndrome must not be zero (its first division would be by zero).
sugiyama_trace solve_sugiyama(const gf_poly& syndrome);
