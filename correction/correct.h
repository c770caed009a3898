// The corrected word and its re-check by a second syndrome.
#pragma once

#include <iostream>
#include <ostream>

#include "field/gf_poly.h"

// code plus the error values stored at their positions (code m is the
// coefficient of x^(m-1); position 0 stores nothing; a later position wins).
// Writes the three correction lines. No stream: silence.
gf_poly correct_word(const gf_poly& code, const gf_poly& positions, const gf_poly& values,
                     std::ostream* report);

// True when the syndrome of code_t is zero. On a non-zero syndrome the
// console gets "\nERROR\n". No report stream: silence.
bool recheck_word(const gf_poly& code_t, std::ostream* report,
                  std::ostream& console = std::cout);
