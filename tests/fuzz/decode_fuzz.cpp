// libFuzzer target: arbitrary bytes as the content of code.txt, one whole run
// of the driver in memory. Beyond what the sanitizers catch, every run must
// end in one of the defined ways, with the console, the report, the exit
// status and standard error telling the same story.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "app/code_line.h"
#include "console/driver.h"
#include "report/report_encoding.h"
#include "selfcheck/symbol_change.h"
#include "syndrome/matrices.h"
#include "syndrome/syndrome.h"
#include "test_support.h"

namespace {

// The driver's whole surroundings kept in memory. One object serves one run: the output streams
// only grow and the keys are used up, so a second run would mix its results with those of the
// first.
class fuzz_env : public run_env {
 public:
  explicit fuzz_env(std::string code) : code_(std::move(code)) {}

  std::ostream& console() override { return console_; }
  std::istream& keyboard() override { return keyboard_; }
  // The caller gets its own stream over a copy of the bytes, so reading it leaves code_ as it was.
  std::unique_ptr<std::istream> open_code() override {
    return std::make_unique<std::istringstream>(code_);
  }
  // The buffer stays owned by this object, which must therefore outlive the driver's use of it.
  // Reopening would not clear it; the counter lets check_accepted demand exactly one opening.
  std::streambuf* open_report() override {
    ++report_opens;
    return &report_;
  }
  // Reports success each time, so a write error on the console can be treated as a fault of the
  // run.
  bool close_report() override {
    ++report_closes;
    return true;
  }
  std::ostream& errors() override { return errors_; }

  int report_opens = 0;
  int report_closes = 0;
  std::string console_text() const { return console_.str(); }
  std::string report_bytes() const { return report_.str(); }
  std::string errors_text() const { return errors_.str(); }
  // Characters the waits left unread.
  std::string unread_keys() {
    // Reading empties the stream, so this gives its answer once; a second call returns an empty
    // string.
    std::string rest;
    for (int c = keyboard_.get(); c != std::char_traits<char>::eof(); c = keyboard_.get())
      rest += static_cast<char>(c);
    return rest;
  }

 private:
  std::string code_;
  std::ostringstream console_;
  std::ostringstream errors_;
  // Two key presses: every ending must take exactly one.
  std::istringstream keyboard_{"\n\n"};
  std::stringbuf report_;
};

// Ends the process through abort, which libFuzzer records as a crash together with the input. As
// it never returns, the code after a check may rely on the condition checked.
[[noreturn]] void fail(const char* what, const std::string& code) {
  std::fprintf(stderr, "decode_fuzz: %s\ncode.txt (%zu bytes) begins: ", what,
               code.size());
  // At most 32 bytes are shown, in hex because the input may hold anything. The cast keeps bytes
  // from 0x80 up at two digits where char is signed.
  for (std::size_t i = 0; i < code.size() && i < 32; ++i)
    std::fprintf(stderr, "%02X ", static_cast<unsigned char>(code[i]));
  std::fprintf(stderr, "\n");
  std::abort();
}

// The significant coefficients as "%3d", the last one followed by a blank.
std::string print_form(const gf_poly& p) {
  // The scan starts at the coefficient of x^14, the highest of a 15-symbol word, and stops at
  // index 0 even if that is zero, so the zero word prints as a single 0 and not as nothing.
  int top = 14;
  while (top > 0 && p[top] == gf_c0) --top;
  std::string s;
  char field[8];
  for (int i = top; i >= 0; --i) {
    std::snprintf(field, sizeof field, "%3d", p[i].code());
    s += field;
  }
  return s + " ";
}

const std::string prompt = "press enter to exit ...";
const std::string no_error_line = "Синдром равен 0, значит ошибок нет.\n";
const std::string success_line = "Ура! Синдром равен 0, значит декодировали верно.\n";
const std::string not_found_line =
    "Перебором не найдено слово, отличающееся от принятого не более чем в трех "
    "символах.\n";
const std::string sigma_mismatch =
    "\nОй! sigma по методу Сугиямы не равна sigma по методу ТБМ, ошибка в "
    "программе.\nОбратитесь к разработчику\n";
const std::string omega_mismatch =
    "\nОй! omega по методу Сугиямы не равна omega по методу ТБМ, ошибка в "
    "программе.\nОбратитесь к разработчику\n";
const std::string roots_failure =
    "Проверьте исходные данные либо обратитесь к разработчику.\n";
// The leading line feed belongs to the constant; the line count in check_accepted steps over it.
const std::string search_heading = "\nПравильное решение, получено перебором\n";

// A corrected or found word, the report's last code_t, must be a codeword
// within three symbols.
void check_decoded(const std::string& text, const gf_poly& code, const check_matrix& h,
                   const std::string& input) {
  const report_reading r = read_report(text);
  if (r.code_t.empty()) fail("decoded word line missing", input);
  const gf_poly code_t = word_of_codes(r.code_t);
  // Both checks are needed: a zero syndrome alone would accept any codeword, however far away, and
  // the distance alone would accept the received word itself.
  if (syndrome_of(code_t, h) != gf_poly()) fail("decoded word is no codeword", input);
  if (changed_symbols(code, code_t).size() > 3)
    fail("decoded word more than 3 symbols away", input);
}

// Checks the parts that every accepted line shares, then lets the console text after the echo pick
// the ending; the exit status and the last lines of the report must fit that choice.
void check_accepted(fuzz_env& env, int status, const code_line& line,
                    const std::string& after_banner, const std::string& input) {
  const gf_poly& code = line.word;
  // The report names the type by letter, the console by a number from 1: g_type 2 is 'C' in the
  // title and 3 in the echo.
  const char type = static_cast<char>('A' + line.g_type);
  const check_matrix h = make_h_matrix(line.g_type);
  const std::string console = env.console_text();
  if (env.report_opens != 1 || env.report_closes != 1)
    fail("report not opened and closed exactly once", input);

  // Echo.
  const std::string echo =
      "code=" + print_form(code) + "\ng_type=" + std::to_string(type - 'A' + 1) + "\n";
  if (!starts_with(after_banner, echo)) fail("echo differs", input);
  const std::string tail = after_banner.substr(echo.size());

  // Report: CR LF only, every byte a Windows-1251 character, and the converter
  // lost nothing (it would have put a '?' in and failed the write).
  const std::string bytes = env.report_bytes();
  // The two line-end tests work as a pair: each LF needs a CR before it and each CR an LF after
  // it, at the edges of the report too. The '?' test holds only while no report text has a
  // question mark of its own.
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r'))
      fail("bare LF in report", input);
    if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))
      fail("bare CR in report", input);
    if (bytes[i] == '?') fail("'?' in report", input);
  }
  if (console.find("error in write file") != std::string::npos)
    fail("report write reported as failed", input);
  std::string text;  // UTF-8 with LF
  // From here on the report is compared as UTF-8 with LF, the form of the constants above.
  // Converting it back must give the same bytes, so the comparison misses nothing the conversion
  // might have smoothed over.
  if (!from_report_bytes(bytes, text)) fail("report byte outside Windows-1251", input);
  std::string again;
  if (!to_report_bytes(text, again) || again != bytes)
    fail("report does not convert back unchanged", input);

  const std::string title =
      "Декодирование кода Рида-Соломона (1.9)\nполе из 16 элементов\n" +
      print_form(code) + " кодовое слово\nтип кодирующего полинома " +
      std::string(1, type) + "\n";
  if (!starts_with(text, title)) fail("title block differs", input);

  // Exactly one of the defined endings, agreeing with the report and status.
  const std::string plain_end = "\n" + prompt + "\n";
  // A plain ending is shared by two outcomes, which only the report's last line tells apart: a
  // received word that was a codeword already, or one that was corrected.
  if (tail == plain_end) {
    if (status != 0) fail("plain ending without search but status not 0", input);
    if (ends_with(text, no_error_line)) {
      if (syndrome_of(code, h) != gf_poly())
        fail("no-error line for a non-codeword", input);
    } else if (ends_with(text, success_line)) {
      check_decoded(text, code, h, input);
    } else {
      fail("plain ending, report ends neither corrected nor error-free", input);
    }
    return;
  }
  // The endings differ by letter case: ERROR directly before the prompt is a mismatch of the two
  // methods, Error a failure to find roots.
  if (tail == "\nERROR\n" + prompt + "\n") {
    if (status != -1) fail("mismatch ending with status not -1", input);
    if (!ends_with(text, sigma_mismatch) && !ends_with(text, omega_mismatch))
      fail("mismatch ending without the mismatch message", input);
    return;
  }
  if (tail == "\nError\n" + prompt + "\n" ||
      tail == "\nERROR\n\nError\n" + prompt + "\n") {
    if (status != -1) fail("root failure with status not -1", input);
    if (!ends_with(text, roots_failure)) fail("root failure without its message", input);
    return;
  }
  // The failed re-check and the search: one dot per triple tried.
  const std::string lead = "\nERROR\n";
  // The exact endings must be ruled out first. The mismatch tail also starts with this lead and
  // ends with plain_end, sharing one line feed between them, so the length computed below would be
  // -1 and wrap around to a huge value.
  if (!starts_with(tail, lead) || !ends_with(tail, plain_end))
    fail("console ends in no defined way", input);
  const std::string dots =
      tail.substr(lead.size(), tail.size() - lead.size() - plain_end.size());
  // Fifteen symbols give 455 triples, and two passes make 910 dots at most. A search that finds a
  // word may stop anywhere from the first dot on; one that finds nothing must reach 910.
  if (dots.empty() || dots.size() > 910 ||
      dots.find_first_not_of('.') != std::string::npos)
    fail("search dots malformed", input);
  if (text.find("Ой! Синдром не равен 0, значит ошибка в программе.\n") ==
      std::string::npos)
    fail("search without the failed re-check", input);
  if (ends_with(text, not_found_line)) {
    if (status != -1) fail("search found nothing but status not -1", input);
    if (dots.size() != 910) fail("failed search did not try every triple twice", input);
    if (text.find(search_heading) != std::string::npos)
      fail("failed search has a solution", input);
    return;
  }
  if (status != 0) fail("search found a word but status not 0", input);
  // The last occurrence is taken, as the solution closes the report.
  const std::size_t at = text.rfind(search_heading);
  if (at == std::string::npos) fail("search ending without solution lines", input);
  // Heading and three lines, the last ending the report.
  std::size_t lines = 0;
  // Counting starts behind the heading's leading line feed, so the heading's own end and the three
  // lines after it make 4.
  for (std::size_t i = at + 1; i < text.size(); ++i) lines += text[i] == '\n';
  if (lines != 4 || !ends_with(text, "\n")) fail("solution lines malformed", input);
  // The length is 6 for the label "code  ", then the printed word, then 1 for the line feed. The
  // word expected here is the received one, not the solution.
  if (text.compare(at + search_heading.size(), 6 + print_form(code).size() + 1,
                   "code  " + print_form(code) + "\n") != 0)
    fail("solution's code line differs", input);
  check_decoded(text, code, h, input);
}

}  // namespace

// Runs the driver once on the bytes, then checks first what holds for every ending and after that
// the rejected or the accepted case. Violations leave through fail, so a normal return is 0 each
// time.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  fuzz_env env(input);
  const int status = run_decoder(env);
  const std::string console = env.console_text();

  // Two keys were supplied, so one left over proves that one was taken: none left would mean a
  // second wait, two left no wait at all.
  if (env.unread_keys() != "\n") fail("the ending did not take exactly one key", input);
  // Without the cast, bytes from 0x80 up would be negative where char is signed and would pass
  // unnoticed.
  for (const char c : console)
    if (static_cast<unsigned char>(c) >= 0x80) fail("non-ASCII on the console", input);

  // Banner: the name and an eleven-character build date.
  const std::string name = "Talmivo\nbuild: ";
  // The 13 characters are the date's eleven and two line feeds. The length is tested before
  // compare and substr, which throw when the start lies past the end. The date itself is not
  // compared.
  if (!starts_with(console, name) || console.size() < name.size() + 13 ||
      console.compare(name.size() + 11, 2, "\n\n") != 0)
    fail("banner differs", input);
  const std::string after_banner = console.substr(name.size() + 13);

  // Parsing the input again here tells which outcome to expect, so this tests that the driver
  // obeys the parser, not that the parser is right.
  const parsed_code_line parsed = parse_code_line(input);
  if (!parsed.line) {
    // A refused line must fail before the report is opened, so that no report is created for it.
    if (env.report_opens != 0) fail("rejected input created a report", input);
    if (status != -1) fail("rejected input with status not -1", input);
    if (after_banner != "error in file code.txt\n" + prompt)
      fail("rejection message differs", input);
    // Standard error: the reason, in one plain-ASCII line.
    const std::string reason = env.errors_text();
    if (reason != explain_refusal_ascii(*parsed.refusal) + "\n")
      fail("the reason on standard error differs", input);
    // The loop leaves out the last byte, the line feed already matched above; any other control
    // character would split or garble the one-line message.
    for (std::size_t i = 0; i + 1 < reason.size(); ++i)
      if (reason[i] < 0x20 || reason[i] > 0x7E)
        fail("the reason is not plain ASCII", input);
    return 0;
  }
  if (!env.errors_text().empty()) fail("an accepted line wrote to standard error", input);
  check_accepted(env, status, *parsed.line, after_banner, input);
  return 0;
}
