// w^2 + w + D = 0 solved in the normal basis 12, 14, 15, 8.
#pragma once

#include <ostream>

#include "field/gf_elem.h"

struct quadratic_roots {
  gf_elem w1;
  gf_elem w2;
};

// Writes the coordinate table and the solution.
quadratic_roots solve_quadratic_normal_basis(gf_elem d, std::ostream& report);
