// w^2 + w + D = 0 solved in the normal basis 12, 14, 15, 8.
#pragma once

#include <array>

#include "field/gf_elem.h"

// An element's coordinates on the basis 12, 14, 15, 8, in that order.
using basis_coordinates = std::array<int, 4>;

struct quadratic_trace {
  gf_elem d;
  // Row r of the coordinate table: the element with coordinates
  // d0..d3 = bits 0..3 of r.
  std::array<gf_elem, field_size> table{};
  int d_row = 0;  // the row that holds D
  // The running sums of D's coordinates that give w1's.
  int z1 = 0, z2 = 0, z3 = 0;
  basis_coordinates w1_coordinates{};  // (z3, z2, z1, 0)
  basis_coordinates w2_coordinates{};  // w1's plus those of 1, (1, 1, 1, 1)
  gf_elem w1;
  gf_elem w2;
};

quadratic_trace solve_quadratic_normal_basis(gf_elem d);
