// What the root finder of the error locator gives back.
#pragma once

#include <optional>

#include "field/gf_elem.h"

// How the closed method can fail.
enum class root_failure {
  no_cube_root_of_b,  // a = 0 and y^3 = b has no solution
  no_three_roots,     // the test P4(E) is not zero
  no_cube_root_of_n,  // n1 of the general method has no cube root
};

struct [[nodiscard]] root_search {
  gf_triple roots{};  // x1, x2, x3 as the report lists them; zero on failure
  std::optional<root_failure> failure;

  bool found() const { return !failure; }
};
