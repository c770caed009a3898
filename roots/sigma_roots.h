// Roots of the error locator: listed by trying every element, then derived
// by reduction to the depressed cubic; a locator of one or two errors keeps
// the roots the listing found.
#pragma once

#include <optional>
#include <vector>

#include "field/gf_list.h"
#include "field/gf_poly.h"
#include "roots/cubic.h"

// How the closed method can fail.
enum class root_failure {
  no_cube_root_of_b,  // a = 0 and y^3 = b has no solution
  no_three_roots,     // the test P4(E) is not zero
  no_cube_root_of_n,  // n1 of the general method has no cube root
};

struct root_trace {
  gf_poly sigma;
  std::vector<gf_elem> enumerated;  // every element where sigma is zero, ascending

  // 1 or 2: sigma has this degree and its roots are the listed ones, so the
  // closed method for the cubic is not needed; 0 otherwise.
  int low_degree = 0;

  // The monic cubic z^3 + A z^2 + B z + C and x = y + A: y^3 + a y + b.
  gf_elem big_a, big_b, big_c, a, b;
  std::optional<cubic_trace> cubic;  // a != 0
  // a = 0: the cube roots of b (none: there are none), and z = y + A.
  std::optional<gf_triple> cube_roots_of_b;
  gf_triple z{};

  // x1.. in the report's order, or why there are none.
  std::optional<gf_list> roots;
  std::optional<root_failure> failure;
};

// omega tells a locator of one or two errors from that of a word with more
// errors whose sigma happens to have as many roots as its degree.
root_trace find_sigma_roots(const gf_poly& sigma, const gf_poly& omega);
