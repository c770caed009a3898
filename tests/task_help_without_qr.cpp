// talmivo-task's --help as a build without libqrencode shows it: the tests
// build this with the help text alone, without the library.
#include <iostream>

#include "task/help_text.h"

int main() { std::cout << task_help_text(); }
