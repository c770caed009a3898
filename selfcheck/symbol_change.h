// Where two words differ, symbol by symbol: the judge's corrected word and
// the page's summary of the changes.
#pragma once

#include <vector>

#include "field/gf_elem.h"
#include "field/gf_poly.h"

// A symbol in which two words differ: symbol m is the coefficient of
// x^(m-1), value the difference (in this field, the sum) of the two.
struct symbol_change {
  int symbol{};
  gf_elem value;
};
// Where the decoded word differs from the received one, lowest symbol first.
std::vector<symbol_change> changed_symbols(const gf_poly& received,
                                           const gf_poly& decoded);
