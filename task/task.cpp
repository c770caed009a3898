#include "task/task.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <system_error>

#include "app/code_line.h"
#include "app/line_run.h"
#include "exercise/answers_file.h"
#include "field/rs_code.h"
#include "report/poly_text.h"
#include "report/utf8.h"
#include "task/grade.h"
#include "task/output_set.h"
#include "task/platform.h"
#include "task/set_record.h"
#include "task/sheets.h"
#include "task/table.h"
#include "task/task_csv.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* program_name = "talmivo-task";

// Only plain decimal digits: no sign, no blanks, no base prefix.
bool parse_number(const std::string& text, std::uint64_t high, std::uint64_t& value) {
  if (text.empty() || text[0] < '0' || text[0] > '9') return false;
  std::uint64_t v = 0;
  const char* end = text.data() + text.size();
  const auto [stop, ec] = std::from_chars(text.data(), end, v);
  if (ec != std::errc() || stop != end || v > high) return false;
  value = v;
  return true;
}

bool starts_with(const std::string& s, const char* prefix) {
  return s.rfind(prefix, 0) == 0;
}

// "3", "1-3", or "3:20,2:6,1:4".
bool parse_errors(const std::string& text, error_plan& plan) {
  std::uint64_t a = 0, b = 0;
  plan = error_plan();
  if (text.find(':') == std::string::npos) {
    const std::size_t dash = text.find('-');
    if (dash == std::string::npos) {
      if (!parse_number(text, max_errors, a)) return false;
      plan.low = plan.high = static_cast<int>(a);
      return true;
    }
    if (!parse_number(text.substr(0, dash), max_errors, a) ||
        !parse_number(text.substr(dash + 1), max_errors, b) || a > b)
      return false;
    plan.low = static_cast<int>(a);
    plan.high = static_cast<int>(b);
    return true;
  }
  for (std::size_t at = 0; at <= text.size();) {
    std::size_t end = text.find(',', at);
    if (end == std::string::npos) end = text.size();
    const std::string part = text.substr(at, end - at);
    const std::size_t colon = part.find(':');
    if (colon == std::string::npos ||
        !parse_number(part.substr(0, colon), max_errors, a) ||
        !parse_number(part.substr(colon + 1), task_max_count, b) || b == 0)
      return false;
    plan.exact.emplace_back(static_cast<int>(a), static_cast<int>(b));
    at = end + 1;
  }
  return true;
}

bool set_option(const std::string& name, const std::string& value, task_options& options,
                std::string& message) {
  std::uint64_t n = 0;
  if (name == "--type") {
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
    if (!parse_errors(value, options.errors)) {
      message =
          "--errors must be a number from 0 to 3, a range such as 1-3, or counts such as "
          "3:20,2:6,1:4 (errors:exercises), not '" +
          value + "'";
      return false;
    }
  } else if (name == "--count") {
    if (!parse_number(value, task_max_count, n) || n == 0) {
      message = "--count must be a whole number from 1 to " +
                std::to_string(task_max_count) + ", not '" + value + "'";
      return false;
    }
    options.count = static_cast<int>(n);
  } else if (name == "--seed") {
    if (!parse_number(value, 0xFFFFFFFFu, n)) {
      message = "--seed must be a whole number from 0 to 4294967295, not '" + value + "'";
      return false;
    }
    options.seed = static_cast<std::uint32_t>(n);
  } else if (name == "--out") {
    options.out_dir = value;
  } else if (name == "--csv") {
    options.csv_file = value;
  } else if (name == "--reports") {
    options.reports_dir = value;
  } else if (name == "--key") {
    options.key_file = value;
  } else if (name == "--xlsx") {
    if (!xlsx_available()) {
      message = xlsx_unavailable();
      return false;
    }
    options.xlsx_file = value;
  } else if (name == "--sheets") {
    options.sheets_file = value;
  } else if (name == "--cards") {
    options.cards_file = value;
  } else if (name == "--roster") {
    options.roster_file = value;
  } else if (name == "--grade") {
    options.grade_dir = value;
  } else {
    message = "unknown option '" + name + "'";
    return false;
  }
  return true;
}

// What the options say together, once each is read.
bool options_agree(const task_options& o, const std::vector<std::string>& given,
                   std::string& message) {
  if (!o.grade_dir.empty()) {
    for (const std::string& name : given)
      if (name != "--grade" && name != "--csv" && name != "--xlsx" && name != "--force") {
        message = "--grade takes only --csv, --xlsx and --force, not " + name;
        return false;
      }
    return true;
  }
  const int total = o.errors.exact_total();
  if (!o.errors.exact.empty() && total > task_max_count) {
    message = "--errors makes " + std::to_string(total) + " exercises, more than " +
              std::to_string(task_max_count);
    return false;
  }
  if (!o.errors.exact.empty() && o.count && *o.count != total) {
    message = "--count " + std::to_string(*o.count) +
              " does not match --errors, which makes " + std::to_string(total) +
              " exercises; leave --count out, or make them agree";
    return false;
  }
  return true;
}

std::uint32_t fresh_seed() {
  // Some older Windows runtimes give a fixed sequence from random_device;
  // the clock keeps two runs apart there.
  const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
  return std::random_device{}() ^ static_cast<std::uint32_t>(ticks);
}

// The names of --roster: UTF-8, one a line, a byte order mark allowed;
// blanks around a name and empty lines do not count.
bool read_roster(const std::string& file, std::vector<std::string>& names,
                 std::string& message) {
  std::string bytes;
  std::error_code ec;
  if (!read_bytes(path_of(file), bytes, ec)) {
    message = "cannot read --roster '" + file + "': " + ec.message();
    return false;
  }
  if (starts_with(bytes, "\xEF\xBB\xBF")) bytes.erase(0, 3);
  int number = 0;
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t end = bytes.find('\n', at);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(at, end - at);
    at = end + 1;
    ++number;
    for (std::size_t pos = 0; pos < line.size();) {
      const std::uint32_t cp = decode_utf8(line, pos);
      if (cp == invalid_code_point || (cp < 0x20 && cp != '\t' && cp != '\r') ||
          cp == 0x7F) {
        message = "--roster '" + file + "', line " + std::to_string(number) +
                  ": not a name in UTF-8 text";
        return false;
      }
    }
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) continue;
    const std::size_t last = line.find_last_not_of(" \t\r");
    names.push_back(line.substr(first, last - first + 1));
  }
  return true;
}

}  // namespace

int error_plan::exact_total() const {
  int total = 0;
  for (const auto& [errors, exercises] : exact) total += exercises;
  return total;
}

task_parse parse_task_options(const std::vector<std::string>& args, task_options& options,
                              std::string& message) {
  static const char* const with_value[] = {
      "--type", "--errors", "--count",  "--seed",  "--out",    "--csv",  "--reports",
      "--key",  "--xlsx",   "--sheets", "--cards", "--roster", "--grade"};
  std::vector<std::string> given;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") return task_parse::help;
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
      given.push_back(arg);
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
    const std::string name = arg.substr(0, eq);
    if (std::find(std::begin(with_value), std::end(with_value), name) ==
        std::end(with_value)) {
      message = "unknown option '" + name + "'";
      return task_parse::error;
    }
    std::string value;
    if (eq != std::string::npos) {
      value = arg.substr(eq + 1);
    } else if (i + 1 < args.size() && !starts_with(args[i + 1], "--")) {
      value = args[++i];
    }
    if (value.empty()) {
      message = "option " + name + " needs a value";
      return task_parse::error;
    }
    if (!set_option(name, value, options, message)) return task_parse::error;
    given.push_back(name);
  }
  return options_agree(options, given, message) ? task_parse::run : task_parse::error;
}

std::string task_answer_line(const task_exercise& e) {
  std::string line = task_code_line(e) + "  codeword " + word_to_hex(e.codeword);
  if (e.error_count() == 0) return line + "  no errors";
  return line + "  positions " + codes_text(e.positions) + "  values " +
         codes_text(e.values);
}

std::string task_key_line(const task_exercise& e, int number, int count,
                          const std::string& name) {
  return task_folder_name(number, count) + "  " + (name.empty() ? "" : name + "  ") +
         task_answer_line(e);
}

std::string task_key_text(const std::vector<task_exercise>& exercises,
                          const std::vector<std::string>& names, std::uint32_t seed) {
  std::string key = "# " + task_version_line() + ", seed " + std::to_string(seed) + "\n";
  const int count = static_cast<int>(exercises.size());
  for (int n = 0; n < count; ++n)
    key += task_key_line(exercises[n], n + 1, count,
                         n < static_cast<int>(names.size()) ? names[n] : "") +
           "\n";
  return key;
}

std::string task_folder_name(int number, int count) {
  const std::size_t width = std::max<std::size_t>(2, std::to_string(count).size());
  std::string name = std::to_string(number);
  return std::string(width - std::min(width, name.size()), '0') + name;
}

std::string task_usage_line() {
  const std::string p = program_name;
  return "usage: " + p +
         " [--type LETTER] [--errors N|A-B|N:K,...] [--count N] [--seed N]\n"
         "                    [--out DIR] [--key FILE] [--csv FILE] [--xlsx FILE]\n"
         "                    [--reports DIR] [--sheets FILE] [--cards FILE]\n"
         "                    [--roster FILE] [--force]\n"
         "       " +
         p + " --grade DIR [--csv FILE] [--xlsx FILE] [--force]\n       " + p +
         " --version";
}

// TALMIVO_VERSION is the project's version, given by the build.
std::string task_version_line() {
  return std::string(program_name) + " " + TALMIVO_VERSION;
}

std::string task_help_text() {
  return task_usage_line() + R"(

Makes exercises for talmivo: received words of the Reed-Solomon code of
length 15 over GF(16) with 6 check symbols, each with its answer; and
grades the answers the students hand back.

Making a set:
  --type LETTER  generator-polynomial type, A..J, also written a..j
                 (default: a random type for every exercise)
  --errors N     symbol errors in every word, 0..3 (default 3)
  --errors A-B   each exercise's count drawn from A..B, e.g. 1-3
  --errors N:K,...  exactly K exercises with N errors, e.g. 3:20,2:6,1:4
                 (30 exercises, in an order the seed shuffles); --count may
                 then be left out, and if given must be their sum
  --count N      number of exercises, 1..999 (default: as --errors N:K or
                 --roster say, else 1); no two have the same received word
  --seed N       0..4294967295; the same seed and options give the same set
                 (default: a new seed, printed to standard error as
                 "seed: N")
  --out DIR      write DIR/01/code.txt and DIR/01/answers.txt (the empty
                 answer form), DIR/02/..., each ready for talmivo: the
                 folders to hand out; and DIR/set.txt (below)
  --key FILE     write the key to FILE instead of standard output
  --csv FILE     write the checkpoint table for grading (see below)
  --xlsx FILE    the same table as a spreadsheet, every cell text
  --reports DIR  write DIR/01/solution.txt, ...: the very report talmivo
                 writes in each folder of --out; keep it to yourself
  --sheets FILE  write FILE (HTML) with one printable page per exercise:
                 the word and boxes for the seven checkpoints, no answers
  --cards FILE   write FILE (HTML) with one answer card per exercise, for
                 the teacher
  --roster FILE  names, one a line (UTF-8): the n-th name goes with
                 exercise n in the key, the tables, the sheets and the
                 cards; more names than exercises is an error
  --force        let the run replace what an earlier run wrote (see below)

Grading:
  --grade DIR    judge DIR/01/answers.txt against DIR/01/code.txt, and so
                 on for every numbered folder, as the web page's self-check
                 judges; print how many got each checkpoint right, and
                 write the verdicts with --csv and --xlsx

  --help         show this text
  --version      show the version of talmivo-task

The key starts with the line "# talmivo-task VERSION, seed N", then has
one line per exercise, for example
  01  00000C000070030 C  codeword 000000000000000  positions 2 5 10  values 3 7 12
First the name of its folder (and the student's name, with --roster), then
the line for code.txt (15 hex digits, a blank, the type letter), then the
answer: the codeword that was sent, in the same hex digits; the error
positions as symbol numbers counted from 1, in ascending order (symbol 1
is the last digit of the word, symbol 15 the first); and the error value
at each of these positions as an element code in decimal, as the report of
talmivo prints it (code k stands for alpha^(k-1)).

The table of --csv has one row per exercise, comma-separated, lines ending
in CR LF, under the header
  number,folder,code_line,type,sent,error_positions,error_values,
  syndrome,sigma,omega,roots,positions,values,corrected
(one line in the file; with --roster a column name follows folder, and
the file is UTF-8 with a byte order mark). From syndrome to values each
cell holds the report's own line of that step: element codes in decimal,
single blanks between them, polynomials highest power first without
leading zeros, the roots, positions and values in the report's order. A
step the report does not reach leaves its cell empty. corrected is the
word the report ends with.

set.txt records the seed, the command, the roster and the SHA-256 of every
file the run wrote. Nothing is half written: every folder and file is
written in full beside its place and moved in at the end, and the key is
printed only then. A folder that already holds anything, or an existing
file, stops the run with exit status 2 unless --force is given; --force
then replaces only what a set.txt lists unchanged (in a set made before
set.txt, numbered folders that hold nothing but code.txt), and a student's
file or a filled-in answers.txt stops the run instead. With --grade,
--force replaces the --csv and --xlsx files. Any failure, or Ctrl+C,
leaves everything as it was, prints no key and exits with status 1 (or
dies of the signal).

Every count of errors is worked out by the report of talmivo: with 1, 2 or
3 errors the algebra finds as many roots, positions and values; with 0 it
stops at the zero syndrome.
)";
}

namespace {

// The set as --errors plans it: an exact plan shuffled first, by the seed.
std::vector<task_exercise> make_set(const task_options& o, int count, std::mt19937& rng) {
  std::vector<int> errors_of;
  for (const auto& [errors, exercises] : o.errors.exact)
    errors_of.insert(errors_of.end(), static_cast<std::size_t>(exercises), errors);
  for (int n = static_cast<int>(errors_of.size()) - 1; n > 0; --n)
    std::swap(errors_of[n], errors_of[draw_below(rng, n + 1)]);
  const int type = o.g_type.value_or(-1);
  return make_exercise_set(
      [&](int n) {
        int errors = o.errors.low;
        if (!errors_of.empty()) {
          errors = errors_of[n];
        } else if (o.errors.high > o.errors.low) {
          errors += draw_below(rng, o.errors.high - o.errors.low + 1);
        }
        return *make_exercise(rng, type, errors);
      },
      count);
}

int run_set(const std::vector<std::string>& args, const task_options& options,
            std::ostream& out, std::ostream& err) {
  std::string message;
  std::vector<std::string> names;
  if (!options.roster_file.empty() && !read_roster(options.roster_file, names, message)) {
    err << program_name << ": " << message << '\n';
    return 2;
  }
  const int count = !options.errors.exact.empty() ? options.errors.exact_total()
                    : options.count               ? *options.count
                    : !names.empty()
                        ? std::min<int>(static_cast<int>(names.size()), task_max_count)
                        : 1;
  if (static_cast<int>(names.size()) > count) {
    err << program_name << ": --roster '" << options.roster_file << "' has "
        << names.size() << " names, more than the " << count << " exercises of the set\n";
    return 2;
  }

  const std::uint32_t seed = options.seed ? *options.seed : fresh_seed();
  std::mt19937 rng(seed);
  const std::vector<task_exercise> exercises = make_set(options, count, rng);
  const bool roster = !options.roster_file.empty();

  // The reports, tables and cards come from one decoding per exercise, of the
  // very code.txt the folder gets.
  std::vector<decoding> decoded;
  if (!options.csv_file.empty() || !options.xlsx_file.empty() ||
      !options.reports_dir.empty() || !options.cards_file.empty())
    for (const task_exercise& e : exercises) decoded.push_back(decode_exercise(e));

  // The hidden names of the write are drawn apart from the set's seed.
  std::mt19937 hidden(fresh_seed());
  output_set outputs(hidden);
  std::vector<std::pair<std::string, std::string>> roster_lines;
  for (std::size_t n = 0; n < names.size(); ++n)
    roster_lines.emplace_back(task_folder_name(static_cast<int>(n) + 1, count), names[n]);
  outputs.set_record_head(set_record_head(seed, args, roster_lines));
  if (!options.out_dir.empty()) {
    const std::string form = answers_file_text({}, "");
    std::vector<output_file> files;
    for (int n = 0; n < count; ++n) {
      const fs::path folder = task_folder_name(n + 1, count);
      files.push_back({folder / "code.txt", task_code_file(exercises[n])});
      files.push_back({folder / "answers.txt", form});
    }
    outputs.add_folder("--out", options.out_dir, std::move(files), "code.txt");
  }
  if (!options.reports_dir.empty()) {
    std::vector<output_file> files;
    for (int n = 0; n < count; ++n)
      files.push_back({fs::path(task_folder_name(n + 1, count)) / "solution.txt",
                       render_report(decoded[n]).bytes});
    outputs.add_folder("--reports", options.reports_dir, std::move(files),
                       "solution.txt");
  }
  const std::string key = task_key_text(exercises, names, seed);
  if (!options.key_file.empty()) outputs.add_file("--key", options.key_file, key);
  if (!options.csv_file.empty() || !options.xlsx_file.empty()) {
    const text_table table = task_table(exercises, decoded, names, roster);
    if (!options.csv_file.empty())
      outputs.add_file("--csv", options.csv_file, csv_text(table, roster));
    if (!options.xlsx_file.empty()) {
      std::string bytes;
      if (!xlsx_bytes(table, bytes, message)) {
        err << program_name << ": " << message << '\n';
        return 1;
      }
      outputs.add_file("--xlsx", options.xlsx_file, std::move(bytes));
    }
  }
  if (!options.sheets_file.empty())
    outputs.add_file("--sheets", options.sheets_file, sheets_html(exercises, names));
  if (!options.cards_file.empty())
    outputs.add_file("--cards", options.cards_file,
                     cards_html(exercises, decoded, names));

  if (const int status = put_in_place(outputs, options.force, err)) return status;
  // The key only once every folder is in place; a key that cannot be
  // printed takes the set back with it.
  if (options.key_file.empty()) {
    out << key;
    out.flush();
    if (!out) {
      err << program_name << ": cannot write the key to the output\n";
      say_each(err, outputs.undo());
      return 1;
    }
  }
  // The set is in place and the key written: what could not be tidied away
  // is said, but the run did its work.
  say_each(err, outputs.finish());
  if (!options.seed) err << "seed: " << seed << '\n';
  return 0;
}

}  // namespace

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
  if (!options.grade_dir.empty()) return run_grade(options, out, err);
  return run_set(args, options, out, err);
}
