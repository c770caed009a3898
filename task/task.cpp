#include "task/task.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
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

// The empty form of an exercise folder. Its code: line lets a grading match
// the file to its exercise wherever the student hands it back.
std::string exercise_form(const task_exercise& e) {
  return answers_file_text({}, task_code_line(e));
}

std::uint32_t fresh_seed() {
  // Some older Windows runtimes give a fixed sequence from random_device;
  // the clock keeps two runs apart there.
  const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
  return std::random_device{}() ^ static_cast<std::uint32_t>(ticks);
}

// The names of --roster, one a line, in UTF-8 (a byte order mark allowed),
// UTF-16 with its mark or Windows-1251, as a teacher's editor may save
// them; blanks around a name and empty lines do not count.
bool read_roster(const std::string& file, std::vector<std::string>& names,
                 std::string& message) {
  std::string bytes;
  std::error_code ec;
  if (!read_bytes(path_of(file), bytes, ec)) {
    message = "cannot read --roster '" + file + "': " + ec.message();
    return false;
  }
  std::string encoding;
  const std::optional<std::string> text = text_as_utf8(bytes, encoding);
  if (!text) {
    message = "--roster '" + file +
              "' is not text in UTF-8, UTF-16 or Windows-1251: save it as UTF-8 text";
    return false;
  }
  bytes = *text;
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

// After a write in place: it is kept. A stop asked for once every file was
// in is said, so that the teacher knows the set is whole.
void say_finished(std::ostream& err, output_set& outputs) {
  const bool replaced = outputs.replaces();
  say_each(err, outputs.finish());
  if (const int signal = stop_signal())
    say_each(err, {"stopped by signal " + std::to_string(signal) + "; " +
                   (replaced ? "набор заменён полностью" : "набор записан полностью")});
}

// The pages, then every file in place, then the key on standard output
// unless it went to --key: a key that cannot be printed takes the set back
// with it. 0, or the exit status of the failure.
int write_out(output_set& outputs, const task_options& options,
              const std::vector<task_exercise>& exercises,
              const std::vector<decoding>& decoded, const page_labels& labels,
              const std::string& key, std::ostream& out, std::ostream& err) {
  if (!options.sheets_file.empty())
    outputs.add_file("--sheets", options.sheets_file,
                     sheets_html(exercises, labels, options.page_url));
  if (!options.cards_file.empty())
    outputs.add_file("--cards", options.cards_file,
                     cards_html(exercises, decoded, labels));
  if (const int status = put_in_place(outputs, options.force, err)) return status;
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
  say_finished(err, outputs);
  return 0;
}

// How one run draws its exercises: the type (-1: a random one for every
// exercise) and the --errors plan. Every rule is given whole: a run's
// options, or the run before it.
struct draw_rule {
  int type;
  error_plan errors;
};

// The exercises of a set in the order the seed draws them, run after run:
// each run's exact plan is shuffled first, then each exercise drawn, and a
// word the set already has is drawn again. One stream for the whole set, so
// that a set made at once and one added to later (with the same rule) have
// the same exercise at every number.
class set_drawer {
 public:
  explicit set_drawer(std::uint32_t seed) : rng_(seed) {}

  void begin(const draw_rule& rule) {
    rule_ = rule;
    plan_.clear();
    in_run_ = 0;
    for (const auto& [errors, exercises] : rule.errors.exact)
      plan_.insert(plan_.end(), static_cast<std::size_t>(exercises), errors);
    for (int n = static_cast<int>(plan_.size()) - 1; n > 0; --n)
      std::swap(plan_[n], plan_[draw_below(rng_, n + 1)]);
  }

  task_exercise next() {
    for (;;) {
      int errors = rule_.errors.low;
      if (!plan_.empty()) {
        errors = plan_[in_run_];
      } else if (rule_.errors.high > rule_.errors.low) {
        errors += draw_below(rng_, rule_.errors.high - rule_.errors.low + 1);
      }
      task_exercise e = *make_exercise(rng_, rule_.type, errors);
      if (!words_.insert(word_to_hex(e.received)).second) continue;
      ++in_run_;
      return e;
    }
  }

 private:
  std::mt19937 rng_;
  draw_rule rule_;
  std::vector<int> plan_;
  int in_run_ = 0;
  std::set<std::string> words_;
};

std::vector<task_exercise> make_set(const task_options& o, int count,
                                    std::uint32_t seed) {
  set_drawer drawer(seed);
  drawer.begin({o.g_type.value_or(-1), o.errors});
  std::vector<task_exercise> set;
  while (static_cast<int>(set.size()) < count) set.push_back(drawer.next());
  return set;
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
  const std::vector<task_exercise> exercises = make_set(options, count, seed);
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
    std::vector<output_file> files;
    for (int n = 0; n < count; ++n) {
      const fs::path folder = task_folder_name(n + 1, count);
      files.push_back({folder / "code.txt", task_code_file(exercises[n])});
      files.push_back({folder / "answers.txt", exercise_form(exercises[n])});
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
  for (const auto& [folder, line] : exercise_lines) labels.folders.push_back(folder);
  if (const int status =
          write_out(outputs, options, exercises, decoded, labels, key, out, err))
    return status;
  if (!options.seed) err << "seed: " << seed << '\n';
  return 0;
}

// What --extend needs of the set that is there: the seed, each run's rule
// and the total it left, and the exercises as set.txt lists them.
struct recorded_set {
  std::string text;  // set.txt
  std::uint32_t seed = 0;
  std::vector<std::string> lines;  // code.txt line of exercise 1, 2, ...
  struct run {
    draw_rule rule;
    int total = 0;  // after the run; 0 when its command does not say it
    int adds = 0;   // else what its --errors counts, if it counts
  };
  std::vector<run> runs;
};

bool read_recorded_set(const task_options& o, recorded_set& set, int& status,
                       std::string& message) {
  const fs::path record = path_of(o.extend_dir) / set_record_name;
  const std::string shown = text_of(path_of(o.extend_dir) / set_record_name);
  std::error_code ec;
  status = 2;
  if (!fs::is_regular_file(fs::status(record, ec))) {
    message = "--extend '" + o.extend_dir + "' has no " + set_record_name +
              ": only a set that talmivo-task made with --out can be extended";
    return false;
  }
  if (!read_bytes(record, set.text, ec)) {
    message = "cannot read '" + shown + "': " + ec.message();
    status = 1;
    return false;
  }
  const set_reading reading = read_set_record(set.text);
  std::map<int, std::string> by_number;
  for (const auto& [folder, line] : reading.exercises)
    if (folder.size() <= 3 && folder.find_first_not_of("0123456789") == std::string::npos)
      by_number[std::stoi(folder)] = line;
  const bool numbered_from_one =
      !by_number.empty() && by_number.begin()->first == 1 &&
      by_number.rbegin()->first == static_cast<int>(by_number.size()) &&
      by_number.size() == reading.exercises.size();
  if (!reading.seed || reading.commands.empty() || !numbered_from_one) {
    message = "'" + shown +
              "' does not record the set's seed, command and exercises 01 on; "
              "a set made before they were recorded cannot be extended";
    return false;
  }
  set.seed = *reading.seed;
  for (const auto& [number, line] : by_number) set.lines.push_back(line);
  for (const std::string& command : reading.commands) {
    task_options run;
    std::string why;
    if (parse_task_options(command_arguments(command), run, why) != task_parse::run) {
      message = "cannot read the command in '" + shown + "' back (" + why +
                "); the set cannot be extended";
      return false;
    }
    recorded_set::run r;
    if (set.runs.empty()) {
      r.rule = {run.g_type.value_or(-1), run.errors};
    } else {
      // A later run keeps the rule before it unless it gave its own.
      r.rule = set.runs.back().rule;
      if (run.g_type) r.rule.type = *run.g_type;
      if (run.errors_given) r.rule.errors = run.errors;
    }
    r.adds = r.rule.errors.exact_total();
    r.total = run.count                                                ? *run.count
              : set.runs.empty() && !r.adds && run.roster_file.empty() ? 1
                                                                       : 0;
    set.runs.push_back(r);
  }
  return true;
}

// The set drawn again run by run up to the exercises it has; false when
// that is not what set.txt lists (another version's drawing, an edited
// file).
bool draw_again(const recorded_set& set, set_drawer& drawer, std::string& message) {
  const int count = static_cast<int>(set.lines.size());
  int made = 0;
  for (std::size_t r = 0; r < set.runs.size() && made < count; ++r) {
    const recorded_set::run& run = set.runs[r];
    drawer.begin(run.rule);
    const bool known = run.total || run.adds;
    const int end = std::min(run.total  ? run.total
                             : run.adds ? made + run.adds
                                        : count,
                             count);
    while (made < end) {
      // A run whose command does not give its total ends where its draws
      // part from the set's: the next run draws from there.
      const set_drawer before = drawer;
      if (task_code_line(drawer.next()) == set.lines.at(made)) {
        ++made;
        continue;
      }
      drawer = before;
      break;
    }
    // A run that gave its total and did not make it: the set is not its.
    if (made < end && known) break;
  }
  if (made == count) return true;
  message = "exercise " + task_folder_name(made + 1, count) +
            " of the set is not what its seed and command make; the set cannot be "
            "extended";
  return false;
}

int run_extend(const std::vector<std::string>& args, const task_options& options,
               std::ostream& out, std::ostream& err) {
  std::string message;
  recorded_set set;
  int status = 0;
  if (!read_recorded_set(options, set, status, message)) {
    err << task_program_name << ": " << message << '\n';
    return status;
  }
  const int before = static_cast<int>(set.lines.size());
  const int added = options.errors.exact_total();
  const int count = options.count ? *options.count : added ? before + added : 0;
  const auto refuse = [&](const std::string& why) {
    err << task_program_name << ": " << why << '\n';
    return 2;
  };
  if (count == 0)
    return refuse("--extend needs --count N, the set's new number of exercises (it has " +
                  std::to_string(before) + ")");
  if (count <= before)
    return refuse("--count " + std::to_string(count) + " is not above the " +
                  std::to_string(before) +
                  " exercises the set has; --extend adds exercises up to --count");
  if (count > task_max_count)
    return refuse("--extend makes " + std::to_string(count) + " exercises, more than " +
                  std::to_string(task_max_count));
  if (added && added != count - before)
    return refuse("--errors makes " + std::to_string(added) + " exercises, but --count " +
                  std::to_string(count) + " adds " + std::to_string(count - before) +
                  " to the set's " + std::to_string(before));
  draw_rule rule = set.runs.back().rule;
  if (options.g_type) rule.type = *options.g_type;
  if (options.errors_given) {
    rule.errors = options.errors;
  } else if (!rule.errors.exact.empty()) {
    return refuse("the set's --errors counted its own exercises; give --errors for the " +
                  std::to_string(count - before) + " new ones");
  }

  std::vector<std::string> names;
  if (!options.roster_file.empty() && !read_roster(options.roster_file, names, message))
    return refuse(message);
  if (static_cast<int>(names.size()) > count - before)
    return refuse("--roster '" + options.roster_file + "' has " +
                  std::to_string(names.size()) + " names, more than the " +
                  std::to_string(count - before) + " exercises --extend adds");
  std::vector<std::string> contacts;
  for (std::string& name : names) {
    auto [plain, contact] = roster_entry(name);
    name = plain;
    contacts.push_back(contact);
  }

  set_drawer drawer(set.seed);
  if (!draw_again(set, drawer, message)) return refuse(message);
  drawer.begin(rule);
  std::vector<task_exercise> exercises;
  std::vector<std::string> folders;
  for (int n = before; n < count; ++n) {
    exercises.push_back(drawer.next());
    folders.push_back(task_folder_name(n + 1, before));
  }
  // The cards' decodings, made whether --cards asks or not: a decoding
  // costs little.
  std::vector<decoding> decoded;
  for (const task_exercise& e : exercises) decoded.push_back(decode_exercise(e));

  std::mt19937 hidden(fresh_seed());
  output_set outputs(hidden);
  std::vector<std::pair<std::string, std::string>> roster_lines, exercise_lines;
  for (std::size_t n = 0; n < names.size(); ++n)
    roster_lines.emplace_back(
        folders[n], contacts[n].empty() ? names[n] : names[n] + "; " + contacts[n]);
  for (std::size_t n = 0; n < exercises.size(); ++n)
    exercise_lines.emplace_back(folders[n], task_code_line(exercises[n]));
  // The old record stays as it was, line for line; this run's lines follow.
  std::string head = set.text;
  if (!head.empty() && head.back() != '\n') head += '\n';
  outputs.set_record_head(head + set_record_more(args, roster_lines, exercise_lines));
  std::vector<output_file> files;
  for (std::size_t n = 0; n < exercises.size(); ++n) {
    files.push_back({fs::path(folders[n]) / "code.txt", task_code_file(exercises[n])});
    files.push_back({fs::path(folders[n]) / "answers.txt", exercise_form(exercises[n])});
  }
  outputs.add_to_folder("--extend", options.extend_dir, std::move(files));
  const std::string key = task_key_text(exercises, names, set.seed, before);
  if (!options.key_file.empty()) outputs.add_file("--key", options.key_file, key);
  const page_labels labels{folders, names};
  return write_out(outputs, options, exercises, decoded, labels, key, out, err);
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
  if (!options.extend_dir.empty()) return run_extend(args, options, out, err);
  return run_set(args, options, out, err);
}
