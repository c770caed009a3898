// Key equation by the Berlekamp-Massey recursion that carries omega along
// (the report's TBM).
#pragma once

#include <vector>

#include "field/gf_poly.h"
#include "keyeq/key_solution.h"

// One step j = 1..6 of the recursion.
struct tbm_step {
  enum class kind {
    zero_delta,     // the pair stays, the auxiliaries are shifted
    candidate,      // the pair becomes A, B; the length stays
    length_change,  // and the auxiliaries are rebuilt from the old pair
  };
  int j = 0;
  int len = 0;    // L before the step
  gf_poly sigma;  // the pair before the step
  gf_poly omega;
  gf_elem delta;
  kind what = kind::zero_delta;
  // With a non-zero delta: the auxiliaries before the step and A, B.
  gf_poly c;
  gf_poly d;
  gf_poly a;
  gf_poly b;
  // With a length change: the rebuilt auxiliaries and the new length.
  gf_poly new_c;
  gf_poly new_d;
  int new_len = 0;
};

struct tbm_trace {
  gf_poly s;
  std::vector<tbm_step> steps;
  key_solution key;
};

tbm_trace solve_tbm(const gf_poly& s);
