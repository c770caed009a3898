/*
 * Divides digit by digit from the highest power down, recording each step's window, multiple and
 * quotient so far.
 */
#include "keyeq/long_division.h"

division_trace divide_poly(const gf_poly& a, const gf_poly& b) {
  division_trace t;
  t.dividend = a;
  t.divisor = b;
  t.result = {gf_poly(), a};
  const int len_a = a.length();
  const int len_b = b.length();
  const int d = len_a - len_b;
  if (len_b == 0 || d < 0) return t;

  gf_poly q;
  gf_poly r;
  // The window starts with the top len_b coefficients of a; lengths 7 and 6 give d = 1 and two
  // steps.
  r.slice(a, len_a - 1, d);
  const gf_elem lead = b[len_b - 1];
  for (int k = d; k >= 0; --k) {
    division_step step;
    step.k = k;
    step.window = r;
    step.dividing = r[len_b - 1] != gf_c0;
    q = q.shift(1);
    if (step.dividing) {
      const gf_elem digit = gf_div(r[len_b - 1], lead);
      q[0] = digit;
      step.multiple = b * digit;
      // In characteristic 2 adding is subtracting, so this cancels the window's lead.
      r = r + step.multiple;
      step.difference = r;
    }
    step.quotient = q;
    t.steps.push_back(step);
    if (k > 0) {
      r = r.shift(1);
      r[0] = a[k - 1];  // bring down the next dividend coefficient
    }
  }
  t.result = {q, r};
  return t;
}
