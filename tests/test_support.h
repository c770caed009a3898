// Shared helpers of the tests: an in-memory run, random words, and the plain
// search that the fast one must agree with.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/code_line.h"
#include "console/driver.h"
#include "field/gf_list.h"
#include "field/gf_poly.h"
#include "report/text_sink.h"
#include "support/codewords.h"
#include "support/values.h"
#include "support/written.h"
#include "syndrome/matrices.h"

// A run with code.txt, solution.txt, the console and stdin all in memory.
class memory_env : public run_env {
 public:
  // missing_code: code.txt does not exist. no_report: solution.txt cannot
  // be created. failing_report: writes to solution.txt fail. failing_flush:
  // the writes are taken and their flush fails (a full disk). failing_close:
  // the writes succeed and the close fails. keys: what stdin holds.
  explicit memory_env(std::string code_file, bool missing_code = false,
                      std::string keys = "")
      : code_(std::move(code_file)), missing_code_(missing_code), keyboard_(keys) {}

  bool no_report = false;
  bool failing_report = false;
  bool failing_flush = false;
  bool failing_close = false;
  bool report_opened = false;
  bool report_closed = false;

  std::ostream& console() override { return console_; }
  std::istream& keyboard() override { return keyboard_; }
  std::unique_ptr<std::istream> open_code() override;
  std::streambuf* open_report() override;
  bool close_report() override;

  std::string console_text() const { return console_.str(); }
  // What the run left unread on stdin.
  std::string unread_keys();
  // The raw bytes of solution.txt (Windows-1251, CR LF).
  std::string report_bytes() const { return report_.str(); }
  // The report turned back into UTF-8 with LF line ends.
  std::string report_text() const;

 private:
  std::string code_;
  bool missing_code_;
  std::ostringstream console_;
  std::istringstream keyboard_;
  std::ostringstream report_;
};

struct run_result {
  int status = 0;
  std::string console;  // with the build date masked as "DATE"
  std::string report;   // UTF-8, LF
  std::string report_bytes;
  bool report_written = false;
};

// Runs the whole program on the given content of code.txt, in memory.
run_result run_in_memory(const std::string& code_file);

// The console with the eleven characters of the build date replaced by "DATE".
std::string mask_build_date(const std::string& console);

// Windows-1251 bytes back to UTF-8, CR LF back to LF (for reading reports).
std::string report_bytes_to_utf8(const std::string& bytes);

// A line of code.txt as the word it holds; the line must be accepted.
gf_poly word_of(const std::string& line);

// What the search must find, by trying every candidate in the specified
// order (values 1..15, or 0..15 with allow_zero). Slow.
struct plain_search_result {
  bool found = false;
  int triples_tried = 0;
  gf_poly code_t;
};
plain_search_result plain_search(const gf_poly& code, const check_matrix& h,
                                 bool allow_zero);

// ---- Text and files ----------------------------------------------------------

// A file's bytes as they are, and a file written with exactly these bytes.
std::string read_file(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path, const std::string& bytes);

// A fresh folder under the system's temporary folder, removed with all it
// holds when the object goes; ctest runs the tests side by side.
class temp_folder {
 public:
  temp_folder();
  ~temp_folder();
  temp_folder(const temp_folder&) = delete;
  temp_folder& operator=(const temp_folder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// ---- Reading a report back -------------------------------------------------------

// The checkpoints as a report (UTF-8, LF) prints them. Element codes in the
// order of the line, so polynomials highest power first; a line the report
// does not have stays empty.
struct report_reading {
  std::vector<int> syndrome;   // the line ending "синдром"
  std::vector<int> sigma;      // the last "sigma" line
  std::vector<int> omega;      // the last "omega" line
  std::vector<int> roots;      // "x1=.. x2=.. x3=.." (or "z1=.." when a = 0)
  std::vector<int> positions;  // "m1=.. m2=.. m3=.."
  std::vector<int> values;     // the results of "e1=..", "e2=..", "e3=.."
  std::vector<int> code_t;     // the last "code_t" line: corrected or found
  bool corrected = false;      // the re-check passed
  bool searched = false;       // the search found the word
  bool no_errors = false;      // the zero syndrome ended the run
};
report_reading read_report(const std::string& report);

// Element codes as a word, the first one the coefficient of x^(n-1).
gf_poly word_of_codes(const std::vector<int>& codes);
// A word's 15 codes, x^14 first.
std::vector<int> codes_of(const gf_poly& word);

// ---- A stage run as the report runs it ----------------------------------------
// Each gives what the stage found and appends its report section (as the
// section writer writes it from the trace) to out.

#include <ostream>

#include "app/decoding.h"

// Where a run's text goes when a test does not look at it.
std::ostream& nowhere();

// The component lines only, as the syndrome section and the re-check show them.
gf_poly syndrome_into(const gf_poly& word, const check_matrix& h, std::ostream& out);
key_solution tbm_into(const gf_poly& s, std::ostream& out);
// omega only matters to a sigma of degree 1 or 2.
root_trace roots_into(const gf_poly& sigma, std::ostream& out,
                      const gf_poly& omega = gf_poly());
gf_list positions_into(const gf_list& roots, std::ostream& out);
gf_list values_into(const gf_poly& sigma, const gf_poly& omega, const gf_list& positions,
                    int g_type, std::ostream& out);
search_trace search_into(const gf_poly& code, const check_matrix& h, std::ostream& out);
// The whole report.
decoding decode_into(const gf_poly& word, int g_type, std::ostream& out);
