/*
 * Builds exercises by encoding random information symbols and adding errors to the codeword,
 * keeping the error positions and values as the answer. Every random choice goes through
 * draw_below on the caller's generator, so its state and the arguments decide the exercise. Sets
 * are filtered by received word, and code.txt lines are made from that word and the type.
 */
#include "exercise/exercise.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <set>

#include "app/code_line.h"
#include "field/rs_code.h"
#include "syndrome/encoder.h"

// By rejection: the standard distributions may differ between standard
// libraries, and a seed must give the same set on every build.
int draw_below(std::mt19937& rng, int n) {
  const std::uint64_t range = std::uint64_t{1} << 32;
  // The largest multiple of n within range, so remainders come out equally likely: for n = 10 it
  // is 4294967290, and the six values from there up are redrawn. n must be positive.
  const std::uint64_t limit = range - range % static_cast<std::uint64_t>(n);
  for (;;) {
    const std::uint64_t x = rng();
    if (x < limit) return static_cast<int>(x % static_cast<std::uint64_t>(n));
  }
}

std::optional<task_exercise> make_exercise(std::mt19937& rng, int g_type, int errors) {
  if (g_type >= type_count || errors > max_errors) return std::nullopt;
  task_exercise e;
  e.g_type = g_type >= 0 ? g_type : draw_below(rng, type_count);
  // The order of draws matters: moving one changes what a seed gives.
  if (errors < 0) errors = draw_below(rng, max_errors + 1);
  gf_poly info;
  for (int k = 0; k < info_symbols; ++k)
    info[k] = gf_elem::from_int(draw_below(rng, field_size));
  e.codeword = encode_systematic(info, e.g_type);
  e.received = e.codeword;

  // Distinct positions by a partial shuffle of the 15 coefficient indices.
  std::vector<int> order(code_length);
  std::iota(order.begin(), order.end(), 0);
  for (int n = 0; n < errors; ++n)
    std::swap(order[n], order[n + draw_below(rng, code_length - n)]);
  order.resize(errors);
  std::sort(order.begin(), order.end());
  for (int n = 0; n < errors; ++n) {
    // Drawn from 1..15, since adding zero would leave the symbol correct.
    const gf_elem value = gf_elem::from_int(1 + draw_below(rng, field_size - 1));
    e.received[order[n]] += value;
    // Index 4 gives code 5, which is alpha^4.
    e.positions.push_back(gf_elem::from_int(order[n] + 1));
    e.values.push_back(value);
  }
  return e;
}

std::vector<task_exercise> make_exercise_set(
    const std::function<task_exercise(int index)>& draw, int count) {
  std::vector<task_exercise> set;
  std::set<std::string> words;
  while (static_cast<int>(set.size()) < count) {
    task_exercise e = draw(static_cast<int>(set.size()));
    // A repeat leaves the size unchanged, so draw gets the same index again and must eventually
    // return a new word.
    if (words.insert(word_to_hex(e.received)).second) set.push_back(std::move(e));
  }
  return set;
}

std::string task_code_line(const task_exercise& e) {
  return code_line_text(e.received, e.g_type);
}

std::string task_code_file(const task_exercise& e) { return task_code_line(e) + "\n"; }
