#include "correction/search.h"

#include "syndrome/syndrome.h"

namespace {

gf_elem det3(gf_elem m00, gf_elem m01, gf_elem m02, gf_elem m10, gf_elem m11, gf_elem m12,
             gf_elem m20, gf_elem m21, gf_elem m22) {
  // Characteristic 2: every term of the expansion is added.
  return m00 * (m11 * m22 + m12 * m21) + m01 * (m10 * m22 + m12 * m20) +
         m02 * (m10 * m21 + m11 * m20);
}

}  // namespace

// Within a triple at most one change exists (the code's distance is 7), so
// the candidate the plain enumeration would stop at is found directly: the
// first three syndrome equations fix it (their matrix is a scaled
// Vandermonde matrix of distinct elements, never singular), the other three
// confirm it.
std::optional<gf_list> solve_triple(const check_matrix& hm, const gf_poly& s, int p1,
                                    int p2, int p3) {
  const auto& h = hm.at;
  const gf_elem det = det3(h[p1][0], h[p2][0], h[p3][0], h[p1][1], h[p2][1], h[p3][1],
                           h[p1][2], h[p2][2], h[p3][2]);
  const gf_elem inv = gf_div(gf_c1, det);
  const gf_list e{inv * det3(s[0], h[p2][0], h[p3][0], s[1], h[p2][1], h[p3][1], s[2],
                             h[p2][2], h[p3][2]),
                  inv * det3(h[p1][0], s[0], h[p3][0], h[p1][1], s[1], h[p3][1], h[p1][2],
                             s[2], h[p3][2]),
                  inv * det3(h[p1][0], h[p2][0], s[0], h[p1][1], h[p2][1], s[1], h[p1][2],
                             h[p2][2], s[2])};
  for (int j = max_errors; j < check_symbols; ++j)
    if (e[0] * h[p1][j] + e[1] * h[p2][j] + e[2] * h[p3][j] != s[j]) return std::nullopt;
  return e;
}

search_result search_triples(const gf_poly& code, const check_matrix& h,
                             bool allow_zero) {
  search_result r;
  const gf_poly s = syndrome_of(code, h);
  for (int p1 = 0; p1 < code_length; ++p1)
    for (int p2 = p1 + 1; p2 < code_length; ++p2)
      for (int p3 = p2 + 1; p3 < code_length; ++p3) {
        ++r.triples_tried;
        const std::optional<gf_list> e = solve_triple(h, s, p1, p2, p3);
        if (!e) continue;
        gf_poly t = code;
        t[p1] = code[p1] + (*e)[0];
        t[p2] = code[p2] + (*e)[1];
        t[p3] = code[p3] + (*e)[2];
        if (!allow_zero && (t[p1] == gf_c0 || t[p2] == gf_c0 || t[p3] == gf_c0)) continue;
        r.found = t;
        return r;
      }
  return r;
}

search_trace exhaustive_search(const gf_poly& code, const check_matrix& h) {
  search_trace t;
  t.code = code;
  for (const bool allow_zero : {false, true}) {
    t.passes.push_back(search_triples(code, h, allow_zero));
    if (t.passes.back().found) {
      t.found = t.passes.back().found;
      t.error = code + *t.found;
      break;
    }
  }
  return t;
}
