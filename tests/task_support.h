// talmivo-task run in process, for the tests of the exercise generator and
// the teacher's side.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "task/task.h"
#include "test_support.h"

struct task_run {
  int status = 0;
  std::string out;
  std::string err;
};

inline task_run run(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  task_run r;
  r.status = run_task(args, out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

// The exercise lines of a key, after its first line, which must name the
// version and the seed.
inline std::vector<std::string> key_lines(const std::string& key) {
  std::vector<std::string> lines = lines_of(key);
  if (lines.empty()) return lines;
  EXPECT_EQ(lines.front().rfind("# " + task_version_line() + ", seed ", 0), 0u)
      << lines.front();
  lines.erase(lines.begin());
  return lines;
}

// Every file, folder and link under root, with each file's bytes and each
// link's target: equal snapshots mean nothing was added, removed or
// changed, hidden names included.
inline std::map<std::string, std::string> snapshot(const std::filesystem::path& root) {
  std::map<std::string, std::string> tree;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    const std::string name = entry.path().lexically_relative(root).string();
    tree[name] = entry.is_symlink()
                     ? "<link to " + std::filesystem::read_symlink(entry).string() + ">"
                 : entry.is_directory() ? "<folder>"
                                        : read_file(entry.path());
  }
  return tree;
}

// The text with every "@" standing for the folder scratch and a slash:
// "@hw" is scratch/hw.
inline std::string in_scratch(const std::string& text,
                              const std::filesystem::path& scratch) {
  std::string out;
  for (const char c : text) out += c == '@' ? (scratch / "").string() : std::string(1, c);
  return out;
}

// Arguments with every "@" as in_scratch() has it.
inline std::vector<std::string> in_scratch(const std::vector<std::string>& args,
                                           const std::filesystem::path& scratch) {
  std::vector<std::string> out;
  for (const std::string& a : args) out.push_back(in_scratch(a, scratch));
  return out;
}

// The names in a folder.
inline std::set<std::string> names_in(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

// The cells of a CSV, row by row; rows end in CR LF, a cell may be quoted.
inline std::vector<std::vector<std::string>> csv_rows(const std::string& table) {
  std::vector<std::vector<std::string>> rows;
  std::size_t at = table.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
  std::vector<std::string> cells(1);
  bool quoted = false;
  for (; at < table.size(); ++at) {
    const char c = table[at];
    if (quoted) {
      if (c == '"' && at + 1 < table.size() && table[at + 1] == '"') {
        cells.back() += '"';
        ++at;
      } else if (c == '"') {
        quoted = false;
      } else {
        cells.back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      cells.emplace_back();
    } else if (c == '\r' && at + 1 < table.size() && table[at + 1] == '\n') {
      rows.push_back(cells);
      cells.assign(1, "");
      ++at;
    } else {
      cells.back() += c;
    }
  }
  return rows;
}

// A CSV's rows as maps from the header's names to the cells.
inline std::vector<std::map<std::string, std::string>> csv_records(
    const std::string& table) {
  const std::vector<std::vector<std::string>> rows = csv_rows(table);
  std::vector<std::map<std::string, std::string>> records;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    std::map<std::string, std::string> record;
    for (std::size_t c = 0; c < rows[0].size() && c < rows[r].size(); ++c)
      record[rows[0][c]] = rows[r][c];
    records.push_back(record);
  }
  return records;
}
