/*
 * Reduces two pairs to one verdict by exact polynomial comparison; differing sigmas hide a
 * difference in omega.
 */
#include "keyeq/key_compare.h"

key_agreement compare_key_solutions(const key_solution& sugiyama,
                                    const key_solution& tbm) {
  if (sugiyama.sigma != tbm.sigma) return key_agreement::sigma_differs;
  if (sugiyama.omega != tbm.omega) return key_agreement::omega_differs;
  return key_agreement::agree;
}
