// The judge's nouns after a number, by the rules of Russian: the last digit
// decides, but 11 to 14 take the form of many.
#include "selfcheck/word_forms.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace {

TEST(WordForms, TheNounAfterANumber) {
  const struct {
    std::size_t n;
    const char* text;
  } cases[] = {
      {0, "0 чисел"},       {1, "1 число"},       {2, "2 числа"},
      {4, "4 числа"},       {5, "5 чисел"},       {9, "9 чисел"},
      {10, "10 чисел"},     {11, "11 чисел"},     {12, "12 чисел"},
      {14, "14 чисел"},     {20, "20 чисел"},     {21, "21 число"},
      {22, "22 числа"},     {25, "25 чисел"},     {101, "101 число"},
      {111, "111 чисел"},   {112, "112 чисел"},   {122, "122 числа"},
      {1011, "1011 чисел"}, {1012, "1012 чисел"}, {1021, "1021 число"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(counted(c.n, numbers_typed), c.text) << c.n;
    EXPECT_EQ(takes_singular(c.n), std::string(c.text).find("число") != std::string::npos)
        << c.n;
  }
}

}  // namespace
