#include "report/text_out.h"

#include <cstdarg>
#include <cstddef>
#include <cstring>
#include <string>

// The writers use only %[-][width] with d, u, c or s. Formatting exactly
// that here keeps the C library's printf machinery out of the web module
// (a twentieth of it) and is quicker than vsnprintf, which parses for
// everything.
namespace {

struct directive {
  bool left = false;
  int width = 0;
  char conversion = 0;
};

// Reads the directive after a '%' at p; nullptr when it is not one of ours.
const char* parse_directive(const char* p, directive& d) {
  if (*p == '-') {
    d.left = true;
    ++p;
  }
  while (*p >= '0' && *p <= '9') {
    if (d.width == 0 && *p == '0') return nullptr;  // the 0 flag
    d.width = d.width * 10 + (*p - '0');
    if (d.width > 999) return nullptr;  // keeps the sum in range
    ++p;
  }
  if (*p != 'd' && *p != 'u' && *p != 'c' && *p != 's') return nullptr;
  d.conversion = *p;
  return p + 1;
}

// Collects the text in a buffer on the stack and hands it on in few pieces.
class buffered {
 public:
  explicit buffered(text_sink& out) : out_(out) {}
  ~buffered() { flush(); }
  buffered(const buffered&) = delete;
  buffered& operator=(const buffered&) = delete;

  void put(const char* text, std::size_t n) {
    if (n > sizeof buf_ - used_) {
      flush();
      if (n > sizeof buf_) {
        out_.append(std::string_view(text, n));
        return;
      }
    }
    std::memcpy(buf_ + used_, text, n);
    used_ += n;
  }
  void pad(int n) {
    static constexpr char blanks[] = "                                ";
    for (; n > 0; n -= static_cast<int>(sizeof blanks - 1)) {
      put(blanks, static_cast<std::size_t>(n < static_cast<int>(sizeof blanks - 1)
                                               ? n
                                               : static_cast<int>(sizeof blanks - 1)));
    }
  }
  void flush() {
    out_.append(std::string_view(buf_, used_));  // nothing, when nothing is held
    used_ = 0;
  }

 private:
  text_sink& out_;
  char buf_[256];
  std::size_t used_ = 0;
};

// The digits of value, with a '-' in front when negative, ending at end.
char* decimal(unsigned long long value, bool negative, char* end) {
  char* p = end;
  do {
    *--p = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  if (negative) *--p = '-';
  return p;
}

}  // namespace

bool out_fmt_accepts(const char* fmt) {
  for (const char* p = fmt; *p != '\0'; ++p) {
    if (*p != '%') continue;
    directive d;
    p = parse_directive(p + 1, d);
    if (p == nullptr) return false;
    --p;
  }
  return true;
}

void out_fmt(text_sink& out, const char* fmt, ...) {
  buffered text(out);
  va_list args;
  va_start(args, fmt);
  const char* p = fmt;
  while (*p != '\0') {
    const char* percent = std::strchr(p, '%');
    if (percent == nullptr) {
      text.put(p, std::strlen(p));
      break;
    }
    text.put(p, static_cast<std::size_t>(percent - p));
    directive d;
    const char* next = parse_directive(percent + 1, d);
    if (next == nullptr) {
      // Not ours: the rest goes out as it stands, taking no argument, so
      // that the report shows it instead of reading a wrong one.
      text.put(percent, std::strlen(percent));
      break;
    }
    char digits[24];
    const char* s = digits;
    std::size_t n = 0;
    switch (d.conversion) {
      case 'd': {
        const int v = va_arg(args, int);
        const unsigned long long magnitude =
            v < 0 ? 0ULL - static_cast<unsigned long long>(v)
                  : static_cast<unsigned long long>(v);
        s = decimal(magnitude, v < 0, digits + sizeof digits);
        n = static_cast<std::size_t>(digits + sizeof digits - s);
        break;
      }
      case 'u':
        s = decimal(va_arg(args, unsigned), false, digits + sizeof digits);
        n = static_cast<std::size_t>(digits + sizeof digits - s);
        break;
      case 'c':
        digits[0] = static_cast<char>(va_arg(args, int));
        n = 1;
        break;
      default:  // 's'
        s = va_arg(args, const char*);
        n = std::strlen(s);
        break;
    }
    const int blanks = d.width - static_cast<int>(n);
    if (!d.left) text.pad(blanks);
    text.put(s, n);
    if (d.left) text.pad(blanks);
    p = next;
  }
  va_end(args);
}

void write_spaces(text_sink& out, int n) {
  if (n > 0) out.append(std::string(static_cast<std::size_t>(n), ' '));
}
