// One decoding of an accepted word, step by step: every stage's trace, from
// which the report, the web page, the teacher's key and the self-check all
// read. Pure: decode() writes nothing; app/write_report.h turns it into the
// report's sections.
#pragma once

#include <optional>
#include <vector>

#include "correction/correct.h"
#include "correction/forney.h"
#include "correction/search.h"
#include "field/gf_list.h"
#include "field/gf_poly.h"
#include "keyeq/key_compare.h"
#include "keyeq/sugiyama.h"
#include "keyeq/tbm.h"
#include "roots/sigma_roots.h"
#include "syndrome/matrices.h"
#include "syndrome/syndrome.h"

// How a decoding ended.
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

struct [[nodiscard]] decoding {
  gf_poly received;
  int g_type = 0;
  run_ending ending = run_ending::no_errors;

  // Each step's trace, in the order of the report; a step that was not
  // reached is empty.
  transform_matrix fms;
  check_matrix h;
  syndrome_trace syndrome;
  std::optional<sugiyama_trace> sugiyama;
  std::optional<tbm_trace> tbm;
  key_agreement agreement = key_agreement::agree;
  std::optional<root_trace> root_finding;
  std::optional<gf_list> positions;  // m = 1/x
  std::optional<forney_trace> forney;
  std::optional<correction_trace> correction;
  std::optional<recheck_trace> recheck;
  std::optional<search_trace> search;

  // What the steps found, as the report prints it.
  const gf_poly& syndrome_value() const { return syndrome.syndrome; }
  // The TBM pair that ends its section (kept when the solvers disagree too).
  std::optional<key_solution> key() const;
  std::optional<root_failure> root_failed() const;
  std::optional<gf_list> roots() const;
  std::optional<gf_list> values() const;
  // The algebra's code_t, checked or not.
  std::optional<gf_poly> corrected() const;
  bool recheck_failed() const { return recheck && !recheck->passed(); }
  // The triples each search pass tried; one console dot each.
  std::vector<int> triples_tried() const;
  // The search's word.
  std::optional<gf_poly> found() const;

  // The word the report ends with: the checked code_t, the search's word,
  // or the received word itself when it has no errors. Nothing otherwise.
  std::optional<gf_poly> decoded_word() const;
};

// Every step on the word of type g_type (0..9), up to its ending.
decoding decode(const gf_poly& word, int g_type);
