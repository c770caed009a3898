// What the judge of one checkpoint found, as data: the verdict and the
// facts behind it. The messages (selfcheck/messages.h) turn a finding into
// the student's sentence; the judges never write one.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "field/gf_elem.h"
#include "selfcheck/self_check.h"

using codes = std::vector<int>;

enum class finding_kind {
  empty,               // nothing typed
  unreadable,          // column, why: the reader's sentence
  set_aside,           // no value here; before the solution is shown, only past
                       // three errors (beyond_three)
  no_such_value,       // solution hidden: typed where the report computes nothing
  right,               // equal to the report's value
  right_in_any_order,  // roots, positions: the same set
  scaled,              // sigma, omega: scale times the right one
  too_many,            // syndrome, word: typed codes beyond the value's length
  trailing_zeros,      // syndrome, sigma, omega, word: the right one but for zeros at
                       // its end, `zeros` of them (missing when negative)
  reversed,            // syndrome, sigma, omega: written lowest power first
  other_type,          // syndrome: the word's syndrome for other_type
  differ,              // items: the components, powers, places or symbols that differ
  none_match,          // syndrome, sigma, omega: not one component or coefficient
  zero_polynomial,     // sigma, omega: nothing but zeros
  not_zero,            // omega: typed of degree `typed` where the right one is zero
  degree,              // sigma, omega: degree typed, right_degree
  scaled_otherwise,    // omega: scale, while sigma is sigma_scale times the right one
  inverses,            // roots typed as positions, or positions as roots
  exponents,           // roots, positions, values: the exponents k of a^k typed as codes
  not_a_symbol,        // positions: numbers outside 1..15, as typed
  set_mismatch,        // roots, positions: typed vs needed, repeated, items unknown
  count,               // values: typed vs needed
};

// Past result and kind, each field is set by the judges of the kinds named
// beside it; for any other kind it stays zero or empty.
struct finding {
  verdict result = verdict::empty;
  finding_kind kind = finding_kind::empty;
  int column{};     // unreadable
  std::string why;  // unreadable
  // Codes typed (without the leading zeros of a polynomial), and how many
  // the answer has; for `degree`, the two degrees.
  std::size_t typed{}, needed{};
  // differ: syndrome components 1..6, powers of x (highest first), places
  // of the student's values (from 1), or symbols of the word; set_mismatch:
  // the student's codes that are not in the answer.
  codes items;
  codes repeated;                      // set_mismatch: typed more than once
  std::optional<gf_elem> scale;        // scaled, scaled_otherwise
  std::optional<gf_elem> sigma_scale;  // omega: sigma's, when sigma was right or scaled
  bool sigma_typed{};                  // omega: sigma was typed, right or not
  int zeros{};                         // trailing_zeros
  std::vector<std::string> outside;    // not_a_symbol
  bool beyond_three{};                 // set_aside: the word has more than three errors
  int other_type{}, own_type{};        // other_type
  // values: the student's positions each value is paired with, when they
  // are right; otherwise the values are paired with the report's m1, m2, ...
  std::optional<codes> student_positions;
  bool same_values{};  // values differ: the right ones, at other positions
  bool received{};     // word differ: the received word unchanged
};
