#include "task/grade.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <system_error>

#include "app/code_line.h"
#include "exercise/answers_file.h"
#include "selfcheck/self_check.h"
#include "task/output_set.h"
#include "task/platform.h"
#include "task/set_record.h"
#include "task/table.h"

namespace fs = std::filesystem;

namespace {

// One folder's row.
struct folder_grade {
  int number = 0;
  std::string folder, name, code_line;
  bool graded = false;    // there was a code.txt to judge against
  bool answered = false;  // it has an answers.txt
  bool read = true;       // which could be read
  std::array<verdict, checkpoint_count> verdicts{};
  std::optional<checkpoint> first_wrong;
  std::string message;
};

std::string joined(const std::string& a, const std::string& b) {
  return a.empty() ? b : b.empty() ? a : a + " " + b;
}

folder_grade grade_folder(const fs::path& dir, const std::string& folder,
                          const set_reading& record) {
  folder_grade g;
  g.number = std::stoi(folder);
  g.folder = folder;
  const auto name = record.names.find(folder);
  if (name != record.names.end()) g.name = name->second;

  std::string code;
  std::error_code ec;
  if (!read_bytes(dir / path_of(folder) / "code.txt", code, ec)) {
    g.message = ec == std::errc::no_such_file_or_directory
                    ? "В папке нет файла code.txt: проверять не с чем."
                    : "Файл code.txt не читается (" + ec.message() + ").";
    return g;
  }
  const parsed_code_line line = parse_code_line(code);
  if (!line.line) {
    g.message = "Файл code.txt не принят: " + explain_refusal(*line.refusal);
    return g;
  }
  g.graded = true;
  g.code_line = code_line_text(line.line->word, line.line->g_type);
  const decoding d = decode(line.line->word, line.line->g_type);

  std::string bytes, note;
  answers_reading answers;
  bool readable = true;
  if (!read_bytes(dir / path_of(folder) / "answers.txt", bytes, ec)) {
    if (ec == std::errc::no_such_file_or_directory) {
      note = "В папке нет файла answers.txt.";
    } else {
      readable = false;
      note = "Файл answers.txt не читается (" + ec.message() + ").";
    }
  } else {
    g.answered = true;
    answers = read_answers_file(bytes);
    if (!answers.problem.empty()) {
      readable = false;
      note = "Файл answers.txt не разобран. " + answers.problem;
    } else if (answers.code_line && *answers.code_line != g.code_line) {
      note = "В answers.txt строка code: «" + *answers.code_line +
             "», а в code.txt папки — «" + g.code_line +
             "»; ответы проверены по code.txt.";
    }
  }
  // The grades are the teacher's, who has the answers: the judge may say
  // everything it knows.
  const self_check judged = judge_solution(d, answers.answers, solution_shown::yes);
  for (int k = 0; k < checkpoint_count; ++k) {
    const verdict v = judged.points[k].result;
    g.verdicts[k] = !readable && v != verdict::not_applicable ? verdict::unreadable : v;
  }
  if (readable) {
    g.first_wrong = judged.first_wrong;
    if (judged.first_wrong)
      note = joined(note, judged.points[static_cast<int>(*judged.first_wrong)].message);
  }
  g.read = readable;
  g.message = note;
  return g;
}

// The numbered folders of the set, in the order of their numbers.
std::vector<std::string> numbered_folders(const fs::path& dir, std::error_code& ec) {
  std::vector<std::string> folders;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = text_of(it->path().filename());
    const bool digits =
        name.size() >= 2 && std::all_of(name.begin(), name.end(),
                                        [](char c) { return c >= '0' && c <= '9'; });
    std::error_code kind;
    if (digits && name.size() <= 9 && it->is_directory(kind)) folders.push_back(name);
  }
  std::sort(folders.begin(), folders.end(),
            [](const std::string& a, const std::string& b) {
              return std::stoi(a) != std::stoi(b) ? std::stoi(a) < std::stoi(b) : a < b;
            });
  return folders;
}

text_table grade_table(const std::vector<folder_grade>& grades) {
  text_table t;
  t.header = {"number", "folder", "name", "code_line"};
  t.header_people = {"Номер", "Папка", "Имя", "Строка code.txt"};
  static const char* const people[checkpoint_count] = {
      "Синдром",           "sigma", "omega", "Корни", "Позиции m", "Величины e",
      "Исправленное слово"};
  for (int k = 0; k < checkpoint_count; ++k) {
    t.header.push_back(checkpoint_name(static_cast<checkpoint>(k)));
    t.header_people.push_back(people[k]);
  }
  t.header.insert(t.header.end(), {"first_wrong", "message"});
  t.header_people.insert(t.header_people.end(), {"Первая ошибка", "Сообщение"});
  for (const folder_grade& g : grades) {
    std::vector<std::string> row = {std::to_string(g.number), g.folder, g.name,
                                    g.code_line};
    for (const verdict v : g.verdicts) row.push_back(g.graded ? verdict_name(v) : "");
    row.push_back(g.first_wrong ? checkpoint_name(*g.first_wrong) : "");
    row.push_back(g.message);
    t.rows.push_back(std::move(row));
  }
  return t;
}

// Per checkpoint: how many got it right, and where it went wrong first.
void write_summary(const std::vector<folder_grade>& grades, std::ostream& out) {
  std::vector<std::string> not_graded, no_answers, not_read;
  for (const folder_grade& g : grades) {
    if (!g.graded) {
      not_graded.push_back(g.folder);
    } else if (!g.read) {
      not_read.push_back(g.folder);
    } else if (!g.answered) {
      no_answers.push_back(g.folder);
    }
  }
  out << "graded " << grades.size() - not_graded.size() << " of " << grades.size()
      << " folders\n";
  const auto list = [](const std::vector<std::string>& folders) {
    std::string s;
    for (const std::string& f : folders) s += (s.empty() ? "" : " ") + f;
    return s.empty() ? std::string("none") : s;
  };
  for (int k = 0; k < checkpoint_count; ++k) {
    const auto point = static_cast<checkpoint>(k);
    int right = 0, factor = 0, judged = 0;
    std::vector<std::string> first;
    for (const folder_grade& g : grades) {
      if (!g.graded || g.verdicts[k] == verdict::not_applicable) continue;
      ++judged;
      right += g.verdicts[k] == verdict::right;
      factor += g.verdicts[k] == verdict::factor;
      if (g.first_wrong == point) first.push_back(g.folder);
    }
    out << checkpoint_name(point) << ": " << right << " of " << judged << " right";
    if (factor) out << ", " << factor << " up to a factor";
    out << "; first wrong in " << list(first) << '\n';
  }
  if (!no_answers.empty()) out << "no answers.txt: " << list(no_answers) << '\n';
  if (!not_read.empty()) out << "answers.txt not read: " << list(not_read) << '\n';
  if (!not_graded.empty())
    out << "not graded (no code.txt to judge by): " << list(not_graded) << '\n';
}

}  // namespace

int run_grade(const task_options& options, std::ostream& out, std::ostream& err) {
  const fs::path dir = path_of(options.grade_dir);
  std::error_code ec;
  const std::vector<std::string> folders = numbered_folders(dir, ec);
  if (ec) {
    say_each(err, {"cannot read --grade '" + options.grade_dir + "': " + ec.message()});
    return 2;
  }
  if (folders.empty()) {
    say_each(err, {"--grade '" + options.grade_dir +
                   "' holds no numbered folders: give the --out folder of a set"});
    return 2;
  }
  std::string record;
  read_bytes(dir / set_record_name, record, ec);  // a set without it has no names
  const set_reading set = read_set_record(ec ? std::string() : record);
  std::vector<folder_grade> grades;
  for (const std::string& folder : folders)
    grades.push_back(grade_folder(dir, folder, set));

  const text_table table = grade_table(grades);
  std::mt19937 hidden(std::random_device{}());
  output_set outputs(hidden);
  std::string message;
  // The grades are the teacher's own tables, made again from the answers:
  // --force may replace them whatever they hold.
  if (!options.csv_file.empty())
    outputs.add_file("--csv", options.csv_file, csv_text(table, true), false);
  if (!options.xlsx_file.empty()) {
    std::string bytes;
    if (!xlsx_bytes(table, bytes, message)) {
      say_each(err, {message});
      return 1;
    }
    outputs.add_file("--xlsx", options.xlsx_file, std::move(bytes), false);
  }
  if (const int status = put_in_place(outputs, options.force, err)) return status;
  say_each(err, outputs.finish());
  write_summary(grades, out);
  return 0;
}
