// Russian word forms of the judge's messages: lists with «и», and nouns
// after a number.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// "a", "a и b", "a, b и c".
std::string list_text(const std::vector<std::string>& items);
// The numbers, each between before and after: list_text({1, 2}, "«", ":»")
// is "«1:» и «2:»".
std::string list_text(const std::vector<int>& numbers, const char* before = "",
                      const char* after = "");

// The forms of a noun after a number: 1 корень, 2 корня, 5 корней.
struct noun {
  const char* one;
  const char* few;
  const char* many;
};

// The number and the noun in the form it takes after it: "11 чисел".
std::string counted(std::size_t n, const noun& w);
// Whether the number takes the noun's singular, as 1, 21 and 101 do.
bool takes_singular(std::size_t n);

inline constexpr noun numbers_typed = {"число", "числа", "чисел"};
