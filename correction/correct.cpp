/*
 * Builds the error polynomial from positions and values, adds it to the received word, and can
 * recompute the syndrome of the result.
 */
#include "correction/correct.h"

correction_trace correct_word(const gf_poly& code, const gf_list& positions,
                              const gf_list& values) {
  correction_trace t;
  t.code = code;
  for (int k = 0; k < positions.size(); ++k) {
    const int m = positions[k].code();
    if (m != 0) t.error[m - 1] = values[k];
  }
  // Adding removes the error, because in characteristic 2 every element is its own negative.
  t.code_t = code + t.error;
  return t;
}

recheck_trace recheck_word(const gf_poly& code_t, const check_matrix& h) {
  return {compute_syndrome(code_t, h)};
}
