// The 15 x 15 transform matrix and the 15 x 6 check matrix cut out of it.
#pragma once

#include <array>

#include "field/gf_elem.h"
#include "field/rs_code.h"

// Entry [i][j] is alpha^(i*j).
struct transform_matrix {
  std::array<std::array<gf_elem, code_length>, code_length> at{};
};

// Entry [i][j] is the transform matrix's [i][g_type + j]: row i belongs to
// the coefficient of x^i, column j to the syndrome component j.
struct check_matrix {
  std::array<std::array<gf_elem, check_symbols>, code_length> at{};
};

transform_matrix make_fms_matrix();
// Columns offset..offset+5 of fms.
check_matrix make_h_matrix(const transform_matrix& fms, int offset);
// The check matrix of type g_type.
check_matrix make_h_matrix(int g_type);
