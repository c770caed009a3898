#include "roots/quadratic.h"

namespace {
// The element with coordinates c0..c3 on the basis 12, 14, 15, 8.
gf_elem from_coordinates(int c0, int c1, int c2, int c3) {
  return gf_c12 * gf_elem::from_int(c0) + gf_c14 * gf_elem::from_int(c1) +
         gf_c15 * gf_elem::from_int(c2) + gf_c8 * gf_elem::from_int(c3);
}
}  // namespace

quadratic_trace solve_quadratic_normal_basis(gf_elem d) {
  quadratic_trace t;
  t.d = d;
  // Coordinates of every element; remember the row of D.
  for (int r = 0; r < field_size; ++r) {
    t.table[r] = from_coordinates(r & 1, (r >> 1) & 1, (r >> 2) & 1, (r >> 3) & 1);
    if (t.table[r] == d) t.d_row = r;
  }
  const int d0 = t.d_row & 1, d1 = (t.d_row >> 1) & 1, d2 = (t.d_row >> 2) & 1;
  // The root's coordinates by running sums.
  t.z1 = d0;
  t.z2 = t.z1 ^ d1;
  t.z3 = t.z2 ^ d2;
  t.w1 = from_coordinates(t.z3, t.z2, t.z1, 0);
  t.w2 = from_coordinates(1 - t.z3, 1 - t.z2, 1 - t.z1, 1);
  return t;
}
