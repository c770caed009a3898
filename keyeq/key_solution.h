#pragma once

#include "field/gf_poly.h"

// The error locator and the error evaluator of one solver.
struct key_solution {
  gf_poly sigma;
  gf_poly omega;
};
