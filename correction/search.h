// Fallback when the re-check fails: a word within three symbols of the
// received one whose syndrome is zero.
#pragma once

#include <optional>
#include <ostream>
#include <vector>

#include "field/gf_poly.h"
#include "syndrome/matrices.h"

struct search_result {
  bool found = false;
  int triples_tried = 0;  // one console dot each
  gf_poly code_t;         // the word found
};

// The first candidate, in the order of the triples p1 < p2 < p3 and then of
// the values (val3 innermost), obtained by replacing the three symbols and
// having a zero syndrome. The values run 1..15, or 0..15 with allow_zero.
search_result search_triples(const gf_poly& code, const check_matrix& h, bool allow_zero);

struct [[nodiscard]] search_outcome {
  std::optional<gf_poly> found;
  std::vector<int> triples_tried;  // per pass run, in order
};

// The search with its report lines: first with the values 1..15, then, when
// that finds nothing, with 0..15. When neither finds a word the report says so.
search_outcome exhaustive_search(const gf_poly& code, const check_matrix& h,
                                 std::ostream& report);
