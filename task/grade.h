// talmivo-task --grade: each exercise of a set judged against the word
// set.txt records for it (whatever its folder's code.txt now says), by the
// web page's self-check; the answers from the folders or from a pile of
// files (--answers); as tables, a class overview, a gradebook file and a
// summary.
#pragma once

#include <ostream>
#include <string>

#include "task/task.h"

// The exit status: 0, 1 when a table cannot be written or the run was
// stopped, 2 when the folder is not a set or a table is in the way.
int run_grade(const task_options& options, std::ostream& out, std::ostream& err);

// The first line of grades.csv, without its line end: by it --force knows a
// table that a grading wrote.
const std::string& grade_csv_header();
