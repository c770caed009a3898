/*
 * Solves the cubic by successive substitutions and keeps each intermediate value, returning early
 * with later fields unset when a test fails.
 */
#include "roots/cubic.h"

cubic_trace solve_cubic_general(gf_elem a, gf_elem b, gf_elem big_a) {
  cubic_trace t;
  t.a = a;
  t.b = b;
  t.big_a = big_a;
  t.root_a = gf_sqrt(a);
  t.root_a3 = t.root_a * t.root_a * t.root_a;
  t.e = gf_div(b, t.root_a3);

  // Three-root test P1..P4; P1 = P2 = E.
  const gf_elem e = t.e;
  t.p3 = e + e * e;
  t.p4 = t.p3 + (e * e) * e;
  if (!t.three_roots()) return t;

  t.d = gf_div(gf_c1, e * e);
  t.w = solve_quadratic_normal_basis(t.d);
  t.n1 = e * t.w.w1;
  t.n2 = e * t.w.w2;
  // n1 * n2 = e * e * d = 1, so the cube roots of n2 would give the same v.
  t.u = gf_cube_roots(t.n1);
  if (!t.u) return t;

  // Undo the substitutions one by one.
  for (int i = 0; i < 3; ++i) {
    t.v[i] = (*t.u)[i] + gf_div(gf_c1, (*t.u)[i]);
    t.y[i] = t.root_a * t.v[i];
    t.x[i] = t.y[i] + big_a;
  }
  return t;
}
