// The corrected word and its re-check by a second syndrome.
#pragma once

#include <ostream>

#include "field/gf_poly.h"
#include "syndrome/matrices.h"

// code plus the error values stored at their positions (code m is the
// coefficient of x^(m-1); position 0 stores nothing; a later position wins).
// Writes the three correction lines.
gf_poly correct_word(const gf_poly& code, const gf_triple& positions,
                     const gf_triple& values, std::ostream& report);

// The re-check section: the syndrome of code_t again, then the verdict.
// True when it is zero.
[[nodiscard]] bool recheck_word(const gf_poly& code_t, const check_matrix& h,
                                std::ostream& report);
