// A grading that cannot go on: stopped by a signal before it writes
// anything, or a pile it cannot read through. Each runs in a child process,
// which may be signalled and have its limits lowered without touching the
// tests around it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "grading_support.h"
#include "task/platform.h"
#include "task_support.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

// talmivo-task --grade in a child, after before(): its exit status, and
// what it said on both streams.
struct child_run {
  int status = -1;
  std::string out, err;
};

child_run run_in_child(const std::vector<std::string>& args, const fs::path& logs,
                       const std::function<void()>& before) {
  const pid_t pid = fork();
  if (pid == 0) {
    before();
    const task_run r = run(args);
    write_file(logs / "out.txt", r.out);
    write_file(logs / "err.txt", r.err);
    _exit(r.status);
  }
  child_run c;
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return c;
  c.status = WEXITSTATUS(status);
  c.out = read_file(logs / "out.txt");
  c.err = read_file(logs / "err.txt");
  return c;
}

// Ctrl+C before the first exercise is graded: the grading stops there,
// with status 1, and writes nothing, from the folders or from a pile.
TEST(TaskGradeStop, AStopAskedForWritesNothing) {
  const class_set set(2);
  write_file(set.folder(0) / "answers.txt", set.right_file(0));
  fs::create_directory(set.scratch / "pile");
  write_file(set.scratch / "pile" / "a.txt", set.right_file(1));
  fs::create_directory(set.scratch / "logs");
  const auto before = snapshot(set.scratch.path());
  for (const bool pile : {false, true}) {
    SCOPED_TRACE(pile ? "--answers" : "the folders");
    std::vector<std::string> args = {
        "--grade",  set.hw.string(),
        "--csv",    (set.scratch / "grades.csv").string(),
        "--report", (set.scratch / "overview.html").string()};
    if (pile) args.insert(args.end(), {"--answers", (set.scratch / "pile").string()});
    const child_run r = run_in_child(args, set.scratch / "logs", [] {
      catch_stop_signals();
      std::raise(SIGINT);
    });
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "talmivo-task: stopped by signal 2; nothing was written\n");
    EXPECT_EQ(r.out, "");
    fs::remove(set.scratch / "logs" / "out.txt");
    fs::remove(set.scratch / "logs" / "err.txt");
    EXPECT_EQ(snapshot(set.scratch.path()), before);
  }
}

// A pile whose folders go deeper than the run may open at once: the
// system's reason, status 2, and nothing written.
TEST(TaskGradeStop, APileThatCannotBeReadThroughIsRefused) {
  const class_set set(1);
  fs::path deep = set.scratch / "pile";
  for (int level = 0; level < 12; ++level) deep /= "d";
  fs::create_directories(deep);
  write_file(deep / "answers.txt", set.right_file(0));
  fs::create_directory(set.scratch / "logs");
  const std::string pile = (set.scratch / "pile").string();
  const child_run r = run_in_child({"--grade", set.hw.string(), "--answers", pile,
                                    "--csv", (set.scratch / "grades.csv").string()},
                                   set.scratch / "logs", [] {
                                     // Room for a few more open files than are open now.
                                     const int lowest = open("/dev/null", O_RDONLY);
                                     close(lowest);
                                     const rlimit few = {static_cast<rlim_t>(lowest + 4),
                                                         static_cast<rlim_t>(lowest + 4)};
                                     setrlimit(RLIMIT_NOFILE, &few);
                                   });
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err,
            "talmivo-task: cannot read --answers '" + pile + "': Too many open files\n");
  EXPECT_EQ(r.out, "");
  EXPECT_FALSE(fs::exists(set.scratch / "grades.csv"));
}

// A spreadsheet that cannot be made (here: files may not grow past 1 KB,
// as under ulimit -f) fails the run with status 1 before anything is
// written.
TEST(TaskGradeStop, ASpreadsheetThatCannotBeMadeWritesNothing) {
  const class_set set(1);
  fs::create_directory(set.scratch / "logs");
  const child_run r = run_in_child(
      {"--grade", set.hw.string(), "--xlsx", (set.scratch / "grades.xlsx").string(),
       "--csv", (set.scratch / "grades.csv").string()},
      set.scratch / "logs", [] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit small = {1024, 1024};
        setrlimit(RLIMIT_FSIZE, &small);
      });
  EXPECT_EQ(r.status, 1);
  // Then the library's own reason, on one line.
  const std::string said = "talmivo-task: cannot make the spreadsheet: ";
  EXPECT_EQ(r.err.rfind(said, 0), 0u) << r.err;
  EXPECT_GT(r.err.size(), said.size() + 1);
  EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_FALSE(fs::exists(set.scratch / "grades.xlsx"));
  EXPECT_FALSE(fs::exists(set.scratch / "grades.csv"));
}

}  // namespace
