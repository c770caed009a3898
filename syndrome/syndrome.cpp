#include "syndrome/syndrome.h"

#include "field/text_out.h"
#include "syndrome/matrices.h"

namespace {
// One component's two trace lines: the factor pairs, then the products.
void trace_component(std::ostream& out, const gf_poly& word, int j, gf_elem sum) {
  out_fmt(out, "\n%2d: ", j + 1);
  for (int i = 0; i < 14; ++i)
    out_fmt(out, "%d*%d+", word[i].code(), h_matrix[i][j].code());
  out_fmt(out, "%d*%d =\n    =", word[14].code(), h_matrix[14][j].code());
  for (int i = 0; i < 14; ++i) out_fmt(out, "%d+", (word[i] * h_matrix[i][j]).code());
  out_fmt(out, "%d = %d\n", (word[14] * h_matrix[14][j]).code(), sum.code());
}
}  // namespace

gf_poly compute_syndrome(gf_poly word, std::ostream* os) {
  gf_poly s;
  for (int j = 0; j < 6; ++j) {
    gf_elem sum;
    for (int i = 0; i < 15; ++i) sum += word[i] * h_matrix[i][j];
    s[j] = sum;
    if (os) trace_component(*os, word, j, sum);
  }
  if (os) *os << "\n";
  return s;
}
