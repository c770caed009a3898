// The self-check over many words, as a student meets it before «Показать
// ответ»: a right answer is right, a planted mistake is not, and no message
// hands over the right value of what was typed, a factor or the positions.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/decoding.h"
#include "exercise/exercise.h"
#include "selfcheck/self_check.h"
#include "test_support.h"

namespace {

std::vector<int> numbers_of(const std::string& text) {
  std::vector<int> out;
  std::istringstream in(text);
  for (int n; in >> n;) out.push_back(n);
  return out;
}

std::string text_of(const std::vector<int>& numbers) {
  std::string out;
  for (const int n : numbers) out += (out.empty() ? "" : " ") + std::to_string(n);
  return out;
}

// The right value with its first number changed, still a value the field
// takes: an element code, a root or value that is not zero, a position
// 1..15 not already in the list.
std::string planted(checkpoint c, const std::string& right) {
  std::vector<int> n = numbers_of(right);
  if (n.empty()) return "1";
  const bool non_zero =
      c == checkpoint::roots || c == checkpoint::values || c == checkpoint::positions;
  do {
    n[0] = non_zero ? n[0] % 15 + 1 : (n[0] + 1) % 16;
  } while (c == checkpoint::positions && std::count(n.begin(), n.end(), n[0]) > 1);
  return text_of(n);
}

void check_word(const gf_poly& word, int g_type, const std::string& what) {
  const decoding d = decode(word, g_type);
  const self_check key = judge_solution(d, {}, solution_shown::yes);
  student_answers right;
  for (int k = 0; k < checkpoint_count; ++k) right[k] = key.points[k].right_value;
  for (const solution_shown shown : {solution_shown::no, solution_shown::yes}) {
    const self_check all = judge_solution(d, right, shown);
    for (int k = 0; k < checkpoint_count; ++k) {
      if (right[k].empty()) continue;
      EXPECT_EQ(all.points[k].result, verdict::right)
          << what << " " << checkpoint_name(static_cast<checkpoint>(k)) << " "
          << all.points[k].message;
    }
  }
  static const std::regex giveaway("умноженная на [0-9]|Прибавьте");
  for (int k = 0; k < checkpoint_count; ++k) {
    if (right[k].empty()) continue;
    const auto c = static_cast<checkpoint>(k);
    student_answers one;
    one[k] = planted(c, right[k]);
    const self_check hidden = judge_solution(d, one, solution_shown::no);
    const checkpoint_judgement& j = hidden.points[k];
    EXPECT_NE(j.result, verdict::right)
        << what << " " << checkpoint_name(c) << " " << one[k];
    if (numbers_of(right[k]).size() > 1) {
      EXPECT_EQ(j.message.find(right[k]), std::string::npos)
          << what << " " << checkpoint_name(c) << " " << one[k] << ": " << j.message;
    }
    EXPECT_FALSE(std::regex_search(j.message, giveaway))
        << what << " " << checkpoint_name(c) << " " << one[k] << ": " << j.message;
  }
}

TEST(HiddenHints, ExercisesWithUpToThreeErrors) {
  for (std::uint32_t seed = 0; seed < 3000; ++seed) {
    std::mt19937 rng(seed);
    const std::optional<task_exercise> e = make_exercise(rng, -1, -1);
    ASSERT_TRUE(e);
    check_word(e->received, e->g_type, "seed " + std::to_string(seed));
  }
}

TEST(HiddenHints, WordsWithFourToSixErrors) {
  std::mt19937 rng(11);
  for (int n = 0; n < 1500; ++n) {
    const int g_type = static_cast<int>(rng() % type_count);
    const int errors = 4 + n % 3;
    const gf_poly word = add_random_errors(rng, random_codeword(rng, g_type), errors);
    check_word(word, g_type, "word " + std::to_string(n));
  }
}

}  // namespace
