// The real program run as a process in a fresh folder: console bytes, the
// report file on disk, exit statuses, and the files around it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "console/driver.h"
#include "task/task.h"
#include "test_support.h"

namespace {

// Starts the built program in a temporary folder and judges it from outside by exit status,
// console text, standard error and the files left behind. The usual path is to write code.txt,
// fork, redirect the descriptors, change folder, exec, wait, and read the captured output back.
// Tests that need control of the Enter prompt do their own fork with a pipe as standard input. A
// status of -1000 stays in place when the program did not exit by itself, so it cannot be mistaken
// for a real status of 0 to 255.
struct process_result {
  int status = -1000;  // exit status as the shell sees it; -1000 when it did not exit
  std::string console;
  std::string errors;  // standard error
};

// Runs the program in the folder with standard input at end of file. A run
// that has not ended after a minute is taken as blocked and killed.
process_result run_program(const temp_folder& folder, const char* arg = nullptr) {
  process_result r;
  // Captured output goes to dot files inside the folder, beside the files the program itself uses.
  const std::string out_path = (folder / ".console").string();
  const std::string err_path = (folder / ".errors").string();
  const pid_t pid = fork();
  if (pid == 0) {
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // _exit leaves at once, without flushing stdio buffers copied from the test process or running
    // its exit handlers. The status 127 follows the shell's sign for a command that could not be
    // run.
    if (in < 0 || out < 0 || err < 0 || chdir(folder.path().c_str()) != 0) _exit(127);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    // execl stops at the first null pointer, so a null arg gives the program no arguments. The
    // exec comes after chdir, so TALMIVO_EXE has to be a path that still resolves from the folder.
    execl(TALMIVO_EXE, TALMIVO_EXE, arg, static_cast<char*>(nullptr));
    _exit(127);
  }
  if (pid < 0) return r;
  int wstatus = 0;
  for (int waited = 0;; ++waited) {
    // WNOHANG returns 0 while the child is still running, which lets the loop count its waits. An
    // interrupted call is simply tried again after the pause.
    const pid_t done = waitpid(pid, &wstatus, WNOHANG);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) return r;
    // 6000 waits of 10 ms make the one-minute limit.
    if (waited == 6000) {
      kill(pid, SIGKILL);
      // The killed child still has to be reaped, or it would stay behind as a zombie.
      waitpid(pid, &wstatus, 0);
      ADD_FAILURE() << "the program did not end with standard input at end of file";
      return r;
    }
    usleep(10000);
  }
  // Only the low eight bits of an exit status survive, so a program that returns -1 is seen as
  // 255.
  if (WIFEXITED(wstatus)) r.status = WEXITSTATUS(wstatus);
  // The build date changes from build to build; masking it lets the banner be compared as fixed
  // text.
  r.console = mask_build_date(read_file(out_path));
  r.errors = read_file(err_path);
  return r;
}

const std::string banner = "Talmivo\nbuild: DATE\n\n";
// The echo starts at the highest non-zero symbol: C is the sixth of fifteen digits, so ten numbers
// remain, and C itself shows as 12.
const std::string worked_echo = "code= 12  0  0  0  0  7  0  0  3  0 \ng_type=3\n";

// The title block of "00000C000070030 C" as `iconv -t cp1251` gives it.
const std::string title_block_bytes =
    "\xC4\xE5\xEA\xEE\xE4\xE8\xF0\xEE\xE2\xE0\xED\xE8\xE5 \xEA\xEE\xE4\xE0 "
    "\xD0\xE8\xE4\xE0-\xD1\xEE\xEB\xEE\xEC\xEE\xED\xE0 (1.9)\r\n"
    "\xEF\xEE\xEB\xE5 \xE8\xE7 16 \xFD\xEB\xE5\xEC\xE5\xED\xF2\xEE\xE2\r\n"
    " 12  0  0  0  0  7  0  0  3  0  \xEA\xEE\xE4\xEE\xE2\xEE\xE5 "
    "\xF1\xEB\xEE\xE2\xEE\r\n"
    "\xF2\xE8\xEF \xEA\xEE\xE4\xE8\xF0\xF3\xFE\xF9\xE5\xE3\xEE "
    "\xEF\xEE\xEB\xE8\xED\xEE\xEC\xE0 C\r\n"
    "\r\n"
    "\xD4\xCC\xD1 \xEC\xE0\xF2\xF0\xE8\xF6\xE0\r\n";

TEST(Process, WorkedExampleConsoleAndReportFile) {
  temp_folder folder;
  write_file(folder / "code.txt", "00000C000070030 C\n");
  const process_result r = run_program(folder);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.console, banner + worked_echo + "\npress enter to exit ...\n");

  const std::string report = read_file(folder / "solution.txt");
  EXPECT_EQ(report.substr(0, title_block_bytes.size()), title_block_bytes);
  // Every line ends in CR LF, and nothing else uses CR.
  std::size_t cr = 0, lf = 0;
  // Each CR is checked for a following LF. With equal totals, this also proves that no LF stands
  // without its CR.
  for (std::size_t i = 0; i < report.size(); ++i) {
    if (report[i] == '\r') {
      ++cr;
      EXPECT_TRUE(i + 1 < report.size() && report[i + 1] == '\n') << "lone CR at " << i;
    }
    if (report[i] == '\n') ++lf;
  }
  EXPECT_EQ(cr, lf);
  // Keeps the equal counts from passing on an empty or cut-off report, where both could be 0.
  EXPECT_GT(lf, 100u);
  // The file holds exactly what the in-memory run produces.
  EXPECT_EQ(report, run_in_memory("00000C000070030 C\n").report_bytes);
}

TEST(Process, RejectedInputExits255AndLeavesOldReport) {
  struct rejection {
    const char* name;
    const char* code_file;  // null: no code.txt at all
    const char* message;
    const char* reason;  // on standard error
  };
  const rejection cases[] = {
      {"lower-case hex digit", "00000c000070030 C\n", "error in file code.txt\n",
       "code.txt, character 6: the lower-case letter 'c', but a hex digit (0-9 or "
       "capital "
       "A-F) belongs here\n"},
      {"lower-case type letter", "00000C000070030 c\n", "error in file code.txt\n",
       "code.txt, character 17: the lower-case letter 'c', but the type letter (capital "
       "A "
       "to J) belongs here\n"},
      {"type letter K", "00000C000070030 K\n", "error in file code.txt\n",
       "code.txt, character 17: the capital letter 'K', but the type letter (capital A "
       "to "
       "J) belongs here\n"},
      {"tab as separator", "00000C000070030\tC\n", "error in file code.txt\n",
       "code.txt, character 16: a tab, but one blank belongs here\n"},
      {"15 digits then line end", "00000C000070030\n", "error in file code.txt\n",
       "code.txt, character 16: the end of the line, but one blank belongs here\n"},
      {"empty file", "", "error in file code.txt\n",
       "code.txt, character 1: the end of the file, but a hex digit (0-9 or capital A-F) "
       "belongs here\n"},
      {"missing file", nullptr, "error in open file code.txt\n",
       "code.txt: there is no such file in the current folder\n"},
  };
  // Holds CR LF and bytes above 0x7F, so any rewriting or conversion of the old file would show up
  // in the comparison.
  const std::string old_report = "an earlier report\r\n\xC0\xC1\xC2\r\n";
  for (const rejection& c : cases) {
    temp_folder folder;
    if (c.code_file) write_file(folder / "code.txt", c.code_file);
    write_file(folder / "solution.txt", old_report);
    const process_result r = run_program(folder);
    EXPECT_EQ(r.status, 255) << c.name;
    // After a refusal nothing follows the prompt, while a successful run ends it with a line end.
    EXPECT_EQ(r.console, banner + c.message + "press enter to exit ...") << c.name;
    EXPECT_EQ(r.errors, c.reason) << c.name;
    EXPECT_EQ(read_file(folder / "solution.txt"), old_report) << c.name;
  }
}

TEST(Process, HelpAndVersion) {
  // The version is the one talmivo-task shows: both come from the build.
  const std::string task_version = task_version_line();
  // Keeps what follows the first blank of the task tool's line and puts this program's name in
  // front.
  const std::string version =
      "talmivo " + task_version.substr(task_version.find(' ') + 1);
  for (const char* arg : {"--help", "--version"}) {
    temp_folder folder;
    // A valid input is present on purpose: a run that ignored the option would decode it and leave
    // solution.txt behind.
    write_file(folder / "code.txt", "00000C000070030 C\n");
    const process_result r = run_program(folder, arg);
    EXPECT_EQ(r.status, 0) << arg;
    // Converting to std::string compares the characters; two const char pointers would compare
    // addresses.
    EXPECT_EQ(r.console, arg == std::string("--help") ? usage_text() : version + "\n");
    EXPECT_EQ(r.errors, "") << arg;
    EXPECT_FALSE(std::filesystem::exists(folder / "solution.txt")) << arg;
  }
}

// The files the program opened, as /proc shows them, while it waits for
// Enter with the pipe on its standard input still open.
std::vector<std::string> files_open_at_prompt(const temp_folder& folder) {
  std::vector<std::string> open_files;
  int keys[2];
  // A non-empty list makes the caller's comparison with an empty one fail, so a missing pipe is
  // not taken for success.
  if (pipe(keys) != 0) return {"(no pipe)"};
  const std::string out_path = (folder / ".console").string();
  const pid_t pid = fork();
  if (pid == 0) {
    const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || chdir(folder.path().c_str()) != 0) _exit(127);
    // The child must drop its copy of the write end. Otherwise it would itself keep the pipe open
    // and not see end of file when the parent closes its side.
    close(keys[1]);
    dup2(keys[0], 0);
    dup2(out, 1);
    execl(TALMIVO_EXE, TALMIVO_EXE, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(keys[0]);
  // Polls the captured console until the prompt shows, for at most a minute; only then is the list
  // of open descriptors worth reading.
  for (int waited = 0; waited < 6000; ++waited) {
    if (read_file(out_path).find("press enter to exit") != std::string::npos) break;
    usleep(10000);
  }
  const std::filesystem::path fds = "/proc/" + std::to_string(pid) + "/fd";
  std::error_code ec;
  for (const auto& fd : std::filesystem::directory_iterator(fds, ec)) {
    const std::filesystem::path target = std::filesystem::read_symlink(fd.path(), ec);
    // Only targets directly in the folder count. The child inherits descriptors on .console from
    // the redirection, which is why dot names are left out.
    if (!ec && target.parent_path() == folder.path() &&
        target.filename().string()[0] != '.')
      open_files.push_back(target.filename().string());
  }
  // Closing the last write end gives the program end of file and releases it from the prompt.
  // Waiting first would block both sides.
  close(keys[1]);
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  return open_files;
}

// A student may open, edit or move the files while the console waits.
TEST(Process, NoFileIsOpenWhileTheProgramWaitsForEnter) {
  if (!std::filesystem::exists("/proc/self/fd")) GTEST_SKIP() << "no /proc here";
  // One accepted and one refused line, because both ways of ending stop at the prompt.
  for (const char* line : {"00000C000070030 C\n", "00000c000070030 C\n"}) {
    temp_folder folder;
    write_file(folder / "code.txt", line);
    EXPECT_EQ(files_open_at_prompt(folder), std::vector<std::string>{}) << line;
  }
}

// The Enter handshake takes one byte of standard input, however much a
// pipe holds: the rest belongs to the commands that follow in a script.
TEST(Process, TheWaitForEnterLeavesTheRestOfStandardInput) {
  temp_folder folder;
  write_file(folder / "code.txt", "00000C000070030 C\n");
  int keys[2];
  ASSERT_EQ(pipe(keys), 0);
  const std::string held = "\nnext command\n";
  // Written before the fork: a few bytes fit in the pipe's buffer, so the write does not wait for
  // a reader.
  ASSERT_EQ(write(keys[1], held.data(), held.size()), static_cast<ssize_t>(held.size()));
  // With the write end closed before the fork, neither process holds it, and a read past the held
  // bytes gives end of file instead of blocking.
  close(keys[1]);
  const pid_t pid = fork();
  if (pid == 0) {
    const int out = open("/dev/null", O_WRONLY);
    if (out < 0 || chdir(folder.path().c_str()) != 0) _exit(127);
    dup2(keys[0], 0);
    dup2(out, 1);
    execl(TALMIVO_EXE, TALMIVO_EXE, static_cast<char*>(nullptr));
    _exit(127);
  }
  int wstatus = 0;
  ASSERT_EQ(waitpid(pid, &wstatus, 0), pid);
  EXPECT_TRUE(WIFEXITED(wstatus) && WEXITSTATUS(wstatus) == 0);
  char rest[64];
  // Parent and child share one pipe, so bytes the program took are gone from here. A read-ahead of
  // standard input would have taken all 14 bytes, not just the first line end.
  const ssize_t n = read(keys[0], rest, sizeof rest);
  EXPECT_EQ(std::string(rest, n > 0 ? static_cast<std::size_t>(n) : 0), "next command\n");
  close(keys[0]);
}

TEST(Process, ReportThatCannotBeCreated) {
  temp_folder folder;
  write_file(folder / "code.txt", "00000C000070030 C\n");
  // A directory under the report's name makes opening it for writing fail whatever the user's
  // rights, which a read-only file would not do for root.
  ASSERT_EQ(mkdir((folder / "solution.txt").c_str(), 0755), 0);
  const process_result r = run_program(folder);
  EXPECT_EQ(r.status, 255);
  EXPECT_EQ(r.console, banner + worked_echo +
                           "error in open file solution.txt\npress enter to exit ...");
}

TEST(Process, ReportThatCannotBeWritten) {
  struct stat st;
  if (stat("/dev/full", &st) != 0) GTEST_SKIP() << "no /dev/full here";
  temp_folder folder;
  write_file(folder / "code.txt", "00000C000070030 C\n");
  // /dev/full opens normally but fails each write with a no-space error, so the run gets past
  // opening the report and fails on writing it.
  ASSERT_EQ(symlink("/dev/full", (folder / "solution.txt").c_str()), 0);
  const process_result r = run_program(folder);
  EXPECT_EQ(r.status, 255);
  EXPECT_EQ(r.console,
            banner + worked_echo +
                "error in write file solution.txt\n\npress enter to exit ...\n");
}

}  // namespace
