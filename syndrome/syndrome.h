// The syndrome: the word multiplied by the check matrix.
#pragma once

#include <array>

#include "field/gf_poly.h"
#include "syndrome/matrices.h"

// Components 0..5 of the result are the word at alpha^(g_type + j), for the
// g_type that h was cut for.
gf_poly syndrome_of(const gf_poly& word, const check_matrix& h);

// The syndrome worked out: for every component j the factor pairs
// word[i] * h[i][j] and their products, lowest power first.
struct syndrome_trace {
  gf_poly word;
  std::array<std::array<gf_elem, code_length>, check_symbols> factors{};  // h[i][j]
  std::array<std::array<gf_elem, code_length>, check_symbols> products{};
  gf_poly syndrome;

  bool zero() const { return syndrome == gf_poly(); }
};

syndrome_trace compute_syndrome(const gf_poly& word, const check_matrix& h);
