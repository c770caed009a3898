#include "syndrome/matrices.h"

#include "field/text_out.h"

transform_matrix make_fms_matrix() {
  transform_matrix m;
  for (int i = 0; i < code_length; ++i)
    for (int j = 0; j < code_length; ++j) m.at[i][j] = gf_pow(gf_c2, i * j);
  return m;
}

check_matrix make_h_matrix(const transform_matrix& fms, int offset) {
  check_matrix h;
  for (int i = 0; i < code_length; ++i)
    for (int j = 0; j < check_symbols; ++j) h.at[i][j] = fms.at[i][offset + j];
  return h;
}

check_matrix make_h_matrix(int g_type) {
  return make_h_matrix(make_fms_matrix(), g_type);
}

transform_matrix build_fms_matrix(std::ostream& report) {
  const transform_matrix m = make_fms_matrix();
  report << "\nФМС матрица\n";
  for (const auto& row : m.at) {
    for (const gf_elem e : row) out_fmt(report, "%2d ", e.code());
    report << "\n";
  }
  return m;
}

check_matrix build_h_matrix(const transform_matrix& fms, int offset,
                            std::ostream& report) {
  const check_matrix h = make_h_matrix(fms, offset);
  report << "\nМатрица H - вырезка из ФМС матрицы\n";
  for (const auto& row : h.at) {
    for (const gf_elem e : row) out_fmt(report, "%2u ", static_cast<unsigned>(e.code()));
    report << "\n";
  }
  return h;
}
