#include "roots/sigma_roots.h"

#include "field/rs_code.h"

namespace {
gf_list list_of(const gf_triple& t) { return {t[0], t[1], t[2]}; }

// The degree v of a locator of v = 1 or 2 errors: sigma of degree v with v
// non-zero roots, and omega of lower degree. For a word with more errors
// the recursion's length is 3, above sigma's degree, and then omega's
// degree is not below v.
int low_degree_of(const gf_poly& sigma, const gf_poly& omega,
                  const std::vector<gf_elem>& roots) {
  const int v = sigma.length() - 1;
  if (sigma[max_errors] != gf_c0 || v < 1 || v > 2) return 0;
  if (omega.length() - 1 >= v || static_cast<int>(roots.size()) != v) return 0;
  for (const gf_elem r : roots)
    if (r == gf_c0) return 0;
  return v;
}
}  // namespace

root_trace find_sigma_roots(const gf_poly& sigma, const gf_poly& omega) {
  root_trace t;
  t.sigma = sigma;
  // Enumeration: every element tried.
  for (int k = 0; k < field_size; ++k)
    if (sigma.eval(gf_elem::from_int(k)) == gf_c0)
      t.enumerated.push_back(gf_elem::from_int(k));

  // One or two errors: the listing has found the roots already.
  t.low_degree = low_degree_of(sigma, omega, t.enumerated);
  if (t.low_degree) {
    t.roots.emplace();
    for (const gf_elem r : t.enumerated) t.roots->push_back(r);
    return t;
  }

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
