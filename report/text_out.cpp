/*
 * Formats into a text sink, measuring with a stack buffer first and formatting again on the heap
 * only when the text does not fit.
 */
#include "report/text_out.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

void out_fmt(text_sink& out, const char* fmt, ...) {
  char buf[256];
  va_list args;
  va_start(args, fmt);
  va_list again;
  va_copy(again, args);
  const int n = std::vsnprintf(buf, sizeof buf, fmt, args);
  va_end(args);
  // n excludes the terminating zero, so 255 characters still fit and 256 do not. A negative n, a
  // formatting error, writes nothing.
  if (n >= 0 && static_cast<std::size_t>(n) < sizeof buf) {
    out.append(std::string_view(buf, static_cast<std::size_t>(n)));
  } else if (n >= 0) {
    std::vector<char> big(static_cast<std::size_t>(n) + 1);
    std::vsnprintf(big.data(), big.size(), fmt, again);
    out.append(std::string_view(big.data(), static_cast<std::size_t>(n)));
  }
  va_end(again);
}

void write_spaces(text_sink& out, int n) {
  if (n > 0) out.append(std::string(static_cast<std::size_t>(n), ' '));
}
