#include "keyeq/long_division.h"

namespace {
void spaces(std::ostream& out, int n) {
  print_spaces(out, static_cast<unsigned char>(n));
}
}  // namespace

poly_division divide_poly(const gf_poly& a, const gf_poly& b, std::ostream& out) {
  gf_poly q;
  const int len_a = a.length();
  const int len_b = b.length();
  const int d = len_a - len_b;

  // Heading: the dividend and divisor, then the dividend again over the steps.
  out << "\nДелим ";
  a.print_n(len_a, out);
  out << " на ";
  b.print(out);
  out << "\n ";
  a.print_n(len_a, out);
  out << " частное (столбец снизу)\n";

  // Nothing to divide: keep a = q*b + r with q = 0.
  if (len_b == 0 || d < 0) return {q, a};

  gf_poly r;
  r.slice(a, len_a - 1, d);
  const gf_elem lead = b[len_b - 1];
  for (int k = d; k >= 0; --k) {
    const int indent = 3 * (d - k);
    if (r[len_b - 1] != gf_c0) {
      // Dividing step: the window, the multiple of the divisor, the difference.
      const gf_elem digit = gf_div(r[len_b - 1], lead);
      q = q.shift(1);
      q[0] = digit;
      const gf_poly multiple = b * digit;
      spaces(out, indent + 1);
      r.print_n(len_b, out);
      out << "\n";
      spaces(out, indent);
      out << "+";
      multiple.print_n(len_b, out);
      spaces(out, 3 * k);
      q.print_n(d + 2, out);
      out << "\n";
      r = r + multiple;
      spaces(out, indent);
      out << "=";
      r.print_n(len_b, out);
      out << "\n";
    } else {
      // Zero step: the quotient digit is zero.
      q = q.shift(1);
      spaces(out, indent + 1);
      r.print_n(len_b, out);
      spaces(out, 3 * k);
      q.print_n(d + 2, out);
      out << "\n";
    }
    if (k > 0) {
      r = r.shift(1);
      r[0] = a[k - 1];  // bring down the next dividend coefficient
    }
  }
  return {q, r};
}
