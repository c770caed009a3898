// Fallback when the re-check fails: a word within three symbols of the
// received one whose syndrome is zero.
#pragma once

#include <optional>
#include <vector>

#include "field/gf_list.h"
#include "field/gf_poly.h"
#include "syndrome/matrices.h"

// One pass over the triples of positions.
struct search_result {
  int triples_tried = 0;  // one console dot each
  std::optional<gf_poly> found;
};

// The first candidate, in the order of the triples p1 < p2 < p3 and then of
// the values (val3 innermost), obtained by replacing the three symbols and
// having a zero syndrome. The values run 1..15, or 0..15 with allow_zero.
search_result search_triples(const gf_poly& code, const check_matrix& h, bool allow_zero);

// The change at the positions p1, p2, p3 (coefficient indices) that zeroes
// the syndrome s, if there is one.
std::optional<gf_list> solve_triple(const check_matrix& h, const gf_poly& s, int p1,
                                    int p2, int p3);

// The whole search: first with the values 1..15, then, when that finds
// nothing, with 0..15.
struct search_trace {
  gf_poly code;
  std::vector<search_result> passes;  // in order
  std::optional<gf_poly> found;
  gf_poly error;  // code + found: the changes the search made; zero without a word
};

search_trace exhaustive_search(const gf_poly& code, const check_matrix& h);
