// Error positions m = 1/x and error values by the Forney formula.
#pragma once

#include <vector>

#include "field/gf_list.h"
#include "field/gf_poly.h"

// m = 1/x for each root, in the roots' order: the symbol numbers as codes.
gf_list find_error_positions(const gf_list& roots);

// One value e = (1/m^nu) * omega_r(m) / sigma_r'(m).
struct forney_term {
  gf_elem m;
  gf_elem m_nu;         // m^nu
  gf_elem numerator;    // omega_r(m)
  gf_elem denominator;  // sigma_r'(m)
  gf_elem e;
};

struct forney_trace {
  // Reversed polynomials: their roots are the positions themselves. omega_r
  // is omega reversed over as many places as there are positions.
  gf_poly sigma_r;
  gf_poly omega_r;
  gf_poly sigma_rd;  // sigma_r'
  int nu = 0;        // g_type
  std::vector<forney_term> terms;
  gf_list values;  // e1.. in the order of the positions
};

forney_trace find_error_values(const gf_poly& sigma, const gf_poly& omega,
                               const gf_list& positions, int g_type);
