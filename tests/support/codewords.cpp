/*
 * Fills the information symbols with uniform draws from the caller's generator, zero included;
 * encode_systematic completes the word.
 */
#include "support/codewords.h"

#include "field/rs_code.h"
#include "syndrome/encoder.h"

gf_poly random_codeword(std::mt19937& rng, int g_type) {
  std::uniform_int_distribution<int> symbol(0, field_size - 1);
  gf_poly info;
  for (int k = 0; k < info_symbols; ++k) info[k] = gf_elem::from_int(symbol(rng));
  return encode_systematic(info, g_type);
}
