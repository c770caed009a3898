// The command line of talmivo-task, read into task_options: what to make or
// grade, and where the outputs go. Only reading and checking; the run is
// task.cpp's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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
  bool errors_given = false;  // --errors was on the command line
  std::optional<int>
      count;  // none: from --errors, --roster, or 1; --extend: the new total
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
  std::string extend_dir;             // set: add exercises to this set
  std::string answers_dir;            // --grade: the answers from this pile of files
  std::string report_file;            // --grade: the class overview page
  std::string moodle_file;            // --grade: the gradebook's import file
  bool force = false;                 // replace what earlier runs wrote
  // The sheets' link: where talmivo.html is on the web, as page_address
  // gives it; empty: the sheets say where the page is.
  std::string page_url;
};

enum class task_parse { run, help, version, error };

// Reads the arguments after the program name (UTF-8). On error, message
// says why.
task_parse parse_task_options(const std::vector<std::string>& args, task_options& options,
                              std::string& message);
