// The depressed cubic y^3 + a*y + b = 0 with a != 0, by the closed method
// for fields of characteristic 2.
#pragma once

#include <optional>

#include "field/gf_elem.h"
#include "roots/quadratic.h"

struct cubic_trace {
  gf_elem a, b, big_a;
  // y = sqrt(a)*v gives v^3 + v + E = 0.
  gf_elem root_a, root_a3, e;
  // The three-root test.
  gf_elem p3, p4;
  bool three_roots() const { return p4 == gf_c0; }
  // With three roots: v = u + 1/u, u^3 = n, n = E*w, w^2 + w + D = 0.
  gf_elem d;
  quadratic_trace w;
  gf_elem n1, n2;
  std::optional<gf_triple> u;  // the cube roots of n1; none: there are none
  gf_triple v{}, y{}, x{};
};

// The roots x = y + A, or where the method stopped.
cubic_trace solve_cubic_general(gf_elem a, gf_elem b, gf_elem big_a);
