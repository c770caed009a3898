#include "roots/sigma_roots.h"

#include "field/rs_code.h"

namespace {
gf_list list_of(const gf_triple& t) { return {t[0], t[1], t[2]}; }
}  // namespace

root_trace find_sigma_roots(const gf_poly& sigma) {
  root_trace t;
  t.sigma = sigma;
  // Enumeration, for the reader only.
  for (int k = 0; k < field_size; ++k)
    if (sigma.eval(gf_elem::from_int(k)) == gf_c0)
      t.enumerated.push_back(gf_elem::from_int(k));

  // Monic cubic, then x = y + A removes the square term.
  const gf_elem s3 = sigma[3];
  t.big_a = gf_div(sigma[2], s3);
  t.big_b = gf_div(sigma[1], s3);
  t.big_c = gf_div(sigma[0], s3);
  t.a = t.big_b + t.big_a * t.big_a;
  t.b = t.big_c + t.big_a * t.big_b;

  if (t.a != gf_c0) {
    t.cubic = solve_cubic_general(t.a, t.b, t.big_a);
    if (!t.cubic->three_roots())
      t.failure = root_failure::no_three_roots;
    else if (!t.cubic->u)
      t.failure = root_failure::no_cube_root_of_n;
    else
      t.roots = list_of(t.cubic->x);
    return t;
  }

  // a = 0: y^3 = b, solved by cube roots alone.
  t.cube_roots_of_b = gf_cube_roots(t.b);
  if (!t.cube_roots_of_b) {
    t.failure = root_failure::no_cube_root_of_b;
    return t;
  }
  for (int i = 0; i < 3; ++i) t.z[i] = (*t.cube_roots_of_b)[i] + t.big_a;
  t.roots = list_of(t.z);
  return t;
}
