// The self-check: a student's values of a hand-worked decoding, judged
// against what the report computed for the same word. Pure: it reads the
// decoding and the seven texts, and returns a verdict per checkpoint.
//
// Input as a student writes it:
// - element codes in decimal (0..15) separated by blanks (commas and tabs
//   also separate); or alpha powers a^k (code k + 1, k taken mod 15, may be
//   negative), a alone for a^1, and 0; the Greek α and the Russian а are
//   read as a;
// - polynomials (syndrome, sigma, omega, corrected word) highest power
//   first, as the report prints them; leading zeros may be written or not;
// - the corrected word also as the 15 hex digits of code.txt (either case).
//
// Judging:
// - an empty field is not judged;
// - roots and positions are sets: any order is right;
// - each value is paired with the student's position in the same place when
//   the positions field is right; otherwise (empty, wrong, unreadable) with
//   the report's m1, m2, m3 in the report's order, and the message says so;
// - sigma that is c times the right one (c not 0 or 1) is `factor`; omega is
//   `factor` when it is the right one times the same c (or any c when sigma
//   itself is not right), and wrong when sigma is exactly right;
// - only the checkpoints that the report's own path computes are judged:
//   a word with one or two errors is found by the search (its algebra gives
//   zero roots, positions and values), and a word without errors stops at
//   the zero syndrome; the others get `not_applicable` and an explanation.
//
// The first wrong checkpoint is the first, in the order of the report, whose
// verdict is `wrong` or `unreadable`: an input that cannot be read cannot be
// confirmed, and the student has to fix it before the later verdicts mean
// anything. `factor` does not count as wrong.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "app/decoding.h"
#include "field/gf_poly.h"

enum class checkpoint { syndrome, sigma, omega, roots, positions, values, corrected };
inline constexpr int checkpoint_count = 7;

// "syndrome", "sigma", "omega", "roots", "positions", "values", "corrected".
const char* checkpoint_name(checkpoint c);

enum class verdict { right, factor, wrong, empty, unreadable, not_applicable };

// "right", "factor", "wrong", "empty", "unreadable", "not_applicable".
const char* verdict_name(verdict v);

// The student's texts, indexed by checkpoint (UTF-8).
using student_answers = std::array<std::string, checkpoint_count>;

struct checkpoint_judgement {
  checkpoint point = checkpoint::syndrome;
  verdict result = verdict::empty;
  std::string message;      // Russian, UTF-8, one or two sentences
  int column = 0;           // unreadable: the character at fault, from 1; else 0
  std::string right_value;  // codes as the report prints them; empty if not applicable
  // The report section that computes it: "syndrome", "sugiyama", "roots",
  // "positions", "values", "correction" or "search".
  const char* section = "";
};

struct self_check {
  std::array<checkpoint_judgement, checkpoint_count> points;
  std::optional<checkpoint> first_wrong;
  // Why only some checkpoints are judged; empty for a word the algebra
  // decoded (three errors).
  std::string explanation;
};

// d: what the report found for the received word.
self_check judge_solution(const decoding& d, const student_answers& answers);
