// One decoding run of the console program: reads code.txt, writes
// solution.txt, shows the console lines and ends in one of the defined ways
// with the Enter handshake. The only part of the program that touches the
// console, the keyboard and the files.
#pragma once

#include <fstream>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "app/code_line.h"
#include "app/decoding.h"

inline constexpr const char* exit_prompt = "press enter to exit ...";

// What a run touches outside itself; tests give it memory instead of files.
class run_env {
 public:
  virtual ~run_env() = default;
  virtual std::ostream& console() = 0;
  virtual std::istream& keyboard() = 0;
  // code.txt as a text stream; null when it cannot be opened.
  virtual std::unique_ptr<std::istream> open_code() = 0;
  // solution.txt, created or truncated, as a byte sink; null when it cannot be.
  virtual std::streambuf* open_report() = 0;
  // Closes the report; false when it could not be written in full.
  [[nodiscard]] virtual bool close_report() = 0;
  // Standard error, which gets one plain-ASCII line on why code.txt was
  // not taken; by default nowhere.
  virtual std::ostream& errors();
  // Why open_code() gave nothing, in plain ASCII.
  virtual std::string code_missing_reason() { return "the file cannot be opened"; }
};

// The program's own files in the working directory, stdin and stdout.
class file_env : public run_env {
 public:
  std::ostream& console() override;
  std::istream& keyboard() override;
  std::unique_ptr<std::istream> open_code() override;
  std::streambuf* open_report() override;
  [[nodiscard]] bool close_report() override;
  std::ostream& errors() override;
  std::string code_missing_reason() override;

 private:
  std::ofstream report_;
};

// The exit status of a run whose report was written: 0 when the decoding
// ends in a word, -1 otherwise.
int exit_status(const decoding& d);

// Reads one character and discards it; returns at once at end of input.
void wait_for_enter(std::istream& in);

// Reads the word and the type from code.txt and echoes them; nothing after
// the refusal message and the wait.
std::optional<code_line> read_code_file(run_env& env);

// The console lines that the stages' outcomes call for, before the ending.
void write_stage_console(const decoding& d, std::ostream& console);

// The whole run; returns the exit status (0 or -1).
int run_decoder(run_env& env);

// What the command line asks for: the first --help or --version counts;
// every other argument is ignored, and the program decodes.
enum class program_request { decode, help, version };
program_request request_of(const std::vector<std::string>& args);

// What --help shows.
std::string usage_text();

// The program: --help and --version print to the console and return 0,
// with no banner, no wait and no file touched; otherwise run_decoder.
int run_program(run_env& env, const std::vector<std::string>& args,
                const std::string& version);
