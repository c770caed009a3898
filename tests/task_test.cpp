// The encoder and the exercise generator: every exercise must decode, in the
// decoder's own report, to exactly the answer the generator printed.
#include "task/task.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "exercise/answers_file.h"
#include "report/poly_text.h"
#include "syndrome/encoder.h"
#include "syndrome/syndrome.h"
#include "task_support.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

// ---- Helpers for the generator ---------------------------------------------

gf_poly word_of_hex(const std::string& hex15) { return *word_from_hex(hex15); }

// One printed exercise line taken apart; ok is false when it is malformed.
struct answer_line {
  // Stays false until parse_answer() has matched the whole line. On an early return the other
  // fields still hold their defaults, so test ok before using them.
  bool ok = false;
  std::string folder;     // the folder name the line starts with
  std::string code_line;  // the 17 characters for code.txt
  // The letter counted from zero: 'A' is 0 and 'J' is 9.
  int g_type = 0;
  gf_poly received;
  gf_poly codeword;
  // Positions count from 1 at the constant term, so position p is index p - 1 of a gf_poly and
  // character 16 - p of the printed word.
  std::vector<std::pair<int, int>> errors;  // (position, value) as printed
};

// True when 15 hex digits start at `at`. The length is tested before any character is read, so a
// short string gives false. Lower-case digits are refused, and what follows the 15 is left to the
// caller.
bool is_hex15(const std::string& s, std::size_t at) {
  if (s.size() < at + 15) return false;
  for (std::size_t i = at; i < at + 15; ++i)
    if (!std::isdigit(static_cast<unsigned char>(s[i])) && (s[i] < 'A' || s[i] > 'F'))
      return false;
  return true;
}

// Reads " N N ..." (at least one number) from `text`; false when malformed.
bool read_numbers(const std::string& text, std::vector<int>& out) {
  // Numbers are appended as they are read, so `out` may hold some of them even when the result is
  // false.
  std::istringstream in(text);
  for (int v = 0; in >> v;) out.push_back(v);
  // The loop stops at the first failed read, and eof() tells why it stopped: after " 9 12 15" the
  // text is used up, while " 9 12x" stops at the x with text left over and is refused.
  return !out.empty() && in.eof() && text.size() > 1 && text[0] == ' ';
}

// Walks the line by fixed offsets. In "01  1F5A9FCCBED7070 F  codeword 0F5B9F8CBED7070  positions
// 9 12 15  values 9 14 1" the folder has 2 digits, so `line` starts at offset 4. Within it the
// received word fills 0 to 14, the type letter is at 16, the 11-character label starts at 17, the
// codeword fills 28 to 42 and the errors follow from 43.
answer_line parse_answer(const std::string& key_line) {
  answer_line a;
  const std::size_t digits = key_line.find_first_not_of("0123456789");
  // A folder name has at least two digits. The npos test has to come before compare(), which
  // throws when its start lies past the end of the string.
  if (digits < 2 || digits == std::string::npos || key_line.compare(digits, 2, "  ") != 0)
    return a;
  const std::string line = key_line.substr(digits + 2);
  const std::string codeword_label = "  codeword ";
  // The order of these tests matters: the size test, at least 43 characters, comes before line[15]
  // and line[16] are read.
  if (!is_hex15(line, 0) || line.size() < 17 + codeword_label.size() + 15 ||
      line[15] != ' ' || line[16] < 'A' || line[16] > 'J' ||
      line.compare(17, codeword_label.size(), codeword_label) != 0 ||
      !is_hex15(line, 17 + codeword_label.size()))
    return a;
  const std::string rest = line.substr(17 + codeword_label.size() + 15);
  // An exercise without errors skips this block and leaves `errors` empty, which is still a
  // well-formed answer.
  if (rest != "  no errors") {
    const std::string positions_label = "  positions", values_label = "  values";
    const auto values_at = rest.find(values_label);
    if (rest.compare(0, positions_label.size(), positions_label) != 0 ||
        values_at == std::string::npos)
      return a;
    std::vector<int> positions, values;
    // The text between the two labels holds the positions, the text after the second holds the
    // values. Each position needs its value, so lists of different lengths make the line
    // malformed.
    if (!read_numbers(
            rest.substr(positions_label.size(), values_at - positions_label.size()),
            positions) ||
        !read_numbers(rest.substr(values_at + values_label.size()), values) ||
        positions.size() != values.size())
      return a;
    // The printed order is kept, not sorted, so that a test can check that the generator prints
    // positions in ascending order.
    for (std::size_t k = 0; k < positions.size(); ++k)
      a.errors.emplace_back(positions[k], values[k]);
  }
  a.folder = key_line.substr(0, digits);
  // The word, a space and the type letter, without a newline; whoever passes it to the decoder
  // adds one.
  a.code_line = line.substr(0, 17);
  a.g_type = line[16] - 'A';
  // word_of_hex() dereferences its result without a check, so both slices must have passed
  // is_hex15() above.
  a.received = word_of_hex(line.substr(0, 15));
  a.codeword = word_of_hex(line.substr(17 + codeword_label.size(), 15));
  // Set last, once every field is filled.
  a.ok = true;
  return a;
}

// What the decoder's report says it found: the algebra's positions with their
// values, sorted by position, and the corrected word.
struct report_answer {
  bool corrected = false;
  // Same pair layout as answer_line::errors, so the two vectors can be compared directly.
  std::vector<std::pair<int, int>> errors;  // (m, e), sorted by m
  std::vector<int> code_t;                  // from x^14 down
};

// Brings read_report()'s result into the shape of a printed answer, so that a test can compare the
// two with plain equality.
report_answer parse_report(const std::string& report) {
  const report_reading r = read_report(report);
  report_answer a;
  a.corrected = r.corrected;
  // Stops at the shorter list. A report that lacks a value yields fewer pairs, which then fails
  // the comparison with the printed answer instead of reading past the end.
  for (std::size_t k = 0; k < r.positions.size() && k < r.values.size(); ++k)
    a.errors.emplace_back(r.positions[k], r.values[k]);
  // The printed answer lists its errors by ascending position, and vector equality depends on
  // order.
  std::sort(a.errors.begin(), a.errors.end());
  a.code_t = r.code_t;
  return a;
}

// Reads one printed exercise as the decoder reads code.txt, decodes it in
// process and checks that the decoder arrives at the printed answer by the
// algebraic path.
void expect_decodes_to_answer(const answer_line& a) {
  // Callers run this in a loop over many exercises; the trace names the one that failed.
  SCOPED_TRACE(a.code_line);
  const parsed_code_line line = parse_code_line(a.code_line + "\n");
  // Guards the dereferences below. A failed ASSERT returns from this helper only, so the caller's
  // loop goes on to its next exercise.
  ASSERT_TRUE(line.line);
  ASSERT_EQ(line.line->word, a.received);
  ASSERT_EQ(line.line->g_type, a.g_type);
  std::ostringstream report, console;
  const decoding result = decode_into(line.line->word, line.line->g_type, report);
  EXPECT_EQ(result.ending, run_ending::corrected);
  // No search dots, no error line.
  write_stage_console(result, console);
  EXPECT_EQ(console.str(), "");
  const report_answer d = parse_report(report.str());
  EXPECT_TRUE(d.corrected);
  // Comparing the errors as well as the word shows that the decoder found the same places and
  // values, not just the same final codeword.
  EXPECT_EQ(d.errors, a.errors);
  EXPECT_EQ(d.code_t, codes_of(a.codeword));
}

// ---- Options ---------------------------------------------------------------

TEST(TaskOptions, AcceptedForms) {
  task_options o;
  std::string message;
  // With no arguments the type, count and seed stay unset, and the error plan is the range 3 to 3,
  // that is, exactly three errors.
  ASSERT_EQ(parse_task_options({}, o, message), task_parse::run);
  EXPECT_FALSE(o.g_type);
  EXPECT_EQ(o.errors.low, 3);
  EXPECT_EQ(o.errors.high, 3);
  EXPECT_TRUE(o.errors.exact.empty());
  EXPECT_FALSE(o.count);
  EXPECT_FALSE(o.seed);
  EXPECT_EQ(o.out_dir, "");

  // The parser fills the object it is given, so each case starts from a fresh one; otherwise a
  // value left by the case before could pass for a parsed one.
  o = task_options();
  // The values after --type, --count and --seed are the top of their ranges, and 0 is the bottom
  // of the range for --errors. 4294967295 is the largest 32-bit unsigned number, so the seed must
  // not pass through a signed int.
  ASSERT_EQ(parse_task_options({"--type", "J", "--errors", "0", "--count", "999",
                                "--seed", "4294967295", "--out", "hw"},
                               o, message),
            task_parse::run);
  EXPECT_EQ(o.g_type, 9);
  EXPECT_EQ(o.errors.low, 0);
  EXPECT_EQ(o.errors.high, 0);
  EXPECT_EQ(o.count, 999);
  EXPECT_EQ(o.seed, 4294967295u);
  EXPECT_EQ(o.out_dir, "hw");

  // The form with "=" also takes a value that starts with a dash, here "-dir". A lower-case type
  // letter counts as its capital: c gives 2.
  o = task_options();
  ASSERT_EQ(parse_task_options({"--type=c", "--count=30", "--seed=0", "--out=-dir"}, o,
                               message),
            task_parse::run);
  EXPECT_EQ(o.g_type, 2);
  EXPECT_EQ(o.count, 30);
  EXPECT_EQ(o.seed, 0u);
  EXPECT_EQ(o.out_dir, "-dir");

  o = task_options();
  ASSERT_EQ(parse_task_options({"--errors", "1-3"}, o, message), task_parse::run);
  EXPECT_EQ(o.errors.low, 1);
  EXPECT_EQ(o.errors.high, 3);
  o = task_options();
  ASSERT_EQ(parse_task_options({"--errors=3:20,2:6,1:4"}, o, message), task_parse::run);
  // Pairs are (errors, exercises) in the order written, so 3:20,2:6,1:4 adds up to 20 + 6 + 4 = 30
  // exercises.
  EXPECT_EQ(o.errors.exact, (std::vector<std::pair<int, int>>{{3, 20}, {2, 6}, {1, 4}}));
  EXPECT_EQ(o.errors.exact_total(), 30);
  // An exact plan leaves count unset; the size of the set comes from exact_total().
  EXPECT_FALSE(o.count);
  o = task_options();
  // A count that agrees with the plan's total is accepted beside it; one that differs is refused,
  // as BadOptionsExitTwoAndWriteNothing checks.
  EXPECT_EQ(parse_task_options({"--errors", "3:20,2:6,1:4", "--count", "30"}, o, message),
            task_parse::run);
}

TEST(TaskOptions, ErrorPlansAtTheirBounds) {
  // In the two exact plans low and high stay at 3, even for 0:1,3:1, which asks for an exercise
  // with no errors. Code that reads the plan must therefore look at `exact` first.
  const struct {
    const char* value;
    int low, high;
    std::vector<std::pair<int, int>> exact;
  } cases[] = {
      {"2-2", 2, 2, {}},
      {"0-3", 0, 3, {}},
      {"0", 0, 0, {}},
      {"3:999", 3, 3, {{3, 999}}},
      {"0:1,3:1", 3, 3, {{0, 1}, {3, 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    task_options o;
    std::string message;
    ASSERT_EQ(parse_task_options({"--errors", c.value}, o, message), task_parse::run)
        << message;
    EXPECT_EQ(o.errors.low, c.low);
    EXPECT_EQ(o.errors.high, c.high);
    EXPECT_EQ(o.errors.exact, c.exact);
  }
}

TEST(TaskOptions, HelpPrintsUsageAndWritesNothing) {
  const temp_folder scratch;
  const fs::path out = scratch.path() / "hw";
  // The second case puts a bad "--count x" after -h: help still wins, with status 0 and nothing on
  // the error stream. --out comes first, so the folder name is already known when help is asked
  // for.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"},
        {"--out", out.string(), "-h", "--count", "x"}}) {
    const task_run r = run(args);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out.rfind(task_usage_line() + "\n", 0), 0u);
    // Each option needs a line of its own in the help, indented by two spaces and followed by a
    // space, so a mere mention inside another option's text does not count.
    for (const char* option : {"--type", "--errors", "--count", "--seed", "--out"})
      EXPECT_NE(r.out.find("\n  " + std::string(option) + " "), std::string::npos)
          << option;
  }
  EXPECT_FALSE(fs::exists(out));
}

TEST(TaskOptions, VersionPrintsItsLineAndWritesNothing) {
  const temp_folder scratch;
  const fs::path out = scratch.path() / "hw";
  // As with help, the bad "--count x" after --version must not turn the run into an error.
  const task_run r = run({"--out", out.string(), "--version", "--count", "x"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, task_version_line() + "\n");
  EXPECT_FALSE(fs::exists(out));
}

// --page-url's lines say whether the sheets' link comes with a QR code; the
// tests' build makes them, and its --help says so.
TEST(TaskOptions, HelpSaysWhetherTheSheetsCarryAQrCode) {
  const struct {
    bool qr_codes;
    const char* note;
  } cases[] = {
      {true,
       "                 to URL?task=LINE, with its QR code to scan with a phone\n"},
      {false,
       "                 to URL?task=LINE; this build has no QR codes (it was\n"
       "                 built without libqrencode, Debian's libqrencode-dev),\n"
       "                 so the sheets show the link alone\n"},
  };
  // The lines of help just before and just after the note. They mark out the slice to compare, so
  // rewording either of them in the help text means changing it here too.
  const std::string before = "each sheet links\n",
                    after = "                 (without it, each sheet says";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.qr_codes);
    const std::string help = task_help_text(c.qr_codes);
    const std::size_t from = help.find(before), to = help.find(after);
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    // Compares everything between the two markers, so a stray or missing line in the note fails as
    // well.
    EXPECT_EQ(help.substr(from + before.size(), to - from - before.size()), c.note);
  }
  // Ties the real --help to the variant with QR codes; a test build made without them fails here.
  EXPECT_EQ(run({"--help"}).out, task_help_text(true));
}

TEST(TaskOptions, BadOptionsExitTwoAndWriteNothing) {
  const temp_folder scratch;
  const fs::path out = scratch.path() / "hw";
  // The same message serves each malformed --errors value, from "4" to "3:1000"; only a plan whose
  // parts are valid but whose sum is too large, 600 + 400, gets a message of its own.
  const auto errors_message = [](const std::string& value) {
    return "--errors must be a number from 0 to 3, a range such as 1-3, or counts such "
           "as "
           "3:20,2:6,1:4 (errors:exercises), not '" +
           value + "'";
  };
  // The arguments here follow "--out" and its folder. That is why the --grade case complains about
  // --out, although its own row holds only --seed, and why a row ending in "--count" really ends
  // the command line.
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--count", "0"}, "--count must be a whole number from 1 to 999, not '0'"},
      {{"--count", "1000"}, "--count must be a whole number from 1 to 999, not '1000'"},
      {{"--count", "3x"}, "--count must be a whole number from 1 to 999, not '3x'"},
      {{"--count", "+3"}, "--count must be a whole number from 1 to 999, not '+3'"},
      {{"--count"}, "option --count needs a value"},
      {{"--count", "--errors", "2"}, "option --count needs a value"},
      {{"--count="}, "option --count needs a value"},
      {{"--errors", "4"}, errors_message("4")},
      {{"--errors", "-1"}, errors_message("-1")},
      {{"--errors", "3-1"}, errors_message("3-1")},
      {{"--errors", "1-4"}, errors_message("1-4")},
      {{"--errors", "3:0"}, errors_message("3:0")},
      {{"--errors", "3:2,"}, errors_message("3:2,")},
      {{"--errors", "4:2"}, errors_message("4:2")},
      {{"--errors", "3:1000"}, errors_message("3:1000")},
      {{"--errors", "3:600,2:400"}, "--errors makes 1000 exercises, more than 999"},
      {{"--errors", "3:2,1:1", "--count", "4"},
       "--count 4 does not match --errors, which makes 3 exercises; leave --count out, "
       "or "
       "make them agree"},
      {{"--count", "2", "--errors", "3:5"},
       "--count 2 does not match --errors, which makes 5 exercises; leave --count out, "
       "or make them agree"},
      {{"--grade", "hw", "--seed", "3"},
       "--grade takes only --answers, --csv, --xlsx, --report, --moodle and --force, not "
       "--out"},
      {{"--answers", "pile"}, "--answers goes with --grade"},
      {{"--report", "r.html"}, "--report goes with --grade"},
      {{"--moodle", "m.csv"}, "--moodle goes with --grade"},
      {{"--type", "K"}, "--type must be one letter from A to J, not 'K'"},
      {{"--type", "AB"}, "--type must be one letter from A to J, not 'AB'"},
      {{"--type", "3"}, "--type must be one letter from A to J, not '3'"},
      {{"--seed", "4294967296"},
       "--seed must be a whole number from 0 to 4294967295, not '4294967296'"},
      {{"--seed", "99999999999999999999999"},
       "--seed must be a whole number from 0 to 4294967295, not "
       "'99999999999999999999999'"},
      {{"--colour", "red"}, "unknown option '--colour'"},
      {{"-n", "3"}, "unknown option '-n'"},
      {{"--help=yes"}, "option --help takes no value"},
      {{"homework"}, "unexpected argument 'homework'"},
      {{"-"}, "unexpected argument '-'"},
      {{"--count", "3", "4"}, "unexpected argument '4'"},
  };
  for (const auto& c : cases) {
    // --out first, so that a bad option after it would otherwise be written.
    std::vector<std::string> args = {"--out", out.string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    SCOPED_TRACE(c.message);
    const task_run r = run(args);
    // Status 2 is for a bad command line; a folder that cannot be created gives 1, as
    // UnwritableOutExitsOne checks.
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    // The whole error text is compared: the message after the program's name, then the usage line,
    // then the pointer to --help.
    EXPECT_EQ(r.err, std::string("talmivo-task: ") + c.message + "\n" +
                         task_usage_line() + "\nTry 'talmivo-task --help' for more.\n");
    EXPECT_FALSE(fs::exists(out));
  }
}

// ---- Exercises -------------------------------------------------------------

TEST(TaskExercises, SeedGivesTheSameSetOnEveryBuild) {
  // Two runs with one seed must agree to the byte, and another seed must give another set. These
  // runs only compare the build with itself, so the pinned keys below are what catch a change in
  // the order or number of draws.
  const task_run a = run({"--count", "40", "--seed", "42"});
  EXPECT_EQ(a.status, 0);
  EXPECT_EQ(run({"--count", "40", "--seed", "42"}).out, a.out);
  EXPECT_NE(run({"--count", "40", "--seed", "43"}).out, a.out);
  // Pinned: handed-out sets must not change under a teacher's feet; the
  // generator avoids the standard distributions, which vary by library.
  EXPECT_EQ(run({"--count", "2", "--seed", "1"}).out,
            "# " + task_version_line() +
                ", seed 1\n"
                "01  1F5A9FCCBED7070 F  codeword 0F5B9F8CBED7070  positions 9 12 15  "
                "values 9 14 1\n"
                "02  CB425E62917ED47 C  codeword CB425E4291FCD47  positions 4 5 9  "
                "values 5 9 12\n");
  // An exact plan, shuffled by the seed.
  EXPECT_EQ(run({"--seed", "7", "--errors", "3:1,0:1"}).out,
            "# " + task_version_line() +
                ", seed 7\n"
                "01  E9C773369294F1A C  codeword E9C773369C9DF9A  positions 2 4 6  "
                "values 3 11 7\n"
                "02  B0C7F04671E9A61 C  codeword B0C7F04671E9A61  no errors\n");
}

TEST(TaskExercises, ARandomCountIsAnyFromZeroToThree) {
  // A fixed seed makes the 200 draws the same on each run, so the coverage checked below does not
  // depend on luck.
  std::mt19937 rng(3);
  std::set<int> counts, types;
  for (int n = 0; n < 200; ++n) {
    // -1 leaves the type or the number of errors to the generator.
    const std::optional<task_exercise> e = make_exercise(rng, -1, -1);
    ASSERT_TRUE(e);
    counts.insert(e->error_count());
    types.insert(e->g_type);
  }
  EXPECT_EQ(counts, (std::set<int>{0, 1, 2, 3}));
  EXPECT_EQ(types.size(), 10u);
  // Beyond the types and the counts there is nothing to make.
  EXPECT_FALSE(make_exercise(rng, 10, 1));
  // Types run from 0 to 9 and error counts from 0 to 3. A value beyond either range gives an empty
  // result, while the top corner, type 9 with 3 errors, still works.
  EXPECT_FALSE(make_exercise(rng, 0, 4));
  EXPECT_TRUE(make_exercise(rng, 9, 3));
}

// Seed 632862 draws, for its 107th word of type A without errors, the
// information of a word the set has already: that word is drawn again, in
// a set made at once as in one extended past it.
TEST(TaskExercises, AWordDrawnTwiceIsDrawnAgain) {
  // Takes the second field of each key line, the received word. With no errors in the set this is
  // the codeword itself, so equal words mean a repeated draw.
  const auto words = [](const std::string& key) {
    std::vector<std::string> out;
    for (const std::string& line : key_lines(key)) {
      std::istringstream fields(line);
      std::string folder, word;
      fields >> folder >> word;
      out.push_back(word);
    }
    return out;
  };
  const task_run once =
      run({"--seed", "632862", "--errors", "0", "--type", "A", "--count", "108"});
  ASSERT_EQ(once.status, 0) << once.err;
  const std::vector<std::string> all = words(once.out);
  ASSERT_EQ(all.size(), 108u);
  // A set drops duplicates, so 108 entries left of 108 words means that no word occurs twice.
  EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), 108u);
  const temp_folder scratch;
  const std::string hw = (scratch / "hw").string();
  // Stopping at 100 puts the repeated draw, the 107th, into the extension. There the new word has
  // to be compared with words that an earlier run wrote to the folder.
  ASSERT_EQ(run({"--seed", "632862", "--errors", "0", "--type", "A", "--count", "100",
                 "--out", hw})
                .status,
            0);
  const task_run extended = run({"--extend", hw, "--count", "108"});
  ASSERT_EQ(extended.status, 0) << extended.err;
  // --extend prints only the exercises it adds, here 101 to 108. They must equal the tail of the
  // set made at once, so the extension has to go on from the same point in the sequence of draws.
  EXPECT_EQ(words(extended.out), std::vector<std::string>(all.begin() + 100, all.end()));
}

TEST(TaskExercises, LinesHoldACodewordAndThePrintedErrors) {
  // The first row gives no --errors and so checks the default of three. The third gives its type
  // in lower case.
  const struct {
    std::vector<std::string> args;
    std::size_t count;
    char type;  // '\0': random, and then every type should turn up
    std::size_t errors;
  } cases[] = {
      {{"--count", "300", "--seed", "5"}, 300, '\0', 3},
      {{"--count", "50", "--seed", "6", "--type", "A", "--errors", "2"}, 50, 'A', 2},
      {{"--count", "50", "--seed", "7", "--type", "j", "--errors", "1"}, 50, 'J', 1},
      {{"--count", "50", "--seed", "8", "--errors", "0"}, 50, '\0', 0},
  };
  for (const auto& c : cases) {
    const task_run r = run(c.args);
    ASSERT_EQ(r.status, 0);
    const std::vector<std::string> lines = key_lines(r.out);
    ASSERT_EQ(lines.size(), c.count);
    std::set<int> types;
    for (const std::string& line : lines) {
      SCOPED_TRACE(line);
      const answer_line a = parse_answer(line);
      ASSERT_TRUE(a.ok);
      types.insert(a.g_type);
      if (c.type) {
        EXPECT_EQ(a.g_type, c.type - 'A');
      }
      // The check matrix depends on the exercise's type, so it is built anew for each line. A zero
      // syndrome against it is what makes the printed word a codeword.
      const check_matrix h = make_h_matrix(a.g_type);
      EXPECT_EQ(syndrome_of(a.codeword, h), gf_poly());
      ASSERT_EQ(a.errors.size(), c.errors);
      gf_poly expected = a.codeword;
      for (std::size_t n = 0; n < a.errors.size(); ++n) {
        const auto [position, value] = a.errors[n];
        // Position and value are checked with ASSERT because they are used just below as an index
        // and as a field element. The value 0 is excluded since adding it would change nothing.
        ASSERT_GE(position, 1);
        ASSERT_LE(position, 15);
        ASSERT_GE(value, 1);
        ASSERT_LE(value, 15);
        if (n > 0) {
          // Strictly ascending positions also rule out a repeated one, which would merge two
          // errors into one.
          EXPECT_LT(a.errors[n - 1].first, position);
        }
        // Adds the error in the field, not as a plain number. In the key pinned for seed 1,
        // position 12 has value 14: the codeword's fourth character B becomes A in the received
        // word.
        expected[position - 1] += gf_elem::from_int(value);
      }
      EXPECT_EQ(a.received, expected);
    }
    if (!c.type) {
      // With the type left to chance, 50 exercises or more under these fixed seeds must include
      // all ten types.
      EXPECT_EQ(types.size(), 10u);
    }
  }
}

TEST(TaskExercises, ThreeErrorsDecodeToTheAnswerByTheAlgebraicPath) {
  // Neither --errors nor --type is given, so these are 500 exercises with three errors each, of
  // types drawn at random.
  const task_run r = run({"--count", "500", "--seed", "2024"});
  ASSERT_EQ(r.status, 0);
  for (const std::string& line : key_lines(r.out)) {
    const answer_line a = parse_answer(line);
    ASSERT_TRUE(a.ok) << line;
    expect_decodes_to_answer(a);
  }
}

TEST(TaskExercises, FewerErrorsDecodeToTheCodeword) {
  // Zero errors stop at the zero syndrome; one or two are corrected as three are.
  for (const char* errors : {"0", "1", "2"}) {
    const task_run r = run({"--count", "6", "--seed", "9", "--errors", errors});
    ASSERT_EQ(r.status, 0);
    for (const std::string& line : key_lines(r.out)) {
      SCOPED_TRACE(line);
      const answer_line a = parse_answer(line);
      ASSERT_TRUE(a.ok);
      // Takes the code line through run_in_memory(), so the exit status and the report's closing
      // words are checked as well as the result.
      const run_result d = run_in_memory(a.code_line + "\n");
      EXPECT_EQ(d.status, 0);
      if (a.errors.empty()) {
        EXPECT_NE(d.report.find("Синдром равен 0, значит ошибок нет.\n"),
                  std::string::npos);
        // A word without errors ends at the zero-syndrome message, so the checks on the corrected
        // word below are skipped for it.
        continue;
      }
      // The success message must be the last thing in the report; finding it somewhere in the
      // middle is not enough.
      EXPECT_TRUE(
          ends_with(d.report, "Ура! Синдром равен 0, значит декодировали верно.\n"));
      EXPECT_EQ(word_of_codes(read_report(d.report).code_t), a.codeword);
    }
  }
}

TEST(TaskExercises, ErrorCountsFollowThePlan) {
  // Uses EXPECT, not ASSERT: the lambda returns a value, and ASSERT needs a function returning
  // void. A malformed line is reported and counted as having no errors.
  const auto counts_of = [](const task_run& r) {
    std::vector<std::size_t> counts;
    for (const std::string& line : key_lines(r.out)) {
      const answer_line a = parse_answer(line);
      EXPECT_TRUE(a.ok) << line;
      counts.push_back(a.errors.size());
    }
    return counts;
  };
  // Exactly the counts asked for, in an order the seed shuffles.
  std::set<std::vector<std::size_t>> orders;
  for (const char* seed : {"1", "2", "3", "4", "5", "6"}) {
    const task_run r = run({"--errors", "3:2,1:1", "--seed", seed});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::size_t> counts = counts_of(r);
    // The order has to be recorded before the sort below, which makes the list the same for each
    // seed.
    orders.insert(counts);
    std::sort(counts.begin(), counts.end());
    EXPECT_EQ(counts, (std::vector<std::size_t>{1, 3, 3})) << "seed " << seed;
  }
  // Two 3s and one 1 can stand in three orders. At least two of them must turn up among the six
  // seeds, or the plan is not being shuffled.
  EXPECT_GT(orders.size(), 1u);
  std::vector<std::size_t> homework =
      counts_of(run({"--errors", "3:20,2:6,1:4", "--seed", "9"}));
  ASSERT_EQ(homework.size(), 30u);
  EXPECT_EQ(std::count(homework.begin(), homework.end(), 3u), 20);
  EXPECT_EQ(std::count(homework.begin(), homework.end(), 2u), 6);
  EXPECT_EQ(std::count(homework.begin(), homework.end(), 1u), 4);
  // A range: every count from it, and only those.
  const std::vector<std::size_t> drawn =
      counts_of(run({"--errors", "1-3", "--count", "200", "--seed", "9"}));
  ASSERT_EQ(drawn.size(), 200u);
  // Comparing sets checks both directions: no count outside the range, and none inside it missing.
  EXPECT_EQ(std::set<std::size_t>(drawn.begin(), drawn.end()),
            (std::set<std::size_t>{1, 2, 3}));
}

// ---- Folders ---------------------------------------------------------------

TEST(TaskFolders, NamesArePaddedToTheWidthOfTheCount) {
  const struct {
    int number, count;
    const char* name;
  } cases[] = {{1, 1, "01"},    {9, 12, "09"},     {12, 12, "12"},
               {7, 100, "007"}, {100, 100, "100"}, {999, 999, "999"}};
  // The width is that of the largest number but at least two digits: 1 of 1 gives "01", 7 of 100
  // gives "007". With equal widths, sorting by name is sorting by number.
  for (const auto& c : cases) EXPECT_EQ(task_folder_name(c.number, c.count), c.name);
}

TEST(TaskFolders, EveryFolderHoldsItsCodeLine) {
  const temp_folder scratch;
  // The test does not create "class", so --out has to make the missing parent folder too.
  const fs::path out = scratch.path() / "class" / "hw";
  const task_run r = run({"--count", "12", "--seed", "3", "--out", out.string()});
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  const std::vector<std::string> lines = key_lines(r.out);
  ASSERT_EQ(lines.size(), 12u);
  // set.txt lies beside the numbered folders. The set is compared with the full listing at the
  // end, so a stray file fails as surely as a missing folder.
  std::set<std::string> expected = {"set.txt"};
  for (int n = 1; n <= 12; ++n) {
    expected.insert(task_folder_name(n, 12));
    const answer_line a = parse_answer(lines[n - 1]);
    ASSERT_TRUE(a.ok) << lines[n - 1];
    EXPECT_EQ(a.folder, task_folder_name(n, 12));
    EXPECT_EQ(read_file(out / a.folder / "code.txt"), a.code_line + "\n");
    EXPECT_EQ(names_in(out / a.folder),
              (std::set<std::string>{"answers.txt", "code.txt"}));
    // Each folder starts with an answers.txt that has no answers filled in but is already made out
    // for its own code line.
    EXPECT_EQ(read_file(out / a.folder / "answers.txt"),
              answers_file_text({}, a.code_line));
  }
  EXPECT_EQ(names_in(out), expected);
}

TEST(TaskFolders, UnwritableOutExitsOne) {
  const temp_folder scratch;
  // A plain file stands where the folder should go, so creating "01" inside it fails whatever
  // rights the user running the tests has.
  const fs::path file = scratch.path() / "not-a-folder";
  std::ofstream(file) << "x";
  const task_run r = run({"--out", file.string()});
  EXPECT_EQ(r.status, 1);
  // No key may be printed when the folders could not be made, since it would describe a set that
  // does not exist.
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err.rfind(
                "talmivo-task: cannot create folder '" + (file / "01").string() + "'", 0),
            0u)
      << r.err;
}

// The teacher's round trip with the real decoder, run in each folder.
TEST(TaskFolders, TheDecoderSolvesEveryHandedOutFolder) {
  const temp_folder scratch;
  const fs::path out = scratch.path() / "homework";
  const task_run r = run({"--count", "30", "--seed", "1", "--out", out.string()});
  ASSERT_EQ(r.status, 0);
  const std::vector<std::string> lines = key_lines(r.out);
  ASSERT_EQ(lines.size(), 30u);
  for (int n = 1; n <= 30; ++n) {
    SCOPED_TRACE(lines[n - 1]);
    const answer_line a = parse_answer(lines[n - 1]);
    ASSERT_TRUE(a.ok);
    const fs::path folder = out / task_folder_name(n, 30);
    // The cd happens in the child shell, so the test's own working directory does not change.
    // Input from /dev/null means that a read from the keyboard ends at once instead of hanging the
    // test, and console.txt keeps the decoder's output out of the test log.
    const std::string command =
        "cd '" + folder.string() + "' && '" TALMIVO_EXE "' </dev/null >console.txt";
    const int status = std::system(command.c_str());
    // system() returns a wait status, not an exit code. WEXITSTATUS means something only after a
    // normal exit, so a decoder killed by a signal has to stop here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The report on disk is converted to UTF-8 first; from there on it takes the same path as a
    // report made in memory.
    const report_answer d =
        parse_report(report_bytes_to_utf8(read_file(folder / "solution.txt")));
    EXPECT_TRUE(d.corrected);
    EXPECT_EQ(d.errors, a.errors);
    EXPECT_EQ(d.code_t, codes_of(a.codeword));
  }
}

}  // namespace
