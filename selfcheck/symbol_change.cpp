/*
 * Lists where two words differ, by ascending position numbered from 1, with each difference.
 */
#include "selfcheck/symbol_change.h"

#include "field/rs_code.h"

std::vector<symbol_change> changed_symbols(const gf_poly& received,
                                           const gf_poly& decoded) {
  std::vector<symbol_change> changes;
  // In GF(16) adding is subtracting, so equal symbols cancel to 0.
  const gf_poly error = received + decoded;
  for (int i = 0; i < code_length; ++i)
    if (error[i] != gf_c0) changes.push_back({i + 1, error[i]});
  return changes;
}
