// set.txt read back: the exercise and roster lines --grade and --extend go
// by, and a roster's semicolon with nothing after it.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "task/set_record.h"
#include "task_support.h"
#include "test_support.h"

namespace {

TEST(TaskParseRecord, ExerciseAndRosterLinesAreTakenOnlyInTheirForm) {
  const struct {
    const char* name;
    const char* text;
    std::map<std::string, std::string> exercises, names, contacts;
  } cases[] = {
      {"an exercise",
       "exercise: 01 489066D1E7C48EE B\n",
       {{"01", "489066D1E7C48EE B"}},
       {},
       {}},
      {"an exercise without its line", "exercise: 01\n", {}, {}, {}},
      {"an exercise without its folder", "exercise:  489066D1E7C48EE B\n", {}, {}, {}},
      {"a contact that holds a semicolon",
       "roster: 01 Иванов Иван; ivanov@example.edu; гр. 101\n",
       {},
       {{"01", "Иванов Иван"}},
       {{"01", "ivanov@example.edu; гр. 101"}}},
      {"a semicolon without a blank after it is the name's",
       "roster: 01 Ann;b\n",
       {},
       {{"01", "Ann;b"}},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const set_reading r = read_set_record(c.text);
    EXPECT_EQ(r.exercises, c.exercises);
    EXPECT_EQ(r.names, c.names);
    EXPECT_EQ(r.contacts, c.contacts);
  }
}

// A digest is 64 of 0-9 and a-f: each end of both ranges, and the
// character just past it.
TEST(TaskParseRecord, AFileIsListedWithItsDigestOnly) {
  for (const char digit : {'0', '9', 'a', 'f'}) {
    const std::string sha(64, digit);
    EXPECT_EQ(read_set_record("file: " + sha + "  x\n").files,
              (std::map<std::string, std::string>{{"x", sha}}))
        << digit;
  }
  for (const char other : {'/', ':', '`', 'g'})
    EXPECT_TRUE(
        read_set_record("file: " + std::string(64, other) + "  x\n").files.empty())
        << other;
}

TEST(TaskParseRecord, TheFirstSeedCountsAndEveryCommandIsKept) {
  const set_reading r = read_set_record(
      "seed: 5\ncommand: talmivo-task --seed 5\nseed: 6\n"
      "command: talmivo-task --extend hw --count 4\n");
  EXPECT_EQ(r.seed, 5u);
  EXPECT_EQ(r.commands, (std::vector<std::string>{"talmivo-task --seed 5",
                                                  "talmivo-task --extend hw --count 4"}));
}

// A roster line that ends in its semicolon, or in blanks after it, names a
// student without a contact.
TEST(TaskParseRecord, ASemicolonWithNothingAfterItIsNoContact) {
  const temp_folder scratch;
  write_file(scratch / "group.txt",
             "Иванов Иван;\nПетрова Анна ;  \nСидоров Пётр ; s@example.edu \n");
  const task_run r = run({"--roster", (scratch / "group.txt").string(), "--seed", "3",
                          "--out", (scratch / "hw").string()});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string record = read_file(scratch / "hw" / "set.txt");
  EXPECT_NE(record.find("\nroster: 01 Иванов Иван\nroster: 02 Петрова Анна\n"
                        "roster: 03 Сидоров Пётр; s@example.edu\n"),
            std::string::npos)
      << record;
}

}  // namespace
