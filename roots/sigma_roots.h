// Roots of the error locator: listed by trying every element, then derived
// by reduction to the depressed cubic.
#pragma once

#include <ostream>

#include "field/gf_poly.h"
#include "roots/root_search.h"

// The section with its heading: the three roots, or the failure after its
// message.
root_search find_sigma_roots(const gf_poly& sigma, std::ostream& report);
