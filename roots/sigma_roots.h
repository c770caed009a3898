// Roots of the error locator: listed by trying every element, then derived
// by reduction to the depressed cubic.
#pragma once

#include <iostream>
#include <ostream>

#include "field/gf_poly.h"

// Returns 0 with the three roots in roots[0..2], or -1 after a failure
// message, roots then untouched. Console lines go to console.
// No report stream: silence.
int find_sigma_roots(const gf_poly& sigma, gf_poly& roots, std::ostream* report,
                     std::ostream& console = std::cout);
