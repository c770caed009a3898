// The depressed cubic y^3 + a*y + b = 0 with a != 0, by the closed method
// for fields of characteristic 2.
#pragma once

#include <ostream>

#include "roots/root_search.h"

// The roots x = y + A, or the failure after its lines in the report.
root_search solve_cubic_general(gf_elem a, gf_elem b, gf_elem big_a,
                                std::ostream& report);

// The two lines of a cube root that does not exist in the field.
void write_cube_root_failure(std::ostream& out, gf_elem value);
