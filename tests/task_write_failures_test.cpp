// The safe write where the disk says no: each failure named exactly, with
// the place it hit and the system's reason, and every place left as it was.
// The runs that need a folder the run may not write go in a child that,
// even as root, has no power over permissions.
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "task/output_set.h"
#include "task_support.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

// The hidden names are the draws in eight hex digits, and a name that is
// taken is drawn again.
TEST(TaskWriteNames, AHiddenNameIsTheDrawInEightHexDigits) {
  const temp_folder scratch;
  std::mt19937 one(1);
  EXPECT_EQ(free_name_beside(scratch / "hw", one), scratch / ".hw.talmivo-task-6ac1f425");
  std::mt19937 nine(9);  // a first draw below 0x10000000
  EXPECT_EQ(free_name_beside(scratch / "key.txt", nine),
            scratch / ".key.txt.talmivo-task-02a7e17e");
  fs::create_directory(scratch / ".hw.talmivo-task-6ac1f425");
  write_file(scratch / ".hw.talmivo-task-ff4780eb", "taken too");
  std::mt19937 again(1);
  EXPECT_EQ(free_name_beside(scratch / "hw", again),
            scratch / ".hw.talmivo-task-b8672f8c");
}

// Runs talmivo-task in a child that cannot override permissions; its
// standard output and error go through logs. With gone, the child runs in
// that folder, removed once it is in it.
task_run run_without_override(const std::vector<std::string>& args, const fs::path& logs,
                              const fs::path& gone = {}) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (!gone.empty() && (!fs::create_directory(gone) || chdir(gone.c_str()) != 0 ||
                          rmdir(gone.c_str()) != 0))
      _exit(102);
    if (::geteuid() == 0) {
      __user_cap_header_struct head{_LINUX_CAPABILITY_VERSION_3, 0};
      __user_cap_data_struct data[2] = {};
      if (syscall(SYS_capget, &head, data) != 0) _exit(100);
      for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
        data[0].effective &= ~(1u << cap);
        data[0].permitted &= ~(1u << cap);
      }
      if (syscall(SYS_capset, &head, data) != 0) _exit(101);
    }
    std::ostringstream out, err;
    const int status = run_task(args, out, err);
    write_file(logs / "out.txt", out.str());
    write_file(logs / "err.txt", err.str());
    _exit(status);
  }
  int status = 0;
  task_run r;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
    r.status = -1;
    return r;
  }
  r.status = WEXITSTATUS(status);
  r.out = read_file(logs / "out.txt");
  r.err = read_file(logs / "err.txt");
  return r;
}

void chmod(const fs::path& p, fs::perms perms) {
  fs::permissions(p, perms, fs::perm_options::replace);
}

// Every folder and file under root open to its owner again, so that a
// snapshot can read them all.
void unlock(const fs::path& root) {
  std::error_code ec;
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end;
       it.increment(ec))
    if (!it->is_symlink()) fs::permissions(it->path(), fs::perms::owner_all, ec);
}

constexpr fs::perms read_only = fs::perms::owner_read | fs::perms::owner_exec;
constexpr fs::perms unlisted = fs::perms::owner_write | fs::perms::owner_exec;

TEST(TaskWriteFailures, EachSaysWhereAndWhyAndLeavesEverythingAsItWas) {
  // A name that fits, but not with the hidden name's ".", "." and 22 more.
  const std::string long_name(240, 'n');
  const std::vector<std::string> old_set = {"--seed", "1",     "--count",
                                            "3",      "--out", "@hw"};
  const struct {
    const char* name;
    std::vector<std::string> first;               // a run before, if any; "@" is scratch/
    std::function<void(const fs::path&)> change;  // then this, to scratch
    std::vector<std::string> args;                // the run that fails
    int status;
    std::string err;                     // without "talmivo-task: " and the line end
    bool from_a_removed_folder = false;  // args relative to it
  } cases[] = {
      // Each file target by its own option.
      {"--xlsx over a file",
       {},
       {},
       {"--xlsx", "@plain"},
       2,
       "--xlsx '@plain' already exists; give a new name, or add --force to replace it"},
      {"--sheets over a file",
       {},
       {},
       {"--sheets", "@plain"},
       2,
       "--sheets '@plain' already exists; give a new name, or add --force to replace "
       "it"},
      {"--cards over a file",
       {},
       {},
       {"--cards", "@plain"},
       2,
       "--cards '@plain' already exists; give a new name, or add --force to replace it"},
      {"--reports under a file",
       {},
       {},
       {"--out", "@hw", "--reports", "@plain/rep"},
       1,
       "cannot create folder '@plain/rep': Not a directory"},
      {"--csv under a file",
       {},
       {},
       {"--out", "@hw", "--csv", "@plain/key.csv"},
       1,
       "cannot write '@plain/key.csv': Not a directory"},
      {"--out two folders under a file",
       {},
       {},
       {"--out", "@plain/x/hw"},
       1,
       "cannot create folder '@plain/x': Not a directory"},
      {"--out a file",
       {},
       {},
       {"--csv", "@key.csv", "--out", "@plain"},
       1,
       "cannot create folder '@plain/01': Not a directory"},
      {"--out too long a name for its hidden twin",
       {},
       {},
       {"--out", "@" + long_name},
       1,
       "cannot create folder '@" + long_name + "': File name too long"},
      {"--key too long a name for its hidden twin",
       {},
       {},
       {"--out", "@hw", "--key", "@" + long_name},
       1,
       "cannot write '@" + long_name + "': File name too long"},
      {"--out under a folder that cannot be written",
       {},
       [](const fs::path& s) { chmod(s / "locked", read_only); },
       {"--csv", "@key.csv", "--out", "@locked/hw"},
       1,
       "cannot create folder '@locked/hw': Permission denied"},
      {"--out two folders under a folder that cannot be written",
       {},
       [](const fs::path& s) { chmod(s / "locked", read_only); },
       {"--out", "@locked/a/hw"},
       1,
       "cannot create folder '@locked/a': Permission denied"},
      {"--csv in a folder that cannot be written",
       {},
       [](const fs::path& s) { chmod(s / "locked", read_only); },
       {"--out", "@hw", "--csv", "@locked/key.csv"},
       1,
       "cannot write '@locked/key.csv': Permission denied"},
      {"an empty --out that cannot be written",
       {},
       [](const fs::path& s) { chmod(s / "locked", read_only); },
       {"--csv", "@key.csv", "--out", "@locked"},
       1,
       "cannot create folder '@locked/01': Permission denied"},
      {"an --out that cannot be listed",
       {},
       [](const fs::path& s) { chmod(s / "locked", unlisted); },
       {"--out", "@locked"},
       1,
       "cannot read folder '@locked': Permission denied"},
      // Without --force no record is read: the folder is in the way.
      {"a set.txt that cannot be read, without --force",
       old_set,
       [](const fs::path& s) { chmod(s / "hw" / "set.txt", fs::perms::none); },
       {"--out", "@hw"},
       2,
       "--out '@hw' already holds files; give a new or empty folder, or add --force to "
       "replace its numbered folders"},
      {"--force, and a set.txt that cannot be read",
       old_set,
       [](const fs::path& s) { chmod(s / "hw" / "set.txt", fs::perms::none); },
       {"--out", "@hw", "--force"},
       1,
       "cannot read '@hw/set.txt': Permission denied"},
      // Only a folder target's set.txt is a record to read.
      {"--force, and a --key that is a folder with a set.txt that cannot be read",
       old_set,
       [](const fs::path& s) { chmod(s / "hw" / "set.txt", fs::perms::none); },
       {"--key", "@hw", "--force"},
       2,
       "--key '@hw' is a folder; give the name of a file"},
      {"--force, and a set whose folder cannot be listed",
       old_set,
       [](const fs::path& s) { chmod(s / "hw", unlisted); },
       {"--out", "@hw", "--force"},
       2,
       "cannot read folder '@hw': Permission denied"},
      {"--force, and a numbered folder that cannot be listed",
       old_set,
       [](const fs::path& s) { chmod(s / "hw" / "02", unlisted); },
       {"--out", "@hw", "--force"},
       2,
       "cannot read folder '@hw/02': Permission denied"},
      // 01 is moved aside first, and goes back.
      {"--force, and a numbered folder that cannot be moved",
       old_set,
       [](const fs::path& s) { chmod(s / "hw" / "02", read_only); },
       {"--seed", "2", "--out", "@hw", "--force"},
       1,
       "cannot clear '@hw/02': Permission denied"},
      {"--extend, and a set.txt that cannot be read",
       old_set,
       [](const fs::path& s) { chmod(s / "hw" / "set.txt", fs::perms::none); },
       {"--extend", "@hw", "--count", "4"},
       1,
       "cannot read '@hw/set.txt': Permission denied"},
      // Where the folder is gone, the places are the paths as given.
      {"run from a folder removed under it",
       {},
       {},
       {"--seed", "1", "--out", "hw"},
       1,
       "cannot create folder 'hw': No such file or directory",
       true},
      {"run from a folder removed under it, with targets inside each other",
       {},
       {},
       {"--seed", "1", "--out", "hw", "--reports", "hw/x"},
       2,
       "--reports 'hw/x' lies inside --out 'hw'; give each its own place",
       true},
      {"--extend, and a set folder that cannot be written",
       old_set,
       [](const fs::path& s) { chmod(s / "hw", read_only); },
       {"--extend", "@hw", "--count", "4"},
       1,
       "cannot clear '@hw/set.txt': Permission denied"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const temp_folder scratch, logs;
    const auto at = [&](const std::vector<std::string>& args) {
      std::vector<std::string> out;
      for (const std::string& a : args) out.push_back(in_scratch(a, scratch.path()));
      return out;
    };
    if (!c.first.empty()) {
      ASSERT_EQ(run(at(c.first)).status, 0);
    }
    write_file(scratch / "plain", "a file");
    fs::create_directory(scratch / "locked");
    const std::map<std::string, std::string> before = snapshot(scratch.path());
    if (c.change) c.change(scratch.path());
    const task_run r = run_without_override(
        at(c.args), logs.path(), c.from_a_removed_folder ? scratch / "gone" : fs::path());
    unlock(scratch.path());
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, "");  // no key for a set that is not there
    const std::string said = "talmivo-task: " + in_scratch(c.err, scratch.path()) + "\n";
    EXPECT_EQ(r.err, said) << r.err;
    EXPECT_EQ(snapshot(scratch.path()), before);
  }
}

// A hidden temporary that a killed run left and that this run may not
// remove is named; the run goes on, and the set is in beside it.
TEST(TaskWriteFailures, AStaleTemporaryThatCannotGoIsNamedAndTheRunGoesOn) {
  const temp_folder scratch, logs;
  const fs::path stale = scratch / ".hw.talmivo-task-0123abcd";
  fs::create_directories(stale / "01");
  write_file(stale / "01" / "code.txt", "00000C000070030 C\n");
  chmod(stale / "01", read_only);
  const task_run r = run_without_override(
      {"--seed", "1", "--count", "2", "--out", (scratch / "hw").string()}, logs.path());
  unlock(scratch.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "talmivo-task: could not remove '" + stale.string() +
                       "', left by a run that was stopped: Permission denied\n");
  EXPECT_EQ(key_lines(r.out).size(), 2u);
  EXPECT_EQ(read_file(stale / "01" / "code.txt"), "00000C000070030 C\n");
  EXPECT_EQ(names_in(scratch / "hw"), (std::set<std::string>{"01", "02", "set.txt"}));
}

// The spreadsheet is made in the system's temporary folder before anything
// is written: where it cannot be made there, the run fails on it alone.
TEST(TaskWriteFailures, ASpreadsheetThatCannotBeMadeFailsTheRunFirst) {
  const temp_folder scratch;
  const char* was = std::getenv("TMPDIR");
  const std::string kept = was ? was : "";
  setenv("TMPDIR", "/proc", 1);  // a folder where no file can be made
  const task_run r = run({"--seed", "1", "--out", (scratch / "hw").string(), "--xlsx",
                          (scratch / "t.xlsx").string()});
  if (was) {
    setenv("TMPDIR", kept.c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  // The library's own words follow the program's, on the one line.
  const std::string said = "talmivo-task: cannot make the spreadsheet: ";
  EXPECT_EQ(r.err.rfind(said, 0), 0u) << r.err;
  EXPECT_GT(r.err.size(), said.size() + 1) << r.err;
  EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
  EXPECT_TRUE(names_in(scratch.path()).empty());
}

// A file of the set that outgrows the size limit (ulimit -f) fails the run
// on that file, and nothing is left.
TEST(TaskWriteFailures, AFileBeyondTheSizeLimitFailsTheRun) {
  const temp_folder scratch, logs;
  const pid_t pid = fork();
  if (pid == 0) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};  // set.txt of 200 exercises is more
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(100);
    std::ostringstream out, err;
    const int status = run_task(
        {"--seed", "1", "--count", "200", "--out", (scratch / "hw").string()}, out, err);
    write_file(logs / "out.txt", out.str());
    write_file(logs / "err.txt", err.str());
    _exit(status);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(read_file(logs / "out.txt"), "");
  EXPECT_EQ(read_file(logs / "err.txt"), "talmivo-task: cannot write '" +
                                             (scratch / "hw" / "set.txt").string() +
                                             "': File too large\n");
  EXPECT_TRUE(names_in(scratch.path()).empty());
}

// The key cannot be printed, and the tables go back: each to the very place
// it was taken from, even where the path as given, through a link and "..",
// names another.
TEST(TaskWriteFailures, WhatGoesBackGoesToItsOwnPlace) {
  for (const char* table : {"c.csv", "new.csv"}) {
    SCOPED_TRACE(table);
    const temp_folder scratch;
    ASSERT_EQ(run({"--seed", "1", "--count", "3", "--out", (scratch / "hw").string(),
                   "--csv", (scratch / "c.csv").string()})
                  .status,
              0);
    fs::create_directories(scratch / "d" / "e");
    fs::create_directory_symlink("d/e", scratch / "lnk");
    const std::map<std::string, std::string> before = snapshot(scratch.path());
    std::ostringstream refused, err;
    refused.setstate(std::ios::badbit);
    const int status =
        run_task({"--seed", "2", "--count", "3", "--out", (scratch / "hw").string(),
                  "--csv", (scratch / "lnk" / ".." / table).string(), "--force"},
                 refused, err);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(err.str(), "talmivo-task: cannot write the key to the output\n");
    EXPECT_EQ(snapshot(scratch.path()), before);
  }
}

}  // namespace
