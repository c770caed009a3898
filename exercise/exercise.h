// Exercises: received words with a known answer. Stream-free, so the web
// page's «Новое упражнение» uses the very generator of talmivo-task.
#pragma once

#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "field/gf_list.h"
#include "field/gf_poly.h"

struct task_exercise {
  int g_type = 0;
  gf_poly codeword;
  gf_poly received;
  // Symbol numbers 1..15 as element codes (symbol m is the coefficient of
  // x^(m-1)), ascending, each with the code of its error value.
  gf_list positions;
  gf_list values;

  int error_count() const { return positions.size(); }
};

// One exercise of type g_type (0..9), or of a random type when g_type < 0,
// with errors symbol errors (0..3), or a random number of them when
// errors < 0. Nothing for a type or a count beyond these.
std::optional<task_exercise> make_exercise(std::mt19937& rng, int g_type, int errors);

// count exercises, no two with the same received word: draw(n) makes the
// n-th (from 0), and a repeat is drawn again for the same n, so a set
// without repeats is just the first count draws.
std::vector<task_exercise> make_exercise_set(
    const std::function<task_exercise(int index)>& draw, int count);

// A number 0..n-1 from the generator's raw output: the same on every build,
// unlike the standard distributions.
int draw_below(std::mt19937& rng, int n);

// The first line of code.txt: 15 capital hex digits, a blank, the type letter.
std::string task_code_line(const task_exercise& e);

// The whole content of the exercise's code.txt: its line and a line feed.
std::string task_code_file(const task_exercise& e);
