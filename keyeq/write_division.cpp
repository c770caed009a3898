#include "keyeq/write_keyeq.h"
#include "report/poly_text.h"
#include "report/text_out.h"

void write_division(const division_trace& t, text_sink& out) {
  const int len_a = t.dividend.length();
  const int len_b = t.divisor.length();
  const int d = len_a - len_b;

  // Heading: the dividend and divisor, then the dividend again over the steps.
  out << "\nДелим ";
  write_poly_n(out, t.dividend, len_a);
  out << " на ";
  write_poly(out, t.divisor);
  out << "\n ";
  write_poly_n(out, t.dividend, len_a);
  out << " частное (столбец снизу)\n";

  for (const division_step& s : t.steps) {
    const int indent = coefficient_width * (d - s.k);
    write_spaces(out, indent + 1);
    write_poly_n(out, s.window, len_b);
    if (s.dividing) {
      // The window, the multiple of the divisor with the quotient so far,
      // the difference.
      out << "\n";
      write_spaces(out, indent);
      out << "+";
      write_poly_n(out, s.multiple, len_b);
      write_spaces(out, coefficient_width * s.k);
      write_poly_n(out, s.quotient, d + 2);
      out << "\n";
      write_spaces(out, indent);
      out << "=";
      write_poly_n(out, s.difference, len_b);
      out << "\n";
    } else {
      write_spaces(out, coefficient_width * s.k);
      write_poly_n(out, s.quotient, d + 2);
      out << "\n";
    }
  }
}
