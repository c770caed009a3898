/*
 * Builds sigma and omega one syndrome symbol at a time, keeping c and d as auxiliaries for
 * correcting the pair when the discrepancy is not zero. Each step is recorded with the values it
 * started from.
 */
#include "keyeq/tbm.h"

#include "field/rs_code.h"

tbm_trace solve_tbm(const gf_poly& s) {
  tbm_trace t;
  t.s = s;
  gf_poly z;
  z[1] = gf_c1;
  gf_poly sigma;
  sigma[0] = gf_c1;
  gf_poly omega;
  gf_poly c = sigma;
  gf_poly d = sigma;
  int len = 0;

  for (int j = 1; j <= check_symbols; ++j) {
    tbm_step step;
    step.j = j;
    step.len = len;
    step.sigma = sigma;
    step.omega = omega;
    // Discrepancy of this step.
    for (int i = 0; i <= len; ++i) step.delta += sigma[i] * s[j - 1 - i];

    if (step.delta == gf_c0) {
      c = z * c;
      d = z * d;
      t.steps.push_back(step);
      continue;
    }

    // Candidate new pair.
    step.c = c;
    step.d = d;
    step.a = sigma + (z * c) * step.delta;
    step.b = omega + d * step.delta;
    // The length grows only while 2 * len <= j - 1: len 0 at j = 1 becomes 1, but len 1 at j = 2
    // stays. The last step keeps the length, as no later step would use rebuilt auxiliaries.
    if (j == check_symbols || 2 * len > j - 1) {
      step.what = tbm_step::kind::candidate;
      sigma = step.a;
      omega = step.b;
      c = z * c;
      d = z * d;
      t.steps.push_back(step);
      continue;
    }

    // Length change: the auxiliaries are rebuilt from the old pair.
    step.what = tbm_step::kind::length_change;
    const gf_elem inv = gf_div(gf_c1, step.delta);
    // c and d must take the old sigma and omega before these are overwritten below.
    c = step.new_c = sigma * inv;
    d = step.new_d = (z * omega) * inv;
    sigma = step.a;
    omega = step.b;
    len = step.new_len = j - len;
    t.steps.push_back(step);
  }
  t.key = {sigma, omega};
  return t;
}
