/*
 * Turns the argument list into a filled task_options, or into a message that says why not.
 * parse_task_options goes through the arguments from left to right, splits each into name and
 * value and hands the pair to set_option, which checks that value by itself and stores it. The
 * names are gathered on the way, and options_agree looks at the combination once the last one is
 * read, so the order of options does not matter to it. The first error ends the reading and leaves
 * the options read so far in place.
 */
#include "task/options.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "field/rs_code.h"
#include "task/sheets.h"
#include "task/starts_with.h"
#include "task/table.h"

namespace {

// Only plain decimal digits: no sign, no blanks, no base prefix, as
// from_chars of an unsigned number takes them, the whole text.
bool parse_number(const std::string& text, std::uint64_t high, std::uint64_t& value) {
  std::uint64_t v = 0;
  const char* end = text.data() + text.size();
  const auto [stop, ec] = std::from_chars(text.data(), end, v);
  // An empty text or a number beyond 64 bits sets ec, and "3x" leaves stop before the end. The
  // caller's value is written only after these tests, so a refused text leaves it as it was.
  if (ec != std::errc() || stop != end || v > high) return false;
  value = v;
  return true;
}

// "3", "1-3", or "3:20,2:6,1:4".
bool parse_errors(const std::string& text, error_plan& plan) {
  std::uint64_t a = 0, b = 0;
  // Starts afresh, so that a second --errors replaces the first one's counts instead of adding to
  // them.
  plan = error_plan();
  if (text.find(':') == std::string::npos) {
    const std::size_t dash = text.find('-');
    if (dash == std::string::npos) {
      if (!parse_number(text, max_errors, a)) return false;
      plan.low = plan.high = static_cast<int>(a);
      return true;
    }
    // "1-3" is cut into "1" and "3". "3-1" fails on a > b, and "-3" fails because the part before
    // the dash is empty.
    if (!parse_number(text.substr(0, dash), max_errors, a) ||
        !parse_number(text.substr(dash + 1), max_errors, b) || a > b)
      return false;
    plan.low = static_cast<int>(a);
    plan.high = static_cast<int>(b);
    return true;
  }
  // The loop also runs with at equal to the size, which happens after a trailing comma: "3:20,"
  // has five characters, at becomes 5, and the empty part without a colon is refused. After a
  // proper last part, at is one past the size and the loop ends.
  for (std::size_t at = 0; at <= text.size();) {
    std::size_t end = text.find(',', at);
    if (end == std::string::npos) end = text.size();
    const std::string part = text.substr(at, end - at);
    const std::size_t colon = part.find(':');
    // Zero errors may be asked for, but not zero exercises. A second colon stays in the right-hand
    // part, where parse_number refuses it. Each count is bounded here, their sum only in
    // options_agree.
    if (colon == std::string::npos ||
        !parse_number(part.substr(0, colon), max_errors, a) ||
        !parse_number(part.substr(colon + 1), task_max_count, b) || b == 0)
      return false;
    plan.exact.emplace_back(static_cast<int>(a), static_cast<int>(b));
    at = end + 1;
  }
  return true;
}

// Expects a name that is in with_value of parse_task_options and a value that is not empty. A name
// added to that list needs its own branch here, or its value would be read as a page address.
bool set_option(const std::string& name, const std::string& value, task_options& options,
                std::string& message) {
  std::uint64_t n = 0;
  if (name == "--type") {
    // A value of another length becomes '\0', which lies in neither range, so one message serves
    // "", "K" and "AB". "C" and "c" both give 2.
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
    options.errors_given = true;
  } else if (name == "--count") {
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
  } else if (name == "--reports") {
    options.reports_dir = value;
  } else if (name == "--key") {
    options.key_file = value;
  } else if (name == "--xlsx") {
    // Asked as soon as the option is read, so the run ends with the reason before any output is
    // begun.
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
  } else if (name == "--extend") {
    options.extend_dir = value;
  } else if (name == "--answers") {
    options.answers_dir = value;
  } else if (name == "--report") {
    options.report_file = value;
  } else if (name == "--moodle") {
    options.moodle_file = value;
  } else {
    // --page-url, the last of with_value: no other name gets here.
    options.page_url = page_address(value, message);
    // An empty address is the sign of failure; the message is then left to page_address, which was
    // given it above.
    if (options.page_url.empty()) return false;
  }
  return true;
}

// What the options say together, once each is read.
bool options_agree(const task_options& o, const std::vector<std::string>& given,
                   std::string& message) {
  // The grading's options, and only they, go with --grade; --force goes
  // with anything, and is not among the given.
  static const char* const grading[] = {"--grade", "--answers", "--csv",
                                        "--xlsx",  "--report",  "--moodle"};
  const auto of_grading = [](const std::string& name) {
    return std::find(std::begin(grading), std::end(grading), name) != std::end(grading);
  };
  // A grading run is judged here alone: the checks further down concern making a set, and are
  // skipped by the return. --grade is itself among the given names, which is why the list of
  // grading options holds it.
  if (!o.grade_dir.empty()) {
    for (const std::string& name : given)
      if (!of_grading(name)) {
        message =
            "--grade takes only --answers, --csv, --xlsx, --report, --moodle and "
            "--force, "
            "not " +
            name;
        return false;
      }
    return true;
  }
  // --csv and --xlsx also serve when a set is made, so only the other grading options are refused
  // without --grade.
  for (const std::string& name : given)
    if (name == "--answers" || name == "--report" || name == "--moodle") {
      message = name + " goes with --grade";
      return false;
    }
  if (!o.extend_dir.empty()) {
    // The set's folders, tables and reports stay as they are, and its seed
    // is recorded: only the new exercises' key, sheets and cards are made.
    for (const std::string& name : given)
      if (name == "--out" || name == "--reports" || name == "--csv" || name == "--xlsx" ||
          name == "--seed") {
        message = "--extend adds to the set in its folder, and takes no " + name;
        return false;
      }
  }
  if (!o.page_url.empty() && o.sheets_file.empty()) {
    message = "--page-url is the address the sheets link to; give --sheets FILE too";
    return false;
  }
  // A plan without exact counts gives 0 and passes both tests below. "3:600,2:600" passes
  // parse_errors part by part and is stopped here with 1200.
  const int total = o.errors.exact_total();
  if (total > task_max_count) {
    message = "--errors makes " + std::to_string(total) + " exercises, more than " +
              std::to_string(task_max_count);
    return false;
  }
  // With --extend, --count is the new total and the counts are the new
  // exercises': they are compared once the set is read.
  if (!o.errors.exact.empty() && o.count && *o.count != total && o.extend_dir.empty()) {
    // For example --count 20 with --errors 3:20,2:6,1:4, which makes 20 + 6 + 4 = 30.
    message = "--count " + std::to_string(*o.count) +
              " does not match --errors, which makes " + std::to_string(total) +
              " exercises; leave --count out, or make them agree";
    return false;
  }
  return true;
}

}  // namespace

// Gives 0 when exact is empty, as after "3" or "1-3", where the number of exercises comes from
// elsewhere.
int error_plan::exact_total() const {
  int total = 0;
  for (const auto& [errors, exercises] : exact) total += exercises;
  return total;
}

task_parse parse_task_options(const std::vector<std::string>& args, task_options& options,
                              std::string& message) {
  static const char* const with_value[] = {
      "--type", "--errors", "--count", "--seed", "--out", "--csv", "--reports", "--key",
      "--xlsx", "--sheets", "--cards", "--roster", "--grade", "--extend", "--page-url",
      // the grading's
      "--answers", "--report", "--moodle"};
  std::vector<std::string> given;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Help and version end the reading at once: what follows them is not checked, while a mistake
    // before them has already been returned as an error.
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
      continue;
    }
    if (starts_with(arg, "--force=")) {
      message = "option --force takes no value";
      return task_parse::error;
    }
    // A value written as a separate word is taken together with its option below, so a word that
    // arrives here belongs to no option.
    if (!starts_with(arg, "-") || arg == "-") {
      message = "unexpected argument '" + arg + "'";
      return task_parse::error;
    }
    // Only the first '=' divides, so "--out=a=b" has the value "a=b". Without one, eq is npos and
    // substr returns the whole argument.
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
      // The next word is taken unless it begins with two dashes: "--out --force" is a missing
      // value, not a folder named --force. Such a name can still be given as "--out=--force". The
      // increment keeps the loop from reading the value as an argument.
      value = args[++i];
    }
    if (value.empty()) {
      message = "option " + name + " needs a value";
      return task_parse::error;
    }
    if (!set_option(name, value, options, message)) return task_parse::error;
    // --force never gets here, so options_agree sees only the options that take a value.
    given.push_back(name);
  }
  return options_agree(options, given, message) ? task_parse::run : task_parse::error;
}
