/*
 * Builds Russian phrases for messages: the int overload of list_text only wraps each number as a
 * string and leaves the commas and «и» to the string overload.
 */
#include "selfcheck/word_forms.h"

std::string list_text(const std::vector<std::string>& items) {
  std::string s;
  for (std::size_t i = 0; i < items.size(); ++i)
    s += (i == 0 ? "" : i + 1 == items.size() ? " и " : ", ") + items[i];
  return s;
}

std::string list_text(const std::vector<int>& numbers, const char* before,
                      const char* after) {
  std::vector<std::string> items;
  for (int v : numbers) items.push_back(before + std::to_string(v) + after);
  return list_text(items);
}

bool takes_singular(std::size_t n) { return n % 10 == 1 && n % 100 != 11; }

std::string counted(std::size_t n, const noun& w) {
  // The teens are tested first, since 11 to 14 take many: 12 has last digit 2 but gives many, 22
  // gives few.
  const std::size_t last = n % 10, tens = n % 100 / 10;
  const char* form = tens == 1 || last == 0 || last > 4 ? w.many
                     : last == 1                        ? w.one
                                                        : w.few;
  return std::to_string(n) + " " + form;
}
