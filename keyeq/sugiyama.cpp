#include "keyeq/sugiyama.h"

#include "field/text_out.h"
#include "keyeq/long_division.h"

key_solution solve_sugiyama(const gf_poly& syndrome, std::ostream& out) {
  out << "\n" << rule77 << "\nПоиск sigma и omega методом Сугиямы\n";

  gf_poly dividend;
  dividend[6] = gf_c1;
  gf_poly divisor = syndrome;
  gf_poly u_prev;
  gf_poly u_cur;
  u_cur[0] = gf_c1;
  gf_poly r;

  // Euclid's steps until the remainder has degree 2 or less.
  do {
    const poly_division step = divide_poly(dividend, divisor, out);
    const gf_poly& q = step.quotient;
    r = step.remainder;
    out << "\nr ";
    r.print_n(5, out);
    out << "  q ";
    q.print_n(5, out);
    out << "  u";
    const gf_poly u_new = q * u_cur + u_prev;
    u_new.print_n(5, out);
    out << "\n";
    u_prev = u_cur;
    u_cur = u_new;
    dividend = divisor;
    divisor = r;
  } while (r.length() > 3);

  // Scale so that sigma has constant coefficient 1.
  const gf_elem eps = gf_div(gf_c1, u_cur[0]);
  key_solution result{u_cur * eps, r * eps};
  out << "\n";
  out_fmt(out, "\neps=%d", eps.code());
  out << "\nsigma ";
  result.sigma.print(out);
  out << "\nomega ";
  result.omega.print(out);
  return result;
}
