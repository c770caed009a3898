// The corrected word and its re-check by a second syndrome.
#pragma once

#include "field/gf_list.h"
#include "field/gf_poly.h"
#include "syndrome/matrices.h"
#include "syndrome/syndrome.h"

struct correction_trace {
  gf_poly code;
  gf_poly error;
  gf_poly code_t;
};

// code plus the error values stored at their positions (code m is the
// coefficient of x^(m-1); position 0 stores nothing; a later position wins).
correction_trace correct_word(const gf_poly& code, const gf_list& positions,
                              const gf_list& values);

// The syndrome of code_t again; it passes when it is zero.
struct recheck_trace {
  syndrome_trace syndrome;
  bool passed() const { return syndrome.zero(); }
};

recheck_trace recheck_word(const gf_poly& code_t, const check_matrix& h);
