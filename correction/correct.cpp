#include "correction/correct.h"

#include "field/text_out.h"
#include "syndrome/syndrome.h"

gf_poly correct_word(const gf_poly& code, const gf_poly& positions, const gf_poly& values,
                     std::ostream* report) {
  std::ostream& out = stage_out(report);
  gf_poly error;
  for (int k = 0; k < 3; ++k) {
    const int m = positions[k].code();
    if (m != 0) error[m - 1] = values[k];
  }
  const gf_poly code_t = code + error;
  out << "\ncode    ";
  code.print_n(15, &out);
  out << " слово с ошиками\n";
  out << "error  +";
  error.print_n(15, &out);
  out << " полином ошибок\n";
  out << "code_t =";
  code_t.print_n(15, &out);
  out << " слово без ошибок\n";
  return code_t;
}

bool recheck_word(const gf_poly& code_t, std::ostream* report, std::ostream& console) {
  std::ostream& out = stage_out(report);
  out << "\nПроверим правильность декодирования, опять посчитаем синдром.\n";
  const gf_poly s = compute_syndrome(code_t, &out);
  out << "s=";
  s.print(&out);
  out << "\n";
  if (s == gf_poly()) {
    out << "Ура! Синдром равен 0, значит декодировали верно.\n";
    return true;
  }
  console << "\nERROR\n";
  out << "Ой! Синдром не равен 0, значит ошибка в программе.\nОбратитесь к "
         "разработчику\n";
  return false;
}
