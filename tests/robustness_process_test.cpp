// The real program as a process, in a fresh folder, with awkward standard
// inputs and an oversized code.txt. Every run is bounded by `timeout`, so a
// program that blocks fails the test instead of hanging it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "test_support.h"

namespace fs = std::filesystem;

namespace {

const std::string worked_line = "00000C000070030 C";
const std::string prompt_end = "\npress enter to exit ...\n";
const std::string rejected_end = "error in file code.txt\npress enter to exit ...";

class RobustnessProcess : public ::testing::Test {
 protected:
  temp_folder folder_;

  // Runs a shell line in the folder; "TALMIVO" in it stands for the program,
  // whose console goes to console.txt. Returns the shell's exit status.
  int shell(std::string line) {
    const std::string exe = "timeout 60 '" + std::string(TALMIVO_EXE) + "' >console.txt";
    for (std::size_t at; (at = line.find("TALMIVO")) != std::string::npos;)
      line.replace(at, 7, exe);
    const std::string command = "cd '" + dir_.string() + "' && " + line;
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }

  std::string console() const { return read_file(dir_ / "console.txt"); }
  bool has_report() const { return fs::exists(dir_ / "solution.txt"); }

  const fs::path& dir_ = folder_.path();
};

}  // namespace

// Closed, empty, a pipe that closes while the program waits: every ending
// returns at once at end of input instead of blocking.
TEST_F(RobustnessProcess, EndsWithoutKeyWhenStdinGivesNothing) {
  const char* stdins[] = {"TALMIVO 0<&-", "TALMIVO </dev/null", ": | TALMIVO",
                          "sleep 0.2 | TALMIVO"};
  for (const char* run : stdins) {
    SCOPED_TRACE(run);
    write_file(dir_ / "code.txt", worked_line + "\n");
    EXPECT_EQ(shell(run), 0);
    EXPECT_TRUE(ends_with(console(), prompt_end));
    EXPECT_TRUE(has_report());
    fs::remove(dir_ / "solution.txt");

    write_file(dir_ / "code.txt", "not a word\n");
    EXPECT_EQ(shell(run), 255);
    EXPECT_TRUE(ends_with(console(), rejected_end));
    EXPECT_FALSE(has_report());
  }
}

// The wait takes one character and leaves the rest for whoever reads next.
TEST_F(RobustnessProcess, TakesExactlyOneCharacterFromAFullStdin) {
  std::string keys;
  for (int i = 0; i < 2000; ++i) keys += "key " + std::to_string(i) + "\n";
  write_file(dir_ / "keys.txt", keys);
  for (const std::string& code : {worked_line + "\n", std::string("bad\n")}) {
    SCOPED_TRACE(code);
    write_file(dir_ / "code.txt", code);
    EXPECT_EQ(shell("(TALMIVO; echo $? >status.txt; cat >rest.txt) <keys.txt"), 0);
    EXPECT_EQ(read_file(dir_ / "status.txt"), code == "bad\n" ? "255\n" : "0\n");
    EXPECT_EQ(read_file(dir_ / "rest.txt"), keys.substr(1));
  }
}

// The same through a pipe, as in `producer | while read ...; do talmivo; done`.
// Buffered standard input takes all that the pipe holds, so the loop loses its
// later lines: main reads standard input unbuffered.
TEST_F(RobustnessProcess, TakesExactlyOneCharacterFromAPipe) {
  write_file(dir_ / "code.txt", worked_line + "\n");
  EXPECT_EQ(shell("printf 'xyz\\n' | (TALMIVO; cat >rest.txt)"), 0);
  EXPECT_EQ(read_file(dir_ / "rest.txt"), "yz\n");
}

// Megabytes without a line end: only the first 17 characters count.
TEST_F(RobustnessProcess, HugeCodeFileWithoutLineEndIsReadAsItsFirst17Characters) {
  const std::string junk(6 * 1024 * 1024, 'x');
  struct case_t {
    const char* name;
    std::string content;
    bool accepted;
  } cases[] = {
      {"valid start, then letters", worked_line + junk, true},
      {"valid start, then binary",
       worked_line + std::string(1, '\0') + std::string(junk.size(), '\xff'), true},
      {"hex digits only", std::string(junk.size(), 'A'), false},
      {"16 valid characters, then letters", worked_line.substr(0, 16) + junk, false},
  };
  for (const case_t& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(dir_ / "solution.txt");
    write_file(dir_ / "code.txt", c.content);
    EXPECT_EQ(shell("TALMIVO </dev/null"), c.accepted ? 0 : 255);
    if (c.accepted) {
      EXPECT_NE(console().find("code= 12  0  0  0  0  7  0  0  3  0 \ng_type=3\n"),
                std::string::npos);
      EXPECT_TRUE(ends_with(console(), prompt_end));
      EXPECT_TRUE(has_report());
    } else {
      EXPECT_TRUE(ends_with(console(), rejected_end));
      EXPECT_FALSE(has_report());
    }
  }
}
