/*
 * Gives the program whole-file reads and writes, conversion between UTF-8 text and paths, and a
 * stop flag raised by signals, written once for Windows and once for POSIX behind the same
 * functions. The file functions keep their file in a small struct whose destructor closes it, so
 * an early return needs no cleanup, and they clear ec on success. A signal only stores its number:
 * the run has to poll stop_signal(), undo its work, and then call die_of().
 */
#include "task/platform.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

#ifdef _WIN32

namespace {

// Converts in two calls: the first, without a buffer, returns the length in UTF-16 units, and the
// second fills a string of that size. The empty string returns early because MultiByteToWideChar
// treats a length of 0 as an error.
std::wstring wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(),
                                    static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring w(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), w.data(),
                      n);
  return w;
}

// The reverse of wide(), by the same two calls. For CP_UTF8 the last two arguments must be null,
// or the call fails.
std::string narrow(const std::wstring& w) {
  if (w.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()),
                                    nullptr, 0, nullptr, nullptr);
  std::string s(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), s.data(), n,
                      nullptr, nullptr);
  return s;
}

// Must be called straight after the call that failed: a later one, the handle's CloseHandle
// included, may overwrite the code.
std::error_code last_error() {
  return {static_cast<int>(GetLastError()), std::system_category()};
}

// A Windows handle closed on every path out.
struct handle {
  HANDLE h;
  ~handle() {
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
  // Closing by hand lets the caller see a failure, which the destructor drops. The handle is
  // marked invalid so that the destructor does not close it again.
  bool close() {
    const bool ok = CloseHandle(h);
    h = INVALID_HANDLE_VALUE;
    return ok;
  }
};

}  // namespace

fs::path path_of(const std::string& utf8) { return fs::path(wide(utf8)); }
std::string text_of(const fs::path& path) { return narrow(path.wstring()); }
std::string generic_text_of(const fs::path& path) {
  return narrow(path.generic_wstring());
}

bool read_bytes(const fs::path& file, std::string& bytes, std::error_code& ec) {
  // FILE_SHARE_READ lets others read meanwhile but not write, so the open fails while another
  // program holds the file for writing.
  handle f{CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
  if (f.h == INVALID_HANDLE_VALUE) {
    ec = last_error();
    return false;
  }
  bytes.clear();
  char chunk[65536];
  // The append stands in the loop's step, so it runs only after a read that succeeded and returned
  // something. A successful read of 0 bytes is the end of the file.
  for (DWORD got = 0;; bytes.append(chunk, got)) {
    if (!ReadFile(f.h, chunk, sizeof chunk, &got, nullptr)) {
      ec = last_error();
      return false;
    }
    if (got == 0) break;
  }
  ec.clear();
  return true;
}

small_read read_small_file(const fs::path& file, std::size_t limit, std::string& bytes,
                           std::error_code& ec) {
  std::error_code kind;
  if (!fs::is_regular_file(fs::status(file, kind))) {
    ec = kind;
    return kind && kind != std::errc::not_a_directory ? small_read::failed
                                                      : small_read::not_regular;
  }
  handle f{CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
  if (f.h == INVALID_HANDLE_VALUE) {
    ec = last_error();
    return small_read::failed;
  }
  // The handle is asked as well, since the name may lead elsewhere by now than when status()
  // looked.
  if (GetFileType(f.h) != FILE_TYPE_DISK) return small_read::not_regular;
  LARGE_INTEGER size;
  if (!GetFileSizeEx(f.h, &size)) {
    ec = last_error();
    return small_read::failed;
  }
  if (static_cast<unsigned long long>(size.QuadPart) > limit)
    return small_read::too_large;
  bytes.assign(static_cast<std::size_t>(size.QuadPart), '\0');
  DWORD got = 0;
  if (!bytes.empty() &&
      !ReadFile(f.h, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr)) {
    ec = last_error();
    return small_read::failed;
  }
  // Fewer bytes may arrive than the size promised; the zero filling past them is cut off.
  bytes.resize(got);
  ec.clear();
  return small_read::ok;
}

bool write_bytes(const fs::path& file, const std::string& bytes, std::error_code& ec) {
  handle f{CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr)};
  if (f.h == INVALID_HANDLE_VALUE) {
    ec = last_error();
    return false;
  }
  for (std::size_t done = 0; done < bytes.size();) {
    // WriteFile counts in 32 bits, so the bytes go out in pieces of at most 1 GiB: 2.5 GiB takes
    // at least three calls. The loop advances by what was really written.
    const DWORD chunk =
        static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
    DWORD written = 0;
    if (!WriteFile(f.h, bytes.data() + done, chunk, &written, nullptr)) {
      ec = last_error();
      return false;
    }
    done += written;
  }
  if (!f.close()) {
    ec = last_error();
    return false;
  }
  ec.clear();
  return true;
}

#else

namespace {

// errno has to be copied before the descriptor's destructor runs, since close() may change it.
std::error_code last_error() { return {errno, std::generic_category()}; }

// A descriptor closed on every path out.
struct descriptor {
  int fd;
  ~descriptor() {
    if (fd >= 0) ::close(fd);
  }
  bool close() {
    const int r = ::close(fd);
    // Forgotten even when close() failed: Linux has released the number by then, and a second
    // close could hit a file opened since under the same number.
    fd = -1;
    return r == 0;
  }
};

}  // namespace

fs::path path_of(const std::string& utf8) { return fs::path(utf8); }
std::string text_of(const fs::path& path) { return path.string(); }
std::string generic_text_of(const fs::path& path) { return path.generic_string(); }

namespace {

// What is left to read of fd, into bytes; too_large as soon as that is more
// than limit.
enum class rest { whole, failed, too_large };
// The limit is tested after each chunk, so bytes can overshoot it by at most 65536 before the loop
// gives up. A file of exactly limit bytes is still whole. On too_large, ec is left untouched.
rest read_rest(int fd, std::size_t limit, std::string& bytes, std::error_code& ec) {
  bytes.clear();
  char chunk[65536];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    // A signal broke in before any data came; the read is simply repeated, and the stop is left
    // for the caller to notice through stop_signal().
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ec = last_error();
      return rest::failed;
    }
    if (n == 0) break;
    bytes.append(chunk, static_cast<std::size_t>(n));
    if (bytes.size() > limit) return rest::too_large;
  }
  ec.clear();
  return rest::whole;
}

}  // namespace

bool read_bytes(const fs::path& file, std::string& bytes, std::error_code& ec) {
  descriptor f{::open(file.c_str(), O_RDONLY | O_CLOEXEC)};
  if (f.fd < 0) {
    ec = last_error();
    return false;
  }
  // max_size() stands for no limit here, so the outcome is in practice whole or failed.
  return read_rest(f.fd, bytes.max_size(), bytes, ec) == rest::whole;
}

small_read read_small_file(const fs::path& file, std::size_t limit, std::string& bytes,
                           std::error_code& ec) {
  // Looked at before it is opened: opening a FIFO or a device may wait, or
  // do something.
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) {
    ec = last_error();
    return small_read::failed;
  }
  if (!S_ISREG(st.st_mode)) return small_read::not_regular;
  // Should the name have become a FIFO since stat(), O_NONBLOCK keeps the open from waiting for a
  // writer, and O_NOCTTY keeps a terminal from becoming the controlling one.
  descriptor f{::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  if (f.fd < 0) {
    ec = last_error();
    return small_read::failed;
  }
  // What was opened, in case the name was swapped since.
  if (::fstat(f.fd, &st) != 0) {
    ec = last_error();
    return small_read::failed;
  }
  if (!S_ISREG(st.st_mode)) return small_read::not_regular;
  // Refuses by size before reading anything; read_rest counts again, because the size may change
  // while it reads.
  if (static_cast<unsigned long long>(st.st_size) > limit) return small_read::too_large;
  switch (read_rest(f.fd, limit, bytes, ec)) {
    case rest::whole:
      return small_read::ok;
    case rest::too_large:
      return small_read::too_large;  // it grew
    case rest::failed:
      break;
  }
  return small_read::failed;
}

bool write_bytes(const fs::path& file, const std::string& bytes, std::error_code& ec) {
  // O_TRUNC empties an existing file at once, so a failure further on leaves it partly written.
  // The mode 0666 is narrowed by the umask.
  descriptor f{::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666)};
  if (f.fd < 0) {
    ec = last_error();
    return false;
  }
  for (std::size_t done = 0; done < bytes.size();) {
    // write() may take fewer bytes than it is given, so the loop goes on from where it stopped.
    const ssize_t written = ::write(f.fd, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) {
      ec = last_error();
      return false;
    }
    done += static_cast<std::size_t>(written);
  }
  // A write the system kept back may fail only now.
  ec = f.close() ? std::error_code() : last_error();
  return !ec;
}

#endif

// Walks back over continuation bytes to the last lead byte and drops that character if it needs
// more bytes than are there. For E2 82, the lead E2 is found at back = 2 and needs 3, so both
// bytes are left out; for D0 B8 the lead needs just the 2 present, and nothing is cut. Three steps
// are enough, since a cut character has at most three of its four bytes.
std::size_t whole_utf8_length(const std::string& text) {
  std::size_t end = text.size();
  for (std::size_t back = 1; back <= 3 && back <= end; ++back) {
    const auto c = static_cast<unsigned char>(text[end - back]);
    if ((c & 0xC0) == 0x80) continue;
    const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    if (length > back) end -= back;
    break;
  }
  return end;
}

// Compares the portable condition, not the raw code, so errno values and Windows codes reach the
// same branches. What matches none is given by number: ENOSPC on Linux becomes "ошибка системы
// 28".
std::string russian_reason(const std::error_code& ec) {
  const std::error_condition c = ec.default_error_condition();
  if (c == std::errc::no_such_file_or_directory) return "нет такого файла";
  if (c == std::errc::permission_denied || c == std::errc::operation_not_permitted)
    return "нет прав на чтение";
  if (c == std::errc::is_a_directory) return "это папка";
  if (c == std::errc::not_a_directory) return "часть пути — не папка";
  if (c == std::errc::too_many_symbolic_link_levels) return "ссылки ведут по кругу";
  if (c == std::errc::filename_too_long) return "слишком длинное имя";
  if (c == std::errc::io_error) return "ошибка ввода-вывода";
  if (c == std::errc::too_many_files_open) return "открыто слишком много файлов";
  return "ошибка системы " + std::to_string(ec.value());
}

namespace {

// Atomic because the handler may interrupt any point of the run, and on Windows Ctrl+C is handled
// on a thread of its own. A later signal replaces an earlier one.
std::atomic<int> stop_asked{0};

extern "C" void ask_to_stop(int signal) { stop_asked.store(signal); }

}  // namespace

void catch_stop_signals() {
  std::signal(SIGINT, ask_to_stop);
  std::signal(SIGTERM, ask_to_stop);
#ifndef _WIN32
  std::signal(SIGHUP, ask_to_stop);
  // With SIGXFSZ ignored, write() past the size limit returns EFBIG, which write_bytes passes on
  // in ec.
  std::signal(SIGXFSZ, SIG_IGN);
  // A key that cannot be printed into a closed pipe fails the write, and
  // the set goes back, instead of the process dying with the set in place.
  std::signal(SIGPIPE, SIG_IGN);
#endif
}

int stop_signal() { return stop_asked.load(); }

// The default action must come back first, or raise() would only call ask_to_stop and return.
// Nothing is unwound from here, so cleanup has to be done before the call. The fallback status
// follows the shells' custom: SIGINT, 2, gives 130.
void die_of(int signal) {
  std::signal(signal, SIG_DFL);
  std::raise(signal);
  std::_Exit(128 + signal);  // where raising it does not end the process
}
