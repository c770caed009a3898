// A class's set for the grading tests: made by talmivo-task, its key as CSV
// rows, and the answers a student who made no mistake would give.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "exercise/answers_file.h"
#include "field/gf_elem.h"
#include "selfcheck/self_check.h"
#include "task_support.h"
#include "test_support.h"

// The checkpoints' columns, in the key's CSV and the grades'.
inline const std::vector<std::string> checkpoint_columns = {
    "syndrome", "sigma", "omega", "roots", "positions", "values", "corrected"};

// The answers of the key's row, as a student who made no mistake types them.
inline student_answers right_answers(const std::map<std::string, std::string>& row) {
  student_answers a;
  for (std::size_t k = 0; k < checkpoint_columns.size(); ++k)
    a[k] = row.at(checkpoint_columns[k]);
  return a;
}

// Element codes, blank-separated, each times the element of code `by`.
inline std::string scaled(const std::string& codes, int by) {
  std::string out;
  std::size_t at = 0;
  for (std::size_t next; at < codes.size(); at = next + 1) {
    next = std::min(codes.find(' ', at), codes.size());
    const gf_elem e = gf_elem::from_int(std::stoi(codes.substr(at, next - at)));
    out += (out.empty() ? "" : " ") + std::to_string((e * gf_elem::from_int(by)).code());
  }
  return out;
}

// A set of three-error exercises, every checkpoint judged, with the roster
// given; "@" in the arguments of grade() stands for the scratch folder.
struct class_set {
  temp_folder scratch;
  std::filesystem::path hw;
  std::vector<std::map<std::string, std::string>> key;

  explicit class_set(int count, const std::string& roster = "") {
    hw = scratch / "hw";
    std::vector<std::string> args = {
        "--errors", "3:" + std::to_string(count),  "--seed", "14", "--out", hw.string(),
        "--csv",    (scratch / "key.csv").string()};
    if (!roster.empty()) {
      write_file(scratch / "group.txt", roster);
      args.insert(args.end(), {"--roster", (scratch / "group.txt").string()});
    }
    const task_run r = run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    key = csv_records(read_file(scratch / "key.csv"));
    EXPECT_EQ(key.size(), static_cast<std::size_t>(count));
  }
  std::filesystem::path folder(std::size_t n) const { return hw / key[n].at("folder"); }
  std::string line(std::size_t n) const { return key[n].at("code_line"); }
  // The key's answers for the first `right` checkpoints, the rest empty.
  student_answers answers(std::size_t n, std::size_t right = 7) const {
    student_answers a;
    for (std::size_t k = 0; k < right; ++k) a[k] = key[n].at(checkpoint_columns[k]);
    return a;
  }
  // An answers file as the web page saves it, with the exercise's code: line.
  std::string saved(std::size_t n, const student_answers& a) const {
    return answers_file_text(a, line(n));
  }
  // The answers file of a student who made no mistake.
  std::string right_file(std::size_t n) const { return saved(n, answers(n)); }
  task_run grade(const std::vector<std::string>& args) const {
    std::vector<std::string> all = {"--grade", hw.string()};
    for (const std::string& a : args) all.push_back(in_scratch(a, scratch.path()));
    return run(all);
  }
  // A grading into scratch/grades.csv, and its rows.
  task_run grade_to_csv(const std::vector<std::string>& more = {}) const {
    std::vector<std::string> args = {"--grade", hw.string(), "--csv",
                                     (scratch / "grades.csv").string()};
    args.insert(args.end(), more.begin(), more.end());
    return run(args);
  }
  std::vector<std::map<std::string, std::string>> grades() const {
    return csv_records(read_file(scratch / "grades.csv"));
  }
};
