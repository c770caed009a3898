/*
 * Formats printf-style text into a stream, on the stack for short texts and on the heap for longer
 * ones, and offers one shared stream that discards its input.
 */
#include "field/text_out.h"

#include <cstdarg>
#include <cstdio>
#include <streambuf>
#include <vector>

void out_fmt(std::ostream& os, const char* fmt, ...) {
  char buf[256];
  va_list args;
  va_start(args, fmt);
  va_list again;
  // The first vsnprintf uses up args, so a second pass needs this copy.
  va_copy(again, args);
  const int n = std::vsnprintf(buf, sizeof buf, fmt, args);
  va_end(args);
  if (n < 0) {
    va_end(again);
    os.setstate(std::ios::badbit);
    return;
  }
  if (static_cast<std::size_t>(n) < sizeof buf) {
    os.write(buf, n);
  } else {
    std::vector<char> big(static_cast<std::size_t>(n) + 1);
    std::vsnprintf(big.data(), big.size(), fmt, again);
    os.write(big.data(), n);
  }
  va_end(again);
}

namespace {
class null_buf : public std::streambuf {
 protected:
  // not_eof yields a value other than eof, so the stream takes the discarded character as written.
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};
}  // namespace

std::ostream& null_stream() {
  static null_buf buf;
  static std::ostream os(&buf);
  return os;
}
