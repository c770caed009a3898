#include "keyeq/sugiyama.h"

#include "field/rs_code.h"

sugiyama_trace solve_sugiyama(const gf_poly& syndrome) {
  sugiyama_trace t;
  gf_poly dividend;
  dividend[check_symbols] = gf_c1;
  gf_poly divisor = syndrome;
  gf_poly u_prev;
  gf_poly u_cur;
  u_cur[0] = gf_c1;
  gf_poly r;

  // Euclid's steps until the remainder has degree max_errors - 1 or less.
  do {
    sugiyama_step step;
    step.division = divide_poly(dividend, divisor);
    step.q = step.division.result.quotient;
    step.r = r = step.division.result.remainder;
    step.u = step.q * u_cur + u_prev;
    u_prev = u_cur;
    u_cur = step.u;
    dividend = divisor;
    divisor = r;
    t.steps.push_back(step);
  } while (r.length() > max_errors);

  // Scale so that sigma has constant coefficient 1.
  t.eps = gf_div(gf_c1, u_cur[0]);
  t.key = {u_cur * t.eps, r * t.eps};
  return t;
}
