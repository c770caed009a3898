// The syndrome: the word multiplied by the check matrix.
#pragma once

#include <ostream>

#include "field/gf_poly.h"

// Components 0..5 of the result are the word at alpha^(g_type + j).
// With a stream the full trace is written; with none, nothing at all.
gf_poly compute_syndrome(gf_poly word, std::ostream* os = nullptr);
