#include "syndrome/syndrome.h"

#include "field/text_out.h"

namespace {
// One component's two trace lines: the factor pairs, then the products.
void trace_component(std::ostream& out, const gf_poly& word, const check_matrix& h, int j,
                     gf_elem sum) {
  const int last = code_length - 1;
  out_fmt(out, "\n%2d: ", j + 1);
  for (int i = 0; i < last; ++i)
    out_fmt(out, "%d*%d+", word[i].code(), h.at[i][j].code());
  out_fmt(out, "%d*%d =\n    =", word[last].code(), h.at[last][j].code());
  for (int i = 0; i < last; ++i) out_fmt(out, "%d+", (word[i] * h.at[i][j]).code());
  out_fmt(out, "%d = %d\n", (word[last] * h.at[last][j]).code(), sum.code());
}
}  // namespace

gf_poly syndrome_of(const gf_poly& word, const check_matrix& h) {
  gf_poly s;
  for (int j = 0; j < check_symbols; ++j)
    for (int i = 0; i < code_length; ++i) s[j] += word[i] * h.at[i][j];
  return s;
}

gf_poly compute_syndrome(const gf_poly& word, const check_matrix& h,
                         std::ostream& trace) {
  const gf_poly s = syndrome_of(word, h);
  for (int j = 0; j < check_symbols; ++j) trace_component(trace, word, h, j, s[j]);
  trace << "\n";
  return s;
}

gf_poly find_syndrome(const gf_poly& code, const check_matrix& h, std::ostream& report) {
  report << "\n"
         << rule77 << "\nВычисление синдрома (умножаем кодовое слово на матрицу H)\n";
  const gf_poly s = compute_syndrome(code, h, report);
  print_named(s, "синдром\n", report);
  // Nothing to correct; the solvers would divide by the zero polynomial.
  if (s == gf_poly()) report << "Синдром равен 0, значит ошибок нет.\n";
  return s;
}
