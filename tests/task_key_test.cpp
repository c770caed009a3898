// The teacher's side of talmivo-task: distinct words in a set, the
// checkpoint table, the reference reports and the all-or-nothing write.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "task/task.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

struct task_run {
  int status = 0;
  std::string out;
  std::string err;
};

task_run run(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  task_run r;
  r.status = run_task(args, out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// ---- Distinct words --------------------------------------------------------

TEST(TaskSet, ARepeatedWordIsDrawnAgain) {
  // Scripted draws: the second and fourth repeat the first word (the fourth
  // with another type, still the same received word).
  const struct {
    const char* word;
    int g_type;
  } draws[] = {{"1F5A9FCCBED7070", 5},
               {"1F5A9FCCBED7070", 5},
               {"CB425E62917ED47", 2},
               {"1F5A9FCCBED7070", 7},
               {"9D70E7197C5DEFF", 7}};
  std::size_t next = 0;
  const std::vector<task_exercise> set = make_exercise_set(
      [&] {
        task_exercise e;
        e.received = *word_from_hex(draws[next].word);
        e.g_type = draws[next].g_type;
        ++next;
        return e;
      },
      3);
  EXPECT_EQ(next, 5u);
  ASSERT_EQ(set.size(), 3u);
  EXPECT_EQ(task_code_line(set[0]), "1F5A9FCCBED7070 F");
  EXPECT_EQ(task_code_line(set[1]), "CB425E62917ED47 C");
  EXPECT_EQ(task_code_line(set[2]), "9D70E7197C5DEFF H");
}

TEST(TaskSet, TheLargestSetHasNoWordTwice) {
  for (const char* errors : {"0", "3"}) {
    const task_run r = run({"--count", "999", "--seed", "77", "--errors", errors});
    ASSERT_EQ(r.status, 0);
    const std::vector<std::string> lines = lines_of(r.out);
    ASSERT_EQ(lines.size(), 999u);
    std::set<std::string> words;
    for (const std::string& line : lines) words.insert(line.substr(5, 15));
    EXPECT_EQ(words.size(), 999u) << "errors " << errors;
  }
}

}  // namespace
