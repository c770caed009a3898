// talmivo-task: received words with a known answer, for setting exercises.
// The whole program lives here so that the tests can run it in process;
// task/task_main.cpp only hands over the arguments.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "task/exercise.h"

inline constexpr int task_max_count = 999;

struct task_options {
  std::optional<int> g_type;  // none: a random type for every exercise
  int errors = 3;
  int count = 1;
  std::optional<std::uint32_t> seed;  // none: a seed from std::random_device
  std::string out_dir;                // empty: print only
  std::string csv_file;               // empty: no checkpoint table
  std::string reports_dir;            // empty: no reference reports
  bool force = false;                 // replace what the targets hold
};

enum class task_parse { run, help, version, error };

// Reads the arguments after the program name. On error, message says why.
task_parse parse_task_options(const std::vector<std::string>& args, task_options& options,
                              std::string& message);

// The code.txt line, then the answer, e.g.
// "00000C000070030 C  codeword 000000000000000  positions 2 5 10  values 3 7 12".
std::string task_answer_line(const task_exercise& e);

// The whole content of the exercise's code.txt: its line and a line feed.
std::string task_code_file(const task_exercise& e);

// The printed key line of exercise number (1-based) of count: the folder
// name, two blanks, then the answer line.
std::string task_key_line(const task_exercise& e, int number, int count);

// Folder name of exercise number (1-based): zero-padded to the width of
// count, at least two digits.
std::string task_folder_name(int number, int count);

// The full help text, the usage lines (without the last line end) and the
// version line.
std::string task_help_text();
std::string task_usage_line();
std::string task_version_line();

// The whole program; returns the exit status (0, 1 on a write failure,
// 2 on bad options or a target that already holds something).
int run_task(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
