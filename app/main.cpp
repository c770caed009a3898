#include <cstdio>

#include "app/driver.h"

int main() {
  // The Enter handshake takes one character; a buffered stdin would swallow
  // whatever else a pipe holds for the commands that follow.
  std::setvbuf(stdin, nullptr, _IONBF, 0);
  file_env env;
  return run_decoder(env);
}
