// What talmivo-task asks of the system, where a test can see it: the
// system's reasons in the grading's Russian, the whole-file calls, and how
// much of a text the Windows console can be given.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

#include "task/platform.h"
#include "test_support.h"

namespace {

TEST(TaskReasons, EachReasonInRussian) {
  const struct {
    std::error_code ec;
    std::string said;
  } cases[] = {
      {std::make_error_code(std::errc::no_such_file_or_directory), "нет такого файла"},
      {std::make_error_code(std::errc::permission_denied), "нет прав на чтение"},
      {std::make_error_code(std::errc::operation_not_permitted), "нет прав на чтение"},
      {std::make_error_code(std::errc::is_a_directory), "это папка"},
      {std::make_error_code(std::errc::not_a_directory), "часть пути — не папка"},
      {std::make_error_code(std::errc::too_many_symbolic_link_levels),
       "ссылки ведут по кругу"},
      {std::make_error_code(std::errc::filename_too_long), "слишком длинное имя"},
      {std::make_error_code(std::errc::io_error), "ошибка ввода-вывода"},
      {std::make_error_code(std::errc::too_many_files_open),
       "открыто слишком много файлов"},
      // As the system reports it, and a reason without words of its own.
      {std::error_code(EACCES, std::system_category()), "нет прав на чтение"},
      {std::error_code(ENOSPC, std::generic_category()),
       "ошибка системы " + std::to_string(ENOSPC)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ec.message());
    EXPECT_EQ(russian_reason(c.ec), c.said);
  }
}

// A call that succeeds leaves no error behind, whatever the code held.
TEST(TaskFiles, ASuccessClearsAnEarlierError) {
  const temp_folder scratch;
  const std::filesystem::path file = scratch / "a.txt";
  const std::error_code earlier = std::make_error_code(std::errc::io_error);
  std::error_code ec = earlier;
  EXPECT_TRUE(write_bytes(file, "abc", ec));
  EXPECT_FALSE(ec);
  // What the string held before is replaced, not added to.
  std::string bytes = "old";
  ec = earlier;
  EXPECT_TRUE(read_bytes(file, bytes, ec));
  EXPECT_FALSE(ec);
  EXPECT_EQ(bytes, "abc");
  ec = earlier;
  bytes = "old";
  EXPECT_EQ(read_small_file(file, 3, bytes, ec), small_read::ok);
  EXPECT_FALSE(ec);
  EXPECT_EQ(bytes, "abc");
}

// An EINTR left in errno by some earlier call is no reason to read again:
// the end of the file is still the end. The child's alarm turns a loop that
// never ends into a failure instead of a hung test.
TEST(TaskFiles, AnOldEintrDoesNotHideTheEndOfTheFile) {
  const temp_folder scratch;
  const std::filesystem::path file = scratch / "a.txt";
  {
    std::error_code ec;
    ASSERT_TRUE(write_bytes(file, "abc", ec));
  }
  const pid_t pid = fork();
  if (pid == 0) {
    alarm(5);
    std::error_code ec;
    std::string bytes;
    errno = EINTR;
    const bool read = read_bytes(file, bytes, ec) && bytes == "abc";
    bytes.clear();
    errno = EINTR;
    const bool small =
        read_small_file(file, 3, bytes, ec) == small_read::ok && bytes == "abc";
    errno = EINTR;
    const bool written =
        write_bytes(file, "de", ec) && read_bytes(file, bytes, ec) && bytes == "de";
    // Nor is a read that fails: a folder opens, but cannot be read.
    const bool folder =
        !read_bytes(scratch.path(), bytes, ec) && ec == std::errc::is_a_directory;
    _exit((read ? 0 : 1) | (small ? 0 : 2) | (written ? 0 : 4) | (folder ? 0 : 8));
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0)
      << "1: read, 2: small read, 4: write, 8: a folder's read failed";
}

// A file that cannot be opened fails the call, with the system's reason.
TEST(TaskFiles, AFileThatCannotBeOpenedFailsWithItsReason) {
  const temp_folder scratch;
  const std::filesystem::path nowhere = scratch / "no-such-folder" / "a.txt";
  const std::error_code missing =
      std::make_error_code(std::errc::no_such_file_or_directory);
  std::error_code ec;
  EXPECT_FALSE(write_bytes(nowhere, "abc", ec));
  EXPECT_EQ(ec, missing);
  std::string bytes;
  ec.clear();
  EXPECT_FALSE(read_bytes(nowhere, bytes, ec));
  EXPECT_EQ(ec, missing);
  ec.clear();
  EXPECT_EQ(read_small_file(nowhere, 3, bytes, ec), small_read::failed);
  EXPECT_EQ(ec, missing);
}

// With standard input closed, a file opened gets descriptor 0, and is as
// good as any other.
TEST(TaskFiles, DescriptorZeroIsAFileLikeAnyOther) {
  const temp_folder scratch;
  const std::filesystem::path file = scratch / "a.txt";
  const pid_t pid = fork();
  if (pid == 0) {
    // First with 0 held by something else: it stays open.
    const int null = open("/dev/null", O_RDONLY);
    if (null < 0 || dup2(null, 0) != 0) _exit(126);
    std::error_code ec;
    std::string bytes;
    const bool kept = write_bytes(file, "abc", ec) && read_bytes(file, bytes, ec) &&
                      read_small_file(file, 3, bytes, ec) == small_read::ok &&
                      fcntl(0, F_GETFD) >= 0;
    close(0);
    const bool written = write_bytes(file, "abc", ec);
    // Each call closes the file it opened, descriptor 0 too.
    const bool closed = fcntl(0, F_GETFD) < 0;
    const bool read = read_bytes(file, bytes, ec) && bytes == "abc";
    const bool read_closed = fcntl(0, F_GETFD) < 0;
    bytes.clear();
    const bool small =
        read_small_file(file, 3, bytes, ec) == small_read::ok && bytes == "abc";
    const bool small_closed = fcntl(0, F_GETFD) < 0;
    _exit((written ? 0 : 1) | (read ? 0 : 2) | (small ? 0 : 4) | (closed ? 0 : 8) |
          (read_closed ? 0 : 16) | (small_closed ? 0 : 32) | (kept ? 0 : 64));
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0)
      << "1: write, 2: read, 4: small read failed; 8, 16, 32: it left descriptor 0 open; "
         "64: it closed one it had not opened";
}

// Even as root, the child obeys permissions: a file it may not open fails
// each call with the system's reason.
TEST(TaskFiles, AFileThatMayNotBeOpenedFailsWithItsReason) {
  const temp_folder scratch;
  const std::filesystem::path file = scratch / "a.txt";
  {
    std::error_code ec;
    ASSERT_TRUE(write_bytes(file, "abc", ec));
  }
  std::filesystem::permissions(file, std::filesystem::perms::none);
  // A FIFO that may not be opened is still no regular file: it is not opened.
  const std::filesystem::path fifo = scratch / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    if (::geteuid() == 0) {
      __user_cap_header_struct head{_LINUX_CAPABILITY_VERSION_3, 0};
      __user_cap_data_struct data[2] = {};
      if (syscall(SYS_capget, &head, data) != 0) _exit(100);
      for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
        data[0].effective &= ~(1u << cap);
      if (syscall(SYS_capset, &head, data) != 0) _exit(101);
    }
    const std::error_code denied = std::make_error_code(std::errc::permission_denied);
    std::error_code ec;
    std::string bytes;
    const bool read = !read_bytes(file, bytes, ec) && ec == denied;
    ec.clear();
    const bool small =
        read_small_file(file, 3, bytes, ec) == small_read::failed && ec == denied;
    ec.clear();
    const bool written = !write_bytes(file, "de", ec) && ec == denied;
    const bool fifo_not_opened =
        read_small_file(fifo, 3, bytes, ec) == small_read::not_regular;
    _exit((read ? 0 : 1) | (small ? 0 : 2) | (written ? 0 : 4) |
          (fifo_not_opened ? 0 : 8));
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0)
      << "1: read, 2: small read, 4: write, 8: FIFO; 100, 101: capset";
}

// A file that grows past the limit while it is read is too large, whatever
// its size said: a file of /proc says 0 and holds more.
TEST(TaskFiles, AFileThatGrowsPastTheLimitIsTooLarge) {
  std::string bytes;
  std::error_code ec;
  ASSERT_TRUE(std::filesystem::is_regular_file("/proc/self/status"));
  EXPECT_EQ(std::filesystem::file_size("/proc/self/status"), 0u);
  EXPECT_EQ(read_small_file("/proc/self/status", 16, bytes, ec), small_read::too_large);
  EXPECT_EQ(read_small_file("/proc/self/status", 1 << 20, bytes, ec), small_read::ok);
  EXPECT_EQ(bytes.rfind("Name:", 0), 0u);
}

// How much of a text is whole UTF-8 characters, at each lead byte's edges.
TEST(TaskFiles, OnlyACharacterCutAtTheEndIsLeftOut) {
  const struct {
    std::string text;
    std::size_t whole;
  } cases[] = {
      {"", 0},
      {"a", 1},
      {"a\xD0", 1},
      {"\xD0\x98", 2},
      {"\xBF", 1},  // a stray continuation byte is not waited for
      {"\xC0\x80", 2},
      {"\xDF", 0},
      {"\xDF\x80", 2},
      {"\xE0\x80", 0},
      {"\xE0\x80\x80", 3},
      {"\xEF\x80\x80", 3},
      {"\xF0\x80\x80", 0},
      {"\xF0\x80\x80\x80", 4},
      {"ab\xF4\x8F\xBF", 2},
      {"\x80\x80\x80\x80", 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    EXPECT_EQ(whole_utf8_length(c.text), c.whole);
  }
}

// A new file may be read and written by everyone the umask leaves, as an
// editor's file may, and run by no one.
TEST(TaskFiles, ANewFileIsReadAndWriteAsTheUmaskAllows) {
  const temp_folder scratch;
  for (const mode_t mask : {mode_t{0}, mode_t{022}, mode_t{077}}) {
    SCOPED_TRACE(mask);
    const std::filesystem::path file = scratch / ("f" + std::to_string(mask));
    const mode_t was = umask(mask);
    std::error_code ec;
    const bool written = write_bytes(file, "abc", ec);
    umask(was);
    ASSERT_TRUE(written) << ec.message();
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
  }
}

}  // namespace
