// The usage lines as a usage error prints them: each form under the one
// before, its options lined up after the program's name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "task_support.h"
#include "test_support.h"

namespace {

// Runs the program with an option it does not know and compares standard error line by line: the
// complaint first, the pointer to --help last and the usage text between them.
TEST(TaskParseUsage, EachFormAndItsOptionsLineUp) {
  const task_run r = run({"--colour"});
  ASSERT_EQ(r.status, 2);
  const std::vector<std::string> lines = lines_of(r.err);
  // With two lines the range from begin() + 1 to end() - 1 would be empty, with fewer it would run
  // backwards.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines.front(), "talmivo-task: unknown option '--colour'");
  EXPECT_EQ(lines.back(), "Try 'talmivo-task --help' for more.");
  const std::vector<std::string> usage(lines.begin() + 1, lines.end() - 1);
  // "usage: " takes 7 columns, so a later form starts after 7 blanks; the name's 12 and one blank
  // put the options at column 20. Literals with no comma between them are one line.
  EXPECT_EQ(usage,
            (std::vector<std::string>{
                "usage: talmivo-task [--type LETTER] [--errors N|A-B|N:K,...] "
                "[--count N] [--seed N]",
                "                    [--out DIR] [--key FILE] [--csv FILE] [--xlsx "
                "FILE]",
                "                    [--reports DIR] [--sheets FILE [--page-url URL]]",
                "                    [--cards FILE] [--roster FILE] [--force]",
                "       talmivo-task --extend DIR --count N [--type LETTER] "
                "[--errors ...]",
                "                    [--key FILE] [--sheets FILE [--page-url URL]]",
                "                    [--cards FILE] [--roster FILE] [--force]",
                "       talmivo-task --grade DIR [--answers DIR] [--csv FILE] "
                "[--xlsx FILE]",
                "                    [--report FILE] [--moodle FILE] [--force]",
                "       talmivo-task --version",
            }));
}

}  // namespace
