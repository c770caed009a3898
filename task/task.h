// talmivo-task, the teacher's tool: sets of received words with a known
// answer (folders for the students, the key, tables, reports, sheets and
// cards, all put in place as one safe write), and the grading of the answers
// that come back. The whole program lives in this folder so that the tests
// can run it in process; task_main.cpp only hands over the arguments.
//
// options.* reads the command line, key_lines.* and help_text.* hold the
// texts of the key and of --help, task.cpp runs a set; grade.* grades,
// output_set.* is the safe write, set_record.* the set.txt manifest,
// sheets.*, table.* and task_csv.* the documents, platform.* the files.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "task/help_text.h"
#include "task/key_lines.h"
#include "task/options.h"

// The whole program; returns the exit status (0, 1 on a write failure,
// 2 on bad options or a target that is in the way).
int run_task(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
