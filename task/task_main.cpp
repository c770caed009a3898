#include <iostream>
#include <string>
#include <vector>

#include "task/platform.h"
#include "task/task.h"

namespace {

// The run, which Ctrl+C or a stop signal only asks to stop; a stopped run
// then ends as the signal would have ended it.
int stoppable_run(const std::vector<std::string>& args, std::ostream& out,
                  std::ostream& err) {
  catch_stop_signals();
  const int status = run_task(args, out, err);
  out.flush();
  err.flush();
  if (const int signal = stop_signal()) die_of(signal);
  return status;
}

}  // namespace

#ifdef _WIN32

#include <windows.h>

#include <streambuf>

namespace {

// Standard output or error of a Windows program: text for a console goes
// through WriteConsoleW, so that Russian names show whatever the console's
// code page; into a file or a pipe it goes as UTF-8, with CR LF as a text
// stream writes it.
class console_buf : public std::streambuf {
 public:
  explicit console_buf(DWORD which) : handle_(GetStdHandle(which)) {
    DWORD mode = 0;
    console_ = GetConsoleMode(handle_, &mode) != 0;
  }
  ~console_buf() override { sync(); }

 protected:
  int_type overflow(int_type c) override {
    if (c == traits_type::eof()) return traits_type::not_eof(c);
    pending_ += traits_type::to_char_type(c);
    if (c == '\n' && sync() != 0) return traits_type::eof();
    return c;
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    pending_.append(s, static_cast<std::size_t>(n));
    if (pending_.find('\n') != std::string::npos && sync() != 0) return 0;
    return n;
  }
  int sync() override {
    // Only whole UTF-8 sequences: a character cut at the end waits.
    const std::size_t end = whole_utf8_length(pending_);
    const std::string text = pending_.substr(0, end);
    pending_.erase(0, end);
    return text.empty() || write(text) ? 0 : -1;
  }

 private:
  bool write(const std::string& text) {
    DWORD done = 0;
    if (console_) {
      // Text that is not UTF-8 (a system message) is in the ANSI code page.
      UINT page = CP_UTF8;
      int n = MultiByteToWideChar(page, MB_ERR_INVALID_CHARS, text.data(),
                                  static_cast<int>(text.size()), nullptr, 0);
      if (n == 0) {
        page = CP_ACP;
        n = MultiByteToWideChar(page, 0, text.data(), static_cast<int>(text.size()),
                                nullptr, 0);
      }
      std::wstring wide(static_cast<std::size_t>(n), L'\0');
      MultiByteToWideChar(page, 0, text.data(), static_cast<int>(text.size()),
                          wide.data(), n);
      return WriteConsoleW(handle_, wide.data(), static_cast<DWORD>(wide.size()), &done,
                           nullptr) != 0;
    }
    std::string bytes;
    for (const char c : text)
      bytes += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return WriteFile(handle_, bytes.data(), static_cast<DWORD>(bytes.size()), &done,
                     nullptr) != 0 &&
           done == bytes.size();
  }

  HANDLE handle_;
  bool console_;
  std::string pending_;
};

std::string utf8(const wchar_t* arg) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, arg, -1, nullptr, 0, nullptr, nullptr);
  std::string s(static_cast<std::size_t>(n > 0 ? n - 1 : 0), '\0');
  WideCharToMultiByte(CP_UTF8, 0, arg, -1, s.data(), n, nullptr, nullptr);
  return s;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(utf8(argv[i]));
  console_buf out_buf(STD_OUTPUT_HANDLE), err_buf(STD_ERROR_HANDLE);
  std::ostream out(&out_buf), err(&err_buf);
  return stoppable_run(args, out, err);
}

#else

int main(int argc, char** argv) {
  return stoppable_run(std::vector<std::string>(argv + 1, argv + argc), std::cout,
                       std::cerr);
}

#endif
