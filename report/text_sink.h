// Where the report's text goes. Deliberately not std::ostream: the web
// build links no iostreams, which would double the page's code.
#pragma once

#include <string>
#include <string_view>

class text_sink {
 public:
  virtual ~text_sink() = default;
  virtual void append(std::string_view text) = 0;
};

// Collects the text; how the tests, the page and the driver get a report.
class string_sink : public text_sink {
 public:
  void append(std::string_view text) override { text_.append(text); }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

inline text_sink& operator<<(text_sink& out, std::string_view text) {
  out.append(text);
  return out;
}
inline text_sink& operator<<(text_sink& out, char c) {
  out.append(std::string_view(&c, 1));
  return out;
}
