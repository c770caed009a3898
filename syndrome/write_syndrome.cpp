/*
 * Prints the two matrices and the worked-out syndrome to a text_sink. write_syndrome_section wraps
 * its heading and the result around write_syndrome_lines, which computes nothing and only prints
 * the factors, products and sums stored in the trace.
 */
#include "syndrome/write_syndrome.h"

#include "report/poly_text.h"
#include "report/sentences.h"
#include "report/text_out.h"

void write_fms_matrix(const transform_matrix& m, text_sink& out) {
  out << "\nФМС матрица\n";
  for (const auto& row : m.at) {
    for (const gf_elem e : row) out_fmt(out, "%2d ", e.code());
    out << "\n";
  }
}

void write_h_matrix(const check_matrix& h, text_sink& out) {
  out << "\nМатрица H - вырезка из ФМС матрицы\n";
  for (const auto& row : h.at) {
    for (const gf_elem e : row) out_fmt(out, "%2u ", static_cast<unsigned>(e.code()));
    out << "\n";
  }
}

void write_syndrome_lines(const syndrome_trace& t, text_sink& out) {
  // The last term is printed apart because no plus follows it: with 15 coefficients the loops
  // print terms 0 to 13, each with a plus, then term 14. Components are numbered from 1 in the
  // text, from 0 in the trace.
  const int last = code_length - 1;
  for (int j = 0; j < check_symbols; ++j) {
    const auto& h = t.factors[j];
    const auto& p = t.products[j];
    out_fmt(out, "\n%2d: ", j + 1);
    for (int i = 0; i < last; ++i) out_fmt(out, "%d*%d+", t.word[i].code(), h[i].code());
    out_fmt(out, "%d*%d =\n    =", t.word[last].code(), h[last].code());
    for (int i = 0; i < last; ++i) out_fmt(out, "%d+", p[i].code());
    out_fmt(out, "%d = %d\n", p[last].code(), t.syndrome[j].code());
  }
  out << "\n";
}

void write_syndrome_section(const syndrome_trace& t, text_sink& out) {
  out << "\n"
      << rule77 << "\nВычисление синдрома (умножаем кодовое слово на матрицу H)\n";
  write_syndrome_lines(t, out);
  write_named(out, t.syndrome, "синдром\n");
  // Nothing to correct; the solvers would divide by the zero polynomial.
  if (t.zero()) out << no_errors_sentence << "\n";
}
