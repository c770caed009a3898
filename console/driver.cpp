#include "console/driver.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "app/line_run.h"
#include "report/poly_text.h"

std::ostream& file_env::console() { return std::cout; }
std::istream& file_env::keyboard() { return std::cin; }

std::unique_ptr<std::istream> file_env::open_code() {
  auto in = std::make_unique<std::ifstream>("code.txt");
  if (!in->is_open()) return nullptr;
  return in;
}

std::streambuf* file_env::open_report() {
  // Binary: the line ends are already CR LF and must not be doubled.
  report_.open("solution.txt", std::ios::out | std::ios::trunc | std::ios::binary);
  if (!report_.is_open()) return nullptr;
  return report_.rdbuf();
}

bool file_env::close_report() {
  // close() writes what is left and sets failbit when that or the close
  // fails.
  report_.close();
  return !report_.fail();
}

std::ostream& file_env::errors() { return std::cerr; }

std::string file_env::code_missing_reason() {
  std::error_code ec;
  const std::filesystem::file_status st = std::filesystem::status("code.txt", ec);
  if (st.type() == std::filesystem::file_type::not_found)
    return "there is no such file in the current folder";
  if (st.type() == std::filesystem::file_type::directory)
    return "this is a folder, not a file";
  return "the file cannot be opened for reading";
}

std::ostream& run_env::errors() {
  // A stream without a buffer: everything written to it is dropped.
  static std::ostream nowhere(nullptr);
  return nowhere;
}

void wait_for_enter(std::istream& in) { in.get(); }

namespace {
// Every run ends here: the prompt, what follows it on its line, and the
// wait for Enter.
void prompt_and_wait(run_env& env, std::string_view after_prompt) {
  env.console() << exit_prompt << after_prompt;
  wait_for_enter(env.keyboard());
}

// The console's flags of a failed decoding. "ERROR" at once when the root
// test or the re-check fails, before the search's dots; before the prompt,
// "ERROR" for methods that disagree and "Error" for a root finder that
// failed (after the first flag, when there was one).
struct console_flags {
  bool at_once;
  const char* before_prompt;
};

console_flags flags_of(const decoding& d) {
  const std::optional<root_failure> failure = d.root_failed();
  const bool at_once = failure == root_failure::no_cube_root_of_b ||
                       failure == root_failure::no_three_roots || d.recheck_failed();
  if (d.ending == run_ending::key_mismatch) return {at_once, "ERROR"};
  if (d.ending == run_ending::roots_failed) return {at_once, "Error"};
  return {at_once, nullptr};
}

// The first line of code.txt, as much of it as can count.
std::string code_file_head(std::istream& in) {
  std::string head;
  for (int n = 0; n < code_file_prefix; ++n) {
    const int c = in.get();
    if (c == std::char_traits<char>::eof()) break;
    head += static_cast<char>(c);
    if (c == '\n') break;
  }
  return head;
}

struct written_report {
  int status;
  const char* before_prompt;
};

// Decodes, shows the stage lines and writes the report to sink.
written_report decode_into(run_env& env, const code_line& input, std::streambuf* sink) {
  std::ostream& console = env.console();
  const decoding d = decode(input.word, input.g_type);
  const rendered_report report = render_report(d);
  write_stage_console(d, console);
  const auto size = static_cast<std::streamsize>(report.bytes.size());
  const bool put = sink->sputn(report.bytes.data(), size) == size && sink->pubsync() == 0;
  const bool written = env.close_report();
  if (!report.converted || !put || !written) {
    console << "error in write file solution.txt\n";
    return {-1, flags_of(d).before_prompt};
  }
  return {exit_status(d), flags_of(d).before_prompt};
}
}  // namespace

int exit_status(const decoding& d) { return d.decoded_word() ? 0 : -1; }

std::optional<code_line> read_code_file(run_env& env) {
  std::ostream& console = env.console();
  std::unique_ptr<std::istream> in = env.open_code();
  if (!in) {
    console << "error in open file code.txt\n" << std::flush;
    env.errors() << "code.txt: " << env.code_missing_reason() << std::endl;
    prompt_and_wait(env, "");
    return std::nullopt;
  }

  // One line, at most 17 characters, which alone decide; up to three bytes
  // more only complete a character that a refusal names. The rest of the
  // file is never read, and the file is closed at once.
  const parsed_code_line parsed = parse_code_line(code_file_head(*in));
  in.reset();
  if (!parsed.line) {
    console << "error in file code.txt\n" << std::flush;
    env.errors() << explain_refusal_ascii(*parsed.refusal) << std::endl;
    prompt_and_wait(env, "");
    return std::nullopt;
  }
  console << "code=" << poly_string(parsed.line->word)
          << "\ng_type=" << parsed.line->g_type + 1 << "\n";
  return parsed.line;
}

void write_stage_console(const decoding& d, std::ostream& console) {
  // The search shows one dot per triple of positions tried.
  if (flags_of(d).at_once) console << "\nERROR\n";
  for (const int triples : d.triples_tried())
    console << std::string(static_cast<std::size_t>(triples), '.');
}

int run_decoder(run_env& env) {
  std::ostream& console = env.console();
  console << "Talmivo\nbuild: " << __DATE__ << "\n\n";

  const std::optional<code_line> input = read_code_file(env);
  if (!input) return -1;

  std::streambuf* sink = env.open_report();
  if (!sink) {
    console << "error in open file solution.txt\n";
    prompt_and_wait(env, "");
    return -1;
  }

  // The decoding and the report are freed before the wait for Enter.
  const written_report done = decode_into(env, *input, sink);
  console << "\n";
  if (done.before_prompt) console << done.before_prompt << "\n";
  prompt_and_wait(env, "\n");
  return done.status;
}

program_request request_of(const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    if (arg == "--help") return program_request::help;
    if (arg == "--version") return program_request::version;
  }
  return program_request::decode;
}

std::string usage_text() {
  return R"(usage: talmivo [--help | --version]

Decodes one received word of the Reed-Solomon code of length 15 over GF(16)
with 6 check symbols and writes the worked solution, in Russian, to
solution.txt in the current folder (Windows-1251, CR LF line ends).

The word is the first line of code.txt in the current folder: 15 hex digits
(0-9 and capital A-F, the first one the coefficient of x^14), one blank, and
the type letter of the generator polynomial, a capital A to J. At the end
the program waits for Enter.

  --help     show this text
  --version  show the version of talmivo
)";
}

int run_program(run_env& env, const std::vector<std::string>& args,
                const std::string& version) {
  switch (request_of(args)) {
    case program_request::help:
      env.console() << usage_text() << std::flush;
      return 0;
    case program_request::version:
      env.console() << "talmivo " << version << "\n" << std::flush;
      return 0;
    case program_request::decode:
      break;
  }
  return run_decoder(env);
}
