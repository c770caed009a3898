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
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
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
    err << task_program_name << ": " << message << '\n';
    return 2;
  }
  const int count = !options.errors.exact.empty() ? options.errors.exact_total()
                    : options.count               ? *options.count
                    : !names.empty()
                        ? std::min<int>(static_cast<int>(names.size()), task_max_count)
                        : 1;
  if (static_cast<int>(names.size()) > count) {
    err << task_program_name << ": --roster '" << options.roster_file << "' has "
        << names.size() << " names, more than the " << count << " exercises of the set\n";
    return 2;
  }

  // A roster line may carry the student's e-mail or ID number after a
  // semicolon: set.txt keeps it for the gradebook, the pages show the name.
  std::vector<std::string> contacts;
  for (std::string& name : names) {
    auto [plain, contact] = roster_entry(name);
    name = plain;
    contacts.push_back(contact);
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
    roster_lines.emplace_back(
        task_folder_name(static_cast<int>(n) + 1, count),
        contacts[n].empty() ? names[n] : names[n] + "; " + contacts[n]);
  std::vector<std::pair<std::string, std::string>> exercise_lines;
  for (int n = 0; n < count; ++n)
    exercise_lines.emplace_back(task_folder_name(n + 1, count),
                                task_code_line(exercises[n]));
  outputs.set_record_head(set_record_head(seed, args, roster_lines, exercise_lines));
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
        err << task_program_name << ": " << message << '\n';
        return 1;
      }
      outputs.add_file("--xlsx", options.xlsx_file, std::move(bytes));
    }
  }
  page_labels labels{{}, names};
  for (int n = 0; n < count; ++n)
    labels.folders.push_back(task_folder_name(n + 1, count));
  if (!options.sheets_file.empty())
    outputs.add_file("--sheets", options.sheets_file,
                     sheets_html(exercises, labels, options.page_url));
  if (!options.cards_file.empty())
    outputs.add_file("--cards", options.cards_file,
                     cards_html(exercises, decoded, labels));

  if (const int status = put_in_place(outputs, options.force, err)) return status;
  // The key only once every folder is in place; a key that cannot be
  // printed takes the set back with it.
  if (options.key_file.empty()) {
    out << key;
    out.flush();
    if (!out) {
      err << task_program_name << ": cannot write the key to the output\n";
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
      err << task_program_name << ": " << message << '\n'
          << task_usage_line() << '\n'
          << "Try '" << task_program_name << " --help' for more.\n";
      return 2;
    case task_parse::run:
      break;
  }
  if (!options.grade_dir.empty()) return run_grade(options, out, err);
  return run_set(args, options, out, err);
}
