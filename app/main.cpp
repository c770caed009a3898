#include "app/driver.h"

int main() {
  file_env env;
  return run_decoder(env);
}
