/*
 * Runs the command line program from its arguments to its exit status. The arguments become
 * options, one seeded generator makes the exercises, and the decoder runs over them if a table or
 * reports are wanted. The folders and files are first collected, then checked, then written, and
 * the key is printed after that. Until the last step the written set can still be undone, so the
 * order of check, write, print and finish must be kept.
 */
#include "task/task.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <system_error>

#include "app/code_line.h"
#include "app/line_run.h"
#include "field/rs_code.h"
#include "report/poly_text.h"
#include "task/output_set.h"
#include "task/task_key.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* program_name = "talmivo-task";

// Only plain decimal digits: no sign, no blanks, no base prefix.
bool parse_number(const std::string& text, std::uint64_t high, std::uint64_t& value) {
  if (text.empty() || text[0] < '0' || text[0] > '9') return false;
  std::uint64_t v = 0;
  const char* end = text.data() + text.size();
  const auto [stop, ec] = std::from_chars(text.data(), end, v);
  // The whole text must be used up and the number must fit: "12x" stops early, and a number too
  // long for 64 bits sets ec. high itself is allowed, leading zeros are too, so "007" gives 7.
  // value changes only on success.
  if (ec != std::errc() || stop != end || v > high) return false;
  value = v;
  return true;
}

bool starts_with(const std::string& s, const char* prefix) {
  return s.rfind(prefix, 0) == 0;
}

bool set_option(const std::string& name, const std::string& value, task_options& options,
                std::string& message) {
  std::uint64_t n = 0;
  if (name == "--type") {
    // A value of any other length becomes '\0', which is in neither range and so ends in the
    // error. Both cases give the same index: C and c are 2, J and j are 9.
    const char c = value.size() == 1 ? value[0] : '\0';
    if (c >= 'A' && c <= 'J') {
      options.g_type = c - 'A';
    } else if (c >= 'a' && c <= 'j') {
      options.g_type = c - 'a';
    } else {
      message = "--type must be one letter from A to J, not '" + value + "'";
      return false;
    }
  } else if (name == "--errors") {
    if (!parse_number(value, 3, n)) {
      message = "--errors must be a whole number from 0 to 3, not '" + value + "'";
      return false;
    }
    options.errors = static_cast<int>(n);
  } else if (name == "--count") {
    // parse_number has only an upper limit, so 0 is turned away here.
    if (!parse_number(value, task_max_count, n) || n == 0) {
      message = "--count must be a whole number from 1 to " +
                std::to_string(task_max_count) + ", not '" + value + "'";
      return false;
    }
    options.count = static_cast<int>(n);
  } else if (name == "--seed") {
    // The limit is the largest 32-bit number, so the cast below loses nothing.
    if (!parse_number(value, 0xFFFFFFFFu, n)) {
      message = "--seed must be a whole number from 0 to 4294967295, not '" + value + "'";
      return false;
    }
    options.seed = static_cast<std::uint32_t>(n);
  } else if (name == "--out") {
    options.out_dir = value;
  } else if (name == "--csv") {
    options.csv_file = value;
  } else {
    // Everything not named above lands here, which is right for --reports alone. It rests on
    // parse_task_options passing only names from with_value; an option added to that list needs
    // its own branch here, or its value would become the reports folder.
    options.reports_dir = value;
  }
  return true;
}

std::uint32_t fresh_seed() {
  // Some older Windows runtimes give a fixed sequence from random_device;
  // the clock keeps two runs apart there.
  const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
  return std::random_device{}() ^ static_cast<std::uint32_t>(ticks);
}

}  // namespace

task_parse parse_task_options(const std::vector<std::string>& args, task_options& options,
                              std::string& message) {
  static const char* const with_value[] = {"--type", "--errors", "--count",  "--seed",
                                           "--out",  "--csv",    "--reports"};
  // Arguments are taken from left to right and the first decisive one ends the parsing: --help
  // before a bad option shows the help, after it the error stands. For an option given twice the
  // later value counts. On an error options may already be partly filled.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") return task_parse::help;
    // Caught here for a clearer message; further down it would be called an unknown option.
    if (starts_with(arg, "--help=")) {
      message = "option --help takes no value";
      return task_parse::error;
    }
    if (arg == "--version") return task_parse::version;
    if (starts_with(arg, "--version=")) {
      message = "option --version takes no value";
      return task_parse::error;
    }
    if (arg == "--force") {
      options.force = true;
      continue;
    }
    if (starts_with(arg, "--force=")) {
      message = "option --force takes no value";
      return task_parse::error;
    }
    if (!starts_with(arg, "-") || arg == "-") {
      message = "unexpected argument '" + arg + "'";
      return task_parse::error;
    }
    const std::size_t eq = arg.find('=');
    // Without '=' eq is npos and the name is the whole argument. The split is at the first '=', so
    // --out=a=b gives the folder a=b.
    const std::string name = arg.substr(0, eq);
    if (std::find(std::begin(with_value), std::end(with_value), name) ==
        std::end(with_value)) {
      message = "unknown option '" + name + "'";
      return task_parse::error;
    }
    std::string value;
    // The value follows '=' or is the next argument, which i then skips. A next argument with two
    // dashes is taken for an option, so "--out --force" lacks a value, while "--errors -1" passes
    // -1 on and gets the message about the range. A value that does begin with two dashes can be
    // given after '='.
    if (eq != std::string::npos) {
      value = arg.substr(eq + 1);
    } else if (i + 1 < args.size() && !starts_with(args[i + 1], "--")) {
      value = args[++i];
    }
    // Covers both a missing value and an empty one, as in "--out=" or an empty argument.
    if (value.empty()) {
      message = "option " + name + " needs a value";
      return task_parse::error;
    }
    if (!set_option(name, value, options, message)) return task_parse::error;
  }
  return task_parse::run;
}

// The answer part follows the code line after two blanks. With no errors there are no positions or
// values to list, so the line ends in "no errors".
std::string task_answer_line(const task_exercise& e) {
  std::string line = task_code_line(e) + "  codeword " + word_to_hex(e.codeword);
  if (e.error_count() == 0) return line + "  no errors";
  return line + "  positions " + codes_text(e.positions) + "  values " +
         codes_text(e.values);
}

std::string task_key_line(const task_exercise& e, int number, int count) {
  return task_folder_name(number, count) + "  " + task_answer_line(e);
}

std::string task_folder_name(int number, int count) {
  // The width follows the largest number of the set, with two digits at least, so that the folders
  // sort in order: number 7 is 07 in a set of 30 and 007 in a set of 120.
  const std::size_t width = std::max<std::size_t>(2, std::to_string(count).size());
  std::string name = std::to_string(number);
  // The min keeps the unsigned subtraction from wrapping when number has more digits than count:
  // 100 in a set of 5 gets no zeros and stays 100.
  return std::string(width - std::min(width, name.size()), '0') + name;
}

// Has no line end of its own: the help text goes on with one, and run_task adds one in its error
// output.
std::string task_usage_line() {
  return std::string("usage: ") + program_name +
         " [--type LETTER] [--errors N] [--count N] [--seed N]\n"
         "                    [--out DIR] [--csv FILE] [--reports DIR] [--force]\n"
         "       " +
         program_name + " --version";
}

// TALMIVO_VERSION is the project's version, given by the build.
std::string task_version_line() {
  return std::string(program_name) + " " + TALMIVO_VERSION;
}

std::string task_help_text() {
  return task_usage_line() + R"(

Makes exercises for talmivo: received words of the Reed-Solomon code of
length 15 over GF(16) with 6 check symbols, each with its answer.

  --type LETTER  generator-polynomial type, A..J, also written a..j
                 (default: a random type for every exercise)
  --errors N     symbol errors in every word, 0..3 (default 3: the report
                 of talmivo then works out the whole algebraic decoding)
  --count N      number of exercises, 1..999 (default 1); no two of them
                 have the same received word
  --seed N       0..4294967295; the same seed gives the same exercises
                 (default: a new random set on every run)
  --out DIR      write DIR/01/code.txt, DIR/02/code.txt, ..., each ready
                 for talmivo: the folders to hand out
  --csv FILE     write the checkpoint table for grading (see below)
  --reports DIR  write DIR/01/solution.txt, ...: the very report talmivo
                 writes in each folder of --out; keep it to yourself
  --force        let --out and --reports replace the numbered folders of a
                 folder that already holds something (anything else there
                 stays), and --csv replace its file
  --help         show this text
  --version      show the version of talmivo-task

Every exercise is printed as one line, for example
  01  00000C000070030 C  codeword 000000000000000  positions 2 5 10  values 3 7 12
First the name of its folder, then the line for code.txt (15 hex digits, a
blank, the type letter), then the answer: the codeword that was sent, in
the same hex digits; the error positions as symbol numbers counted from 1,
in ascending order (symbol 1 is the last digit of the word, symbol 15 the
first); and the error value at each of these positions as an element code
in decimal, as the report of talmivo prints it (code k stands for
alpha^(k-1)).

The table of --csv has one row per exercise, comma-separated, lines ending
in CR LF, under the header
  number,folder,code_line,type,sent,error_positions,error_values,
  syndrome,sigma,omega,roots,positions,values,corrected
(one line in the file). From syndrome to values each cell holds the report's
own line of that step: element codes in decimal, single blanks between
them, polynomials highest power first without leading zeros, the roots,
positions and values in the report's order. A step the report does not
reach leaves its cell empty. corrected is the word the report ends with.

Nothing is half written: every folder and file is written in full beside
its place and moved in at the end, and the key is printed only then. A
folder that already holds anything, or an existing --csv file, stops the
run with exit status 2 unless --force is given. Any failure leaves
everything as it was, prints no key and exits with status 1.

With 1 or 2 errors the report of talmivo finds the word by its exhaustive
search instead; with 0 it stops at the zero syndrome.
)";
}

// Returns the exit status: 0 for success, help and version, 2 for bad arguments or a refused
// output, 1 for a failure while checking, writing or printing. Messages about errors go to err, so
// that out carries just the key or the text asked for.
int run_task(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  task_options options;
  std::string message;
  switch (parse_task_options(args, options, message)) {
    case task_parse::help:
      out << task_help_text();
      return 0;
    case task_parse::version:
      out << task_version_line() << '\n';
      return 0;
    case task_parse::error:
      err << program_name << ": " << message << '\n'
          << task_usage_line() << '\n'
          << "Try '" << program_name << " --help' for more.\n";
      return 2;
    case task_parse::run:
      break;
  }

  // The seed alone decides what the generator gives, so the order and number of draws are part of
  // what a seed means: changing them changes the set that an old seed makes.
  std::mt19937 rng(options.seed ? *options.seed : fresh_seed());
  // The lambda holds rng by reference, so each call goes on where the last one stopped; a copy
  // would make the same exercise again. Without --type it passes -1 in place of a type.
  const std::vector<task_exercise> exercises = make_exercise_set(
      [&] { return *make_exercise(rng, options.g_type.value_or(-1), options.errors); },
      options.count);

  // Taken from the set itself and used for every folder name below, so that --out, --reports and
  // the key agree on the width of the numbers.
  const int count = static_cast<int>(exercises.size());

  // The reports and the table come from one run of the decoder's stages per
  // exercise, on the very code.txt the folder gets.
  std::vector<line_run> runs;
  // runs stays empty when neither output is wanted, so it may be indexed only under the same two
  // conditions. Its entries are in the order of exercises.
  if (!options.csv_file.empty() || !options.reports_dir.empty())
    for (const task_exercise& e : exercises) runs.push_back(run_line(task_code_file(e)));

  output_set outputs;
  // Outputs are only collected here; nothing is written until outputs.write. The file names are
  // relative to the folder of the option, as in 01/code.txt.
  if (!options.out_dir.empty()) {
    std::vector<output_file> files;
    for (int n = 0; n < count; ++n)
      files.push_back({fs::path(task_folder_name(n + 1, count)) / "code.txt",
                       task_code_file(exercises[n])});
    outputs.add_folder("--out", options.out_dir, std::move(files));
  }
  if (!options.reports_dir.empty()) {
    std::vector<output_file> files;
    for (int n = 0; n < count; ++n)
      files.push_back({fs::path(task_folder_name(n + 1, count)) / "solution.txt",
                       runs[n].report.bytes});
    outputs.add_folder("--reports", options.reports_dir, std::move(files));
  }
  if (!options.csv_file.empty())
    outputs.add_file("--csv", options.csv_file, task_csv(exercises, runs));

  // Comes before the writing, so that a refusal leaves nothing to take back. A refusal ends with
  // 2, like bad arguments, and a failed check with 1.
  switch (outputs.check(options.force, message)) {
    case output_set::verdict::refused:
      err << program_name << ": " << message << '\n';
      return 2;
    case output_set::verdict::failed:
      err << program_name << ": " << message << '\n';
      return 1;
    case output_set::verdict::ok:
      break;
  }
  if (!outputs.write(message)) {
    err << program_name << ": " << message << '\n';
    return 1;
  }
  // The key only once every folder is in place; a key that cannot be
  // printed takes the set back with it.
  for (int n = 0; n < count; ++n)
    out << task_key_line(exercises[n], n + 1, count) << '\n';
  // Output is buffered, so a full disk or a closed pipe may show only at the flush. Testing out
  // before it could miss the failure.
  out.flush();
  if (!out) {
    outputs.undo();
    err << program_name << ": cannot write the key to the output\n";
    return 1;
  }
  // Called only after the key is out, since undo is what a failed key still needs.
  outputs.finish();
  return 0;
}
