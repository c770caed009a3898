// draw_below on raw outputs chosen by hand: the top ones that n cannot
// share out evenly are drawn again, so that every number is equally likely
// and a seed makes the same set on every build.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <sstream>

#include "exercise/exercise.h"

namespace {

// The state word that the generator's tempering turns into y.
std::uint32_t untempered(std::uint32_t y) {
  y ^= y >> 18;
  y ^= (y << 15) & 0xEFC60000u;
  std::uint32_t x = y;
  for (int k = 0; k < 5; ++k) x = y ^ ((x << 7) & 0x9D2C5680u);
  y = x;
  for (int k = 0; k < 3; ++k) x = y ^ (x >> 11);
  return x;
}

// A generator whose next two raw outputs are first and second: with the
// first three words of its state 0, the next words made are words 397 and
// 398 as they are.
std::mt19937 giving(std::uint32_t first, std::uint32_t second) {
  std::ostringstream state;
  for (int k = 0; k < 624; ++k)
    state << (k == 397 ? untempered(first) : k == 398 ? untempered(second) : 0) << ' ';
  // Where in its words the engine stands, for the libraries that read it:
  // at their end, so that the next output makes new ones.
  state << 624;
  std::mt19937 rng;
  std::istringstream(state.str()) >> rng;
  return rng;
}

TEST(ExerciseDraw, RawOutputsLeftOverAtTheTopAreDrawnAgain) {
  const struct {
    int n;
    std::uint32_t first, second;
    int drawn;
  } cases[] = {
      // 2^32 = 15 * 286331153 + 1: the last raw output alone is left over.
      {15, 0xFFFFFFFF, 7, 7},
      {15, 0xFFFFFFFE, 7, 14},
      // 16 divides 2^32: nothing is left over.
      {16, 0xFFFFFFFF, 7, 15},
      // 2^32 = 10 * 429496729 + 6: the top six are.
      {10, 0xFFFFFFFA, 7, 7},
      {10, 0xFFFFFFF9, 7, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.n << " from " << c.first);
    std::mt19937 check = giving(c.first, c.second);
    ASSERT_EQ(check(), c.first);
    ASSERT_EQ(check(), c.second);
    std::mt19937 rng = giving(c.first, c.second);
    EXPECT_EQ(draw_below(rng, c.n), c.drawn);
  }
}

}  // namespace
