// The cross-check of the two solvers' pairs.
#pragma once

#include <ostream>

#include "keyeq/key_solution.h"

// True when both pairs agree; otherwise the mismatch message is written
// (sigma is compared first, omega only when the sigmas agree).
[[nodiscard]] bool compare_key_solutions(const key_solution& sugiyama,
                                         const key_solution& tbm, std::ostream& report);
