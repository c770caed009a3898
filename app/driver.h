// One decoding run: reads code.txt, writes solution.txt, ends in one of the
// defined ways with the Enter handshake.
#pragma once

#include <fstream>
#include <istream>
#include <memory>
#include <ostream>
#include <streambuf>

#include "field/gf_poly.h"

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
  virtual bool close_report() = 0;
};

// The program's own files in the working directory, stdin and stdout.
class file_env : public run_env {
 public:
  std::ostream& console() override;
  std::istream& keyboard() override;
  std::unique_ptr<std::istream> open_code() override;
  std::streambuf* open_report() override;
  bool close_report() override;

 private:
  std::ofstream report_;
};

// How a decoding that got as far as the report ended.
enum class run_ending {
  no_errors,      // zero syndrome
  key_mismatch,   // the two solvers disagree
  roots_failed,   // the root finder failed
  corrected,      // the re-check syndrome is zero
  searched,       // the re-check failed, the search found a word
  search_failed,  // the re-check failed, the search found nothing
};

// Reads one character and discards it; returns at once at end of input.
void wait_for_enter(std::istream& in);

// Reads the word and the type from code.txt; 0 on success, -1 after the
// message and the wait. word must be cleared by the caller.
int read_code_file(gf_poly& word, int& g_type, run_env& env);

// Every section after the title block, for an accepted word.
run_ending decode_word(const gf_poly& code, int g_type, std::ostream& report,
                       std::ostream& console);

// The whole run; returns the exit status (0 or -1).
int run_decoder(run_env& env);
