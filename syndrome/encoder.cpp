/*
 * Builds the generator from its linear factors and encodes by dividing the shifted information
 * symbols by it.
 */
#include "syndrome/encoder.h"

#include "field/gf_divide.h"
#include "field/rs_code.h"

gf_poly generator_polynomial(int g_type) {
  gf_poly g;
  g[0] = gf_c1;
  for (int j = 0; j < check_symbols; ++j) {
    gf_poly factor;
    factor[0] = gf_pow(gf_c2, g_type + j);
    factor[1] = gf_c1;
    g = g * factor;
  }
  return g;
}

gf_poly encode_systematic(const gf_poly& info, int g_type) {
  gf_poly word;
  for (int k = 0; k < info_symbols; ++k) word[k + check_symbols] = info[k];
  // Addition is also subtraction in this field, so adding the remainder leaves a multiple of the
  // generator.
  return word + gf_divide(word, generator_polynomial(g_type)).remainder;
}
