// talmivo-task --grade: each numbered folder's answers.txt judged against
// its code.txt by the web page's self-check, as a table and a summary.
#pragma once

#include <ostream>

#include "task/task.h"

// The exit status: 0, 1 when a table cannot be written, 2 when the folder
// is not a set or a table is in the way.
int run_grade(const task_options& options, std::ostream& out, std::ostream& err);
