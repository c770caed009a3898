/*
 * Formats the last steps of a decoding as report text: error positions, error values, the
 * corrected word, its re-check and the fallback search. The functions only print results computed
 * earlier and keep no state between calls. Their blank lines and rules are part of the text, so
 * changing one shifts the joined report.
 */
#include "correction/write_correction.h"

#include "field/rs_code.h"
#include "report/poly_text.h"
#include "report/sentences.h"
#include "report/text_out.h"
#include "syndrome/write_syndrome.h"

void write_positions(const gf_list& m, text_sink& out) {
  out << "Опрделим положения ошибок m=1/x\n";
  // A single position gets the singular wording. Codes 3 and 7 would print "m1=3 m2=7 " before the
  // plural ending.
  if (m.size() == 1) {
    out_fmt(out, "m1=%d - ошибочный символ (нумерация с 1)\n", m[0].code());
    return;
  }
  for (int i = 0; i < m.size(); ++i) out_fmt(out, "m%d=%d ", i + 1, m[i].code());
  out << "- ошибочные символы (нумерация с 1)\n";
}

void write_values(const forney_trace& t, text_sink& out) {
  out << "\n" << rule77 << "\nНайдем величины ошибок\n";
  out << "sigma_r=";
  write_poly(out, t.sigma_r);
  out << " перевернутая sigma\n";
  out << "omega_r=";
  write_poly(out, t.omega_r);
  out << " перевернутая omega\n";
  out << "sigma_r'=";
  write_poly(out, t.sigma_rd);
  out << " производная sigma_r\n";
  out << "e=(1/m^nu)*omega_r(m)/sigma_r'(m)\n";
  out_fmt(out, "nu=%d\n", t.nu);
  int k = 0;
  // k rises once per term, so e1 belongs to the same position as m1.
  for (const forney_term& e : t.terms)
    out_fmt(out, "e%d=(1/%d)*(%d)/(%d)=%d\n", ++k, e.m_nu.code(), e.numerator.code(),
            e.denominator.code(), e.e.code());
}

void write_correction(const correction_trace& t, text_sink& out) {
  out << "\ncode    ";
  write_poly_n(out, t.code, code_length);
  out << " слово с ошиками\n";
  out << "error  +";
  write_poly_n(out, t.error, code_length);
  out << " полином ошибок\n";
  out << "code_t =";
  write_poly_n(out, t.code_t, code_length);
  out << " слово без ошибок\n";
}

void write_recheck(const recheck_trace& t, text_sink& out) {
  out << "\nПроверим правильность декодирования, опять посчитаем синдром.\n";
  write_syndrome_lines(t.syndrome, out);
  out << "s=";
  write_poly(out, t.syndrome.syndrome);
  out << "\n";
  if (t.passed()) {
    // ending_sentence returns this same constant for a corrected run, so report and quote agree.
    out << decoded_sentence << "\n";
    return;
  }
  // report_quote also returns program_fault_words alone, so new wording must fit both uses.
  out << "Ой! Синдром не равен 0, значит " << program_fault_words
      << ".\nОбратитесь к разработчику\n";
}

void write_search(const search_trace& t, text_sink& out) {
  // Returning here keeps the dereference of t.found below to searches that found a word.
  if (!t.found) {
    out << search_failed_sentence << "\n";
    return;
  }
  out << "\n" << searched_sentence << "\n";
  out << "code  ";
  write_poly(out, t.code);
  out << "\n";
  out << "error ";
  write_poly(out, t.error);
  out << "\n";
  out << "code_t";
  write_poly(out, *t.found);
  out << "\n";
}
