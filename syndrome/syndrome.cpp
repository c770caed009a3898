/*
 * Multiplies a word by the check matrix, keeping either the sums alone or every term as well.
 */
#include "syndrome/syndrome.h"

gf_poly syndrome_of(const gf_poly& word, const check_matrix& h) {
  gf_poly s;
  for (int j = 0; j < check_symbols; ++j)
    for (int i = 0; i < code_length; ++i) s[j] += word[i] * h.at[i][j];
  return s;
}

syndrome_trace compute_syndrome(const gf_poly& word, const check_matrix& h) {
  syndrome_trace t;
  t.word = word;
  for (int j = 0; j < check_symbols; ++j)
    for (int i = 0; i < code_length; ++i) {
      // Indices are swapped against h, so one row holds one component's terms.
      t.factors[j][i] = h.at[i][j];
      t.products[j][i] = word[i] * h.at[i][j];
      t.syndrome[j] += t.products[j][i];
    }
  return t;
}
