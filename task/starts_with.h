// Whether a text begins with a head: how a line of set.txt, an option or a
// file's first bytes are told apart.
#pragma once

#include <string_view>

inline bool starts_with(std::string_view text, std::string_view head) {
  return text.substr(0, head.size()) == head;
}
