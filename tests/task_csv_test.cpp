// The teacher's side of talmivo-task: distinct words in a set, the
// checkpoint table, the reference reports and the all-or-nothing write.
#include "task/task_csv.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "task/table.h"
#include "task/task.h"
#include "task_support.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

// Gives the text a table cell holds for a list of codes: decimal numbers with one blank between
// them, so {2, 4, 8} becomes "2 4 8". An empty list gives an empty string, so comparing a cell
// with joined() also demands an empty cell where the report has nothing at that step.
std::string joined(const std::vector<int>& codes) {
  std::string s;
  for (int c : codes) s += (s.empty() ? "" : " ") + std::to_string(c);
  return s;
}

// ---- Options ---------------------------------------------------------------

TEST(TaskKeyOptions, TheTeachersOptions) {
  // Both ways of giving a value are used here, the next argument for --csv and an equals sign for
  // --reports. The parse is an ASSERT because the field checks below mean nothing if it failed.
  task_options o;
  std::string message;
  ASSERT_EQ(
      parse_task_options({"--csv", "key.csv", "--reports=rep", "--force"}, o, message),
      task_parse::run);
  EXPECT_EQ(o.csv_file, "key.csv");
  EXPECT_EQ(o.reports_dir, "rep");
  EXPECT_TRUE(o.force);
  // The ways an argument can be wrong: a value given to a flag, an option at the end of the line
  // with no value, an option followed by another option, which must not be taken as its value, and
  // a loose word.
  const struct {
    std::vector<std::string> args;
    const char* message;
  } bad[] = {{{"--force=yes"}, "option --force takes no value"},
             {{"--version=1"}, "option --version takes no value"},
             {{"--csv"}, "option --csv needs a value"},
             {{"--reports", "--force"}, "option --reports needs a value"},
             {{"--force", "hw"}, "unexpected argument 'hw'"}};
  for (const auto& c : bad) {
    // Each row parses into fresh options, so nothing set by an earlier row carries over. The
    // message string is shared, but each row expects a text of its own, so one left from the row
    // before would not match.
    o = task_options();
    EXPECT_EQ(parse_task_options(c.args, o, message), task_parse::error) << c.message;
    EXPECT_EQ(message, c.message);
  }
  // The search is for a line break, two blanks, the name and a blank, so the option must open a
  // line of the help. A mention inside another option's description does not count.
  const task_run help = run({"--help"});
  for (const char* option : {"--csv", "--reports", "--force"})
    EXPECT_NE(help.out.find("\n  " + std::string(option) + " "), std::string::npos)
        << option;
}

// ---- The checkpoint table --------------------------------------------------

// Each cell against the report of the same exercise, read back from the
// --reports file as a teacher reads it, and against the key line and the
// handed-out code.txt.
TEST(TaskCsv, EveryCellIsWhatTheReportSays) {
  // Fourteen columns, in the order the checks below index them: c[2] is the code line, c[4] the
  // word sent, c[5] and c[6] the true errors, c[7] to c[12] the steps of the decoding and c[13]
  // the corrected word. A column added or moved here shifts those indexes.
  const std::string header =
      "number,folder,code_line,type,sent,error_positions,error_values,syndrome,sigma,"
      "omega,roots,positions,values,corrected";
  // The scratch folder is made anew for each number of errors, since a second run over filled
  // targets without --force is refused.
  for (const char* errors : {"0", "1", "2", "3"}) {
    SCOPED_TRACE(std::string("errors ") + errors);
    const temp_folder scratch;
    const task_run r =
        run({"--count", "200", "--seed", "13", "--errors", errors, "--out",
             (scratch / "hw").string(), "--reports", (scratch / "rep").string(), "--csv",
             (scratch / "key.csv").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string table = read_file(scratch / "key.csv");
    // The cast matters where char is signed: a byte such as 0xD0 would then be negative and pass
    // as below 0x80.
    for (const char c : table) ASSERT_LT(static_cast<unsigned char>(c), 0x80);
    const std::vector<std::vector<std::string>> rows = csv_rows(table);
    const std::vector<std::string> keys = key_lines(r.out);
    // The table has a header row and the key does not, so exercise n is rows[n] in the one and
    // keys[n - 1] in the other. These sizes are asserted first because the loop below indexes both
    // by n.
    ASSERT_EQ(rows.size(), 201u);
    ASSERT_EQ(keys.size(), 200u);
    // Nothing but the rows: each ends in CR LF, the last one too.
    std::string rejoined;
    // Putting the parsed cells back together with bare commas and CR LF and comparing the whole
    // text catches what a look at single cells would miss, such as a last row without its line
    // end.
    for (const auto& row : rows) {
      for (std::size_t k = 0; k < row.size(); ++k) rejoined += (k ? "," : "") + row[k];
      rejoined += "\r\n";
    }
    EXPECT_EQ(rejoined, table);
    EXPECT_EQ(table.substr(0, header.size() + 2), header + "\r\n");
    std::set<char> types;
    for (int n = 1; n <= 200; ++n) {
      const std::vector<std::string>& c = rows[static_cast<std::size_t>(n)];
      ASSERT_EQ(c.size(), 14u) << n;
      SCOPED_TRACE(keys[n - 1]);
      // The folder's name depends on the size of the set as well as on n: out of 200 the numbers
      // have three digits, so the first is 001.
      const std::string folder = task_folder_name(n, 200);
      EXPECT_EQ(c[0], std::to_string(n));
      EXPECT_EQ(c[1], folder);
      EXPECT_EQ(read_file(scratch / "hw" / folder / "code.txt"), c[2] + "\n");
      // Fifteen hex digits, a blank and the type's letter make 17 characters, with the letter at
      // index 16. The length is asserted before the letter is taken, as substr(16) throws on a
      // string shorter than that.
      ASSERT_EQ(c[2].size(), 17u);
      EXPECT_EQ(c[3], c[2].substr(16));
      types.insert(c[3][0]);
      // The truth is the key line's.
      EXPECT_EQ(keys[n - 1],
                folder + "  " + c[2] + "  codeword " + c[4] +
                    (c[5].empty() ? "  no errors"
                                  : "  positions " + c[5] + "  values " + c[6]));
      const report_reading rep = read_report(
          report_bytes_to_utf8(read_file(scratch / "rep" / folder / "solution.txt")));
      // The table and the report are written separately, so from here each step of the decoding is
      // compared as the report tells it, not as the key does.
      EXPECT_EQ(c[7], joined(rep.syndrome));
      EXPECT_EQ(c[8], joined(rep.sigma));
      EXPECT_EQ(c[9], joined(rep.omega));
      EXPECT_EQ(c[10], joined(rep.roots));
      EXPECT_EQ(c[11], joined(rep.positions));
      EXPECT_EQ(c[12], joined(rep.values));
      // A report that finds no errors has no corrected word to read, so the cell must repeat the
      // 15 digits received. Otherwise the report's codes are packed back into a word and written
      // as hex for the comparison.
      if (rep.no_errors) {
        EXPECT_TRUE(rep.code_t.empty());
        EXPECT_EQ(c[13], c[2].substr(0, 15));
      } else {
        EXPECT_TRUE(rep.corrected || rep.searched);
        EXPECT_EQ(c[13], word_to_hex(word_of_codes(rep.code_t)));
      }
      // Every exercise decodes to the word that was sent.
      EXPECT_EQ(c[13], c[4]);
      EXPECT_FALSE(c[7].empty());
    }
    // Ten types, A to J, should each turn up among 200 exercises. The seed is fixed, so this does
    // not vary from one run of the test to the next.
    EXPECT_EQ(types.size(), 10u);
  }
}

// ---- Reference reports -----------------------------------------------------

// A spreadsheet's column is as wide as its longest text, in characters, and
// two more, up to the look's widest: 100 unless told, as for a set's table.
TEST(TaskXlsx, AColumnIsAsWideAsItsTextUpToTheWidest) {
  // Cyrillic letters take two bytes each in UTF-8, which tells a count of characters from a count
  // of bytes. The note has 70 letters in 140 bytes: counted in letters its column is 70 + 2 = 72
  // wide, while counted in bytes it would hit the limit and come out as 102.
  std::string name, note;  // 150 and 70 characters, twice as many bytes
  for (int n = 0; n < 150; ++n) name += "я";
  for (int n = 0; n < 70; ++n) note += "ж";
  text_table table;
  table.header_people = {"Имя", "Заметка"};
  table.rows = {{name, note}};
  xlsx_look narrow;
  // With a limit of 60 both texts are too long, so both columns come out as 60 + 2 = 62. The two
  // added characters go on after the limit is applied.
  narrow.widest = 60;
  // libxlsxwriter writes a width of N characters as N.7109375.
  const struct {
    const char* name;
    xlsx_look look;
    std::string columns;
  } cases[] = {
      {"as for a set",
       {},
       "<cols><col min=\"1\" max=\"1\" width=\"102.7109375\" style=\"1\" "
       "customWidth=\"1\"/><col min=\"2\" max=\"2\" width=\"72.7109375\" style=\"1\" "
       "customWidth=\"1\"/></cols>"},
      {"widest 60", narrow,
       "<cols><col min=\"1\" max=\"1\" width=\"62.7109375\" style=\"1\" "
       "customWidth=\"1\"/><col min=\"2\" max=\"2\" width=\"62.7109375\" style=\"1\" "
       "customWidth=\"1\"/></cols>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes, message;
    ASSERT_TRUE(xlsx_bytes(table, bytes, message, c.look)) << message;
    const std::string sheet = zip_member(bytes, "xl/worksheets/sheet1.xml");
    // Only the cols element is compared, closing tag included: the 7 added below is the length of
    // "</cols>". The rest of the sheet does not matter to this test.
    const std::size_t from = sheet.find("<cols>"), to = sheet.find("</cols>");
    ASSERT_NE(to, std::string::npos) << sheet;
    EXPECT_EQ(sheet.substr(from, to + 7 - from), c.columns);
  }
}

// Runs the real talmivo program in each handed-out folder, as a student would, and holds the
// solution.txt it leaves there against the one --reports wrote for the same exercise, byte for
// byte.
TEST(TaskReports, BytesAreWhatTalmivoWritesInTheFolder) {
  for (const char* errors : {"0", "1", "2", "3"}) {
    SCOPED_TRACE(std::string("errors ") + errors);
    const temp_folder scratch;
    const task_run r =
        run({"--count", "3", "--seed", "21", "--errors", errors, "--out",
             (scratch / "hw").string(), "--reports", (scratch / "rep").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    for (int n = 1; n <= 3; ++n) {
      const fs::path folder = scratch / "hw" / task_folder_name(n, 3);
      // The cd comes first because the program works on the files of its current folder. Input
      // comes from /dev/null so that it can never sit waiting for a key, and its console output is
      // dropped, as only the file is compared.
      const std::string command =
          "cd '" + folder.string() + "' && '" TALMIVO_EXE "' </dev/null >/dev/null";
      const int status = std::system(command.c_str());
      // The exit status can be read from the wait status only if the shell ended by itself, so
      // that is asserted first.
      ASSERT_TRUE(WIFEXITED(status));
      EXPECT_EQ(WEXITSTATUS(status), 0);
      const std::string written = read_file(folder / "solution.txt");
      ASSERT_FALSE(written.empty());
      EXPECT_EQ(read_file(scratch / "rep" / task_folder_name(n, 3) / "solution.txt"),
                written)
          << n;
    }
  }
}

// ---- The safe write -------------------------------------------------------

// The full set of outputs in scratch: hw, rep and key.csv.
std::vector<std::string> all_outputs(const temp_folder& scratch,
                                     std::vector<std::string> more) {
  // The extra arguments go last, after the three targets, so a test can add a count, a seed or
  // --force without naming the targets again.
  std::vector<std::string> args = {"--out",     (scratch / "hw").string(),
                                   "--reports", (scratch / "rep").string(),
                                   "--csv",     (scratch / "key.csv").string()};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// Each case must end with status 2, print no key, give exactly its own message and leave the
// scratch folder as it was. Status 2 means refused before the work began; a write that fails
// partway ends with 1, as a later test checks.
TEST(TaskSafeWrite, ASecondRunOverTheSameTargetsIsRefusedAndChangesNothing) {
  const temp_folder scratch;
  const std::vector<std::string> args =
      all_outputs(scratch, {"--count", "30", "--seed", "5"});
  ASSERT_EQ(run(args).status, 0);
  const std::string hw = (scratch / "hw").string(), rep = (scratch / "rep").string(),
                    csv = (scratch / "key.csv").string(),
                    quiet = (scratch / "quiet").string();
  fs::create_directory(quiet);
  write_file(scratch / "quiet" / ".keep", "");
  // One snapshot serves for the whole table: no case may change anything, so each must still find
  // the state the first run left, with the quiet folder included.
  const std::map<std::string, std::string> before = snapshot(scratch.path());
  const std::string folder_refusal =
      "' already holds files; give a new or empty folder, or add --force to replace "
      "its numbered folders\n";
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {args, "talmivo-task: --out '" + hw + folder_refusal},
      {{"--reports", rep}, "talmivo-task: --reports '" + rep + folder_refusal},
      {{"--csv", csv},
       "talmivo-task: --csv '" + csv +
           "' already exists; give a new name, or add --force to replace it\n"},
      // Anything at all counts, even one hidden file.
      {{"--out", quiet}, "talmivo-task: --out '" + quiet + folder_refusal},
      {{"--out", (scratch / "new").string(), "--reports", (scratch / "new").string()},
       "talmivo-task: --out and --reports name the same place '" +
           (scratch / "new").string() + "'; give each its own place\n"},
      {{"--out", (scratch / "new").string(), "--csv",
        (scratch / "new" / "key.csv").string(), "--force"},
       "talmivo-task: --csv '" + (scratch / "new" / "key.csv").string() +
           "' lies inside --out '" + (scratch / "new").string() +
           "'; give each its own place\n"},
      // A file target that names a folder, even with --force.
      {{"--csv", quiet},
       "talmivo-task: --csv '" + quiet + "' is a folder; give the name of a file\n"},
      {{"--key", quiet, "--force"},
       "talmivo-task: --key '" + quiet + "' is a folder; give the name of a file\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const task_run r = run(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.message);
    EXPECT_EQ(snapshot(scratch.path()), before);
  }
}

// The second set is smaller than the first, 12 exercises after 30, so this also checks that
// folders 13 to 30 go away and do not stay behind as part of a set they no longer belong to.
TEST(TaskSafeWrite, ForceReplacesTheNumberedFoldersAndKeepsTheRest) {
  const temp_folder scratch;
  ASSERT_EQ(run(all_outputs(scratch, {"--count", "30", "--seed", "1"})).status, 0);
  // The teacher's own notes beside the numbered folders.
  write_file(scratch / "hw" / "notes.txt", "group 3");
  const task_run r =
      run(all_outputs(scratch, {"--count", "12", "--seed", "3", "--force"}));
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> keys = key_lines(r.out);
  ASSERT_EQ(keys.size(), 12u);
  // The exact contents expected after the second run. Both folders hold a set.txt, but the notes
  // were put only into hw, so they are expected only there.
  std::set<std::string> folders = {"notes.txt", "set.txt"}, reports = {"set.txt"};
  for (int n = 1; n <= 12; ++n) {
    const std::string name = task_folder_name(n, 12);
    folders.insert(name);
    reports.insert(name);
    EXPECT_EQ(names_in(scratch / "hw" / name),
              (std::set<std::string>{"answers.txt", "code.txt"}));
    EXPECT_EQ(read_file(scratch / "hw" / name / "code.txt"),
              keys[n - 1].substr(4, 17) + "\n");
  }
  EXPECT_EQ(names_in(scratch / "hw"), folders);
  EXPECT_EQ(names_in(scratch / "rep"), reports);
  EXPECT_EQ(read_file(scratch / "hw" / "notes.txt"), "group 3");
  // Thirteen rows are the header and the 12 new exercises, so the old table was replaced, not
  // added to.
  EXPECT_EQ(csv_rows(read_file(scratch / "key.csv")).size(), 13u);
  // Nothing left beside the targets.
  EXPECT_EQ(names_in(scratch.path()), (std::set<std::string>{"hw", "key.csv", "rep"}));
}

// A stream that refuses every character, as a full disk does.
struct failing_stream : std::ostream {
  // A std::ostream built on a null buffer starts with its badbit set, so each output to it fails
  // at once without a real device being needed.
  failing_stream() : std::ostream(nullptr) {}
};

// Each case fails at a different stage of the run, and the whole scratch folder must then equal
// its snapshot: what was already made is taken away again, and what --force had replaced is put
// back.
TEST(TaskSafeWrite, AFailurePartwayLeavesNothingAndPrintsNoKey) {
  const struct {
    const char* name;
    std::vector<std::string> args;  // "@x" stands for scratch/x
    const char* message;            // the start of the message
    bool read_only_locked = false;  // "locked" cannot be written into
    bool key_fails = false;         // the key cannot be printed
  } cases[] = {
      {"--reports under a file",
       {"--out", "@hw", "--reports", "@plain/rep"},
       "cannot create folder '"},
      // The folders made for --out go again too.
      {"--csv under a file",
       {"--out", "@class/3a/hw", "--reports", "@rep", "--csv", "@plain/key.csv"},
       "cannot write '"},
      {"--out under a folder that cannot be written",
       {"--csv", "@key.csv", "--out", "@locked/hw"},
       "cannot create folder '",
       true},
      {"the key cannot be printed",
       {"--out", "@old", "--reports", "@rep", "--csv", "@key.csv", "--force"},
       "cannot write the key to the output",
       false,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Permissions do not stop root.
    if (c.read_only_locked && ::geteuid() == 0) continue;
    const temp_folder scratch;
    // An older set with the teacher's notes in it. The case whose key cannot be printed writes
    // over it with --force, so there the run must bring back the old three exercises as well as
    // remove the new reports and table.
    ASSERT_EQ(run({"--out", (scratch / "old").string(), "--count", "3"}).status, 0);
    write_file(scratch / "old" / "notes.txt", "group 3");
    write_file(scratch / "plain", "a file");
    fs::create_directory(scratch / "locked");
    // Reading and entering stay allowed, so snapshot() can still walk the folder, while making
    // anything in it fails.
    if (c.read_only_locked)
      fs::permissions(scratch / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    const std::map<std::string, std::string> before = snapshot(scratch.path());
    std::vector<std::string> args = {"--count", "12", "--seed", "4"};
    for (const std::string& arg : c.args)
      args.push_back(arg[0] == '@' ? (scratch / arg.substr(1)).string() : arg);
    std::ostringstream out, err;
    failing_stream refusing;
    // The casts give both arms of the conditional the same type. Without them the compiler finds
    // no common type for the two stream classes.
    const int status = run_task(args,
                                c.key_fails ? static_cast<std::ostream&>(refusing)
                                            : static_cast<std::ostream&>(out),
                                err);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(out.str(), "");
    // Only the start of the message is fixed, as the rest names a scratch path that differs from
    // run to run.
    EXPECT_EQ(err.str().rfind(std::string("talmivo-task: ") + c.message, 0), 0u)
        << err.str();
    EXPECT_EQ(snapshot(scratch.path()), before);
  }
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
  // The lambda moves this on at each call, so afterwards it says how many draws were made,
  // whatever number the lambda was passed.
  std::size_t next = 0;
  const std::vector<task_exercise> set = make_exercise_set(
      [&](int) {
        task_exercise e;
        e.received = *word_from_hex(draws[next].word);
        e.g_type = draws[next].g_type;
        ++next;
        return e;
      },
      3);
  // Five draws for three exercises: the first, third and fifth are kept. The first word keeps the
  // F of its own draw, type 5 counted from A as 0, and not the H of the repeat.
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
    const std::vector<std::string> lines = key_lines(r.out);
    ASSERT_EQ(lines.size(), 999u);
    std::set<std::string> words;
    // A three-digit folder and two blanks come before the word, so it starts at character 5. The
    // type's letter is left out, so one word under two types would count as a repeat.
    for (const std::string& line : lines) words.insert(line.substr(5, 15));
    EXPECT_EQ(words.size(), 999u) << "errors " << errors;
  }
}

}  // namespace
