#include <iostream>
#include <string>
#include <vector>

#include "task/task.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return run_task(args, std::cout, std::cerr);
}
