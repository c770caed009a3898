// What talmivo-task gives the Windows console at a time: whole UTF-8
// characters only, so that a Russian letter split between two writes still
// shows as itself. The cut is portable, and tested here.
#include <gtest/gtest.h>

#include <string>

#include "task/platform.h"

namespace {

TEST(TaskConsole, ACharacterCutAtTheEndWaits) {
  const struct {
    std::string text;
    std::size_t whole;
  } cases[] = {
      {"", 0},
      {"seed: 7", 7},
      {"Ошибка", 12},
      // A two-, three- and four-byte character, each whole and cut after
      // every byte short of its end; and lead bytes at the bottom of their
      // ranges.
      {"ab\xD1\x8F", 4},
      {"ab\xD1", 2},
      {"\xC0", 0},
      {"\xC2", 0},
      {"x\xE2\x82\xAC", 4},
      {"x\xE2\x82", 1},
      {"x\xE2", 1},
      {"\xE0\xA0", 0},
      {"\xE0\xA0\x80", 3},
      {"\xF0\x9F\x98\x80", 4},
      {"\xF0\x9F\x98", 0},
      {"a\xF0\x9F", 1},
      {"a\xF0", 1},
      {"\xF0\x90\x80", 0},
      // Bytes that start no character go as they are: a stray continuation,
      // and more continuations than any character has.
      {"\x80", 1},
      {"a\x80\x80\x80", 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    EXPECT_EQ(whole_utf8_length(c.text), c.whole);
  }
}

}  // namespace
