/*
 * Computes powers by repeated multiplication, and quotients and roots by trying codes in ascending
 * order.
 */
#include "field/gf_elem.h"

gf_elem gf_pow(gf_elem a, int n) {
  if (n <= 0) return gf_c1;
  gf_elem r = a;
  for (int i = 1; i < n; ++i) r *= a;
  return r;
}

gf_elem gf_div(gf_elem a, gf_elem b) {
  // Without a match q ends at 16, which from_int() turns into zero.
  int q = 0;
  while (q < field_size && gf_elem::from_int(q) * b != a) ++q;
  return gf_elem::from_int(q);
}

gf_elem gf_sqrt(gf_elem a) {
  int r = 0;
  while (r < field_size && gf_elem::from_int(r) * gf_elem::from_int(r) != a) ++r;
  return gf_elem::from_int(r);
}

std::optional<gf_triple> gf_cube_roots(gf_elem a) {
  gf_triple roots{};
  int count = 0;
  for (int j = 0; j < 16; ++j) {
    const gf_elem r = gf_elem::from_int(j);
    // A cubic has at most three roots, so the slots suffice; code 1 gives 1, 6 and 11.
    if (r * r * r == a) roots[count++] = r;
  }
  if (count == 0) return std::nullopt;
  return roots;
}
