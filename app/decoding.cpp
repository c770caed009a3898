#include "app/decoding.h"

#include "correction/correct.h"
#include "correction/forney.h"
#include "correction/search.h"
#include "field/rs_code.h"
#include "field/text_out.h"
#include "keyeq/key_compare.h"
#include "keyeq/sugiyama.h"
#include "keyeq/tbm.h"
#include "roots/sigma_roots.h"
#include "syndrome/matrices.h"
#include "syndrome/syndrome.h"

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
    case run_ending::search_failed:
      return "search_failed";
  }
  return "";
}

int exit_status(run_ending e) {
  switch (e) {
    case run_ending::key_mismatch:
    case run_ending::roots_failed:
    case run_ending::search_failed:
      return -1;
    case run_ending::no_errors:
    case run_ending::corrected:
    case run_ending::searched:
      break;
  }
  return 0;
}

std::optional<gf_poly> decoding::decoded_word(const gf_poly& received) const {
  switch (ending) {
    case run_ending::no_errors:
      return received;
    case run_ending::corrected:
      return corrected;
    case run_ending::searched:
      return found;
    case run_ending::key_mismatch:
    case run_ending::roots_failed:
    case run_ending::search_failed:
      break;
  }
  return std::nullopt;
}

std::vector<symbol_change> changed_symbols(const gf_poly& received,
                                           const gf_poly& decoded) {
  std::vector<symbol_change> changes;
  const gf_poly error = received + decoded;
  for (int i = 0; i < code_length; ++i)
    if (error[i] != gf_c0) changes.push_back({i + 1, error[i]});
  return changes;
}

namespace {
// The title block: what was received, and its type.
void write_title(const gf_poly& code, int g_type, std::ostream& report) {
  report << "Декодирование кода Рида-Соломона (1.9)\nполе из 16 элементов\n";
  print_named(code, "кодовое слово", report);
  out_fmt(report, "тип кодирующего полинома %c\n", 'A' + g_type);
}
}  // namespace

decoding decode_word(const gf_poly& code, int g_type, std::ostream& report) {
  decoding d;
  // Title block.
  write_title(code, g_type, report);
  // Transform matrix and the check matrix cut out of it.
  const transform_matrix fms = build_fms_matrix(report);
  const check_matrix h = build_h_matrix(fms, g_type, report);
  // Syndrome.
  d.syndrome = find_syndrome(code, h, report);
  if (d.syndrome == gf_poly()) return d;

  // Key equation by Sugiyama's method, by TBM, and the cross-check.
  const key_solution sugiyama = solve_sugiyama(d.syndrome, report);
  const key_solution tbm = solve_tbm(d.syndrome, report);
  d.key = tbm;
  if (!compare_key_solutions(sugiyama, tbm, report)) {
    d.ending = run_ending::key_mismatch;
    return d;
  }

  // Roots of sigma.
  const root_search roots = find_sigma_roots(tbm.sigma, report);
  if (!roots.found()) {
    d.root_failed = roots.failure;
    d.ending = run_ending::roots_failed;
    return d;
  }
  d.roots = roots.roots;
  // Error positions and values.
  d.positions = find_error_positions(roots.roots, report);
  d.values = find_error_values(tbm.sigma, tbm.omega, *d.positions, g_type, report);

  // Correction and its re-check.
  d.corrected = correct_word(code, *d.positions, *d.values, report);
  if (recheck_word(*d.corrected, h, report)) {
    d.ending = run_ending::corrected;
    return d;
  }
  d.recheck_failed = true;

  // Exhaustive search.
  search_outcome search = exhaustive_search(code, h, report);
  d.triples_tried = std::move(search.triples_tried);
  d.found = search.found;
  d.ending = d.found ? run_ending::searched : run_ending::search_failed;
  return d;
}
