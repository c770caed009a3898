// --extend: exercises added to a set that is already handed out, and the
// refusals that keep such a set as it was.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "exercise/answers_file.h"
#include "task/set_record.h"
#include "task/sha256.h"
#include "task_support.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

// The code.txt of every numbered folder, by folder.
std::map<std::string, std::string> codes_in(const fs::path& set) {
  // Files beside the folders, such as set.txt, are passed over. The folder names are the map's
  // keys, so comparing two of these maps checks the numbering as well as the words.
  std::map<std::string, std::string> codes;
  for (const std::string& name : names_in(set))
    if (fs::is_directory(set / name)) codes[name] = read_file(set / name / "code.txt");
  return codes;
}

// Builds a set in steps in hw and the same set in one run in once, then compares the code.txt of
// each folder. This holds only if the draws go on from the set's seed as if they had never
// stopped.
TEST(TaskExtend, AddedExercisesAreThoseOfTheSetMadeAtOnce) {
  const struct {
    const char* name;
    std::vector<std::string> first;                 // makes @hw
    std::vector<std::vector<std::string>> extends;  // each adds to @hw
    std::vector<std::string> at_once;               // makes @once
  } cases[] = {
      {"a number of errors",
       {"--seed", "7", "--count", "3", "--out", "@hw"},
       {{"--extend", "@hw", "--count", "5"}},
       {"--seed", "7", "--count", "5", "--out", "@once"}},
      {"a range and a type, twice",
       {"--seed", "11", "--errors", "1-3", "--type", "c", "--count", "4", "--out", "@hw"},
       {{"--extend", "@hw", "--count", "6"}, {"--extend", "@hw", "--count", "9"}},
       {"--seed", "11", "--errors", "1-3", "--type", "C", "--count", "9", "--out",
        "@once"}},
      // The first run's count is its roster's, which its command does not say.
      {"counted by the roster, then extended twice",
       {"--seed", "3", "--errors", "0", "--roster", "@names.txt", "--out", "@hw"},
       {{"--extend", "@hw", "--count", "4"}, {"--extend", "@hw", "--count", "7"}},
       {"--seed", "3", "--errors", "0", "--count", "7", "--out", "@once"}},
      // Past 9 and past 99 the old folders keep their names.
      {"from 9 to 12",
       {"--seed", "5", "--count", "9", "--out", "@hw"},
       {{"--extend", "@hw", "--count", "12"}},
       {"--seed", "5", "--count", "12", "--out", "@once"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const temp_folder scratch;
    // Written for each row, though only the roster's row reads it. Its two names are what makes
    // that row's first run a set of two exercises.
    write_file(scratch / "names.txt", "Иванов Иван\nПетрова Анна\n");
    ASSERT_EQ(run(in_scratch(c.first, scratch.path())).status, 0);
    for (const auto& extend : c.extends) {
      // Taken again before each extension, so the second one must also leave alone what the first
      // one added.
      const std::map<std::string, std::string> before = snapshot(scratch / "hw");
      const std::string record = read_file(scratch / "hw" / "set.txt");
      const task_run r = run(in_scratch(extend, scratch.path()));
      ASSERT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(r.err, "");
      // What was there stays byte for byte, set.txt's old lines included.
      for (const auto& [name, bytes] : snapshot(scratch / "hw"))
        if (before.count(name) && name != "set.txt") {
          EXPECT_EQ(bytes, before.at(name));
        }
      // The old record must be the beginning of the new one, so the run only appends lines. That
      // is why set.txt is left out of the comparison above.
      EXPECT_EQ(read_file(scratch / "hw" / "set.txt").rfind(record, 0), 0u);
      const std::vector<std::string> key = key_lines(r.out);
      ASSERT_FALSE(key.empty());
      // The snapshot holds set.txt and three entries for each exercise: its folder, code.txt and
      // answers.txt. For a set of 3 that is 10 entries, and (10 - 1) / 3 gives 3 again, so with
      // --count 5 the key must have 5 - 3 = 2 lines. A new file in the numbered folders would
      // change the divisor.
      EXPECT_EQ(key.size(), std::stoul(extend[3]) - (before.size() - 1) / 3);
    }
    ASSERT_EQ(run(in_scratch(c.at_once, scratch.path())).status, 0);
    EXPECT_EQ(codes_in(scratch / "hw"), codes_in(scratch / "once"));
    // And --grade reads the extended set.txt as the one made at once.
    const set_reading once = read_set_record(read_file(scratch / "once" / "set.txt"));
    const set_reading extended = read_set_record(read_file(scratch / "hw" / "set.txt"));
    EXPECT_EQ(extended.exercises, once.exercises);
    // One command for the run that made the set and one for each extension: the record keeps the
    // whole chain.
    EXPECT_EQ(extended.commands.size(), 1 + c.extends.size());
  }
}

// Pins the exact bytes of the key, the forms and the new lines of set.txt for one fixed seed. A
// change to how exercises are drawn, or to any of these formats, shows here first.
TEST(TaskExtend, TheRecordGainsTheRunsLinesAndTheKeyNamesTheNewFolders) {
  const temp_folder scratch;
  ASSERT_EQ(
      run({"--seed", "7", "--count", "3", "--out", (scratch / "hw").string()}).status, 0);
  const std::string record = read_file(scratch / "hw" / "set.txt");
  // One name for two new exercises: 04 gets it, and 05 must come out without one in the key and
  // without a roster line in the record.
  write_file(scratch / "names.txt", "Сидоров Пётр; sidorov@example.edu\n");
  // Relative names, because set.txt repeats the command as it was given. The scratch folder's full
  // path would differ at each run and could not be written into the expected text.
  const std::vector<std::string> args = {"--extend", "hw",        "--count", "5",
                                         "--roster", "names.txt", "--key",   "k.txt"};
  // The current folder belongs to the whole process, so it is put back straight after the run and
  // before any assertion. An ASSERT that fails returns from the test, and later tests would then
  // start in a scratch folder that is gone.
  const fs::path was = fs::current_path();
  fs::current_path(scratch.path());
  const task_run r = run(args);
  fs::current_path(was);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  const std::string code4 = read_file(scratch / "hw" / "04" / "code.txt"),
                    code5 = read_file(scratch / "hw" / "05" / "code.txt");
  const std::string key = read_file(scratch / "k.txt");
  // Positions count from the right end of the word, starting at 1. For 04 the received
  // 10383371ED83DD3 and the codeword 10383379ED81D03 differ in the second, fourth and eighth
  // digits from the right, which gives 2 4 8.
  EXPECT_EQ(key, "# " + task_version_line() + ", seed 7\n" +
                     "04  Сидоров Пётр  10383371ED83DD3 C  codeword 10383379ED81D03  "
                     "positions 2 4 8  values 13 9 3\n"
                     "05  7D039B77CCF3E05 A  codeword 7D039A77CC73505  positions 3 5 10  "
                     "values 12 9 14\n");
  const std::string form4 = read_file(scratch / "hw" / "04" / "answers.txt"),
                    form5 = read_file(scratch / "hw" / "05" / "answers.txt");
  // The first argument is empty for 04 as well, though it has a name in the roster: the name goes
  // into the key and the record, not into the student's form.
  EXPECT_EQ(form4, answers_file_text({}, "10383371ED83DD3 C"));
  EXPECT_EQ(form5, answers_file_text({}, "7D039B77CCF3E05 A"));
  // The order is part of what is checked: the old record, the command, the roster, the exercises,
  // then a hash line for each file written. Files are named relative to the set's folder, so the
  // key beside it is ../k.txt.
  EXPECT_EQ(read_file(scratch / "hw" / "set.txt"),
            record +
                "command: talmivo-task --extend hw --count 5 --roster names.txt --key "
                "k.txt\n"
                "roster: 04 Сидоров Пётр; sidorov@example.edu\n"
                "exercise: 04 10383371ED83DD3 C\n"
                "exercise: 05 7D039B77CCF3E05 A\n" +
                set_record_file_line(sha256_hex(code4), "04/code.txt") +
                set_record_file_line(sha256_hex(form4), "04/answers.txt") +
                set_record_file_line(sha256_hex(code5), "05/code.txt") +
                set_record_file_line(sha256_hex(form5), "05/answers.txt") +
                set_record_file_line(sha256_hex(key), "../k.txt"));
}

// A roster's run does not say how many it drew: drawing the set again, its
// draws end where they part from the set's, and the next run's rule takes
// over from there.
TEST(TaskExtend, ARosterRunIsFollowedByTheNextRunsRule) {
  // The first run makes two exercises of type A, one for each name, with no --count in its
  // command. The next one asks for type J up to 4, and the last gives no type at all, so it must
  // find J in the record.
  const temp_folder scratch;
  const std::string hw = (scratch / "hw").string();
  write_file(scratch / "names.txt", "Иванов Иван\nПетрова Анна\n");
  ASSERT_EQ(run({"--seed", "3", "--type", "a", "--roster",
                 (scratch / "names.txt").string(), "--out", hw})
                .status,
            0);
  // Another type for 03 and 04, then 05 by the rule the extension left.
  for (const std::vector<std::string>& extend :
       {std::vector<std::string>{"--extend", hw, "--count", "4", "--type", "j"},
        {"--extend", hw, "--count", "5"}}) {
    // Element 3 is the value of --count, which tells the two extensions apart in a failure.
    SCOPED_TRACE(extend[3]);
    const task_run r = run(extend);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
  }
  // The types as the runs asked: the roster's two, then the extension's,
  // kept by the run after it.
  std::string types;
  // Character 16 of code.txt, after 15 hex digits and a blank, is the type's letter. Read folder
  // by folder, the five letters give the history of the set in one string.
  for (const char* folder : {"01", "02", "03", "04", "05"})
    types += read_file(scratch / "hw" / folder / "code.txt").substr(16, 1);
  EXPECT_EQ(types, "AAJJJ");
}

TEST(TaskExtend, SheetsAndCardsAreTheNewExercisesOnly) {
  const temp_folder scratch;
  const std::string hw = (scratch / "hw").string();
  ASSERT_EQ(run({"--seed", "7", "--count", "3", "--out", hw}).status, 0);
  // Seed 7 and counts of 3 and then 5 are those of the record's test above, so 04 and 05 have the
  // same words as there and can be looked up in the pages as literals.
  const task_run r =
      run({"--extend", hw, "--count", "5", "--sheets", (scratch / "s.html").string(),
           "--page-url", "https://example.edu/talmivo.html", "--cards",
           (scratch / "c.html").string()});
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* page : {"s.html", "c.html"}) {
    SCOPED_TRACE(page);
    const std::string html = read_file(scratch / page);
    // The old exercise is looked for by its word, not its number, since a number such as 01 could
    // turn up anywhere in a page.
    EXPECT_EQ(html.find("2A77336A4CCA880"), std::string::npos);  // exercise 01
    EXPECT_NE(html.find("10383371ED83DD3"), std::string::npos);  // 04
    EXPECT_NE(html.find("7D039B77CCF3E05"), std::string::npos);  // 05
  }
}

TEST(TaskExtend, ACountedRuleNeedsErrorsForTheNewExercises) {
  const temp_folder scratch;
  const std::string hw = (scratch / "hw").string();
  // Each pair is a number of errors and how many exercises get it: two with 3 errors and one with
  // 1, so the set has 3 exercises without --count.
  ASSERT_EQ(run({"--seed", "4", "--errors", "3:2,1:1", "--out", hw}).status, 0);
  // Used twice: to show that a refusal changed nothing, and further down to put the set back
  // before it is extended again.
  const std::map<std::string, std::string> before = snapshot(scratch.path());
  // In the first row the old rule is used up by its own 3 exercises and says nothing about more.
  // In the second the new rule makes 3, while a total of 5 leaves room for 5 - 3 = 2.
  const struct {
    std::vector<std::string> args;
    std::string err;
  } refused[] = {
      {{"--extend", hw, "--count", "5"},
       "talmivo-task: the set's --errors counted its own exercises; give --errors for "
       "the 2 new ones\n"},
      {{"--extend", hw, "--count", "5", "--errors", "0:3"},
       "talmivo-task: --errors makes 3 exercises, but --count 5 adds 2 to the set's 3\n"},
  };
  for (const auto& c : refused) {
    const task_run r = run(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(snapshot(scratch.path()), before);
  }
  const std::set<std::string> old_words = {read_file(scratch / "hw" / "01" / "code.txt"),
                                           read_file(scratch / "hw" / "02" / "code.txt"),
                                           read_file(scratch / "hw" / "03" / "code.txt")};
  // A number, and counts whose sum gives the new total without --count.
  const std::vector<std::vector<std::string>> rules = {{"--count", "5", "--errors", "2"},
                                                       {"--errors", "0:1,2:1"}};
  for (const auto& rule : rules) {
    std::vector<std::string> args = {"--extend", hw};
    args.insert(args.end(), rule.begin(), rule.end());
    std::vector<std::string> keys;
    for (int again = 0; again < 2; ++again) {
      const task_run r = run(args);
      ASSERT_EQ(r.status, 0) << r.err;
      keys.push_back(r.out);
      // Starts from the three old lines, so the insert below fails both when a new exercise
      // repeats an old one and when the two new ones are the same.
      std::set<std::string> words = old_words;
      std::multiset<int> errors;
      for (const char* folder : {"04", "05"}) {
        EXPECT_TRUE(words.insert(read_file(scratch / "hw" / folder / "code.txt")).second);
        const std::string line = key_lines(r.out)[folder[1] - '4'];
        errors.insert(line.find("no errors") != std::string::npos ? 0 : 2);
      }
      // A multiset, because the rule fixes how many exercises have each number of errors but not
      // which folder gets which.
      const std::multiset<int> wanted =
          rule[0] == "--count" ? std::multiset<int>{2, 2} : std::multiset<int>{0, 2};
      EXPECT_EQ(errors, wanted);
      // Puts the set back as it was before the run, so that the second pass extends the same three
      // exercises and its key can be compared with the first.
      fs::remove_all(scratch / "hw");
      // The map is sorted by path, and a folder's path sorts before the paths inside it, so each
      // folder exists by the time its files are written.
      for (const auto& [name, bytes] : before)
        if (bytes == "<folder>") {
          fs::create_directories(scratch / name);
        } else {
          write_file(scratch / name, bytes);
        }
    }
    EXPECT_EQ(keys[0], keys[1]);  // drawn from the seed alone
  }
}

// Prepares one good set and several spoiled ones, then runs the refusals over them in one scratch
// folder. Each must leave the whole folder as it found it, so the cases do not depend on their
// order.
TEST(TaskExtend, RefusalsLeaveTheSetAsItWas) {
  const temp_folder scratch;
  ASSERT_EQ(
      run(in_scratch({"--seed", "2", "--count", "3", "--out", "@hw"}, scratch.path()))
          .status,
      0);
  ASSERT_EQ(
      run(in_scratch({"--seed", "2", "--count", "3", "--out", "@edited"}, scratch.path()))
          .status,
      0);
  {
    std::string record = read_file(scratch / "edited" / "set.txt");
    // "exercise: 02 " is 13 characters long, so this is the first digit of the word. The next line
    // always changes it, to 1 if it was 0 and to 0 otherwise, and the record no longer agrees with
    // what the seed draws.
    const std::size_t at = record.find("exercise: 02 ") + 13;
    record[at] = record[at] == '0' ? '1' : '0';
    write_file(scratch / "edited" / "set.txt", record);
  }
  // Extended once, then its first command edited to have made three: the
  // third is the second run's, which the first does not draw.
  ASSERT_EQ(run(in_scratch({"--seed", "2", "--count", "2", "--out", "@recounted"},
                           scratch.path()))
                .status,
            0);
  ASSERT_EQ(run(in_scratch({"--extend", "@recounted", "--count", "4", "--type", "B"},
                           scratch.path()))
                .status,
            0);
  {
    std::string record = read_file(scratch / "recounted" / "set.txt");
    // The blanks on both sides keep the search to the whole number 2. The new text has the same 11
    // characters, so the rest of the record stays where it was.
    const std::size_t at = record.find(" --count 2 ");
    ASSERT_NE(at, std::string::npos);
    write_file(scratch / "recounted" / "set.txt", record.replace(at, 11, " --count 3 "));
  }
  // Its command edited into one the tool does not take.
  fs::copy(scratch / "hw", scratch / "garbled", fs::copy_options::recursive);
  {
    std::string record = read_file(scratch / "garbled" / "set.txt");
    // The text searched for is 22 characters long, so the unknown option goes in right after the
    // program's name in the first command.
    const std::size_t at = record.find("command: talmivo-task ");
    ASSERT_NE(at, std::string::npos);
    write_file(scratch / "garbled" / "set.txt", record.insert(at + 22, "--colour red "));
  }
  // A numbered folder but no set.txt: it looks like a set from outside, and must be refused
  // because there is no seed or command to go on from.
  fs::create_directories(scratch / "bare" / "01");
  // Made ahead of the copy, so this set is sound in itself and has only one thing wrong: the first
  // folder an extension to 5 would make is there already.
  fs::create_directories(scratch / "taken" / "04");
  for (const char* f : {"set.txt", "01", "02", "03"})
    fs::copy(scratch / "hw" / f, scratch / "taken" / f, fs::copy_options::recursive);
  // No set.txt lists this file, so it is not the tool's to replace. It is refused without --force
  // and with it, each time with another message.
  write_file(scratch / "old.txt", "the teacher's");
  write_file(scratch / "three.txt", "Иванов Иван\nПетрова Анна\nСидоров Пётр\n");
  write_file(scratch / "two.txt", "Иванов Иван\nПетрова Анна\n");
  // Kept until the end of the test, where the record of the same set must still begin with these
  // bytes after being extended.
  const std::string record = read_file(scratch / "hw" / "set.txt");
  // The messages are given without the program's name and the line end, which the loop adds. An @
  // stands for the scratch folder in them as in the arguments, because the tool repeats paths as
  // it was given them.
  const struct {
    std::vector<std::string> args;
    int status;
    std::string err;
  } cases[] = {
      {{"--extend", "@hw", "--count", "5", "--out", "@x"},
       2,
       "--extend adds to the set in its folder, and takes no --out"},
      {{"--extend", "@hw", "--count", "5", "--reports", "@x"},
       2,
       "--extend adds to the set in its folder, and takes no --reports"},
      {{"--extend", "@hw", "--count", "5", "--csv", "@x.csv"},
       2,
       "--extend adds to the set in its folder, and takes no --csv"},
      {{"--extend", "@hw", "--count", "5", "--xlsx", "@x.xlsx"},
       2,
       "--extend adds to the set in its folder, and takes no --xlsx"},
      {{"--extend", "@hw", "--count", "5", "--seed", "2"},
       2,
       "--extend adds to the set in its folder, and takes no --seed"},
      {{"--extend", "@hw"},
       2,
       "--extend needs --count N, the set's new number of exercises (it has 3)"},
      {{"--extend", "@hw", "--count", "3"},
       2,
       "--count 3 is not above the 3 exercises the set has; --extend adds exercises up "
       "to --count"},
      {{"--extend", "@hw", "--count", "1"},
       2,
       "--count 1 is not above the 3 exercises the set has; --extend adds exercises up "
       "to --count"},
      {{"--extend", "@bare", "--count", "5"},
       2,
       "--extend '@bare' has no set.txt: only a set that talmivo-task made with --out "
       "can be extended"},
      {{"--extend", "@nowhere", "--count", "5"},
       2,
       "--extend '@nowhere' has no set.txt: only a set that talmivo-task made with "
       "--out can be extended"},
      {{"--extend", "@edited", "--count", "5"},
       2,
       "exercise 02 of the set is not what its seed and command make; the set cannot "
       "be extended"},
      {{"--extend", "@recounted", "--count", "5"},
       2,
       "exercise 03 of the set is not what its seed and command make; the set cannot "
       "be extended"},
      {{"--extend", "@garbled", "--count", "5"},
       2,
       "cannot read the command in '@garbled/set.txt' back (unknown option '--colour'); "
       "the set cannot be extended"},
      {{"--extend", "@taken", "--count", "5"},
       2,
       "'@taken/04' is already there: --extend adds only folders that are not; move it "
       "out. Nothing was changed"},
      {{"--extend", "@hw", "--count", "5", "--roster", "@three.txt"},
       2,
       "--roster '@three.txt' has 3 names, more than the 2 exercises --extend adds"},
      {{"--extend", "@hw", "--count", "5", "--key", "@old.txt"},
       2,
       "--key '@old.txt' already exists; give a new name, or add --force to replace it"},
      {{"--extend", "@hw", "--count", "5", "--key", "@old.txt", "--force"},
       2,
       "--key '@old.txt' is in the way: --force replaces only a file that the set.txt "
       "of --out or --reports lists unchanged; give a new name, or remove it yourself"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[c.args.size() - 1]);
    const std::map<std::string, std::string> before = snapshot(scratch.path());
    const task_run r = run(in_scratch(c.args, scratch.path()));
    EXPECT_EQ(r.status, c.status);
    const std::string said = "talmivo-task: " + in_scratch(c.err, scratch.path()) + "\n";
    // When the options themselves do not go together the tool prints its usage after the message,
    // so only the start is compared. The other refusals must match to the last character.
    if (c.err.rfind("--extend adds", 0) == 0) {
      EXPECT_EQ(r.err.rfind(said, 0), 0u) << r.err;  // and the usage
    } else {
      EXPECT_EQ(r.err, said);
    }
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(snapshot(scratch.path()), before);
  }
  // A key the set wrote earlier may be replaced with --force.
  ASSERT_EQ(run(in_scratch({"--extend", "@hw", "--count", "4", "--key", "@k.txt"},
                           scratch.path()))
                .status,
            0);
  // The run before wrote k.txt and listed it in set.txt, which is what lets --force replace it
  // here, unlike old.txt above.
  const task_run r = run(in_scratch(
      {"--extend", "@hw", "--count", "5", "--key", "@k.txt", "--force"}, scratch.path()));
  EXPECT_EQ(r.status, 0) << r.err;
  // The new key holds exercise 05 alone. The line for 04 went with the old key, as a key covers
  // only its own run.
  EXPECT_EQ(key_lines(read_file(scratch / "k.txt")).size(), 1u);
  EXPECT_EQ(read_file(scratch / "hw" / "set.txt").rfind(record, 0), 0u);
  // As many names as new exercises is enough.
  const task_run named = run(in_scratch(
      {"--extend", "@hw", "--count", "7", "--roster", "@two.txt"}, scratch.path()));
  // Going from 5 to 7 adds two exercises for the two names, the largest roster that still fits;
  // the three names above were one too many.
  EXPECT_EQ(named.status, 0) << named.err;
  EXPECT_EQ(key_lines(named.out).size(), 2u);
}

}  // namespace

// ---- set.txt's command line, in each platform's quoting ---------------------------

namespace {

// Writes each list of arguments in both quotings and reads each line back with its own reader. The
// exact text is pinned too, since a writer and a reader wrong in the same way would still agree
// with each other.
TEST(TaskCommandLine, EachQuotingReadsBackAsTheArguments) {
  // The Windows form has two layers. Plain double quotes do for blanks and for signs such as & and
  // |. Once an argument holds a quote, a percent sign or an exclamation mark, the quotes around it
  // and those characters get a caret. A backslash before a quote is doubled and the quote gets its
  // own: a\"b becomes a\\\"b before the carets. In the POSIX form an apostrophe closes the quotes,
  // stands escaped and opens them again.
  const struct {
    std::vector<std::string> args;
    const char* posix;
    const char* windows;
  } cases[] = {
      {{"--out", "hw"}, "talmivo-task --out hw", "talmivo-task --out hw"},
      {{"--out", "my hw"}, "talmivo-task --out 'my hw'", "talmivo-task --out \"my hw\""},
      {{"--out", ""}, "talmivo-task --out ''", "talmivo-task --out \"\""},
      {{"--roster", "a\tb"},
       "talmivo-task --roster 'a\tb'",
       "talmivo-task --roster \"a\tb\""},
      {{"--out", "it's"}, "talmivo-task --out 'it'\\''s'", "talmivo-task --out it's"},
      {{"--out", "say \"hi\""},
       "talmivo-task --out 'say \"hi\"'",
       "talmivo-task --out ^\"say \\^\"hi\\^\"^\""},
      // Backslashes before a quote double, others stay; so does a folder's
      // trailing one, bare or quoted.
      {{"--out", "a\\\"b"},
       "talmivo-task --out 'a\\\"b'",
       "talmivo-task --out ^\"a\\\\\\^\"b^\""},
      {{"--out", "C:\\sets\\hw\\"},
       "talmivo-task --out 'C:\\sets\\hw\\'",
       "talmivo-task --out C:\\sets\\hw\\"},
      {{"--out", "C:\\my sets\\"},
       "talmivo-task --out 'C:\\my sets\\'",
       "talmivo-task --out \"C:\\my sets\\\\\""},
      {{"--out", "a&b|c<d>e^f"},
       "talmivo-task --out 'a&b|c<d>e^f'",
       "talmivo-task --out \"a&b|c<d>e^f\""},
      {{"--out", "100%!"},
       "talmivo-task --out '100%!'",
       "talmivo-task --out ^\"100^%^!^\""},
      {{"--out", "%PATH%"},
       "talmivo-task --out %PATH%",
       "talmivo-task --out ^\"^%PATH^%^\""},
      {{"--out", "(x)"}, "talmivo-task --out '(x)'", "talmivo-task --out \"(x)\""},
      {{"--roster", "Список 9Б.txt"},
       "talmivo-task --roster 'Список 9Б.txt'",
       "talmivo-task --roster \"Список 9Б.txt\""},
      {{"--out", "задания"}, "talmivo-task --out задания", "talmivo-task --out задания"},
      // DEL, just below the non-ASCII bytes a POSIX shell takes bare.
      {{"--out", "a\x7F"}, "talmivo-task --out 'a\x7F'", "talmivo-task --out a\x7F"},
      // The ends of each range of bare letters and digits, and the
      // characters just past them, which a POSIX shell needs quoted.
      {{"--out", "azAZ09"}, "talmivo-task --out azAZ09", "talmivo-task --out azAZ09"},
      {{"--out", "x{", "--key", "X["},
       "talmivo-task --out 'x{' --key 'X['",
       "talmivo-task --out x{ --key X["},
      {{"--out", "$HOME `x` *"},
       "talmivo-task --out '$HOME `x` *'",
       "talmivo-task --out \"$HOME `x` *\""},
      {{}, "talmivo-task", "talmivo-task"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.posix);
    EXPECT_EQ(posix_command_line(c.args), c.posix);
    EXPECT_EQ(windows_command_line(c.args), c.windows);
    EXPECT_EQ(posix_arguments(c.posix), c.args);
    EXPECT_EQ(windows_arguments(c.windows), c.args);
  }
}

// set.txt's seed is read only as the whole number the tool wrote: a
// longer run of digits must not wrap around into some other seed.
TEST(TaskSetRecord, TheSeedIsAWholeNumberThatFits) {
  // 4294967295 is the largest 32-bit number and one more is refused. 18446744073709551623 is 2 to
  // the 64th plus 7, which would turn into 7 if it wrapped. Ten digits with leading zeros are
  // taken, eleven are not, though the value would fit. The colon is the character just after 9 in
  // ASCII, so it tests the upper end of the digit check.
  const struct {
    const char* line;
    std::optional<std::uint32_t> seed;
  } cases[] = {
      {"seed: 4294967295", 4294967295u},  {"seed: 0000000007", 7u},
      {"seed: 4294967296", std::nullopt}, {"seed: 18446744073709551623", std::nullopt},
      {"seed: 7 ", std::nullopt},         {"seed: ", std::nullopt},
      {"seed: -1", std::nullopt},         {"seed: 00000000007", std::nullopt},
      {"seed: 1:", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // A record of this one line is enough to read the seed from; the rest of set.txt need not be
    // there.
    EXPECT_EQ(read_set_record(std::string(c.line) + "\n").seed, c.seed);
  }
}

// What the shells take that this program does not write.
TEST(TaskCommandLine, TheReadersTakeTheShellsOtherForms) {
  const struct {
    const char* line;
    std::vector<std::string> posix, windows;
  } cases[] = {
      {"talmivo-task  --out\t\"my hw\"  ", {"--out", "my hw"}, {"--out", "my hw"}},
      {"talmivo-task a\\ b", {"a b"}, {"a\\", "b"}},
      {"talmivo-task \"a\\\"b\\\\\"", {"a\"b\\"}, {"a\"b\\"}},
      {"talmivo-task \"a\"\"b\"", {"ab"}, {"a\"b"}},
      {"talmivo-task a^&b", {"a^&b"}, {"a&b"}},
      // A caret just before the line's end, and one at it.
      {"talmivo-task a^&", {"a^&"}, {"a&"}},
      {"talmivo-task a^", {"a^"}, {"a^"}},
      // No program at all.
      {"", {}, {}},
      {" \t ", {}, {}},
      // The program's path quoted, as Windows gives it with a blank in it.
      {"\"my talmivo-task\" --count 3", {"--count", "3"}, {"--count", "3"}},
      // A blank before the program, and a quote the line never closes.
      {" talmivo-task --count 3", {"--count", "3"}, {"--count", "3"}},
      {"talmivo-task \"my hw", {"my hw"}, {"my hw"}},
      // The quote a backslash escapes is the line's last character.
      {"talmivo-task \"a\\\"", {"a\""}, {"a\""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(posix_arguments(c.line), c.posix);
    EXPECT_EQ(windows_arguments(c.line), c.windows);
  }
}

// A line that is the start of a longer text ends where it ends: a
// backslash last in it escapes nothing that follows.
TEST(TaskCommandLine, ALineIsReadOnlyToItsEnd) {
  const std::string_view text = "talmivo-task \"a\\\"b\"";
  EXPECT_EQ(posix_arguments(text.substr(0, text.find('b') - 1)),
            std::vector<std::string>{"a\\"});
  // The same outside quotes: the view ends at the backslash, and the b behind it must not be read.
  const std::string_view bare = "talmivo-task a\\b";
  EXPECT_EQ(posix_arguments(bare.substr(0, bare.size() - 1)),
            std::vector<std::string>{"a\\"});
}

}  // namespace
