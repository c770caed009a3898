// Fallback when the re-check fails: a word within three symbols of the
// received one whose syndrome is zero.
#pragma once

#include <iostream>
#include <ostream>

#include "field/gf_poly.h"

struct search_result {
  bool found = false;
  int triples_tried = 0;  // one console dot each
  gf_poly code_t;         // the word found
};

// The first candidate, in the order of the triples p1 < p2 < p3 and then of
// the values (val3 innermost), obtained by replacing the three symbols and
// having a zero syndrome. The values run 1..15, or 0..15 with allow_zero.
// Silent; needs h_matrix.
search_result search_triples(const gf_poly& code, bool allow_zero);

// The search with its console dots and report lines: first with the values
// 1..15, then, when that finds nothing, with 0..15. When neither finds a
// word the report says so. Returns whether a word was found.
// No report stream: silence.
bool exhaustive_search(const gf_poly& code, std::ostream* report,
                       std::ostream& console = std::cout);
