// talmivo-task as a process, stopped at a known point of its safe write:
// the test build's pause point stops the run just after its first folder is
// in place, and the test then signals it there, or breaks what is still to
// come. Also a key that cannot be printed, into a pipe nobody reads.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "task/platform.h"
#include "task_support.h"
#include "test_support.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

struct launch {
  fs::path dir;   // where it runs
  fs::path logs;  // gets out.txt and err.txt
  std::vector<std::string> args;
  bool paused = false;       // stop at the pause point
  bool closed_pipe = false;  // standard output a pipe whose reader is gone
  bool late = false;         // stop once the whole write is in place instead
  // Without root's power over permissions, so that a folder the test makes
  // read-only stops the run as it would stop a teacher's own account.
  bool without_override = false;
};

// Starts talmivo-task; its process id.
pid_t start(const launch& l) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  if (l.paused)
    env.emplace_back(l.late ? "TALMIVO_TASK_PAUSE=late" : "TALMIVO_TASK_PAUSE=1");
  std::vector<char*> envp, argv = {const_cast<char*>(TALMIVO_TASK_EXE)};
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> args = l.args;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string out = (l.logs / "out.txt").string(),
                    err = (l.logs / "err.txt").string(), dir = l.dir.string();
  int ends[2] = {-1, -1};
  if (l.closed_pipe) {
    if (pipe(ends) != 0) return -1;
    close(ends[0]);
  }
  const pid_t pid = fork();
  if (pid == 0) {
    const int o =
        l.closed_pipe ? ends[1] : open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (chdir(dir.c_str()) != 0 || o < 0 || e < 0 || dup2(o, 1) < 0 || dup2(e, 2) < 0)
      _exit(127);
    if (l.without_override && ::geteuid() == 0)
      for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
        if (prctl(PR_CAPBSET_DROP, cap, 0, 0, 0) != 0) _exit(126);
    execve(TALMIVO_TASK_EXE, argv.data(), envp.data());
    _exit(127);
  }
  if (l.closed_pipe) close(ends[1]);
  return pid;
}

// The names in dir of hidden temporaries of a run.
std::set<std::string> temporaries_in(const fs::path& dir) {
  std::set<std::string> names;
  for (const std::string& name : names_in(dir))
    if (name.find(".talmivo-task-") != std::string::npos) names.insert(name);
  return names;
}

// The code.txt of every numbered folder of a set.
std::map<std::string, std::string> codes_in_folders(const fs::path& set) {
  std::map<std::string, std::string> codes;
  for (const std::string& name : names_in(set))
    if (fs::is_directory(set / name)) codes[name] = read_file(set / name / "code.txt");
  return codes;
}

// ---- Into a closed pipe -----------------------------------------------------------

TEST(TaskProcess, AKeyIntoAClosedPipeTakesTheSetBack) {
  const struct {
    const char* name;
    std::vector<std::string> before;  // a run in process first; "@" is scratch/
    std::vector<std::string> args;    // then this one, in scratch
  } cases[] = {
      // A key small enough to sit in the output's buffer fails only when
      // flushed, and must still take the set back.
      {"a new set", {}, {"--seed", "1", "--out", "hw"}},
      {"--force over an old set and its table",
       {"--seed", "1", "--out", "@hw", "--csv", "@c.csv"},
       {"--seed", "2", "--out", "hw", "--csv", "c.csv", "--force"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const temp_folder scratch, logs;
    if (!c.before.empty()) {
      std::vector<std::string> args;
      for (const std::string& a : c.before) args.push_back(in_scratch(a, scratch.path()));
      ASSERT_EQ(run(args).status, 0);
    }
    const std::map<std::string, std::string> before = snapshot(scratch.path());
    const pid_t pid = start({scratch.path(), logs.path(), c.args, false, true});
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    EXPECT_EQ(read_file(logs / "err.txt"),
              "talmivo-task: cannot write the key to the output\n");
    EXPECT_EQ(snapshot(scratch.path()), before);
  }
}

// ---- The stop signals, in a child of the test --------------------------------------

// How a child that runs body ended: "exit N" or "signal N".
std::string ending_of(const std::function<void()>& body) {
  const pid_t pid = fork();
  if (pid == 0) {
    body();
    _exit(0);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return "no child";
  if (WIFEXITED(status)) return "exit " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
  return "status " + std::to_string(status);
}

// Once caught, Ctrl+C, SIGTERM and SIGHUP only ask the run to stop, and a
// closed pipe or a file beyond ulimit -f end nothing: the write fails.
TEST(TaskStopSignals, OnceCaughtASignalOnlyAsksTheRunToStop) {
  const struct {
    int signal;
    int asked;  // stop_signal() after it
  } cases[] = {
      {SIGINT, SIGINT}, {SIGTERM, SIGTERM}, {SIGHUP, SIGHUP}, {SIGPIPE, 0}, {SIGXFSZ, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.signal);
    EXPECT_EQ(ending_of([&] {
                catch_stop_signals();
                std::raise(c.signal);
                _exit(stop_signal());
              }),
              "exit " + std::to_string(c.asked));
  }
}

// The run that was asked to stop ends as the signal would have ended it; a
// process that has the signal blocked, so that raising it ends nothing,
// exits with 128 + the signal, as a shell reports a death by it.
TEST(TaskStopSignals, TheRunEndsAsTheSignalWouldHaveEndedIt) {
  const struct {
    int signal;
    bool blocked;
    const char* ending;
  } cases[] = {
      {SIGINT, false, "signal 2"}, {SIGTERM, false, "signal 15"},
      {SIGHUP, false, "signal 1"}, {SIGTERM, true, "exit 143"},
      {SIGINT, true, "exit 130"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.signal << (c.blocked ? " blocked" : ""));
    EXPECT_EQ(ending_of([&] {
                catch_stop_signals();
                if (c.blocked) {
                  sigset_t set;
                  sigemptyset(&set);
                  sigaddset(&set, c.signal);
                  sigprocmask(SIG_BLOCK, &set, nullptr);
                }
                die_of(c.signal);
              }),
              c.ending);
  }
}

// ---- Stopped at the first folder ------------------------------------------------

// Starts the run paused and waits for it to stop there.
pid_t start_paused(const fs::path& dir, const fs::path& logs,
                   const std::vector<std::string>& args, bool late = false,
                   bool without_override = false, bool closed_pipe = false) {
  const pid_t pid = start({dir, logs, args, true, closed_pipe, late, without_override});
  int status = 0;
  if (pid <= 0 || waitpid(pid, &status, WUNTRACED) != pid || !WIFSTOPPED(status))
    return -1;
  return pid;
}

// Its exit, once continued.
int finished(pid_t pid) {
  kill(pid, SIGCONT);
  int status = 0;
  return waitpid(pid, &status, 0) == pid ? status : -1;
}

const std::vector<std::string> small_set = {
    "--seed", "1", "--count", "5", "--out", "hw", "--reports", "rep", "--csv", "key.csv"};

TEST(SlowSafeWrite, ASignalAtTheFirstFolderTakesTheWriteBack) {
  const struct {
    int signal;
    bool over_an_old_set;  // small_set made first, and the run has --force
    std::vector<std::string> args;
  } cases[] = {
      {SIGINT, false, small_set},
      {SIGTERM, false, small_set},
      {SIGHUP,
       false,
       {"--seed", "1", "--count", "999", "--out", "big", "--reports", "bigr"}},
      {SIGINT,
       true,
       {"--seed", "2", "--count", "4", "--out", "hw", "--reports", "rep", "--csv",
        "key.csv", "--force"}},
      // Between two numbered folders of its only target.
      {SIGHUP, true, {"--seed", "2", "--count", "4", "--out", "hw", "--force"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "signal " << c.signal << ", " << c.args[3]
                                    << (c.over_an_old_set ? " over an old set" : ""));
    const temp_folder scratch, logs;
    if (c.over_an_old_set) {
      std::vector<std::string> args;
      for (const std::string& a : small_set)
        args.push_back(a == "hw" || a == "rep" || a == "key.csv" ? (scratch / a).string()
                                                                 : a);
      ASSERT_EQ(run(args).status, 0);
      write_file(scratch / "hw" / "notes.txt", "the teacher's");
    }
    const std::map<std::string, std::string> before = snapshot(scratch.path());
    const pid_t pid = start_paused(scratch.path(), logs.path(), c.args);
    ASSERT_GT(pid, 0) << "the run did not stop at its pause point";
    // Caught in the middle: a folder is in, and what is still to come waits
    // under a hidden name.
    EXPECT_NE(snapshot(scratch.path()), before);
    EXPECT_FALSE(temporaries_in(scratch.path()).empty());
    kill(pid, c.signal);
    const int status = finished(pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status;
    EXPECT_EQ(read_file(logs / "out.txt"), "");
    // Over an old set, that set is back.
    EXPECT_EQ(
        read_file(logs / "err.txt"),
        "talmivo-task: stopped by signal " + std::to_string(c.signal) +
            (c.over_an_old_set ? "; ничего не изменено\n" : "; nothing was written\n"));
    EXPECT_EQ(snapshot(scratch.path()), before);
  }
}

// Stopped once everything is in: the new set is kept whole, its key
// printed, and the run says so before it dies of the signal.
TEST(SlowSafeWrite, ASignalOnceAllIsInKeepsTheNewSetAndSaysSo) {
  const struct {
    int signal;
    std::vector<std::string> args;  // in scratch, after small_set was made there
    const char* said;
  } cases[] = {
      {SIGINT,
       {"--seed", "2", "--count", "4", "--out", "hw", "--reports", "rep", "--csv",
        "key.csv", "--force"},
       "набор заменён полностью"},
      {SIGTERM,
       {"--seed", "2", "--count", "4", "--out", "new"},
       "набор записан полностью"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[5]);
    const temp_folder scratch, logs, once;
    std::vector<std::string> args;
    for (const std::string& a : small_set)
      args.push_back(a == "hw" || a == "rep" || a == "key.csv" ? (scratch / a).string()
                                                               : a);
    ASSERT_EQ(run(args).status, 0);
    const pid_t pid = start_paused(scratch.path(), logs.path(), c.args, true);
    ASSERT_GT(pid, 0) << "the run did not stop at its pause point";
    kill(pid, c.signal);
    const int status = finished(pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status;
    EXPECT_EQ(read_file(logs / "err.txt"), "talmivo-task: stopped by signal " +
                                               std::to_string(c.signal) + "; " + c.said +
                                               "\n");
    // The very set a run without the signal makes, and its key.
    std::vector<std::string> same;
    for (const std::string& a : c.args)
      same.push_back(a == "hw" || a == "rep" || a == "key.csv" || a == "new"
                         ? (once / a).string()
                         : a);
    const task_run r = run(same);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(read_file(logs / "out.txt"), r.out);
    EXPECT_EQ(codes_in_folders(scratch / c.args[5]), codes_in_folders(once / c.args[5]));
    EXPECT_TRUE(temporaries_in(scratch.path()).empty());
  }
}

TEST(SlowSafeWrite, ALaterRunRemovesWhatAKilledOneLeft) {
  const temp_folder scratch, logs;
  const pid_t pid = start_paused(scratch.path(), logs.path(), small_set);
  ASSERT_GT(pid, 0) << "the run did not stop at its pause point";
  kill(pid, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
  // hw was in place; the reports and the table wait under hidden names.
  const std::set<std::string> left = temporaries_in(scratch.path());
  ASSERT_EQ(left.size(), 2u);
  std::string said;
  for (const char* target : {".rep.", ".key.csv."})
    for (const std::string& name : left)
      if (name.rfind(target, 0) == 0)
        said += "talmivo-task: removed '" + (scratch / name).string() +
                "', left by a run that was stopped\n";
  std::vector<std::string> args;
  for (const std::string& a : small_set)
    args.push_back(a == "hw" || a == "rep" || a == "key.csv" ? (scratch / a).string()
                                                             : a);
  args.insert(args.end(), {"--count", "3", "--force"});
  const task_run r = run(args);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, said);
  EXPECT_EQ(names_in(scratch.path()), (std::set<std::string>{"hw", "key.csv", "rep"}));
}

// Runs the arguments in scratch up to their pause point, takes the new
// table c.csv away from under the run, and expects the run to fail on it
// with everything as it was before.
void expect_all_back_when_the_table_is_gone(
    const fs::path& scratch, const fs::path& logs, const std::vector<std::string>& args,
    const std::map<std::string, std::string>& before) {
  const pid_t pid = start_paused(scratch, logs, args);
  ASSERT_GT(pid, 0) << "the run did not stop at its pause point";
  std::size_t removed = 0;
  for (const std::string& name : temporaries_in(scratch))
    if (name.rfind(".c.csv.", 0) == 0) removed += fs::remove(scratch / name);
  ASSERT_EQ(removed, 1u);
  const int status = finished(pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  EXPECT_EQ(read_file(logs / "out.txt"), "");
  EXPECT_EQ(read_file(logs / "err.txt"),
            "talmivo-task: cannot write 'c.csv': No such file or directory\n");
  EXPECT_EQ(snapshot(scratch), before);
}

TEST(SlowSafeWrite, ADanglingKeyLinkIsPutBackAfterALaterFailure) {
  const temp_folder scratch, logs;
  fs::create_symlink("nowhere.txt", scratch / "key.txt");
  const std::map<std::string, std::string> before = snapshot(scratch.path());
  // The table, still to be moved in after the key, is gone from under it.
  expect_all_back_when_the_table_is_gone(scratch.path(), logs.path(),
                                         {"--seed", "1", "--count", "3", "--out", "hw",
                                          "--key", "key.txt", "--csv", "c.csv"},
                                         before);
}

// The old table, moved aside for its replacement, goes back when the new
// one is gone from under the run, and the set's old folders with it.
TEST(TaskProcess, AReplacedTableIsPutBackWhenItsNewOneIsGone) {
  const temp_folder scratch, logs;
  ASSERT_EQ(run({"--seed", "1", "--count", "3", "--out", (scratch / "hw").string(),
                 "--csv", (scratch / "c.csv").string()})
                .status,
            0);
  const std::map<std::string, std::string> before = snapshot(scratch.path());
  expect_all_back_when_the_table_is_gone(
      scratch.path(), logs.path(),
      {"--seed", "2", "--count", "3", "--out", "hw", "--csv", "c.csv", "--force"},
      before);
}

// A file put into the new set's hidden folder while the run moves it in
// keeps that folder from going: the run says so, and the set is in.
TEST(TaskProcess, AHiddenFolderThatCannotGoIsNamed) {
  const temp_folder scratch, logs;
  ASSERT_EQ(
      run({"--seed", "1", "--count", "3", "--out", (scratch / "hw").string()}).status, 0);
  const pid_t pid =
      start_paused(scratch.path(), logs.path(),
                   {"--seed", "2", "--count", "3", "--out", "hw", "--force"});
  ASSERT_GT(pid, 0) << "the run did not stop at its pause point";
  // The new folders still to come wait in one hidden folder; the old ones,
  // 01 among them, in the other.
  std::string staged;
  for (const std::string& name : temporaries_in(scratch.path()))
    if (!fs::exists(scratch / name / "01")) staged = name;
  ASSERT_NE(staged, "");
  write_file(scratch / staged / "notes.txt", "dropped in");
  const int status = finished(pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(read_file(logs / "err.txt"),
            "talmivo-task: could not remove '" + staged + "': Directory not empty\n");
  EXPECT_EQ(read_file(scratch / staged / "notes.txt"), "dropped in");
  const temp_folder once;
  ASSERT_EQ(run({"--seed", "2", "--count", "3", "--out", (once / "hw").string()}).status,
            0);
  EXPECT_EQ(codes_in_folders(scratch / "hw"), codes_in_folders(once / "hw"));
}

// A stopped run puts the old folders back; one whose place was taken in the
// meantime stays in the hidden folder, which is kept, and the run says so.
TEST(TaskProcess, AnOldFolderThatCannotGoBackIsKeptAndNamed) {
  const temp_folder scratch, logs;
  ASSERT_EQ(
      run({"--seed", "1", "--count", "3", "--out", (scratch / "hw").string()}).status, 0);
  const std::map<std::string, std::string> old_set = snapshot(scratch / "hw");
  const pid_t pid =
      start_paused(scratch.path(), logs.path(),
                   {"--seed", "2", "--count", "3", "--out", "hw", "--force"});
  ASSERT_GT(pid, 0) << "the run did not stop at its pause point";
  // The old folders wait in one hidden folder, all three; one new one is in.
  std::string aside, taken;
  for (const std::string& name : temporaries_in(scratch.path()))
    if (fs::exists(scratch / name / "01") && fs::exists(scratch / name / "02") &&
        fs::exists(scratch / name / "03"))
      aside = name;
  ASSERT_NE(aside, "");
  for (const char* folder : {"01", "02", "03"})
    if (!fs::exists(scratch / "hw" / folder)) taken = folder;
  ASSERT_NE(taken, "");
  ASSERT_TRUE(fs::create_directory(scratch / "hw" / taken));
  write_file(scratch / "hw" / taken / "notes.txt", "the teacher's");
  kill(pid, SIGINT);
  const int status = finished(pid);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << status;
  EXPECT_EQ(read_file(logs / "err.txt"),
            "talmivo-task: stopped by signal 2; ничего не изменено\n"
            "talmivo-task: could not put 'hw/" +
                taken + "' back; it is in '" + aside + "': Directory not empty\n");
  // The hidden folder holds that old folder alone; the rest are back.
  std::map<std::string, std::string> old_taken, old_rest;
  for (const auto& [name, bytes] : old_set)
    (name.rfind(taken, 0) == 0 ? old_taken : old_rest)[name] = bytes;
  EXPECT_EQ(snapshot(scratch / aside), old_taken);
  std::map<std::string, std::string> now = snapshot(scratch / "hw");
  EXPECT_EQ(now[taken + "/notes.txt"], "the teacher's");
  for (const auto& [name, bytes] : old_rest) EXPECT_EQ(now[name], bytes) << name;
}

// ---- What cannot be done or undone after the pause point ---------------------------

// The hidden temporary of target (".hw.", ".c.csv.") in folder, by whether
// it holds 01: an old set's folders moved aside do, the new set's do not.
std::string temporary_of(const fs::path& folder, const std::string& target,
                         bool holding_01) {
  for (const std::string& name : temporaries_in(folder))
    if (name.rfind(target, 0) == 0 && fs::exists(folder / name / "01") == holding_01)
      return name;
  return "";
}

void make_read_only(const fs::path& p) {
  fs::permissions(p, fs::perms::owner_read | fs::perms::owner_exec,
                  fs::perm_options::replace);
}

// Broken by the test at the pause point, each failure is named with its
// place and the system's reason, in the order the run meets them, and
// the stop a signal asked for is said where it was.
TEST(TaskProcess, EachFailureAfterThePausePointIsNamed) {
  const std::vector<std::string> old_hw = {"--seed", "1", "--count", "3", "--out", "@hw"},
                                 new_hw = {"--seed", "2",  "--count", "3",
                                           "--out",  "hw", "--force"},
                                 old_rep = {"--seed",    "1",    "--count", "3",
                                            "--reports", "@rep", "--csv",   "@t/c.csv"},
                                 new_rep = {"--seed", "2",       "--count",   "3",
                                            "--out",  "new",     "--reports", "rep",
                                            "--csv",  "t/c.csv", "--force"};
  const struct {
    const char* name;
    std::vector<std::string> before;  // a run in process first; "@" is scratch/
    std::vector<std::string> args;    // then this one, in scratch
    bool late;                        // paused once all is in
    // What the test breaks at the pause; returns the error the run must give
    // (without "talmivo-task: " on each line).
    std::function<std::string(const fs::path&)> change;
    int signal;                                       // sent at the pause; 0: none
    const char* ending;                               // "exit N" or "signal N"
    std::function<void(const fs::path&)> after = {};  // checks scratch then
    bool closed_pipe = false;  // the key's output a pipe whose reader is gone
  } cases[] = {
      {"a stopped run's hidden folder of the old set has a file dropped in", old_hw,
       new_hw, false,
       [](const fs::path& s) {
         const std::string aside = temporary_of(s, ".hw.", true);
         write_file(s / aside / "notes.txt", "dropped in");
         return "stopped by signal 2; ничего не изменено\ncould not remove '" + aside +
                "': Directory not empty\n";
       },
       SIGINT, "signal 2"},
      {"a folder made for the place has a file dropped in",
       {},
       {"--seed", "1", "--count", "3", "--out", "new/hw", "--csv", "c.csv"},
       false,
       [](const fs::path& s) {
         write_file(s / "new" / "notes.txt", "dropped in");
         return "stopped by signal 2; nothing was written\ncould not remove folder '" +
                (s / "new").string() + "': Directory not empty\n";
       },
       SIGINT,
       "signal 2"},
      {"a new set's first folder cannot be emptied",
       {},
       {"--seed", "1", "--count", "3", "--out", "hw", "--csv", "c.csv"},
       false,
       [](const fs::path& s) {
         make_read_only(s / "hw" / "01");
         return std::string(
             "stopped by signal 15; nothing was written\n"
             "could not remove 'hw': Permission denied\n");
       },
       SIGTERM,
       "signal 15"},
      // The old 01 cannot take its place back, and stays in the hidden folder.
      {"a replacing set's first folder cannot be emptied", old_hw, new_hw, false,
       [](const fs::path& s) {
         make_read_only(s / "hw" / "01");
         return "stopped by signal 1; ничего не изменено\n"
                "could not remove 'hw/01': Permission denied\n"
                "could not put 'hw/01' back; it is in '" +
                temporary_of(s, ".hw.", true) + "': Directory not empty\n";
       },
       SIGHUP, "signal 1"},
      {"the old reports cannot be listed when their turn comes", old_rep, new_rep, false,
       [](const fs::path& s) {
         fs::permissions(s / "rep", fs::perms::owner_write | fs::perms::owner_exec,
                         fs::perm_options::replace);
         return std::string("cannot read folder 'rep': Permission denied\n");
       },
       0, "exit 1"},
      {"the new reports' hidden folder cannot be listed", old_rep, new_rep, false,
       [](const fs::path& s) {
         // Its turn not come, rep has no aside yet: the one hidden folder.
         const std::string staged = temporary_of(s, ".rep.", true);
         fs::permissions(s / staged, fs::perms::owner_write | fs::perms::owner_exec,
                         fs::perm_options::replace);
         return "cannot read folder '" + staged +
                "': Permission denied\ncould not remove '" + staged +
                "': Permission denied\n";
       },
       0, "exit 1"},
      {"a new table's place cannot be written",
       {},
       {"--seed", "1", "--count", "3", "--out", "new", "--csv", "t/c.csv"},
       false,
       // t was made for the table, and the hidden file that stays keeps it.
       [](const fs::path& s) {
         const std::set<std::string> staged = temporaries_in(s / "t");
         make_read_only(s / "t");
         return "cannot write 't/c.csv': Permission denied\ncould not remove 't/" +
                (staged.size() == 1 ? *staged.begin() : "?") +
                "': Permission denied\ncould not remove folder '" + (s / "t").string() +
                "': Directory not empty\n";
       },
       0,
       "exit 1"},
      {"new reports' place cannot be written",
       {},
       {"--seed", "1", "--count", "3", "--out", "new", "--reports", "r/rep"},
       false,
       // r was made for rep, and the hidden folder that stays keeps it.
       [](const fs::path& s) {
         const std::set<std::string> staged = temporaries_in(s / "r");
         make_read_only(s / "r");
         return "cannot create folder 'r/rep': Permission denied\ncould not remove 'r/" +
                (staged.size() == 1 ? *staged.begin() : "?") +
                "': Permission denied\ncould not remove folder '" + (s / "r").string() +
                "': Directory not empty\n";
       },
       0,
       "exit 1"},
      {"old reports' place cannot be written",
       {"--seed", "1", "--count", "3", "--reports", "@r/rep"},
       {"--seed", "2", "--count", "3", "--out", "new", "--reports", "r/rep", "--force"},
       false,
       [](const fs::path& s) {
         const std::set<std::string> staged = temporaries_in(s / "r");
         make_read_only(s / "r");
         return "cannot create folder 'r/rep': Permission denied\ncould not remove 'r/" +
                (staged.size() == 1 ? *staged.begin() : "?") + "': Permission denied\n";
       },
       0,
       "exit 1"},
      {"the old table cannot be moved aside", old_rep, new_rep, false,
       [](const fs::path& s) {
         const std::set<std::string> staged = temporaries_in(s / "t");
         make_read_only(s / "t");
         return "cannot replace 't/c.csv': Permission denied\ncould not remove 't/" +
                (staged.size() == 1 ? *staged.begin() : "?") + "': Permission denied\n";
       },
       0, "exit 1"},
      {"stopped once all is in, a new set in a new folder",
       {},
       {"--seed", "2", "--count", "3", "--out", "new/hw"},
       true,
       [](const fs::path&) {
         return std::string("stopped by signal 2; набор записан полностью\n");
       },
       SIGINT,
       "signal 2"},
      // The set is kept whole, and the stop is said once the tidying is done.
      // What stays in the hidden folder of the old set, an old 04 that the
      // new set lacks among it, stays there.
      {"stopped once all is in, with hidden folders that cannot go",
       {"--seed", "1", "--count", "4", "--out", "@hw"},
       new_hw,
       true,
       [](const fs::path& s) {
         const std::string aside = temporary_of(s, ".hw.", true),
                           staged = temporary_of(s, ".hw.", false);
         fs::create_directory(s / aside / "04" / "sub");
         write_file(s / aside / "04" / "sub" / "a.txt", "the teacher's");
         make_read_only(s / aside / "04" / "sub");
         write_file(s / staged / "notes.txt", "dropped in");
         return "could not remove '" + aside +
                "', which holds what was replaced: Permission denied\n"
                "could not remove '" +
                staged +
                "': Directory not empty\n"
                "stopped by signal 15; набор заменён полностью\n";
       },
       SIGTERM,
       "signal 15",
       [](const fs::path& s) {
         EXPECT_EQ(names_in(s / "hw"),
                   (std::set<std::string>{"01", "02", "03", "set.txt"}));
         EXPECT_EQ(lines_of(read_file(s / "hw" / "set.txt"))[0], "seed: 2");
         EXPECT_EQ(read_file(s / temporary_of(s, ".hw.", false) / "notes.txt"),
                   "dropped in");
       }},
      // The key cannot be printed, so the set goes back, and what stops the
      // old one from coming back whole is named.
      {"the key cannot be printed and the replaced set cannot all come back",
       old_hw,
       {"--seed", "2", "--count", "3", "--out", "hw", "--force"},
       true,
       [](const fs::path& s) {
         make_read_only(s / "hw" / "01");
         return "cannot write the key to the output\n"
                "could not remove 'hw/01': Permission denied\n"
                "could not put 'hw/01' back; it is in '" +
                temporary_of(s, ".hw.", true) + "': Directory not empty\n";
       },
       0,
       "exit 1",
       {},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const temp_folder scratch, logs;
    if (!c.before.empty()) {
      std::vector<std::string> args;
      for (const std::string& a : c.before) args.push_back(in_scratch(a, scratch.path()));
      ASSERT_EQ(run(args).status, 0);
    }
    const pid_t pid =
        start_paused(scratch.path(), logs.path(), c.args, c.late, true, c.closed_pipe);
    ASSERT_GT(pid, 0) << "the run did not stop at its pause point";
    std::string said;
    for (const std::string& line : lines_of(c.change(scratch.path())))
      said += "talmivo-task: " + line + "\n";
    if (c.signal) kill(pid, c.signal);
    const int status = finished(pid);
    EXPECT_EQ(WIFEXITED(status)     ? "exit " + std::to_string(WEXITSTATUS(status))
              : WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                    : "status " + std::to_string(status),
              c.ending);
    EXPECT_EQ(read_file(logs / "err.txt"), said);
    // The key only for a set that is in, printed whole before the run dies
    // of the signal; each case's --seed and --count come first.
    const std::string key = c.late && !c.closed_pipe
                                ? run({c.args.begin(), c.args.begin() + 4}).out
                                : std::string();
    EXPECT_EQ(read_file(logs / "out.txt"), key);
    if (c.after) c.after(scratch.path());
  }
}

// A grading stopped once its table is in keeps the table and prints its
// summary whole before it dies of the signal: what is on its way out is
// flushed first.
TEST(TaskProcess, AGradingStoppedOnceItsTableIsInPrintsItsSummary) {
  const temp_folder scratch, logs;
  ASSERT_EQ(
      run({"--seed", "1", "--count", "2", "--out", (scratch / "hw").string()}).status, 0);
  const task_run once = run({"--grade", (scratch / "hw").string()});
  ASSERT_EQ(once.status, 0) << once.err;
  const pid_t pid = start_paused(scratch.path(), logs.path(),
                                 {"--grade", "hw", "--csv", "g.csv"}, true);
  ASSERT_GT(pid, 0) << "the run did not stop at its pause point";
  kill(pid, SIGTERM);
  const int status = finished(pid);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  EXPECT_EQ(read_file(logs / "err.txt"), "");
  EXPECT_EQ(read_file(logs / "out.txt"), once.out);
  EXPECT_EQ(csv_rows(read_file(scratch / "g.csv")).size(), 3u);
  EXPECT_TRUE(temporaries_in(scratch.path()).empty());
}

}  // namespace
