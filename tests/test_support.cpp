/*
 * Runs the decoder and its separate stages for the tests without touching real files or the
 * terminal, and turns the printed text back into numbers. memory_env hands the program in-memory
 * streams and can fake each kind of output failure; run_in_memory collects what came out.
 * read_report works from the UTF-8 text that report_bytes_to_utf8 yields and rebuilds the
 * checkpoint values from it. The *_into helpers compute a stage first and then append its section,
 * so one call gives both the result and the text. The two fake sinks and the stream behind
 * nowhere() are shared by the whole test program.
 */
#include "test_support.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include "app/write_report.h"
#include "correction/write_correction.h"
#include "keyeq/write_keyeq.h"
#include "report/report_encoding.h"
#include "roots/write_roots.h"
#include "syndrome/encoder.h"
#include "syndrome/matrices.h"
#include "syndrome/syndrome.h"
#include "syndrome/write_syndrome.h"

namespace {
// With no put area set up, each write reaches one of these two overrides. Both report that nothing
// was taken, so an ostream over this buffer goes bad at its first character.
struct failing_buf : std::streambuf {
  int_type overflow(int_type) override { return traits_type::eof(); }
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};
failing_buf failing_sink;
// Writes succeed as in any stringbuf; only sync fails, so the stream stays good until somebody
// flushes it. Code that checks the stream before the flush would miss this failure.
struct unflushed_buf : std::stringbuf {
  int sync() override { return -1; }
};
unflushed_buf unflushed_sink;
}  // namespace

std::unique_ptr<std::istream> memory_env::open_code() {
  // Null stands for a file that is not there. Otherwise each call gives a new stream, read from
  // the start of the content.
  if (missing_code_) return nullptr;
  return std::make_unique<std::istringstream>(code_);
}

std::streambuf* memory_env::open_report() {
  // A refused creation returns before report_opened is set, so the flag tells whether the run got
  // a buffer at all. failing_report wins over failing_flush, and with either of them report_ stays
  // empty because the text goes to a shared sink.
  if (no_report) return nullptr;
  report_opened = true;
  if (failing_report) return &failing_sink;
  if (failing_flush) return &unflushed_sink;
  return report_.rdbuf();
}

bool memory_env::close_report() {
  report_closed = true;
  return !failing_report && !failing_close;
}

std::string memory_env::unread_keys() {
  std::string rest;
  for (int c = keyboard_.get(); c != std::char_traits<char>::eof(); c = keyboard_.get())
    rest += static_cast<char>(c);
  return rest;
}

std::string memory_env::report_text() const {
  return report_bytes_to_utf8(report_.str());
}

// The environment gets no keys, so a read from the keyboard meets end of input at once.
run_result run_in_memory(const std::string& code_file) {
  memory_env env(code_file);
  run_result r;
  r.status = run_decoder(env);
  r.console = mask_build_date(env.console_text());
  r.report_bytes = env.report_bytes();
  r.report = env.report_text();
  r.report_written = env.report_opened;
  return r;
}

std::string mask_build_date(const std::string& console) {
  const std::string key = "build: ";
  const auto at = console.find(key);
  // "build: " has 7 characters and the date 11, so a match at 0 needs at least 18 characters. A
  // shorter text is returned unmasked. npos is tested first because adding to it would wrap
  // around.
  if (at == std::string::npos || console.size() < at + key.size() + 11) return console;
  std::string masked = console;
  masked.replace(at + key.size(), 11, "DATE");
  return masked;
}

std::string report_bytes_to_utf8(const std::string& bytes) {
  std::string out;
  from_report_bytes(bytes, out);
  return out;
}

gf_poly word_of(const std::string& line) { return parse_code_line(line).line->word; }

// Tries position triples p1 < p2 < p3, 455 in all for 15 positions, with 3375 value triples each,
// or 4096 with allow_zero. The first hit ends the search, so the loop order decides which word is
// returned when several would do. triples_tried includes the triple that hit, and is 455 when
// nothing is found.
plain_search_result plain_search(const gf_poly& code, const check_matrix& h,
                                 bool allow_zero) {
  plain_search_result r;
  const int low = allow_zero ? 0 : 1;
  for (int p1 = 0; p1 < 15; ++p1)
    for (int p2 = p1 + 1; p2 < 15; ++p2)
      for (int p3 = p2 + 1; p3 < 15; ++p3) {
        ++r.triples_tried;
        for (int v1 = low; v1 <= 15; ++v1)
          for (int v2 = low; v2 <= 15; ++v2)
            for (int v3 = low; v3 <= 15; ++v3) {
              // A fresh copy each time, so symbols set for an earlier candidate don't linger. The
              // values replace the symbols at the three positions and are not added to them.
              gf_poly t = code;
              t[p1] = gf_elem::from_int(v1);
              t[p2] = gf_elem::from_int(v2);
              t[p3] = gf_elem::from_int(v3);
              if (syndrome_of(t, h) == gf_poly()) {
                r.found = true;
                r.code_t = t;
                return r;
              }
            }
      }
  return r;
}

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // istreambuf_iterator takes raw characters, whereas istream_iterator would skip white space. A
  // file that can't be opened reads as an empty string.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_file(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

temp_folder::temp_folder() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "talmivo-XXXXXX").string();
  // mkdtemp creates the folder and writes the chosen name over the X's in place, which is why
  // pattern must be a modifiable string.
  if (mkdtemp(pattern.data()) == nullptr) std::abort();  // no test can run without it
  path_ = pattern;
}

temp_folder::~temp_folder() {
  // The error_code overloads keep failures from throwing out of the destructor. The walk visits a
  // folder before its contents, so its rights are back before increment tries to enter it.
  std::error_code ec;
  // Tests make folders read-only to force failures; give the rights back first.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

namespace {
// Every number in the text, in order.
std::vector<int> numbers_in(std::string_view text) {
  // Digits inside names count too: "x2=13" gives 2 and 13. Callers therefore cut the label off
  // first. A minus sign is skipped like any other character.
  std::vector<int> v;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] < '0' || text[i] > '9') {
      ++i;
      continue;
    }
    int n = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
      n = n * 10 + (text[i++] - '0');
    v.push_back(n);
  }
  return v;
}

// The numbers after "k=" for k1 and those of k2, k3 that follow on one line.
std::vector<int> numbered_values(std::string_view line, char k) {
  std::vector<int> v;
  for (int i = 1; i <= 3; ++i) {
    const std::string key = std::string(1, k) + std::to_string(i) + "=";
    const std::size_t at = line.find(key);
    if (at == std::string_view::npos) break;
    // Two characters hold any code up to 15 and stop short of the next label's digit: "m1=5 m2=12"
    // gives 5, then 12. A label without a number after it discards the whole list, while a missing
    // label just ends it.
    const std::vector<int> n = numbers_in(line.substr(at + key.size(), 2));
    if (n.empty()) return {};
    v.push_back(n.front());
  }
  return v;
}
}  // namespace

report_reading read_report(const std::string& report) {
  report_reading r;
  std::istringstream in(report);
  for (std::string line; std::getline(in, line);) {
    const std::string_view l = line;
    // The first matching line is kept, unlike the other fields, where a later line overwrites an
    // earlier one.
    if (r.syndrome.empty() && ends_with(l, "  синдром") && !starts_with(l, "s="))
      r.syndrome = numbers_in(l);
    else if (starts_with(l, "sigma "))
      r.sigma = numbers_in(l.substr(6));
    else if (starts_with(l, "omega "))
      r.omega = numbers_in(l.substr(6));
    else if (starts_with(l, "x1=") || starts_with(l, "z1="))
      r.roots = numbered_values(l, l[0]);
    else if (starts_with(l, "m1="))
      r.positions = numbered_values(l, 'm');
    else if (l.size() > 3 && l[0] == 'e' && l[1] >= '1' && l[1] <= '3' &&
             starts_with(l.substr(2), "=(1/")) {
      // The values come one per line, so e1 starts the list afresh; otherwise a second set would
      // be appended to the first.
      if (l[1] == '1') r.values.clear();
      // The result stands after the last '=', past the factors of the formula. It must contain a
      // number, since front() is taken unchecked.
      r.values.push_back(numbers_in(l.substr(l.rfind('=') + 1)).front());
    } else if (starts_with(l, "code_t")) {
      r.code_t = numbers_in(l.substr(6));
    }
  }
  r.corrected = ends_with(report, "Ура! Синдром равен 0, значит декодировали верно.\n");
  r.searched =
      report.find("\nПравильное решение, получено перебором\n") != std::string::npos;
  r.no_errors = ends_with(report, "Синдром равен 0, значит ошибок нет.\n");
  return r;
}

gf_poly word_of_codes(const std::vector<int>& codes) {
  gf_poly w;
  const int n = static_cast<int>(codes.size());
  // For {7, 0, 3}, n is 3: 7 goes to x^2, 0 to x^1 and 3 to x^0.
  for (int k = 0; k < n && k < gf_poly::capacity; ++k)
    w[n - 1 - k] = gf_elem::from_int(codes[static_cast<std::size_t>(k)]);
  return w;
}

std::vector<int> codes_of(const gf_poly& word) {
  std::vector<int> v;
  for (int i = gf_poly::capacity - 1; i >= 0; --i) v.push_back(word[i].code());
  return v;
}

// ---- A stage run as the report runs it ----------------------------------------

namespace {
// Returns the very trace it was given. Callers pass a temporary, which lives only to the end of
// the full expression, so they must copy what they need in that same statement.
template <class Trace>
const Trace& into(void (*write)(const Trace&, text_sink&), const Trace& t,
                  std::ostream& out) {
  out << written(write, t);
  return t;
}
}  // namespace

std::ostream& nowhere() {
  static std::ostringstream sink;
  // Emptied at each call so the discarded text doesn't pile up over a test run.
  sink.str("");
  return sink;
}

gf_poly syndrome_into(const gf_poly& word, const check_matrix& h, std::ostream& out) {
  return into(write_syndrome_lines, compute_syndrome(word, h), out).syndrome;
}

key_solution tbm_into(const gf_poly& s, std::ostream& out) {
  return into(write_tbm, solve_tbm(s), out).key;
}

root_trace roots_into(const gf_poly& sigma, std::ostream& out, const gf_poly& omega) {
  return into(write_roots, find_sigma_roots(sigma, omega), out);
}

gf_list positions_into(const gf_list& roots, std::ostream& out) {
  const gf_list m = find_error_positions(roots);
  string_sink text;
  write_positions(m, text);
  out << text.text();
  return m;
}

gf_list values_into(const gf_poly& sigma, const gf_poly& omega, const gf_list& positions,
                    int g_type, std::ostream& out) {
  return into(write_values, find_error_values(sigma, omega, positions, g_type), out)
      .values;
}

search_trace search_into(const gf_poly& code, const check_matrix& h, std::ostream& out) {
  return into(write_search, exhaustive_search(code, h), out);
}

decoding decode_into(const gf_poly& word, int g_type, std::ostream& out) {
  decoding d = decode(word, g_type);
  out << report_text(report_sections(d));
  return d;
}
