#include "correction/correct.h"

#include "field/rs_code.h"
#include "field/text_out.h"
#include "syndrome/syndrome.h"

gf_poly correct_word(const gf_poly& code, const gf_triple& positions,
                     const gf_triple& values, std::ostream& out) {
  gf_poly error;
  for (int k = 0; k < max_errors; ++k) {
    const int m = positions[k].code();
    if (m != 0) error[m - 1] = values[k];
  }
  const gf_poly code_t = code + error;
  out << "\ncode    ";
  code.print_n(code_length, out);
  out << " слово с ошиками\n";
  out << "error  +";
  error.print_n(code_length, out);
  out << " полином ошибок\n";
  out << "code_t =";
  code_t.print_n(code_length, out);
  out << " слово без ошибок\n";
  return code_t;
}

bool recheck_word(const gf_poly& code_t, const check_matrix& h, std::ostream& out) {
  out << "\nПроверим правильность декодирования, опять посчитаем синдром.\n";
  const gf_poly s = compute_syndrome(code_t, h, out);
  out << "s=";
  s.print(out);
  out << "\n";
  if (s == gf_poly()) {
    out << "Ура! Синдром равен 0, значит декодировали верно.\n";
    return true;
  }
  out << "Ой! Синдром не равен 0, значит ошибка в программе.\nОбратитесь к "
         "разработчику\n";
  return false;
}
