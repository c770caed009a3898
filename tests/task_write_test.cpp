// The teacher's safe write for real: what --force may replace, failures of
// the disk and of the size limit, a stop by a signal, and what a killed run
// leaves behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "task/set_record.h"
#include "task/sha256.h"
#include "task_support.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

// Padding adds one byte and the length eight, so 55 + 9 = 64 bytes just fill one block, while 56
// bytes need a second. 64 bytes fill their block before the padding starts, and 119 + 9 = 128 ends
// exactly on the second block.
TEST(TaskRecord, Sha256OfKnownTexts) {
  const struct {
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
  for (const auto& c : cases) EXPECT_EQ(sha256_hex(c.text), c.digest) << c.text.size();
}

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
  // The walk starts above hw and rep, so it also meets key.csv, key.txt and a temporary that was
  // left behind, which would make the comparison with the records fail.
  for (const auto& entry : fs::recursive_directory_iterator(scratch.path()))
    if (entry.is_regular_file() && entry.path().filename() != "set.txt")
      written.insert(entry.path().string());
  for (const char* folder : {"hw", "rep"}) {
    const set_reading listed = read_set_record(read_file(scratch / folder / "set.txt"));
    std::set<std::string> files;
    for (const auto& [path, sha] : listed.files) {
      // Listed paths are relative to the record's folder. Normalizing turns hw/../key.csv into
      // key.csv, so the string equals the one the walk collected.
      const fs::path file = (scratch / folder / path).lexically_normal();
      files.insert(file.string());
      EXPECT_EQ(sha, sha256_hex(read_file(file))) << path;
    }
    EXPECT_EQ(files, written) << folder;
  }
  EXPECT_EQ(read_set_record(record).files.count("../key.csv"), 1u);
  EXPECT_EQ(read_set_record(record).files.count("01/answers.txt"), 1u);
}

// ---- What --force may replace -------------------------------------------------

struct force_case {
  const char* name;
  // Changes to the set made by {"--out", hw, "--reports", rep, "--csv",
  // key.csv} before the second run; "@x" is scratch/x.
  std::map<std::string, std::string> write;
  std::vector<std::string> remove;
  std::vector<std::string> second;  // the second run's outputs, with --force
  const char* in_the_way;           // the file the message names; null: replaced
};

// Each case makes a set, changes it and runs again with --force. The second run must either
// replace the old set or refuse with status 2, name the file in the way and leave the folder's
// snapshot as it was.
TEST(TaskForce, ReplacesOnlyWhatARecordListsUnchanged) {
  const force_case cases[] = {
      {"an unchanged set",
       {},
       {},
       {"--out", "@hw", "--reports", "@rep", "--csv", "@key.csv"},
       nullptr},
      {"a student's file",
       {{"hw/03/student.txt", "my work"}},
       {},
       {"--out", "@hw"},
       "hw/03/student.txt"},
      {"a filled-in answers.txt",
       {{"hw/02/answers.txt", "sigma: 1 2 3\n"}},
       {},
       {"--out", "@hw"},
       "hw/02/answers.txt"},
      {"a report the student made in the folder",
       {{"hw/01/solution.txt", "report"}},
       {},
       {"--out", "@hw"},
       "hw/01/solution.txt"},
      {"a file inside a folder inside a numbered one",
       {{"hw/04/notes/a.txt", "x"}},
       {},
       {"--out", "@hw"},
       "hw/04/notes/a.txt"},
      {"a changed reference report",
       {{"rep/05/solution.txt", "changed"}},
       {},
       {"--reports", "@rep"},
       "rep/05/solution.txt"},
      {"a changed table",
       {{"key.csv", "changed"}},
       {},
       {"--out", "@hw", "--csv", "@key.csv"},
       "key.csv"},
      {"a table no record of this run lists", {}, {}, {"--csv", "@key.csv"}, "key.csv"},
      {"a file where the new set puts a folder",
       {{"hw/09", "a file"}},
       {"hw/09"},
       {"--out", "@hw"},
       "hw/09"},
      // A set made before set.txt: only numbered folders with code.txt alone.
      {"an old set of code.txt only",
       {},
       {"hw/set.txt", "hw/*/answers.txt"},
       {"--out", "@hw"},
       nullptr},
      {"an old set with a student's report",
       {{"hw/06/solution.txt", "report"}},
       {"hw/set.txt", "hw/*/answers.txt"},
       {"--out", "@hw"},
       "hw/06/solution.txt"},
  };
  for (const force_case& c : cases) {
    SCOPED_TRACE(c.name);
    const temp_folder scratch;
    const auto at = [&](const std::string& arg) {
      return arg[0] == '@' ? (scratch / arg.substr(1)).string() : arg;
    };
    ASSERT_EQ(run({"--count", "10", "--seed", "2", "--out", at("@hw"), "--reports",
                   at("@rep"), "--csv", at("@key.csv")})
                  .status,
              0);
    for (const std::string& gone : c.remove) {
      if (gone == "hw/*/answers.txt") {
        for (int n = 1; n <= 10; ++n)
          fs::remove(scratch / "hw" / task_folder_name(n, 10) / "answers.txt");
      } else {
        fs::remove_all(scratch / gone);
      }
    }
    // Writing comes after removing, because hw/09 must be gone as a folder before a file can take
    // its name. create_directories makes parents the set did not have, such as hw/04/notes, and
    // accepts existing ones.
    for (const auto& [file, bytes] : c.write) {
      fs::create_directories((scratch / file).parent_path());
      write_file(scratch / file, bytes);
    }
    // An extra file at the top of hw that the run did not make. It must neither stop the second
    // run nor be lost by it.
    write_file(scratch / "hw" / "notes.txt", "the teacher's");
    const std::map<std::string, std::string> before = snapshot(scratch.path());
    // The first set had ten exercises and this one has nine, so hw/10 has no successor. It would
    // still be there if the run only wrote over the old files.
    std::vector<std::string> args = {"--count", "9", "--seed", "3", "--force"};
    for (const std::string& arg : c.second) args.push_back(at(arg));
    const task_run r = run(args);
    if (!c.in_the_way) {
      EXPECT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(read_file(scratch / "hw" / "notes.txt"), "the teacher's");
      EXPECT_FALSE(fs::exists(scratch / "hw" / "10"));
      EXPECT_EQ(names_in(scratch / "hw" / "01"),
                (std::set<std::string>{"answers.txt", "code.txt"}));
      continue;
    }
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("'" + (scratch / c.in_the_way).string() + "' is in the way"),
              std::string::npos)
        << r.err;
    // This also covers outputs with nothing in their way: when key.csv is refused, hw must not
    // have been replaced already.
    EXPECT_EQ(snapshot(scratch.path()), before);
  }
}

TEST(TaskForce, StaleTemporariesOfAKilledRunAreRemovedAndNamed) {
  const temp_folder scratch;
  // A temporary lies beside the output it was for, hidden by its leading dot; this one belongs to
  // hw. It ends in eight hex digits, which the folder ending in "mine" does not.
  const fs::path stale = scratch / ".hw.talmivo-task-0123abcd";
  fs::create_directories(stale / "01");
  write_file(stale / "01" / "code.txt", "00000C000070030 C\n");
  // Not a temporary of ours: the name only looks alike.
  fs::create_directory(scratch / ".hw.talmivo-task-mine");
  const task_run r =
      run({"--count", "2", "--seed", "1", "--out", (scratch / "hw").string()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "talmivo-task: removed '" + stale.string() +
                       "', left by a run that was stopped\n");
  EXPECT_EQ(names_in(scratch.path()),
            (std::set<std::string>{".hw.talmivo-task-mine", "hw"}));
}

// ---- As a process ---------------------------------------------------------------

// Runs the shell command; its exit status, or -1.
int shell(const std::string& command) {
  // system gives a wait status, not an exit code. A shell ended by a signal, or a failed call that
  // returned -1, does not count as exited and gives -1.
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string in_quotes(const fs::path& p) { return "'" + p.string() + "'"; }

TEST(TaskProcess, AFullDiskFailsTheRunAndLeavesNothing) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a tmpfs needs root";
  const temp_folder scratch;
  // The captured output, the status and the listing go to the parent folder, outside the tmpfs, so
  // they can still be written when its 64 KB are used up.
  const fs::path disk = scratch / "disk";
  fs::create_directory(disk);
  // A private mount namespace: the tmpfs is gone with the shell, so the
  // shell lists what the run left.
  const std::string inside =
      "mount -t tmpfs -o size=64k tmpfs " + in_quotes(disk) + " || exit 99; cd " +
      in_quotes(disk) +
      " && printf notes > notes.txt && '" TALMIVO_TASK_EXE
      "' --count 60 --seed 4 --out hw --reports rep --csv key.csv --key key.txt "
      ">../out.txt 2>../err.txt; echo $? >../status.txt; ls -A >../left.txt";
  // The shell ends with the status of ls, so the run's own status is kept in status.txt. A
  // non-zero value here points to the setup, such as the 99 of a failed mount, and skips the test.
  const int status = shell("unshare -m sh -c " + in_quotes(inside) + " 2>/dev/null");
  if (status != 0)
    GTEST_SKIP() << "no private mount namespace here (status " << status << ")";
  EXPECT_EQ(read_file(scratch / "status.txt"), "1\n");
  EXPECT_EQ(read_file(scratch / "out.txt"), "");
  const std::string err = read_file(scratch / "err.txt");
  EXPECT_EQ(err.rfind("talmivo-task: cannot write '", 0), 0u) << err;
  EXPECT_NE(err.find(": No space left on device\n"), std::string::npos) << err;
  // ls -A lists hidden names too, so a forgotten temporary would show. notes.txt was there before
  // the run and must survive its cleanup.
  EXPECT_EQ(read_file(scratch / "left.txt"), "notes.txt\n");
}

// Going over the limit raises SIGXFSZ, which kills a process by default. Status 1 and the text of
// EFBIG show that the run met a failed write instead. 16 blocks are 8192 or 16384 bytes.
TEST(TaskProcess, AFileSizeLimitFailsTheRunInsteadOfKillingIt) {
  const temp_folder scratch;
  // ulimit -f counts blocks of 512 bytes in sh, of 1024 in bash: set.txt
  // for 200 exercises is larger than either.
  const int status = shell("cd " + in_quotes(scratch.path()) +
                           " && ulimit -f 16 && '" TALMIVO_TASK_EXE
                           "' --count 200 --out hw --csv key.csv >out.txt 2>err.txt");
  EXPECT_EQ(status, 1);
  EXPECT_EQ(read_file(scratch / "out.txt"), "");
  const std::string err = read_file(scratch / "err.txt");
  EXPECT_NE(err.find(": File too large\n"), std::string::npos) << err;
  EXPECT_EQ(names_in(scratch.path()), (std::set<std::string>{"err.txt", "out.txt"}));
}

TEST(TaskProcess, AKeyIntoAClosedPipeTakesTheSetBack) {
  const temp_folder scratch;
  // The key of 999 exercises is more than a pipe holds, and the reader is
  // gone before it is printed.
  const int status =
      shell("cd " + in_quotes(scratch.path()) +
            " && { '" TALMIVO_TASK_EXE
            "' --count 999 --out hw 2>err.txt; echo $? >status.txt; } | true");
  // A pipeline's status is that of its last command, here true, so this says nothing about the
  // run. Its own status is saved inside the braces; a run killed by SIGPIPE would not give the 1
  // expected there.
  EXPECT_EQ(status, 0);
  EXPECT_EQ(read_file(scratch / "status.txt"), "1\n");
  EXPECT_EQ(read_file(scratch / "err.txt"),
            "talmivo-task: cannot write the key to the output\n");
  EXPECT_EQ(names_in(scratch.path()), (std::set<std::string>{"err.txt", "status.txt"}));
}

// Starts talmivo-task in dir; its process id.
pid_t start(const fs::path& dir, const std::vector<std::string>& args) {
  // The child must not return into the test runner, so its paths end in execv or _exit. _exit
  // skips the exit handlers and the stream buffers copied from the parent.
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    std::vector<char*> argv = {const_cast<char*>(TALMIVO_TASK_EXE)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(TALMIVO_TASK_EXE, argv.data());
    _exit(127);
  }
  return pid;
}

// Whether dir holds a hidden temporary of the run.
bool writing(const fs::path& dir) {
  // The folder changes while this looks, so an error ends the loop without an exception and counts
  // as nothing found.
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().filename().string().find(".talmivo-task-") != std::string::npos)
      return true;
  return false;
}

// Catches a large run in the middle of its write and stops it there: true
// when it was caught, with the run frozen.
bool caught_writing(const fs::path& dir, pid_t pid) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < until) {
    if (writing(dir)) {
      // The run may finish its write between the look and the stop, so the folder is looked at
      // again. A temporary still there means the run is held midway; otherwise it is let go on.
      kill(pid, SIGSTOP);
      if (writing(dir)) return true;
      kill(pid, SIGCONT);
    }
    int status = 0;
    // A finished run is reaped here, so the caller's own waitpid finds no child and returns at
    // once. After a timeout the run is still going, and that waitpid waits for its end.
    if (waitpid(pid, &status, WNOHANG) == pid) return false;
  }
  return false;
}

const std::vector<std::string> large_set = {"--count",   "999", "--out", "hw",
                                            "--reports", "rep", "--csv", "key.csv"};

TEST(TaskProcess, ASignalMidwayTakesTheWriteBack) {
  for (const int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    bool tried = false;
    for (int attempt = 0; attempt < 10 && !tried; ++attempt) {
      const temp_folder scratch;
      const pid_t pid = start(scratch.path(), large_set);
      if (!caught_writing(scratch.path(), pid)) {
        waitpid(pid, nullptr, 0);
        continue;  // it was done before it could be caught: try again
      }
      tried = true;
      // The run is stopped, so the signal stays pending until SIGCONT wakes it. In the other order
      // the run could finish its write first.
      kill(pid, signal);
      kill(pid, SIGCONT);
      int status = 0;
      waitpid(pid, &status, 0);
      // After its cleanup the run must still die of the signal it got, not end with an ordinary
      // exit code.
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
      // The message is built only when the check fails, so the set then has a first name to show.
      EXPECT_TRUE(names_in(scratch.path()).empty()) << *names_in(scratch.path()).begin();
    }
    if (!tried) GTEST_SKIP() << "the run never was caught in the middle of its write";
  }
}

TEST(TaskProcess, ALaterRunRemovesWhatAKilledOneLeft) {
  for (int attempt = 0; attempt < 10; ++attempt) {
    const temp_folder scratch;
    const pid_t pid = start(scratch.path(), large_set);
    if (!caught_writing(scratch.path(), pid)) {
      waitpid(pid, nullptr, 0);
      continue;
    }
    // SIGKILL cannot be handled, so no cleanup runs and the temporaries stay. It ends a stopped
    // process too, so no SIGCONT is needed.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    std::set<std::string> left;
    for (const std::string& name : names_in(scratch.path()))
      if (name.find(".talmivo-task-") != std::string::npos) left.insert(name);
    ASSERT_FALSE(left.empty());
    std::vector<std::string> again = large_set;
    again.insert(again.end(), {"--count", "3", "--force"});
    // This run does not go through start, which changes the folder, so the output names are made
    // absolute.
    std::vector<std::string> args;
    for (const std::string& a : again)
      args.push_back(a == "hw" || a == "rep" || a == "key.csv" ? (scratch / a).string()
                                                               : a);
    const task_run r = run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    // The killed run may have left several temporaries, and each must be named in a message of its
    // own.
    for (const std::string& name : left)
      EXPECT_NE(r.err.find("removed '" + (scratch / name).string() +
                           "', left by a run that was stopped\n"),
                std::string::npos)
          << r.err;
    for (const std::string& name : names_in(scratch.path()))
      EXPECT_EQ(name.find(".talmivo-task-"), std::string::npos) << name;
    return;
  }
  GTEST_SKIP() << "the run never was caught in the middle of its write";
}

}  // namespace
