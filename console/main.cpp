#include <cstdio>
#include <string>
#include <vector>

#include "console/driver.h"

// TALMIVO_VERSION is the project's version, given by the build.
int main(int argc, char** argv) {
  // The Enter handshake takes one character; a buffered stdin would swallow
  // whatever else a pipe holds for the commands that follow.
  std::setvbuf(stdin, nullptr, _IONBF, 0);
  file_env env;
  std::vector<std::string> args;
  for (int n = 1; n < argc; ++n) args.emplace_back(argv[n]);
  return run_program(env, args, TALMIVO_VERSION);
}
