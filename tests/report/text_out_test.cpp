// out_fmt's own formatter: each directive as snprintf writes it, every
// format string the writers pass is one it formats, and any other directive
// is refused rather than read with a wrong argument.
#include "report/text_out.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The side under test: out_fmt writes into a fresh string_sink, and the collected text is compared
// with libc's for the same arguments.
template <typename... Args>
std::string ours(const char* fmt, Args... args) {
  string_sink out;
  out_fmt(out, fmt, args...);
  return out.text();
}

// The reference side. snprintf returns the length the whole text needs, even when it cuts the text
// to fit, so a result must stay under 1024 bytes or the string would be built from bytes past buf.
// The longest here is 999, from "%999d".
template <typename... Args>
std::string libc(const char* fmt, Args... args) {
  char buf[1024];
  const int n = std::snprintf(buf, sizeof buf, fmt, args...);
  return std::string(buf, static_cast<std::size_t>(n));
}

TEST(OutFmt, IntegersAsSnprintf) {
  const char* formats[] = {"%d",    "%2d",  "%3d",   "%-2d", "%-5d",  "[%d]",
                           "%d*%d", "%32d", "%-32d", "%40d", "%-40d", "%999d"};
  // INT_MIN has no positive counterpart in int, so negating it to get its digits would overflow.
  const int values[] = {0,      1,  7,  9,   10,  15,      99,     100,
                        123456, -1, -9, -10, -42, INT_MAX, INT_MIN};
  for (const char* fmt : formats) {
    for (const int v : values) {
      // The value goes in twice for "%d*%d"; with one directive, snprintf ignores the second
      // argument and ours must too.
      EXPECT_EQ(ours(fmt, v, v), libc(fmt, v, v)) << fmt << " with " << v;
    }
  }
}

TEST(OutFmt, UnsignedAsSnprintf) {
  // UINT_MAX would come out as -1 if it were read as a signed int.
  const unsigned values[] = {0u, 5u, 10u, 15u, 100u, UINT_MAX};
  for (const char* fmt : {"%u", "%2u", "%-4u ", "%2u "}) {
    for (const unsigned v : values)
      EXPECT_EQ(ours(fmt, v), libc(fmt, v)) << fmt << " with " << v;
  }
}

TEST(OutFmt, CharactersAndStringsAsSnprintf) {
  for (const char* fmt : {"%c", "%3c", "%-3c|", "тип %c\n"}) {
    for (const int c : {'A', 'J', ' ', 'x'}) EXPECT_EQ(ours(fmt, c), libc(fmt, c)) << fmt;
  }
  // Widths count bytes, as printf's do, also in UTF-8.
  for (const char* fmt : {"%s", " %s\n", "%8s|", "%-8s|", "%2s"}) {
    // "омега" is five letters but ten bytes, so "%8s|" adds no blanks to it.
    for (const char* s : {"", "sigma", "омега", "a much longer text than the width"}) {
      EXPECT_EQ(ours(fmt, s), libc(fmt, s)) << fmt << " with " << s;
    }
  }
}

// A text of n characters ends up whole, whether it fits the formatter's
// buffer, fills it to the last byte or needs the long path.
TEST(OutFmt, EveryLengthIsWrittenWhole) {
  for (const std::size_t n : {0u, 1u, 255u, 256u, 257u, 1000u}) {
    const std::string text(n, 'a');
    string_sink out;
    out_fmt(out, "%s", text.c_str());
    EXPECT_EQ(out.text(), text) << n;
    // The prefix takes four bytes, so 255 characters make 259 in all, and the long text no longer
    // starts at the beginning of the output.
    string_sink padded;
    out_fmt(padded, "%3d|%s", 7, text.c_str());
    EXPECT_EQ(padded.text(), "  7|" + text) << n;
  }
}

TEST(OutFmt, LongerThanItsBuffer) {
  const std::string long_text(1000, 'x');
  EXPECT_EQ(ours("<%s>", long_text.c_str()), "<" + long_text + ">");
  std::string want;
  // The 200 pieces add up to 472 bytes, though each is at most three: one sink has to keep many
  // short calls in order.
  for (int i = 0; i < 200; ++i) want += std::to_string(i % 16) + "*";
  std::string got;
  {
    string_sink out;
    for (int i = 0; i < 200; ++i) out_fmt(out, "%d*", i % 16);
    got = out.text();
  }
  EXPECT_EQ(got, want);
  const std::string wide = libc("%-300d|%300s|", 5, "z");
  EXPECT_EQ(ours("%-300d|%300s|", 5, "z"), wide);
}

TEST(OutFmt, RefusesEveryOtherDirective) {
  // The last format is refused as a whole although its "%d" is fine. Width 1000 is refused, while
  // 999 is formatted above.
  for (const char* fmt :
       {"%x",  "%X",  "%o",   "%f",  "%5.2f", "%e", "%g", "%p",     "%n",
        "%ld", "%lu", "%zu",  "%hd", "%lld",  "%i", "%%", "%02d",   "%+d",
        "% d", "%#x", "%.3d", "%*d", "%",     "%-", "%3", "%1000d", "ok %d then %q"}) {
    EXPECT_FALSE(out_fmt_accepts(fmt)) << fmt;
  }
  // A refused directive and what follows it are written as they stand.
  EXPECT_EQ(ours("a=%d b=%x c=%d", 1, 2, 3), "a=1 b=%x c=%d");
  EXPECT_EQ(ours("%5.2f!", 1.5), "%5.2f!");
  EXPECT_EQ(ours("100%"), "100%");
}

// The string literals passed as out_fmt's format in a C++ source, joined as
// the compiler joins adjacent ones; "" marks a format that is no literal.
std::vector<std::string> formats_in(const std::string& code) {
  std::vector<std::string> found;
  const std::string call = "out_fmt(";
  for (std::size_t at = code.find(call); at != std::string::npos;
       at = code.find(call, at + 1)) {
    // The name must not be the tail of a longer one: the match inside "my_out_fmt(" is skipped
    // because '_' stands before it.
    if (at > 0 &&
        (std::isalnum(static_cast<unsigned char>(code[at - 1])) || code[at - 1] == '_')) {
      continue;
    }
    // The format is taken to follow the first comma, so the sink argument must contain none.
    // Without a comma here, no later call can have one either.
    std::size_t p = code.find(',', at);
    if (p == std::string::npos) break;
    std::string fmt;
    bool literal = false;
    // Each round skips white space and reads one literal; the first other character, usually a
    // comma or the closing bracket, ends the format.
    for (++p;;) {
      while (p < code.size() && std::isspace(static_cast<unsigned char>(code[p]))) ++p;
      if (p >= code.size() || code[p] != '"') break;
      literal = true;
      for (++p; p < code.size() && code[p] != '"'; ++p) {
        // Apart from \n and \t, an escape yields the character after the backslash, so \" does not
        // end the literal.
        if (code[p] == '\\' && p + 1 < code.size()) {
          ++p;
          fmt += code[p] == 'n' ? '\n' : code[p] == 't' ? '\t' : code[p];
        } else {
          fmt += code[p];
        }
      }
      ++p;
    }
    found.push_back(literal ? fmt : "");
  }
  return found;
}

TEST(OutFmt, FormatsEveryFormatStringInTheCode) {
  // Up from tests/report to the root; the sources must still be at the path they were compiled
  // from.
  const std::filesystem::path root =
      std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
  // The tests pass formats that are variables or refused on purpose, which would fail the checks
  // below.
  std::vector<std::string> skipped = {"tests", "node_modules", ".git"};
  int formats = 0;
  for (auto it = std::filesystem::recursive_directory_iterator(root);
       it != std::filesystem::recursive_directory_iterator(); ++it) {
    const std::string name = it->path().filename().string();
    if (it->is_directory() &&
        (name.rfind("build", 0) == 0 ||
         std::find(skipped.begin(), skipped.end(), name) != skipped.end())) {
      // Without this, continue would pass over only the directory's own entry and the walk would
      // still go down into it.
      it.disable_recursion_pending();
      continue;
    }
    const std::string ext = it->path().extension().string();
    if (!it->is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    // In the formatter's own header and source, a parameter follows the comma, which formats_in
    // would report as no literal.
    if (it->path().parent_path().filename() == "report" &&
        it->path().stem() == "text_out")
      continue;
    std::ifstream in(it->path(), std::ios::binary);
    std::stringstream code;
    code << in.rdbuf();
    for (const std::string& fmt : formats_in(code.str())) {
      ++formats;
      EXPECT_FALSE(fmt.empty()) << it->path() << ": a format that is no string literal";
      EXPECT_TRUE(out_fmt_accepts(fmt.c_str())) << it->path() << ": " << fmt;
    }
  }
  // A wrong root would otherwise let the test pass without checking anything.
  EXPECT_GT(formats, 0) << "no out_fmt call found under " << root;
}

TEST(OutFmt, FindsFormatsAsTheCompilerJoinsThem) {
  const std::string code =
      "out_fmt(out, \"a=%d\\n\", 1);\n"
      "  out_fmt(out,\n      \"x=%d \"\n      \"y=%c\\\"\", 2, 'c');\n"
      "my_out_fmt(out, \"%x\");\n"
      "out_fmt(out, fmt, 3);\n";
  // Four calls give three entries: the second joins two literals, my_out_fmt gives none, and the
  // variable fmt gives "".
  const std::vector<std::string> want = {"a=%d\n", "x=%d y=%c\"", ""};
  EXPECT_EQ(formats_in(code), want);
}

// A column already past its width gets no blanks, not a crash.
TEST(WriteSpaces, NoneForAWidthUsedUp) {
  for (const int n : {-3, -1, 0, 1, 5}) {
    string_sink out;
    write_spaces(out, n);
    EXPECT_EQ(out.text(), std::string(static_cast<std::size_t>(n > 0 ? n : 0), ' ')) << n;
  }
}

}  // namespace
