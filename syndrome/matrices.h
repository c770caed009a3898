// The 15 x 15 transform matrix and the 15 x 6 check matrix cut out of it.
#pragma once

#include <ostream>

#include "field/gf_elem.h"

// Entry [i][j] is alpha^(i*j).
extern gf_elem fms_matrix[15][15];
// Entry [i][j] is fms_matrix[i][g_type + j].
extern gf_elem h_matrix[15][6];

// Fills fms_matrix and prints it ("%2d " entries). No stream: stdout.
void build_fms_matrix(std::ostream* os = nullptr);
// Fills h_matrix from columns offset..offset+5 and prints it ("%2u ").
// No stream: stdout. Needs build_fms_matrix first.
void build_h_matrix(int offset, std::ostream* os = nullptr);
