// What a grading found: a row per exercise of the set, and every entry that
// is not one. The summary, the tables, the class overview and the
// gradebook file are all made from it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "selfcheck/self_check.h"

// How an exercise's answers came back.
enum class answers_state {
  graded,      // filled in and judged
  partial,     // judged, but some checkpoints left empty
  untouched,   // the form as it was handed out: every field empty
  missing,     // no answers file
  unreadable,  // a file that could not be read (or is not a regular file)
  not_graded,  // no word to judge against
};

struct exercise_grade {
  int number = 0;
  std::string folder;        // the exercise's folder, as the set names it
  std::string name;          // the roster's name, or the file's name: line
  std::string contact;       // the roster's e-mail or ID number
  std::string code_line;     // the word judged against
  std::string answers_file;  // the file graded, as the teacher finds it
  answers_state state = answers_state::not_graded;
  bool other_word = false;    // the file's code: line names another word
  bool code_changed = false;  // code.txt differs from the set's word
  bool code_missing = false;  // code.txt is gone, though the set knows the word
  std::array<verdict, checkpoint_count> verdicts{};
  std::optional<checkpoint> first_wrong;
  int score = 0;   // right or right up to a factor
  int judged = 0;  // checkpoints that are not not_applicable
  std::string message;

  // "01 Иванов Иван", or "01" without a name.
  std::string who() const { return name.empty() ? folder : folder + " " + name; }
};

// An entry of the set's folder, or a file of the pile, that is not graded
// as an exercise, and why.
struct stray_entry {
  std::string name;
  std::string reason;
};

struct class_grades {
  std::vector<exercise_grade> exercises;
  std::vector<stray_entry> strays;
  std::string source;  // where the exercises' words come from, a sentence
};

// The Russian word of a verdict, as the spreadsheet and the overview show it.
const char* verdict_word(verdict v);
