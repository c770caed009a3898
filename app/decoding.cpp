/*
 * Runs the decoding stages in order on one word and keeps what each stage produced in a single
 * decoding object. decode() fills it from the matrices onward and returns at the first stage that
 * settles the ending, so later optionals stay empty. The accessors compute nothing new: they read
 * a result out of a stage's trace, or give nullopt when that stage was not reached.
 */
#include "app/decoding.h"

const char* ending_name(run_ending e) {
  switch (e) {
    case run_ending::no_errors:
      return "no_errors";
    case run_ending::key_mismatch:
      return "key_mismatch";
    case run_ending::roots_failed:
      return "roots_failed";
    case run_ending::corrected:
      return "corrected";
    case run_ending::searched:
      return "searched";
    // Leaves the switch for the final return, which a value outside the enum would reach too.
    case run_ending::search_failed:
      break;
  }
  return "search_failed";
}

std::optional<key_solution> decoding::key() const {
  if (!tbm) return std::nullopt;
  return tbm->key;
}

std::optional<root_failure> decoding::root_failed() const {
  if (!root_finding) return std::nullopt;
  return root_finding->failure;
}

std::optional<gf_list> decoding::roots() const {
  if (!root_finding) return std::nullopt;
  return root_finding->roots;
}

std::optional<gf_list> decoding::values() const {
  if (!forney) return std::nullopt;
  return forney->values;
}

std::optional<gf_poly> decoding::corrected() const {
  if (!correction) return std::nullopt;
  return correction->code_t;
}

// Empty when the search never ran; otherwise one count per pass, in the order of the passes.
std::vector<int> decoding::triples_tried() const {
  std::vector<int> tried;
  if (search)
    for (const search_result& pass : search->passes) tried.push_back(pass.triples_tried);
  return tried;
}

std::optional<gf_poly> decoding::found() const {
  if (!search) return std::nullopt;
  return search->found;
}

// Goes by the ending, not by which traces are filled: after a failed re-check corrected() still
// holds the algebra's word, but here the search's word or nothing is returned.
std::optional<gf_poly> decoding::decoded_word() const {
  switch (ending) {
    case run_ending::no_errors:
      return received;
    case run_ending::corrected:
      return corrected();
    case run_ending::searched:
      return found();
    case run_ending::key_mismatch:
    case run_ending::roots_failed:
    case run_ending::search_failed:
      break;
  }
  return std::nullopt;
}

decoding decode(const gf_poly& word, int g_type) {
  decoding d;
  d.received = word;
  d.g_type = g_type;
  // Transform matrix and the check matrix cut out of it.
  d.fms = make_fms_matrix();
  d.h = make_h_matrix(d.fms, g_type);
  // Syndrome.
  d.syndrome = compute_syndrome(word, d.h);
  // The ending still has its default, no_errors, so it needs no setting here.
  if (d.syndrome.zero()) return d;

  // Key equation by Sugiyama's method, by TBM, and the cross-check.
  d.sugiyama = solve_sugiyama(d.syndrome_value());
  d.tbm = solve_tbm(d.syndrome_value());
  d.agreement = compare_key_solutions(d.sugiyama->key, d.tbm->key);
  if (d.agreement != key_agreement::agree) {
    d.ending = run_ending::key_mismatch;
    return d;
  }
  // A reference into d.tbm, so d.tbm must not be reset or reassigned while the later stages use
  // it.
  const key_solution& key = d.tbm->key;

  // Roots of sigma.
  d.root_finding = find_sigma_roots(key.sigma, key.omega);
  // The roots are dereferenced below, so an empty result has to return here.
  if (!d.root_finding->roots) {
    d.ending = run_ending::roots_failed;
    return d;
  }
  // Error positions and values.
  d.positions = find_error_positions(*d.root_finding->roots);
  d.forney = find_error_values(key.sigma, key.omega, *d.positions, g_type);

  // Correction and its re-check.
  d.correction = correct_word(word, *d.positions, d.forney->values);
  d.recheck = recheck_word(d.correction->code_t, d.h);
  if (d.recheck->passed()) {
    d.ending = run_ending::corrected;
    return d;
  }

  // Exhaustive search.
  d.search = exhaustive_search(word, d.h);
  d.ending = d.search->found ? run_ending::searched : run_ending::search_failed;
  return d;
}
