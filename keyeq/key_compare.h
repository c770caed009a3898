// The cross-check of the two solvers' pairs.
#pragma once

#include "keyeq/key_solution.h"

// sigma is compared first, omega only when the sigmas agree.
enum class key_agreement { agree, sigma_differs, omega_differs };

key_agreement compare_key_solutions(const key_solution& sugiyama,
                                    const key_solution& tbm);
