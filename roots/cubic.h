// The depressed cubic y^3 + a*y + b = 0 with a != 0, by the closed method
// for fields of characteristic 2.
#pragma once

#include <iostream>
#include <ostream>

#include "field/gf_poly.h"

// Fills roots[0..2] with x = y + A and returns 0, or writes a failure and
// returns -1. Console lines go to console. No report stream: silence.
int solve_cubic_general(gf_elem a, gf_elem b, gf_elem big_a, gf_poly& roots,
                        std::ostream* report, std::ostream& console = std::cout);

// The two lines that close every failure of the root finder.
void write_cube_root_failure(std::ostream& out, gf_elem value);
