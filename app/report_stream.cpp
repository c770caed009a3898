/*
 * Converts text between UTF-8 and Windows-1251. On the way out, take() assembles code points byte
 * by byte and keeps an unfinished sequence in members, so a character may be split between two
 * writes. emit() turns each code point into output bytes, and flush_out() hands them to the sink
 * in batches. Losses and write failures are only remembered in flags, so writing goes on and
 * finish(), called last, gives the verdict.
 */
#include "app/report_stream.h"

namespace {
// Code points of the bytes 0x80..0xBF; 0 where the code page has none.
constexpr std::uint16_t upper_half[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  //
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  //
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  //
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  //
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  //
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};
// Out of reach of decoding: the longest accepted sequence carries 21 bits, so emit() can tell
// broken input from a real code point.
constexpr std::uint32_t invalid = 0xFFFFFFFF;
}  // namespace

unsigned char cp1251_byte(std::uint32_t cp) {
  if (cp < 0x80) return static_cast<unsigned char>(cp);
  // Both codings keep these 64 letters in the same order: 0x0410 gives 0xC0 and 0x044F gives 0xFF.
  if (cp >= 0x0410 && cp <= 0x044F) return static_cast<unsigned char>(cp - 0x0410 + 0xC0);
  for (int i = 0; i < 64; ++i)
    if (upper_half[i] != 0 && upper_half[i] == cp)
      return static_cast<unsigned char>(0x80 + i);
  return 0;
}

bool from_report_bytes(std::string_view bytes, std::string& utf8) {
  bool ok = true;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    // Only the CR of a CR LF pair is dropped; a lone CR, or one ending the input, is kept.
    if (b == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    std::uint32_t cp = b;
    if (b >= 0xC0) {
      cp = 0x0410 + (b - 0xC0);
    } else if (b >= 0x80) {
      cp = upper_half[b - 0x80];
      if (cp == 0) {
        ok = false;
        utf8 += '?';
        continue;
      }
    }
    if (cp < 0x80) {
      utf8 += static_cast<char>(cp);
    } else if (cp < 0x800) {
      // Byte 0xC0 is code point 0x0410 and comes out as 0xD0 0x90.
      utf8 += static_cast<char>(0xC0 | (cp >> 6));
      utf8 += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      utf8 += static_cast<char>(0xE0 | (cp >> 12));
      utf8 += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return ok;
}

// The result is appended: what out already holds stays in front.
bool to_report_bytes(std::string_view utf8, std::string& out) {
  struct string_sink : std::streambuf {
    std::string& s;
    explicit string_sink(std::string& target) : s(target) {}
    std::streamsize xsputn(const char* p, std::streamsize n) override {
      s.append(p, static_cast<std::size_t>(n));
      return n;
    }
  } sink(out);
  report_buf buf(&sink);
  buf.sputn(utf8.data(), static_cast<std::streamsize>(utf8.size()));
  return buf.finish();
}

void report_buf::emit(std::uint32_t cp) {
  if (cp == '\n') {
    out_ += "\r\n";
    return;
  }
  const unsigned char b = cp == invalid ? 0 : cp1251_byte(cp);
  // Byte 0 also means "no match", so a genuine NUL is recognised by its code point.
  if (b == 0 && cp != 0) {
    lost_ = true;
    out_ += '?';
    return;
  }
  out_ += static_cast<char>(b);
}

void report_buf::take(unsigned char byte) {
  if (pending_ > 0) {
    if ((byte & 0xC0) == 0x80) {
      code_point_ = (code_point_ << 6) | (byte & 0x3F);
      // An overlong form is as broken as a stray byte.
      if (--pending_ == 0) emit(code_point_ < smallest_ ? invalid : code_point_);
      return;
    }
    pending_ = 0;  // broken sequence: report it, then read byte afresh
    emit(invalid);
  }
  if (byte < 0x80) {
    emit(byte);
  } else if ((byte & 0xE0) == 0xC0) {
    code_point_ = byte & 0x1F;
    pending_ = 1;
    // Bytes C0 80 would decode to 0, below this limit, and so become '?'.
    smallest_ = 0x80;
  } else if ((byte & 0xF0) == 0xE0) {
    code_point_ = byte & 0x0F;
    pending_ = 2;
    smallest_ = 0x800;
  } else if ((byte & 0xF8) == 0xF0) {
    code_point_ = byte & 0x07;
    pending_ = 3;
    smallest_ = 0x10000;
  } else {
    emit(invalid);
  }
}

bool report_buf::flush_out() {
  if (out_.empty()) return true;
  const auto n = static_cast<std::streamsize>(out_.size());
  if (sink_->sputn(out_.data(), n) != n) failed_ = true;
  // The buffer is emptied even after a short write, so no byte is sent twice; failed_ keeps the
  // failure.
  out_.clear();
  return !failed_;
}

report_buf::int_type report_buf::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  take(static_cast<unsigned char>(traits_type::to_char_type(c)));
  if (out_.size() >= 4096 && !flush_out()) return traits_type::eof();
  return c;
}

std::streamsize report_buf::xsputn(const char* s, std::streamsize n) {
  for (std::streamsize i = 0; i < n; ++i) take(static_cast<unsigned char>(s[i]));
  if (out_.size() >= 4096 && !flush_out()) return 0;
  return n;
}

int report_buf::sync() {
  if (!flush_out()) return -1;
  return sink_->pubsync() == 0 ? 0 : -1;
}

bool report_buf::finish() {
  // Text that stops inside a character yields one '?' and counts as a loss.
  if (pending_ > 0) {
    pending_ = 0;
    emit(invalid);
  }
  const bool flushed = sync() == 0;
  // With nothing buffered flush_out() succeeds even after an earlier failure, hence the separate
  // test of failed_.
  return flushed && !lost_ && !failed_;
}
