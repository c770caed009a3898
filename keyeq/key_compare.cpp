#include "keyeq/key_compare.h"

bool compare_key_solutions(const key_solution& sugiyama, const key_solution& tbm,
                           std::ostream& out) {
  if (sugiyama.sigma != tbm.sigma) {
    out << "\nОй! sigma по методу Сугиямы не равна sigma по методу ТБМ, ошибка в "
           "программе.\nОбратитесь к разработчику\n";
    return false;
  }
  if (sugiyama.omega != tbm.omega) {
    out << "\nОй! omega по методу Сугиямы не равна omega по методу ТБМ, ошибка в "
           "программе.\nОбратитесь к разработчику\n";
    return false;
  }
  return true;
}
