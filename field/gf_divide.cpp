/*
 * Divides by clearing the remainder's top coefficient, from the highest quotient power down to
 * x^0.
 */
#include "field/gf_divide.h"

poly_division gf_divide(const gf_poly& a, const gf_poly& b) {
  poly_division r{gf_poly(), a};
  const int len_b = b.length();
  if (len_b == 0) return r;
  const gf_elem lead = b[len_b - 1];
  for (int k = a.length() - len_b; k >= 0; --k) {
    const gf_elem digit = gf_div(r.remainder[k + len_b - 1], lead);
    r.quotient[k] = digit;
    // The shifted multiple has the same top term, so adding it cancels that term.
    r.remainder = r.remainder + (b * digit).shift(k);
  }
  return r;
}
