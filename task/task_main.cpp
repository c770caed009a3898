#include <iostream>
#include <string>
#include <vector>

#include "task/platform.h"
#include "task/task.h"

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
    std::size_t end = pending_.size();
    for (std::size_t back = 1; back <= 3 && back <= end; ++back) {
      const auto c = static_cast<unsigned char>(pending_[end - back]);
      if ((c & 0xC0) == 0x80) continue;
      const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
      if (length > back) end -= back;
      break;
    }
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
  bool console_ = false;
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
  catch_stop_signals();
  console_buf out_buf(STD_OUTPUT_HANDLE), err_buf(STD_ERROR_HANDLE);
  std::ostream out(&out_buf), err(&err_buf);
  const int status = run_task(args, out, err);
  out.flush();
  err.flush();
  if (const int signal = stop_signal()) die_of(signal);
  return status;
}

#else

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  catch_stop_signals();
  const int status = run_task(args, std::cout, std::cerr);
  if (const int signal = stop_signal()) die_of(signal);
  return status;
}

#endif
