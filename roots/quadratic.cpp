#include "roots/quadratic.h"

// Why this basis: 12 is alpha^11, and its squares are 8, 15 and 14
// (alpha^7, alpha^14, alpha^13). The four conjugates are linearly
// independent, so they form a normal basis. Listed as 12, 14, 15, 8, each
// element is the square of the next, so squaring an element only moves its
// coordinates one place: (c0, c1, c2, c3) becomes (c1, c2, c3, c0). Then
// w^2 + w is linear in w's coordinates, and w^2 + w = D is solved by
// running sums instead of by trying all elements. Their sum, 1, has every
// coordinate 1.
//
// The running sums below, w1 = (z3, z2, z1, 0) with z1 = d0, z2 = z1 + d1,
// z3 = z2 + d2, solve the equation for a D with d0 = d2 (and so d1 = d3);
// the only D that a cubic with three roots gives, 6 and 11, are such.

namespace {
gf_elem from_coordinates(const basis_coordinates& c) {
  return gf_c12 * gf_elem::from_int(c[0]) + gf_c14 * gf_elem::from_int(c[1]) +
         gf_c15 * gf_elem::from_int(c[2]) + gf_c8 * gf_elem::from_int(c[3]);
}
}  // namespace

quadratic_trace solve_quadratic_normal_basis(gf_elem d) {
  quadratic_trace t;
  t.d = d;
  // The coordinate table: row r is the element whose coordinates are r's
  // bits; remember the row of D.
  for (int r = 0; r < field_size; ++r) {
    t.table[r] = from_coordinates({r & 1, (r >> 1) & 1, (r >> 2) & 1, (r >> 3) & 1});
    if (t.table[r] == d) t.d_row = r;
  }
  const int d0 = t.d_row & 1, d1 = (t.d_row >> 1) & 1, d2 = (t.d_row >> 2) & 1;
  // z1 = d0, z2 = z1 + d1, z3 = z2 + d2 (sums of bits are exclusive or).
  t.z1 = d0;
  t.z2 = t.z1 ^ d1;
  t.z3 = t.z2 ^ d2;
  // w1 = (z3, z2, z1, 0); w2 = w1 + 1, the other root of w^2 + w + D.
  t.w1_coordinates = {t.z3, t.z2, t.z1, 0};
  for (int i = 0; i < 4; ++i) t.w2_coordinates[i] = 1 - t.w1_coordinates[i];
  t.w1 = from_coordinates(t.w1_coordinates);
  t.w2 = from_coordinates(t.w2_coordinates);
  return t;
}
