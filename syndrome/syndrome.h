// The syndrome: the word multiplied by the check matrix.
#pragma once

#include <ostream>

#include "field/gf_poly.h"
#include "syndrome/matrices.h"

// Components 0..5 of the result are the word at alpha^(g_type + j), for the
// g_type that h was cut for.
gf_poly syndrome_of(const gf_poly& word, const check_matrix& h);

// The same, with the two trace lines of every component written to trace.
gf_poly compute_syndrome(const gf_poly& word, const check_matrix& h, std::ostream& trace);

// The syndrome section of the report: its heading, the trace and the
// syndrome line; for a zero syndrome also the line that there are no errors.
gf_poly find_syndrome(const gf_poly& code, const check_matrix& h, std::ostream& report);
