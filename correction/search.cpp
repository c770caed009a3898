#include "correction/search.h"

#include "syndrome/syndrome.h"

namespace {

gf_elem det3(gf_elem m00, gf_elem m01, gf_elem m02, gf_elem m10, gf_elem m11, gf_elem m12,
             gf_elem m20, gf_elem m21, gf_elem m22) {
  // Characteristic 2: every term of the expansion is added.
  return m00 * (m11 * m22 + m12 * m21) + m01 * (m10 * m22 + m12 * m20) +
         m02 * (m10 * m21 + m11 * m20);
}

// The change e at p1, p2, p3 that zeroes the syndrome s, if one exists.
// Within a triple at most one exists (the code's distance is 7), so the
// candidate the plain enumeration would stop at is found directly: the first
// three syndrome equations fix e (their matrix is a scaled Vandermonde
// matrix of distinct elements, never singular), the other three confirm it.
bool solve_triple(const check_matrix& hm, const gf_poly& s, int p1, int p2, int p3,
                  gf_elem e[3]) {
  const auto& h = hm.at;
  const gf_elem det = det3(h[p1][0], h[p2][0], h[p3][0], h[p1][1], h[p2][1], h[p3][1],
                           h[p1][2], h[p2][2], h[p3][2]);
  const gf_elem inv = gf_div(gf_c1, det);
  e[0] = inv * det3(s[0], h[p2][0], h[p3][0], s[1], h[p2][1], h[p3][1], s[2], h[p2][2],
                    h[p3][2]);
  e[1] = inv * det3(h[p1][0], s[0], h[p3][0], h[p1][1], s[1], h[p3][1], h[p1][2], s[2],
                    h[p3][2]);
  e[2] = inv * det3(h[p1][0], h[p2][0], s[0], h[p1][1], h[p2][1], s[1], h[p1][2],
                    h[p2][2], s[2]);
  for (int j = 3; j < 6; ++j)
    if (e[0] * h[p1][j] + e[1] * h[p2][j] + e[2] * h[p3][j] != s[j]) return false;
  return true;
}

void write_solution(std::ostream& out, const gf_poly& code, const gf_poly& code_t) {
  out << "\nПравильное решение, получено перебором\n";
  out << "code  ";
  code.print(out);
  out << "\n";
  out << "error ";
  (code + code_t).print(out);
  out << "\n";
  out << "code_t";
  code_t.print(out);
  out << "\n";
}

}  // namespace

search_result search_triples(const gf_poly& code, const check_matrix& h,
                             bool allow_zero) {
  search_result r;
  const gf_poly s = syndrome_of(code, h);
  for (int p1 = 0; p1 < code_length; ++p1)
    for (int p2 = p1 + 1; p2 < code_length; ++p2)
      for (int p3 = p2 + 1; p3 < code_length; ++p3) {
        ++r.triples_tried;
        gf_elem e[3];
        if (!solve_triple(h, s, p1, p2, p3, e)) continue;
        gf_poly t = code;
        t[p1] = code[p1] + e[0];
        t[p2] = code[p2] + e[1];
        t[p3] = code[p3] + e[2];
        if (!allow_zero && (t[p1] == gf_c0 || t[p2] == gf_c0 || t[p3] == gf_c0)) continue;
        r.found = true;
        r.code_t = t;
        return r;
      }
  return r;
}

search_outcome exhaustive_search(const gf_poly& code, const check_matrix& h,
                                 std::ostream& report) {
  search_outcome outcome;
  for (const bool allow_zero : {false, true}) {
    const search_result r = search_triples(code, h, allow_zero);
    outcome.triples_tried.push_back(r.triples_tried);
    if (r.found) {
      write_solution(report, code, r.code_t);
      outcome.found = r.code_t;
      return outcome;
    }
  }
  report << "Перебором не найдено слово, отличающееся от принятого не более чем в "
            "трех символах.\n";
  return outcome;
}
