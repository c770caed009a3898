// talmivo-task: received words with a known answer, for setting exercises,
// and the grading of the answers that come back. The whole program lives
// here so that the tests can run it in process; task/task_main.cpp only
// hands over the arguments.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "exercise/exercise.h"

inline constexpr int task_max_count = 999;

// How many errors each exercise gets (--errors).
struct error_plan {
  // Each exercise's count drawn from low..high; one number is low == high.
  int low = 3, high = 3;
  // When not empty: exactly these, (errors, exercises), in an order the seed
  // shuffles.
  std::vector<std::pair<int, int>> exact;

  // The exercises that exact makes.
  int exact_total() const;
};

struct task_options {
  std::optional<int> g_type;  // none: a random type for every exercise
  error_plan errors;
  std::optional<int> count;           // none: from --errors, --roster, or 1
  std::optional<std::uint32_t> seed;  // none: a seed from std::random_device
  std::string out_dir;                // empty: print only
  std::string csv_file;               // empty: no checkpoint table
  std::string reports_dir;            // empty: no reference reports
  std::string key_file;               // empty: the key on standard output
  std::string xlsx_file;              // empty: no spreadsheet
  std::string sheets_file;            // empty: no sheets to hand out
  std::string cards_file;             // empty: no answer cards
  std::string roster_file;            // empty: no names
  std::string grade_dir;              // set: grade this set instead of making one
  bool force = false;                 // replace what earlier runs wrote
};

enum class task_parse { run, help, version, error };

// Reads the arguments after the program name (UTF-8). On error, message
// says why.
task_parse parse_task_options(const std::vector<std::string>& args, task_options& options,
                              std::string& message);

// The code.txt line, then the answer, e.g.
// "00000C000070030 C  codeword 000000000000000  positions 2 5 10  values 3 7 12".
std::string task_answer_line(const task_exercise& e);

// The key line of exercise number (1-based) of count: the folder name, two
// blanks, the student's name and two blanks when there is one, then the
// answer line.
std::string task_key_line(const task_exercise& e, int number, int count,
                          const std::string& name = "");

// The whole key: the line "# talmivo-task VERSION, seed N", then a key line
// per exercise, each ended by a line feed. names[n] belongs to exercise n
// (fewer names than exercises: the rest have none).
std::string task_key_text(const std::vector<task_exercise>& exercises,
                          const std::vector<std::string>& names, std::uint32_t seed);

// Folder name of exercise number (1-based): zero-padded to the width of
// count, at least two digits.
std::string task_folder_name(int number, int count);

// The full help text, the usage lines (without the last line end) and the
// version line.
std::string task_help_text();
std::string task_usage_line();
std::string task_version_line();

// The whole program; returns the exit status (0, 1 on a write failure,
// 2 on bad options or a target that is in the way).
int run_task(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
