/*
 * Turns roots into error positions and then finds each error value from the reversed sigma and
 * omega, keeping the intermediate values for the report.
 */
#include "correction/forney.h"

#include "field/rs_code.h"

gf_list find_error_positions(const gf_list& roots) {
  gf_list m;
  for (const gf_elem x : roots) m.push_back(gf_div(gf_c1, x));
  return m;
}

forney_trace find_error_values(const gf_poly& sigma, const gf_poly& omega,
                               const gf_list& positions, int g_type) {
  forney_trace t;
  const int n = sigma.length();
  // Reversal turns a root x into 1/x; with n = 4, sigma_r[0] is sigma[3].
  for (int i = 0; i < n; ++i) t.sigma_r[i] = sigma[n - 1 - i];
  // omega has degree below the number v of errors: reversed over v places.
  const int v = positions.size();
  // If omega is shorter than v, its missing top terms become low zero coefficients of omega_r.
  for (int i = 0; i < v; ++i) t.omega_r[i] = omega[v - 1 - i];
  t.sigma_rd = t.sigma_r.derivative();
  t.nu = g_type;
  for (const gf_elem m : positions) {
    forney_term term;
    term.m = m;
    term.numerator = t.omega_r.eval(m);
    term.denominator = t.sigma_rd.eval(m);
    term.m_nu = gf_pow(m, g_type);
    term.e = gf_div(gf_c1, term.m_nu) * gf_div(term.numerator, term.denominator);
    t.terms.push_back(term);
    t.values.push_back(term.e);
  }
  return t;
}
