// The lines of the teacher's key: one per exercise, with its folder name,
// the student's name and the answer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "exercise/exercise.h"

// The code.txt line, then the answer, e.g.
// "00000C000070030 C  codeword 000000000000000  positions 2 5 10  values 3 7 12".
std::string task_answer_line(const task_exercise& e);

// The key line of exercise number (1-based) of count: the folder name, two
// blanks, the student's name and two blanks when there is one, then the
// answer line.
std::string task_key_line(const task_exercise& e, int number, int count,
                          const std::string& name);

// The whole key: the line "# talmivo-task VERSION, seed N", then a key line
// per exercise, each ended by a line feed. names[n] belongs to exercise n
// (fewer names than exercises: the rest have none). Exercises added to a
// set of count (--extend) are numbered from count + 1, in its folders' width.
std::string task_key_text(const std::vector<task_exercise>& exercises,
                          const std::vector<std::string>& names, std::uint32_t seed,
                          int count_before = 0);

// Folder name of exercise number (1-based): zero-padded to the width of
// count, at least two digits.
std::string task_folder_name(int number, int count);
