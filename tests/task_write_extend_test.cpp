// --extend over a set.txt edited by hand: what it must refuse, and the one
// edit, dropping the last run's exercises, that still draws the same.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "task/set_record.h"
#include "task_support.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

// The record without its lines that start with prefix.
std::string without(const std::string& record, const std::string& prefix) {
  std::string kept;
  for (const std::string& line : lines_of(record))
    if (line.rfind(prefix, 0) != 0) kept += line + "\n";
  return kept;
}

// The record with the first line that starts with prefix made to start
// with another.
std::string renamed(std::string record, const std::string& prefix,
                    const std::string& other) {
  const std::size_t at = record.find("\n" + prefix);
  if (at != std::string::npos) record.replace(at + 1, prefix.size(), other);
  return record;
}

const std::string not_recorded =
    "'@hw/set.txt' does not record the set's seed, command and exercises 01 on; a set "
    "made before they were recorded cannot be extended";

TEST(TaskWriteExtend, ARecordEditedByHandIsRefusedAndTheSetKept) {
  const std::vector<std::vector<std::string>> one_run = {
      {"--seed", "4", "--count", "3", "--out", "@hw"}};
  const struct {
    const char* name;
    std::vector<std::vector<std::string>> runs;  // make @hw
    // The edit of set.txt; it may make sets of its own in scratch.
    std::function<std::string(const std::string&, const fs::path&)> edit;
    std::string err;
  } cases[] = {
      {"no seed", one_run,
       [](const std::string& r, const fs::path&) { return without(r, "seed: "); },
       not_recorded},
      {"no command", one_run,
       [](const std::string& r, const fs::path&) { return without(r, "command: "); },
       not_recorded},
      {"no exercises", one_run,
       [](const std::string& r, const fs::path&) { return without(r, "exercise: "); },
       not_recorded},
      {"no exercise 01", one_run,
       [](const std::string& r, const fs::path&) { return without(r, "exercise: 01 "); },
       not_recorded},
      // Three folders, the last 03, but the first 00.
      {"exercise 01 listed as 00", one_run,
       [](const std::string& r, const fs::path&) {
         return renamed(r, "exercise: 01 ", "exercise: 00 ");
       },
       not_recorded},
      {"no exercise 02 between 01 and 03", one_run,
       [](const std::string& r, const fs::path&) { return without(r, "exercise: 02 "); },
       not_recorded},
      {"an exercise in a folder that is no number", one_run,
       [](const std::string& r, const fs::path&) { return r + "exercise: ab 1234\n"; },
       not_recorded},
      {"exercise 04 in a folder of four digits", one_run,
       [](const std::string& r, const fs::path&) { return r + "exercise: 0004 1234\n"; },
       not_recorded},
      {"an exercise in a folder of eleven digits", one_run,
       [](const std::string& r, const fs::path&) {
         return r + "exercise: 99999999999 1234\n";
       },
       not_recorded},
      {"an exercise more than its run made", one_run,
       [](const std::string& r, const fs::path&) { return r + "exercise: 04 1234\n"; },
       "exercise 04 of the set is not what its seed and command make; the set cannot "
       "be extended"},
      // The second run's exercise 03 listed as 02: the first run's 02 is
      // what its seed and command make there, and the second run's draws
      // come only after it.
      // The second run counted its one exercise: the set is not its where
      // its draw differs, even though the third run's would be the same.
      {"a run that counted its exercises, and another in its place",
       {{"--seed", "4", "--count", "2", "--out", "@hw"},
        {"--extend", "@hw", "--errors", "0:1"},
        {"--extend", "@hw", "--count", "4", "--type", "B", "--errors", "0"}},
       [](const std::string& r, const fs::path& s) {
         // The third run's first exercise, were it the second run.
         EXPECT_EQ(
             run(in_scratch({"--seed", "4", "--count", "2", "--out", "@y"}, s)).status,
             0);
         EXPECT_EQ(run(in_scratch({"--extend", "@y", "--count", "3", "--type", "B",
                                   "--errors", "0"},
                                  s))
                       .status,
                   0);
         const std::string y3 = read_file(s / "y" / "03" / "code.txt");
         fs::remove_all(s / "y");
         return without(without(r, "exercise: 03 "), "exercise: 04 ") + "exercise: 03 " +
                y3;
       },
       "exercise 03 of the set is not what its seed and command make; the set cannot "
       "be extended"},
      // Likewise the first run, which gave its --count.
      {"a run that gave its count, and another in its place",
       {{"--seed", "4", "--count", "2", "--out", "@hw"},
        {"--extend", "@hw", "--count", "3", "--type", "B"}},
       [](const std::string& r, const fs::path& s) {
         EXPECT_EQ(
             run(in_scratch({"--seed", "4", "--count", "1", "--out", "@y"}, s)).status,
             0);
         EXPECT_EQ(
             run(in_scratch({"--extend", "@y", "--count", "2", "--type", "B"}, s)).status,
             0);
         const std::string y2 = read_file(s / "y" / "02" / "code.txt");
         fs::remove_all(s / "y");
         return without(without(r, "exercise: 02 "), "exercise: 03 ") + "exercise: 02 " +
                y2;
       },
       "exercise 02 of the set is not what its seed and command make; the set cannot "
       "be extended"},
      {"exercise 02 dropped and 03 renumbered",
       {{"--seed", "4", "--count", "2", "--out", "@hw"},
        {"--extend", "@hw", "--count", "3"}},
       [](const std::string& r, const fs::path&) {
         return renamed(without(r, "exercise: 02 "), "exercise: 03 ", "exercise: 02 ");
       },
       "exercise 02 of the set is not what its seed and command make; the set cannot "
       "be extended"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const temp_folder scratch;
    for (const auto& args : c.runs) {
      ASSERT_EQ(run(in_scratch(args, scratch.path())).status, 0);
    }
    const fs::path record = scratch / "hw" / "set.txt";
    write_file(record, c.edit(read_file(record), scratch.path()));
    const std::map<std::string, std::string> before = snapshot(scratch.path());
    const task_run r =
        run(in_scratch({"--extend", "@hw", "--count", "5"}, scratch.path()));
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "talmivo-task: " + in_scratch(c.err, scratch.path()) + "\n");
    EXPECT_EQ(snapshot(scratch.path()), before);
  }
  // And a roster for the new exercises that cannot be read.
  const temp_folder scratch;
  ASSERT_EQ(run(in_scratch(one_run[0], scratch.path())).status, 0);
  const std::map<std::string, std::string> before = snapshot(scratch.path());
  const task_run r = run(in_scratch(
      {"--extend", "@hw", "--count", "5", "--roster", "@none.txt"}, scratch.path()));
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, in_scratch("talmivo-task: cannot read --roster '@none.txt': No such "
                              "file or directory\n",
                              scratch.path()));
  EXPECT_EQ(snapshot(scratch.path()), before);
}

// A set whose last --extend was taken back by hand, its folders and its
// lines in set.txt, is drawn again without that run: the next exercises are
// those that follow the runs still there.
TEST(TaskWriteExtend, ARunTakenBackByHandDrawsNothing) {
  const temp_folder scratch;
  ASSERT_EQ(
      run(in_scratch({"--seed", "5", "--count", "2", "--out", "@hw"}, scratch.path()))
          .status,
      0);
  ASSERT_EQ(run(in_scratch({"--extend", "@hw", "--count", "4", "--errors", "1:2"},
                           scratch.path()))
                .status,
            0);
  const fs::path record = scratch / "hw" / "set.txt";
  write_file(record,
             without(without(read_file(record), "exercise: 03 "), "exercise: 04 "));
  fs::remove_all(scratch / "hw" / "03");
  fs::remove_all(scratch / "hw" / "04");
  const std::vector<std::string> extend = {"--extend", "@hw",      "--count",
                                           "3",        "--errors", "2:1"};
  const task_run r = run(in_scratch(extend, scratch.path()));
  ASSERT_EQ(r.status, 0) << r.err;
  // The same as extending the first run's set straight away.
  ASSERT_EQ(
      run(in_scratch({"--seed", "5", "--count", "2", "--out", "@once"}, scratch.path()))
          .status,
      0);
  std::vector<std::string> again = extend;
  again[1] = "@once";
  const task_run once = run(in_scratch(again, scratch.path()));
  ASSERT_EQ(once.status, 0) << once.err;
  EXPECT_EQ(r.out, once.out);
  EXPECT_EQ(read_file(scratch / "hw" / "03" / "code.txt"),
            read_file(scratch / "once" / "03" / "code.txt"));
}

// A record whose last line lost its line end still gets this run's lines
// each on its own.
TEST(TaskWriteExtend, ARecordWithoutItsLastLineEndGainsWholeLines) {
  const temp_folder scratch;
  ASSERT_EQ(
      run(in_scratch({"--seed", "4", "--count", "3", "--out", "@hw"}, scratch.path()))
          .status,
      0);
  const fs::path record = scratch / "hw" / "set.txt";
  std::string old = read_file(record);
  ASSERT_EQ(old.back(), '\n');
  old.pop_back();
  write_file(record, old);
  const task_run r = run(in_scratch({"--extend", "@hw", "--count", "4"}, scratch.path()));
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string now = read_file(record);
  EXPECT_EQ(now.rfind(old + "\ncommand: talmivo-task --extend ", 0), 0u) << now;
  const set_reading reading = read_set_record(now);
  EXPECT_EQ(reading.commands.size(), 2u);
  EXPECT_EQ(reading.exercises.count("04"), 1u);
}

// --extend too makes at most 999 exercises, however many --errors adds.
TEST(TaskWriteExtend, NoSetGrowsPast999) {
  const temp_folder scratch;
  ASSERT_EQ(
      run(in_scratch({"--seed", "3", "--count", "998", "--out", "@hw"}, scratch.path()))
          .status,
      0);
  const std::map<std::string, std::string> before = snapshot(scratch.path());
  const task_run over =
      run(in_scratch({"--extend", "@hw", "--errors", "0:2"}, scratch.path()));
  EXPECT_EQ(over.status, 2);
  EXPECT_EQ(over.out, "");
  EXPECT_EQ(over.err, "talmivo-task: --extend makes 1000 exercises, more than 999\n");
  EXPECT_EQ(snapshot(scratch.path()), before);
  const task_run last =
      run(in_scratch({"--extend", "@hw", "--errors", "0:1"}, scratch.path()));
  EXPECT_EQ(last.status, 0) << last.err;
  EXPECT_EQ(key_lines(last.out).size(), 1u);
  EXPECT_TRUE(fs::is_directory(scratch / "hw" / "999"));
}

// A later run keeps the type and the --errors of the run before it unless it
// gives its own, and the set is drawn again so: each run adds to the set as
// the same runs on a copy of it do.
TEST(TaskWriteExtend, EachRunsOwnRuleIsDrawnAgain) {
  const temp_folder scratch;
  const std::vector<std::vector<std::string>> runs = {
      {"--seed", "6", "--count", "2", "--type", "A", "--errors", "1", "--out", "@hw"},
      {"--extend", "@hw", "--count", "3", "--type", "B", "--errors", "3"},
      {"--extend", "@hw", "--count", "4"},
      {"--extend", "@hw", "--count", "5", "--errors", "0"}};
  for (const auto& args : runs) {
    const task_run r = run(in_scratch(args, scratch.path()));
    ASSERT_EQ(r.status, 0) << r.err;
  }
  const struct {
    const char* folder;
    const char* type;
    int errors;
  } expected[] = {
      {"01", "A", 1}, {"02", "A", 1}, {"03", "B", 3}, {"04", "B", 3}, {"05", "B", 0}};
  const task_run key =
      run(in_scratch({"--extend", "@hw", "--count", "6"}, scratch.path()));
  ASSERT_EQ(key.status, 0) << key.err;
  for (const auto& e : expected) {
    SCOPED_TRACE(e.folder);
    const std::string line = read_file(scratch / "hw" / e.folder / "code.txt");
    EXPECT_EQ(line.substr(15), std::string(" ") + e.type + "\n");
  }
  // The run after the last is type B too, without errors as the last.
  const std::vector<std::string> last = key_lines(key.out);
  ASSERT_EQ(last.size(), 1u);
  EXPECT_NE(last[0].find(" B  codeword "), std::string::npos) << last[0];
  EXPECT_NE(last[0].find("no errors"), std::string::npos) << last[0];
}

// A set made without --count is one exercise, and its run is known to have
// made one: the runs after it draw theirs from there.
TEST(TaskWriteExtend, ASetOfOneMadeWithoutACountIsExtended) {
  const temp_folder scratch;
  const std::vector<std::vector<std::string>> runs = {
      {"--seed", "5", "--type", "A", "--out", "@hw"},
      {"--extend", "@hw", "--count", "2", "--type", "B"},
      {"--extend", "@hw", "--count", "3"}};
  for (const auto& args : runs) {
    const task_run r = run(in_scratch(args, scratch.path()));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
  }
  EXPECT_EQ(names_in(scratch / "hw"),
            (std::set<std::string>{"01", "02", "03", "set.txt"}));
  for (const auto& [folder, type] : std::vector<std::pair<const char*, const char*>>{
           {"01", " A\n"}, {"02", " B\n"}, {"03", " B\n"}})
    EXPECT_EQ(read_file(scratch / "hw" / folder / "code.txt").substr(15), type) << folder;
}

}  // namespace
