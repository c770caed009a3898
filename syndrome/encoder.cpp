#include "syndrome/encoder.h"

#include "field/gf_divide.h"
#include "field/text_out.h"

gf_poly generator_polynomial(int g_type) {
  gf_poly g;
  g[0] = gf_c1;
  for (int j = 0; j < 6; ++j) {
    gf_poly factor;
    factor[0] = gf_pow(gf_c2, g_type + j);
    factor[1] = gf_c1;
    g = g * factor;
  }
  return g;
}

gf_poly encode_systematic(const gf_poly& info, int g_type) {
  gf_poly word;
  for (int k = 0; k < 9; ++k) word[k + 6] = info[k];
  gf_poly quotient;
  // The division's layout goes nowhere; only the remainder is wanted.
  const gf_poly check =
      divide_poly(word, generator_polynomial(g_type), quotient, &null_stream());
  return word + check;
}
