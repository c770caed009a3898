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
// - the corrected word also as the 15 hex digits of code.txt (either case),
//   and then also with the word's own type letter after a blank.
//
// Judging:
// - an empty field is not judged;
// - roots and positions are sets: any order is right; a position is a
//   symbol's number, 1 to 15, and any other number gets the same sentence;
// - each value is paired with the student's position in the same place when
//   the positions field is right; otherwise (empty, wrong, unreadable) with
//   the report's m1, m2, ... in the report's order, and the message says so;
// - the report scales sigma and omega by the same eps. A sigma that is c
//   times the right one is `factor`; omega is `factor` when it is the right
//   one times the same c, or times any c when sigma is not entered right,
//   and wrong when it is scaled otherwise than sigma;
// - a checkpoint is judged when the report computes its value for this word
//   (a word without errors stops at the zero syndrome; a word that cannot be
//   decoded has no corrected word; when the two methods disagree, only the
//   syndrome is judged). A zero syndrome makes sigma = 1 and omega = 0,
//   which the report does not write: they are judged when typed. Past three
//   errors (the roots fail, or the search finds nothing) the roots are those
//   the report's enumeration lists, the positions their inverses, and the
//   values and the corrected word are set aside whether or not the solution
//   is shown.
//
// Until the report or the exercise's answer is shown, the judge tells
// nothing that the student's own fields do not: not the number of errors,
// nor how the decoding ends, and it sets no checkpoint aside but the values
// and the word past three errors. A field whose
// value the report does not compute is then `wrong` when something is typed
// in it (there is no such value), and `empty` otherwise.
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
#include "report/section.h"

enum class checkpoint { syndrome, sigma, omega, roots, positions, values, corrected };
inline constexpr int checkpoint_count = 7;

// "syndrome", "sigma", "omega", "roots", "positions", "values", "corrected".
const char* checkpoint_name(checkpoint c);

enum class verdict { right, factor, wrong, empty, unreadable, not_applicable };

// "right", "factor", "wrong", "empty", "unreadable", "not_applicable".
const char* verdict_name(verdict v);

// The student's texts, indexed by checkpoint (UTF-8).
using student_answers = std::array<std::string, checkpoint_count>;

// Whether the student has seen the report or the exercise's answer.
enum class solution_shown { no, yes };

struct checkpoint_judgement {
  checkpoint point = checkpoint::syndrome;
  verdict result = verdict::empty;
  std::string message;      // Russian, UTF-8, one or two sentences
  int column{};             // unreadable: the character at fault, from 1; else 0
  std::string right_value;  // codes as the report prints them; empty if there is none
  // The report section that computes it: syndrome, sugiyama, roots,
  // positions, values, correction or search. Before the solution is shown,
  // the section of the algebra's path: the corrected word is correction
  // whatever the word. Always a section this word's report has: where it
  // has not that one, the last it has before it (sigma of a zero syndrome
  // is syndrome).
  section_id section = section_id::syndrome;
};

struct self_check {
  std::array<checkpoint_judgement, checkpoint_count> points;
  std::optional<checkpoint> first_wrong;
  // Why some checkpoints are not judged, or how the word was decoded when
  // that is not the algebra's correction; empty for a word the algebra
  // corrected, and always before the solution is shown.
  std::string explanation;
};

// d: what the report found for the received word.
self_check judge_solution(const decoding& d, const student_answers& answers,
                          solution_shown shown);
