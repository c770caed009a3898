/*
 * Tabulates the powers alpha^(i*j) and cuts check matrices out of adjacent columns.
 */
#include "syndrome/matrices.h"

transform_matrix make_fms_matrix() {
  transform_matrix m;
  for (int i = 0; i < code_length; ++i)
    for (int j = 0; j < code_length; ++j) m.at[i][j] = gf_pow(gf_c2, i * j);
  return m;
}

check_matrix make_h_matrix(const transform_matrix& fms, int offset) {
  check_matrix h;
  // The offset must be 0..9: at 9 the last column read is 14.
  for (int i = 0; i < code_length; ++i)
    for (int j = 0; j < check_symbols; ++j) h.at[i][j] = fms.at[i][offset + j];
  return h;
}

check_matrix make_h_matrix(int g_type) {
  return make_h_matrix(make_fms_matrix(), g_type);
}
