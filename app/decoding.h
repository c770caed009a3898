// One decoding of an accepted word: every report section after the title
// block's input, and what each step found. Silent on the console: the
// driver shows what the result calls for.
#pragma once

#include <optional>
#include <ostream>
#include <vector>

#include "field/gf_poly.h"
#include "keyeq/key_solution.h"
#include "roots/root_search.h"

// How a decoding that got as far as the report ended.
enum class run_ending {
  no_errors,      // zero syndrome
  key_mismatch,   // the two solvers disagree
  roots_failed,   // the root finder failed
  corrected,      // the re-check syndrome is zero
  searched,       // the re-check failed, the search found a word
  search_failed,  // the re-check failed, the search found nothing
};

// The ending's name for scripts and the web page: "no_errors", "corrected", ...
const char* ending_name(run_ending e);
// The console program's exit status for the ending: 0 or -1.
int exit_status(run_ending e);

struct [[nodiscard]] decoding {
  run_ending ending = run_ending::no_errors;
  gf_poly syndrome;                 // components 0..5
  std::optional<key_solution> key;  // the TBM pair that ends its section
  std::optional<root_failure> root_failed;
  std::optional<gf_triple> roots;      // x1..x3, in the report's order
  std::optional<gf_triple> positions;  // m1..m3
  std::optional<gf_triple> values;     // e1..e3
  std::optional<gf_poly> corrected;    // the algebra's code_t, checked or not
  bool recheck_failed = false;
  std::vector<int> triples_tried;  // per search pass run
  std::optional<gf_poly> found;    // the search's word

  // The word the report ends with: the checked code_t, the search's word,
  // or the received word itself when it has no errors. Nothing otherwise.
  std::optional<gf_poly> decoded_word(const gf_poly& received) const;
};

// A symbol in which two words differ: symbol m is the coefficient of
// x^(m-1), value the difference (in this field, the sum) of the two.
struct symbol_change {
  int symbol = 0;
  gf_elem value;
};
// Where the decoded word differs from the received one, lowest symbol first.
std::vector<symbol_change> changed_symbols(const gf_poly& received,
                                           const gf_poly& decoded);

// The title block and every section after it, into report.
decoding decode_word(const gf_poly& code, int g_type, std::ostream& report);
