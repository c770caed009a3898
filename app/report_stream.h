// The report's output layer: the program's texts are UTF-8; the report file
// is Windows-1251 with CR LF line ends. Nothing else knows about encodings.
#pragma once

#include <cstdint>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

// The Windows-1251 byte of a Unicode code point; 0 when there is none
// (only code point 0 itself maps to byte 0).
unsigned char cp1251_byte(std::uint32_t code_point);

// Converts UTF-8 text to Windows-1251 with every LF as CR LF. Returns false
// when a character has no Windows-1251 byte or the UTF-8 is broken; such
// characters come out as '?'.
[[nodiscard]] bool to_report_bytes(std::string_view utf8, std::string& out);

// The inverse, for reading a report back: Windows-1251 to UTF-8 with every
// CR LF as LF. Returns false when a byte stands for no character (0x98).
bool from_report_bytes(std::string_view bytes, std::string& utf8);

// Stream buffer that converts as above and passes the bytes to a sink.
class report_buf : public std::streambuf {
 public:
  explicit report_buf(std::streambuf* sink) : sink_(sink) {}
  // Passes everything on; false when anything was lost or failed to be written.
  [[nodiscard]] bool finish();

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  void take(unsigned char byte);
  void emit(std::uint32_t code_point);
  bool flush_out();

  std::streambuf* sink_;
  std::string out_;
  std::uint32_t code_point_ = 0;
  int pending_ = 0;             // continuation bytes still expected
  std::uint32_t smallest_ = 0;  // least code point the sequence may encode
  bool lost_ = false;
  bool failed_ = false;
};

// The report as the stages see it: a stream of UTF-8 text.
class report_stream : public std::ostream {
 public:
  explicit report_stream(std::streambuf* sink) : std::ostream(nullptr), buf_(sink) {
    rdbuf(&buf_);
  }
  // True when every character reached the sink.
  [[nodiscard]] bool finish() { return buf_.finish() && !bad(); }

 private:
  report_buf buf_;
};
