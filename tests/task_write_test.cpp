// The teacher's safe write for real: set.txt, what --force may replace, the
// temporaries a killed run leaves behind, and failures of the disk and of
// the size limit.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "task/set_record.h"
#include "task/sha256.h"
#include "task_support.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

// The digest is held against fixed answers. SHA-256 works in blocks of 64 bytes and pads a text
// with at least one byte and an 8-byte length, so lengths near a block's end take different paths:
// 55 + 1 + 8 = 64 still fits one block, 56 needs a second, 64 is followed by a block of padding
// alone, and 119 + 9 = 128 fills two blocks exactly.
TEST(TaskRecord, Sha256OfKnownTexts) {
  const struct {
    // The long texts are built by count. The million letters are exactly 15625 blocks, so the
    // padding after them also stands in a block of its own.
    std::string text;
    const char* digest;
  } cases[] = {
      // FIPS 180-2's own examples.
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
      // Around the block's end, where the length goes in a second block.
      {std::string(55, 'a'),
       "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
      {std::string(56, 'a'),
       "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
      {std::string(64, 'a'),
       "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
      {std::string(119, 'a'),
       "31eba51c313a5c08226adf18d4a359cfdfd8d2e816b13f4af952f7ea6584dcfb"},
  };
  // The length names the failing case; printing the text itself could mean a million letters.
  for (const auto& c : cases) EXPECT_EQ(sha256_hex(c.text), c.digest) << c.text.size();
}

// The run writes two folders and two single files, and the folder walk is the independent witness:
// hw/set.txt and rep/set.txt must both list exactly what the walk finds. --force has nothing to
// replace here, but it is an argument like the others and must come back in the recorded command.
TEST(TaskRecord, SetTxtListsEveryFileTheRunWrote) {
  const temp_folder scratch;
  const task_run r =
      run({"--count", "3", "--seed", "5", "--out", (scratch / "hw").string(), "--reports",
           (scratch / "rep").string(), "--csv", (scratch / "key.csv").string(), "--key",
           (scratch / "key.txt").string(), "--force"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");  // the key went to its file only
  const std::string record = read_file(scratch / "hw" / "set.txt");
  const std::vector<std::string> lines = lines_of(record);
  // The two lines below index into lines, so a short record has to stop the test here.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "seed: 5");
  EXPECT_EQ(lines[1], command_line({"--count", "3", "--seed", "5", "--out",
                                    (scratch / "hw").string(), "--reports",
                                    (scratch / "rep").string(), "--csv",
                                    (scratch / "key.csv").string(), "--key",
                                    (scratch / "key.txt").string(), "--force"})
                          .insert(0, "command: "));
  // Every file but the records themselves, each with the digest of its bytes.
  std::set<std::string> written;
  // The walk starts at scratch, not at hw, so that rep, key.csv and key.txt are counted as well.
  // Both records are left out, since neither lists itself or the other.
  for (const auto& entry : fs::recursive_directory_iterator(scratch.path()))
    if (entry.is_regular_file() && entry.path().filename() != "set.txt")
      written.insert(entry.path().string());
  // Each record covers the whole run, not just its own folder, which is why both are compared with
  // the same set.
  for (const char* folder : {"hw", "rep"}) {
    const set_reading listed = read_set_record(read_file(scratch / folder / "set.txt"));
    std::set<std::string> files;
    for (const auto& [path, sha] : listed.files) {
      // Paths in a record are relative to the folder that holds it. Normalizing folds
      // hw/../key.csv into key.csv, the form the walk gives; without it the two sets of strings
      // would differ for the same file.
      const fs::path file = (scratch / folder / path).lexically_normal();
      files.insert(file.string());
      EXPECT_EQ(sha, sha256_hex(read_file(file))) << path;
    }
    // Equal sets check both directions: no file written but unlisted, and none listed but absent.
    EXPECT_EQ(files, written) << folder;
  }
  // The loop above would also accept an absolute path, because joining one to a folder yields the
  // absolute path itself. These two lookups pin the relative form, inside the folder and beside
  // it.
  EXPECT_EQ(read_set_record(record).files.count("../key.csv"), 1u);
  EXPECT_EQ(read_set_record(record).files.count("01/answers.txt"), 1u);
}

// The command line of set.txt, as a POSIX shell takes it back: a word of
// letters, digits, non-ASCII bytes and "-_./:=,+@%" as it is, anything else
// in single quotes.
TEST(TaskRecord, TheCommandLineIsWhatAShellTakesBack) {
  // Each line is checked twice: against the exact text, and by letting sh split it and hand the
  // arguments back. In the O'Brien case the quoted word is closed, an escaped quote is added and a
  // new quoted word is opened, which the shell joins into one argument.
  const struct {
    std::vector<std::string> args;
    const char* line;
  } cases[] = {
      {{"--out", "группа"}, "talmivo-task --out группа"},
      {{"--out", "a@b"}, "talmivo-task --out a@b"},
      {{"--errors=3:20,2:6,1:4", "--out", "hw/x_y.z", "a+b%c-"},
       "talmivo-task --errors=3:20,2:6,1:4 --out hw/x_y.z a+b%c-"},
      {{"--roster", "O'Brien.txt"}, "talmivo-task --roster 'O'\\''Brien.txt'"},
      {{"--out", "my hw"}, "talmivo-task --out 'my hw'"},
      {{"--out", "$HOME"}, "talmivo-task --out '$HOME'"},
      {{"--out", "~/hw"}, "talmivo-task --out '~/hw'"},
      {{"--out", "a*b"}, "talmivo-task --out 'a*b'"},
      {{"--out", "\"x\""}, "talmivo-task --out '\"x\"'"},
      {{"--out", "a\\b"}, "talmivo-task --out 'a\\b'"},
      {{"--out", ""}, "talmivo-task --out ''"},
      {{"--out", "a\nb"}, "talmivo-task --out 'a\nb'"},
      {{}, "talmivo-task"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string line = command_line(c.args);
    EXPECT_EQ(line, c.line);
    // The shell's own reading: each argument back, whole.
    const temp_folder scratch;
    // The script goes into a file so that no second layer of quoting touches the line under test.
    // Cutting off the program's name leaves the arguments, and the -- after set keeps an argument
    // such as --out from being read as an option of set. With no arguments, set -- clears the list
    // and the loop prints nothing.
    write_file(scratch / "line.sh",
               "set -- " + line.substr(std::string("talmivo-task").size()) +
                   "\nfor a in \"$@\"; do printf '%s|' \"$a\"; done\n");
    ASSERT_EQ(std::system(("sh " + (scratch / "line.sh").string() + " >" +
                           (scratch / "args.txt").string())
                              .c_str()),
              0);
    // A bar ends each argument, so an empty one still shows: --out followed by an empty argument
    // reads back as "--out||". That works as long as no argument in the table holds a bar.
    std::string back;
    for (const std::string& a : c.args) back += a + "|";
    EXPECT_EQ(read_file(scratch / "args.txt"), back);
  }
}

// A reader takes the record line by line, so an argument with a line break must not split the
// command. The argument keeps its quotes afterwards, since a blank needs them too.
TEST(TaskRecord, TheHeadKeepsEachLineWhole) {
  // A line break in an argument becomes a blank: the command stays one line.
  EXPECT_EQ(set_record_head(5, {"--out", "a\nb", "--seed", "5"}, {}, {}),
            "seed: 5\ncommand: talmivo-task --out 'a b' --seed 5\n");
  // The largest 32-bit seed must print unsigned and whole. The roster lines come before the
  // exercise lines, a command without arguments has no blank at its end, and O'Brien stands as it
  // is here, because the shell's quoting belongs to the command line alone.
  EXPECT_EQ(set_record_head(4294967295u, {}, {{"01", "Иванов Иван"}, {"02", "O'Brien"}},
                            {{"01", "489066D1E7C48EE B"}, {"02", "1234"}}),
            "seed: 4294967295\ncommand: talmivo-task\nroster: 01 Иванов Иван\nroster: "
            "02 O'Brien\nexercise: 01 489066D1E7C48EE B\nexercise: 02 1234\n");
  // Two blanks part the digest from the path, and the reading test below requires both of them.
  EXPECT_EQ(set_record_file_line(std::string(64, 'a'), "01/code.txt"),
            "file: " + std::string(64, 'a') + "  01/code.txt\n");
}

// Most cases break the format in one spot, so a failure points at one rule. A line that does not
// fit is passed over without an error, leaving both maps without it; a digest must be exactly 64
// lowercase hex digits.
TEST(TaskRecord, ReadingTakesOnlyLinesInTheFormat) {
  const std::string sha(64, 'a');
  const struct {
    const char* name;
    std::string text;
    // What the reader should find: names by numbered folder, and digests by path.
    std::map<std::string, std::string> names, files;
  } cases[] = {
      {"a name", "roster: 01 Иванов Иван\n", {{"01", "Иванов Иван"}}, {}},
      {"CR LF, and no line end at the end",
       "roster: 01 Ann\r\nfile: " + sha + "  01/code.txt",
       {{"01", "Ann"}},
       {{"01/code.txt", sha}}},
      // Two blanks: no folder before the first, so no name.
      {"roster with two blanks", "roster:  Ann\n", {}, {}},
      {"a name that begins with a blank", "roster: 01  Ann\n", {{"01", " Ann"}}, {}},
      {"a folder without a name", "roster: 01\n", {}, {}},
      {"a blank before the field", " roster: 01 Ann\n file: " + sha + "  x\n", {}, {}},
      {"a path with blanks", "file: " + sha + "  a b/c.txt\n", {}, {{"a b/c.txt", sha}}},
      {"a digest of 63 digits", "file: " + sha.substr(1) + "  x\n", {}, {}},
      {"a digest of 65 digits", "file: " + sha + "a  x\n", {}, {}},
      {"capital hex digits", "file: " + std::string(64, 'A') + "  x\n", {}, {}},
      {"a digest with a letter beyond f", "file: g" + sha.substr(1) + "  x\n", {}, {}},
      {"one blank before the path", "file: " + sha + " x\n", {}, {}},
      {"no path", "file: " + sha + "  \n", {}, {}},
      {"the seed and the command are not files",
       "seed: 5\ncommand: talmivo-task --out hw\n",
       {},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const set_reading r = read_set_record(c.text);
    EXPECT_EQ(r.names, c.names);
    EXPECT_EQ(r.files, c.files);
  }
}

// A record that went through an editor with CR LF line ends must still vouch for the set. If the
// CR stayed on a path, "01/code.txt" plus CR would match no file, and the second run would refuse
// the set instead of replacing it.
TEST(TaskRecord, ASetTxtWithCrLfStillLetsForceReplaceTheSet) {
  const temp_folder scratch;
  const std::string hw = (scratch / "hw").string();
  ASSERT_EQ(run({"--count", "3", "--seed", "1", "--out", hw}).status, 0);
  std::string crlf;
  // Every line feed becomes CR LF and other bytes stay as they are, so only the line ends of the
  // record differ from what the first run wrote.
  for (const char c : read_file(scratch / "hw" / "set.txt"))
    crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  write_file(scratch / "hw" / "set.txt", crlf);
  const task_run r = run({"--count", "3", "--seed", "2", "--out", hw, "--force"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // The first run had seed 1, so this shows the record was really replaced and not just tolerated.
  EXPECT_EQ(lines_of(read_file(scratch / "hw" / "set.txt"))[0], "seed: 2");
}

// ---- What --force may replace -------------------------------------------------

// One change to the first run's files, paths in scratch: a file with these
// bytes, a folder, a link, a copy of another file, or a removal
// ("hw/*/answers.txt": in every numbered folder).
struct change {
  // A kind says which disk operation the loop in the test below performs. The changes of a case
  // are applied in the order listed, so a copy can be taken before its source is removed and a
  // link put in its place.
  enum kind { file, folder, link, copy, remove } what;
  const char* path;
  // The default lets a folder or a removal be written with two members, as neither uses it.
  const char* arg = "";  // the bytes, the link's target, the copy's source
};

// The tail of the refusals of a folder, by what --force goes by there.
const std::string old_hw =
    "@hw has no set.txt, and --force then replaces only numbered folders that hold "
    "nothing but code.txt; move it out, or give --out a new folder. Nothing was "
    "changed\n";
// The ending for a folder whose set.txt can be read: there the digests decide, and a file passes
// only if it is listed at that path with the same bytes.
const std::string listed_hw =
    "--force replaces only the files that @hw/set.txt lists unchanged; move it out, or "
    "give --out a new folder. Nothing was changed\n";
// A single file has no record of its own, so it is looked up in the set.txt of the folders the
// same run names. A run given --csv alone has no such folder, and even an unchanged table is then
// refused.
std::string file_in_the_way(const std::string& option, const std::string& file) {
  return "talmivo-task: " + option + " '@" + file +
         "' is in the way: --force replaces only a file that the set.txt of --out or "
         "--reports lists unchanged; give a new name, or remove it yourself\n";
}

// One run of --force over a prepared set. A non-empty err makes it a refusal, where the whole
// scratch folder must stay as it was; otherwise kept and gone say what must survive and what must
// disappear.
struct force_case {
  const char* name;
  std::vector<change> changes;      // to the set of {"--out", hw, "--reports", rep,
                                    // "--csv", key.csv, "--key", key.txt}, 10 exercises
  std::vector<std::string> second;  // the second run's outputs, with --force
  std::string err;                  // "@" is scratch/; empty: the run succeeds
  // This and gone have defaults, so a refusal, which never reads them, can stop at err.
  std::vector<std::string> kept = {};  // after a success: still as they were
  std::vector<std::string> gone = {};  // after a success: no longer there
};

// Every rule by the two questions --force must answer before it removes
// anything: did this tool write it (by a set.txt, or for a set made before
// set.txt by the one name and place it wrote), and is it where the tool
// writes (a numbered folder, at its depth)?
TEST(TaskForce, ReplacesOnlyTheToolsOwnFilesWhereItWroteThem) {
  const std::vector<std::string> out = {"--out", "@hw"};
  // These removals turn the first run's folder into a set as made before set.txt: numbered folders
  // that hold nothing but code.txt.
  const change old_set[] = {{change::remove, "hw/set.txt"},
                            {change::remove, "hw/*/answers.txt"}};
  // The removals go in front of the case's own changes. The order matters where a case reuses a
  // name: a folder called set.txt can be created only once the file of that name is gone.
  const auto old = [&](std::vector<change> more) {
    more.insert(more.begin(), std::begin(old_set), std::end(old_set));
    return more;
  };
  // The first run makes folders 01 to 10 and the second needs 01 to 09. Folder 10 therefore shows
  // that leftovers of a larger set are cleared, while 15 and 77 are numbers that neither run
  // makes.
  const force_case cases[] = {
      {"an old set: a student's copy of code.txt one folder down",
       old({{change::folder, "hw/01/sub"},
            {change::copy, "hw/01/sub/code.txt", "hw/01/code.txt"}}),
       out, "talmivo-task: '@hw/01/sub/code.txt' is in the way: " + old_hw},
      {"a teacher's plain file named like a numbered folder the new set lacks",
       {{change::file, "hw/15", "the teacher's"}},
       out,
       "",
       {"hw/15"}},
      {"an unchanged set",
       {},
       {"--out", "@hw", "--reports", "@rep", "--csv", "@key.csv", "--key", "@key.txt"},
       "",
       {},
       {"hw/10", "rep/10"}},
      {"an old set of code.txt only", old({}), out, "", {}, {"hw/10"}},
      {"an old set: a student's report",
       old({{change::file, "hw/06/solution.txt", "report"}}), out,
       "talmivo-task: '@hw/06/solution.txt' is in the way: " + old_hw},
      {"an old set: code.txt a link to an identical copy",
       old({{change::copy, "copy.txt", "hw/01/code.txt"},
            {change::remove, "hw/01/code.txt"},
            {change::link, "hw/01/code.txt", "../../copy.txt"}}),
       out, "talmivo-task: '@hw/01/code.txt' is in the way: " + old_hw},
      {"an old reports folder: a copy of solution.txt one folder down",
       {{change::remove, "rep/set.txt"},
        {change::folder, "rep/01/sub"},
        {change::copy, "rep/01/sub/solution.txt", "rep/01/solution.txt"}},
       {"--reports", "@rep"},
       "talmivo-task: '@rep/01/sub/solution.txt' is in the way: @rep has no set.txt, "
       "and --force then replaces only numbered folders that hold nothing but "
       "solution.txt; move it out, or give --reports a new folder. Nothing was "
       "changed\n"},
      {"a copy of a listed file one folder down",
       {{change::folder, "hw/01/sub"},
        {change::copy, "hw/01/sub/code.txt", "hw/01/code.txt"}},
       out,
       "talmivo-task: '@hw/01/sub/code.txt' is in the way: " + listed_hw},
      {"a copy of a listed file in another numbered folder",
       {{change::copy, "hw/01/solution.txt", "rep/01/solution.txt"}},
       {"--out", "@hw", "--reports", "@rep"},
       "talmivo-task: '@hw/01/solution.txt' is in the way: " + listed_hw},
      {"a student's file",
       {{change::file, "hw/03/student.txt", "my work"}},
       out,
       "talmivo-task: '@hw/03/student.txt' is in the way: " + listed_hw},
      {"a filled-in answers.txt",
       {{change::file, "hw/02/answers.txt", "sigma: 1 2 3\n"}},
       out,
       "talmivo-task: '@hw/02/answers.txt' is in the way: " + listed_hw},
      {"answers.txt a link to an identical copy",
       {{change::copy, "copy.txt", "hw/01/answers.txt"},
        {change::remove, "hw/01/answers.txt"},
        {change::link, "hw/01/answers.txt", "../../copy.txt"}},
       out,
       "talmivo-task: '@hw/01/answers.txt' is in the way: " + listed_hw},
      {"a file inside a folder inside a numbered one",
       {{change::folder, "hw/04/notes"}, {change::file, "hw/04/notes/a.txt", "x"}},
       out,
       "talmivo-task: '@hw/04/notes/a.txt' is in the way: " + listed_hw},
      {"an empty folder inside a numbered one goes with it",
       {{change::folder, "hw/04/empty"}},
       out,
       "",
       {},
       {"hw/04/empty"}},
      {"a changed reference report",
       {{change::file, "rep/05/solution.txt", "changed"}},
       {"--reports", "@rep"},
       "talmivo-task: '@rep/05/solution.txt' is in the way: --force replaces only the "
       "files that @rep/set.txt lists unchanged; move it out, or give --reports a new "
       "folder. Nothing was changed\n"},
      {"a file where the new set puts a folder",
       {{change::remove, "hw/09"}, {change::file, "hw/09", "a file"}},
       out,
       "talmivo-task: '@hw/09' is in the way: " + listed_hw},
      {"a link where the new set puts a folder",
       {{change::folder, "teacher"},
        {change::remove, "hw/02"},
        {change::link, "hw/02", "../teacher"}},
       out,
       "talmivo-task: '@hw/02' is in the way: " + listed_hw},
      {"a teacher's link named like a numbered folder the new set lacks",
       {{change::folder, "teacher"},
        {change::file, "teacher/a.txt", "mine"},
        {change::link, "hw/15", "../teacher"}},
       out,
       "",
       {"hw/15", "teacher/a.txt"}},
      {"any name of two or more digits is a numbered folder",
       {{change::folder, "hw/005"}, {change::file, "hw/005/a.txt", "x"}},
       out,
       "talmivo-task: '@hw/005/a.txt' is in the way: " + listed_hw},
      {"an empty numbered folder the new set lacks goes",
       {{change::folder, "hw/77"}},
       out,
       "",
       {},
       {"hw/77"}},
      {"a teacher's empty folder of one digit",
       {{change::folder, "hw/7"}},
       out,
       "",
       {"hw/7"}},
      {"a teacher's folder of digits and a letter",
       {{change::folder, "hw/0a"}, {change::file, "hw/0a/a.txt", "x"}},
       out,
       "",
       {"hw/0a/a.txt"}},
      {"a teacher's folder of notes",
       {{change::folder, "hw/notes"}, {change::file, "hw/notes/a.txt", "x"}},
       out,
       "",
       {"hw/notes/a.txt"}},
      {"set.txt a folder", old({{change::folder, "hw/set.txt"}}), out,
       "talmivo-task: '@hw/set.txt' is in the way: " + old_hw},
      // A link is not a record: the set counts as one made before set.txt.
      {"set.txt a link to the record",
       {{change::copy, "record.txt", "hw/set.txt"},
        {change::remove, "hw/set.txt"},
        {change::link, "hw/set.txt", "../record.txt"}},
       out,
       "talmivo-task: '@hw/01/answers.txt' is in the way: " + old_hw},
      {"a changed table",
       {{change::file, "key.csv", "changed"}},
       {"--out", "@hw", "--csv", "@key.csv"},
       file_in_the_way("--csv", "key.csv")},
      {"a table no record of this run lists",
       {},
       {"--csv", "@key.csv"},
       file_in_the_way("--csv", "key.csv")},
      {"an unchanged key",
       {},
       {"--reports", "@rep", "--key", "@key.txt"},
       "",
       {},
       {"rep/10"}},
      {"a changed key",
       {{change::file, "key.txt", "changed"}},
       {"--out", "@hw", "--key", "@key.txt"},
       file_in_the_way("--key", "key.txt")},
      {"the key a link to an identical copy",
       {{change::copy, "copy.txt", "key.txt"},
        {change::remove, "key.txt"},
        {change::link, "key.txt", "copy.txt"}},
       {"--out", "@hw", "--key", "@key.txt"},
       file_in_the_way("--key", "key.txt")},
  };
  for (const force_case& c : cases) {
    SCOPED_TRACE(c.name);
    const temp_folder scratch;
    const auto at = [&](const std::string& arg) {
      return in_scratch(arg, scratch.path());
    };
    // Seed 2 and 10 exercises here, seed 3 and 9 exercises below: either number tells afterwards
    // which run a file came from.
    ASSERT_EQ(run({"--count", "10", "--seed", "2", "--out", at("@hw"), "--reports",
                   at("@rep"), "--csv", at("@key.csv"), "--key", at("@key.txt")})
                  .status,
              0);
    for (const change& ch : c.changes) {
      const fs::path p = scratch / ch.path;
      switch (ch.what) {
        case change::file:
          write_file(p, ch.arg);
          break;
        case change::folder:
          fs::create_directory(p);
          break;
        case change::link:
          // The target is stored as written and is resolved from the link's own folder:
          // ../../copy.txt in hw/01 leads to copy.txt in scratch.
          fs::create_symlink(ch.arg, p);
          break;
        case change::copy:
          // Same bytes, but a separate file: such a copy has a digest the record knows and can
          // still be refused for where it lies.
          write_file(p, read_file(scratch / ch.arg));
          break;
        case change::remove:
          // The star is not expanded by anything; this one path is matched as plain text and
          // stands for the ten folders of the first run.
          if (std::string(ch.path) == "hw/*/answers.txt") {
            for (int n = 1; n <= 10; ++n)
              fs::remove(scratch / "hw" / task_folder_name(n, 10) / "answers.txt");
          } else {
            // Works for a file and for a folder with its contents. For a link it removes the link
            // and leaves the target.
            fs::remove_all(p);
          }
          break;
      }
    }
    // Added in each case: a file outside the numbered folders must neither stop --force nor be
    // touched by it.
    write_file(scratch / "hw" / "notes.txt", "the teacher's");
    // Taken after the changes, so a refusal is compared with the prepared state and not with the
    // first run's.
    const std::map<std::string, std::string> before = snapshot(scratch.path());
    std::vector<std::string> args = {"--count", "9", "--seed", "3", "--force"};
    for (const std::string& arg : c.second) args.push_back(at(arg));
    const task_run r = run(args);
    if (!c.err.empty()) {
      EXPECT_EQ(r.status, 2);
      EXPECT_EQ(r.out, "");
      // The message names one place even when several are in the way: with set.txt a link, all ten
      // answers.txt are unaccounted for, and 01/answers.txt is the one reported.
      EXPECT_EQ(r.err, at(c.err));
      EXPECT_EQ(snapshot(scratch.path()), before);
      continue;
    }
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    std::vector<std::string> kept = c.kept;
    kept.push_back("hw/notes.txt");
    const std::map<std::string, std::string> after = snapshot(scratch.path());
    for (const std::string& path : kept) {
      // This has to end the test on a missing path, as the at() in the next line would throw.
      ASSERT_EQ(after.count(path), 1u) << path;
      EXPECT_EQ(after.at(path), before.at(path)) << path;
    }
    for (const std::string& path : c.gone) EXPECT_EQ(after.count(path), 0u) << path;
    // What the run wrote is the new set's.
    for (std::size_t k = 0; k + 1 < args.size(); ++k)
      if (args[k] == "--out" || args[k] == "--reports") {
        // The value after the option is already a full path, since the arguments were put through
        // at() when they were added. The first run's record began with seed: 2.
        EXPECT_EQ(lines_of(read_file(fs::path(args[k + 1]) / "set.txt"))[0], "seed: 3");
      } else if (args[k] == "--key") {
        // The old key had ten lines, so nine proves a new file.
        EXPECT_EQ(key_lines(read_file(args[k + 1])).size(), 9u);
      }
  }
}

// Without --force too: only the hidden temporaries of this run's own targets,
// by their exact names, and only beside them.
TEST(TaskForce, StaleTemporariesOfAKilledRunAreRemovedAndNamed) {
  // The first three rows are true leftovers. Each of the others differs in one respect: capital
  // digits, seven or nine digits, a character just outside the ranges of hex digits (: follows 9
  // and g follows f), a missing leading dot, another target's name, or another folder.
  const struct {
    const char* path;
    // Whether a folder with contents or a plain file is planted. Both kinds must go, and ffffffff
    // is a plain file although --out itself is a folder.
    bool folder;
    bool removed;
  } names[] = {
      {".hw.talmivo-task-0123abcd", true, true},
      {".hw.talmivo-task-ffffffff", false, true},
      {".key.txt.talmivo-task-89abcdef", false, true},
      {".hw.talmivo-task-mine", true, false},
      {".hw.talmivo-task-0123ABCD", true, false},
      {".hw.talmivo-task-0123abc", true, false},
      {".hw.talmivo-task-0123abcde", true, false},
      {".hw.talmivo-task-0123abcg", true, false},
      {".hw.talmivo-task-0123abc:", true, false},
      {".hw.talmivo-task-0123abc-", true, false},
      {".hx.talmivo-task-0123abcd", true, false},
      {"hw.talmivo-task-0123abcd", true, false},
      {".hw.talmivo-tasks0123abcd", true, false},
      {".rep.talmivo-task-0123abcd", true, false},
      {"sub/.hw.talmivo-task-0123abcd", true, false},
  };
  const temp_folder scratch;
  fs::create_directory(scratch / "sub");
  for (const auto& n : names) {
    if (n.folder) {
      // The folder is not left empty, so its removal has to take the contents too.
      fs::create_directories(scratch / n.path / "01");
      write_file(scratch / n.path / "01" / "code.txt", "00000C000070030 C\n");
    } else {
      write_file(scratch / n.path, "x");
    }
  }
  const task_run r =
      run({"--count", "2", "--seed", "1", "--out", (scratch / "hw").string(), "--key",
           (scratch / "key.txt").string()});
  ASSERT_EQ(r.status, 0) << r.err;
  // The order is fixed as well: the two of --out by name, then the one of --key. Removing
  // leftovers is reported on the error stream, yet the run still succeeds.
  EXPECT_EQ(r.err, in_scratch("talmivo-task: removed '@.hw.talmivo-task-0123abcd', left "
                              "by a run that was stopped\n"
                              "talmivo-task: removed '@.hw.talmivo-task-ffffffff', left "
                              "by a run that was stopped\n"
                              "talmivo-task: removed '@.key.txt.talmivo-task-89abcdef', "
                              "left by a run that was stopped\n",
                              scratch.path()));
  // Two truth values that must differ: what was to be removed must not exist, and what was not
  // must still be there.
  for (const auto& n : names)
    EXPECT_NE(fs::exists(fs::symlink_status(scratch / n.path)), n.removed) << n.path;
}

// Places that overlap are refused before anything is looked at or written.
TEST(TaskForce, TargetsInsideEachOtherAreRefused) {
  // Places are compared after dots and slashes are folded, so r/../r/key.txt counts as inside r
  // and ./t.csv as the same place as t.csv. The order of the options does not matter, and neither
  // does whether the folders exist yet.
  const struct {
    std::vector<std::string> args;
    const char* err;
  } cases[] = {
      {{"--out", "@r/hw", "--reports", "@r"},
       "talmivo-task: --out '@r/hw' lies inside --reports '@r'; give each its own "
       "place\n"},
      {{"--out", "@r", "--reports", "@r/./rep/"},
       "talmivo-task: --reports '@r/./rep' lies inside --out '@r'; give each its own "
       "place\n"},
      {{"--out", "@r", "--key", "@r/../r/key.txt"},
       "talmivo-task: --key '@r/../r/key.txt' lies inside --out '@r'; give each its own "
       "place\n"},
      {{"--csv", "@t.csv", "--cards", "@./t.csv"},
       "talmivo-task: --csv and --cards name the same place '@t.csv'; give each its own "
       "place\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.err);
    const temp_folder scratch;
    // --force is given to show that it does not lift this refusal.
    std::vector<std::string> args = {"--seed", "1", "--force"};
    for (const std::string& arg : c.args) args.push_back(in_scratch(arg, scratch.path()));
    const task_run r = run(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, in_scratch(c.err, scratch.path()));
    // Not even the outer folder r may have been created by the time the run is refused.
    EXPECT_TRUE(names_in(scratch.path()).empty());
  }
}

// ---- As a process ---------------------------------------------------------------

// Runs the shell command; its exit status, or -1.
int shell(const std::string& command) {
  const int status = std::system(command.c_str());
  // system() gives a wait status, not an exit code, so the code has to be taken out of it. A shell
  // ended by a signal, or one that could not be started, becomes -1, which no exit code can equal.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Nothing is escaped, so the path must not hold a single quote.
std::string in_quotes(const fs::path& p) { return "'" + p.string() + "'"; }

// The real program runs on a tmpfs small enough to fill, once out of space and once out of inodes.
// In both cases it must fail with status 1, print no key, give the system's reason and leave the
// disk with just the file that was there before.
TEST(TaskProcess, AFullDiskFailsTheRunAndLeavesNothing) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a tmpfs needs root";
  // A machine without the tool skips the test, but once the tool is found a mount that fails
  // counts as a failure, so the test cannot quietly stop testing.
  if (shell("command -v unshare >/dev/null") != 0)
    GTEST_SKIP() << "no unshare here to make a private mount namespace";
  const struct {
    // tmpfs gives a non-empty file at least one page. With pages of 4 KiB, 64k holds 16 of them,
    // and 60 exercises with a file apiece go well past that.
    const char* mount;  // the tmpfs's options
    const char* args;
    // The first case stops at the verb, because which file meets the full disk is not pinned. The
    // second is a whole line, and it names hw/01, the place asked for, not the hidden folder where
    // the work was going on.
    std::string said;  // how the error starts
  } cases[] = {
      {"size=64k",
       "--count 60 --seed 4 --out hw --reports rep --csv key.csv --key key.txt",
       "talmivo-task: cannot write '"},
      // No file left to make: the root, notes.txt and the hidden folder
      // take all three, and the first numbered folder in it fails.
      {"size=64k,nr_inodes=3", "--count 1 --seed 4 --out hw",
       "talmivo-task: cannot create folder 'hw/01': No space left on device\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mount);
    const temp_folder scratch;
    // The mount point lies one level below scratch, so the script's ../out.txt and its companions
    // land outside the tmpfs: a full disk cannot cut them short, and they outlast the mount.
    const fs::path disk = scratch / "disk";
    fs::create_directory(disk);
    // A private mount namespace: the tmpfs is gone with the shell, so the
    // shell lists what the run left.
    const std::string inside = "mount -t tmpfs -o " + std::string(c.mount) + " tmpfs " +
                               in_quotes(disk) + " || exit 99; cd " + in_quotes(disk) +
                               " && printf notes > notes.txt && '" TALMIVO_TASK_EXE "' " +
                               c.args +
                               " >../out.txt 2>../err.txt; echo $? >../status.txt; ls -A "
                               ">../left.txt";
    // As root with unshare, a namespace that cannot be made is a failure.
    ASSERT_EQ(shell("unshare -m sh -c " + in_quotes(inside)), 0)
        << "no private mount namespace, or no tmpfs in it (99)";
    // The program's status comes through a file because the script ends with ls, whose status is
    // the one the shell returns.
    EXPECT_EQ(read_file(scratch / "status.txt"), "1\n");
    EXPECT_EQ(read_file(scratch / "out.txt"), "");
    const std::string err = read_file(scratch / "err.txt");
    EXPECT_EQ(err.rfind(c.said, 0), 0u) << err;
    EXPECT_NE(err.find(": No space left on device\n"), std::string::npos) << err;
    // ls -A also lists names that begin with a dot, so a hidden temporary left behind would show
    // up here.
    EXPECT_EQ(read_file(scratch / "left.txt"), "notes.txt\n");
  }
}

// Going past the limit raises SIGXFSZ, which by default kills the process. With 16 blocks the
// limit is 8 or 16 KiB, while the 200 record lines for code.txt alone, at 84 bytes or more each,
// come to at least 16800 bytes.
TEST(TaskProcess, AFileSizeLimitFailsTheRunInsteadOfKillingIt) {
  const temp_folder scratch;
  // ulimit -f counts blocks of 512 bytes in sh, of 1024 in bash: set.txt
  // for 200 exercises is larger than either.
  const int status = shell("cd " + in_quotes(scratch.path()) +
                           " && ulimit -f 16 && '" TALMIVO_TASK_EXE
                           "' --count 200 --out hw --csv key.csv >out.txt 2>err.txt");
  // The program is the last command, so this is its own status. Had the signal killed it, the
  // shell would report 128 plus the signal's number instead.
  EXPECT_EQ(status, 1);
  EXPECT_EQ(read_file(scratch / "out.txt"), "");
  const std::string err = read_file(scratch / "err.txt");
  EXPECT_NE(err.find(": File too large\n"), std::string::npos) << err;
  // Both names come from the shell's redirections; neither hw nor key.csv may be there, although
  // only one of the files hit the limit.
  EXPECT_EQ(names_in(scratch.path()), (std::set<std::string>{"err.txt", "out.txt"}));
}

}  // namespace
