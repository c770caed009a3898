// talmivo-task run in process, for the tests of the exercise generator.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "task/task.h"

struct task_run {
  int status = 0;
  std::string out;
  std::string err;
};

inline task_run run(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  task_run r;
  r.status = run_task(args, out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}
