#include "keyeq/tbm.h"

#include "field/text_out.h"

namespace {
// The rest of an A or B line: "<old>) + <delta>*<factor>(<aux>) = <result>".
void write_candidate(std::ostream& out, const gf_poly& old, gf_elem delta,
                     const char* factor, const gf_poly& aux, const gf_poly& result) {
  old.print(out);
  out_fmt(out, ") + %d*%s(", delta.code(), factor);
  aux.print(out);
  out << ") = ";
  result.print(out);
  out << "\n";
}

// The rest of a C or D line: "<old>)=<new>".
void write_scaled(std::ostream& out, const gf_poly& old, const gf_poly& result) {
  old.print(out);
  out << ")=";
  result.print(out);
  out << "\n";
}
}  // namespace

key_solution solve_tbm(const gf_poly& s, std::ostream& out) {
  out << "\n\n" << rule77 << "\nПоиск sigma и omega методом ТБМ\n";
  out << "s=";
  s.print(out);
  out << " синдром\n";

  gf_poly z;
  z[1] = gf_c1;
  gf_poly sigma;
  sigma[0] = gf_c1;
  gf_poly omega;
  gf_poly c = sigma;
  gf_poly d = sigma;
  int len = 0;

  for (int j = 1; j <= 6; ++j) {
    out_fmt(out, "\nj=%d L%d=%d\n", j, j, len);
    out_fmt(out, "sigma%d=", j);
    sigma.print(out);
    out << "\n";

    // Discrepancy of this step.
    out_fmt(out, "delta%d=", j);
    gf_elem delta;
    for (int i = 0; i <= len; ++i) {
      out_fmt(out, "%d*%d", sigma[i].code(), s[j - 1 - i].code());
      if (i < len) out << "+";
      delta += sigma[i] * s[j - 1 - i];
    }
    out_fmt(out, "=%d\n", delta.code());

    if (delta == gf_c0) {
      c = z * c;
      d = z * d;
      continue;
    }

    // Candidate new pair.
    const gf_poly a = sigma + (z * c) * delta;
    const gf_poly b = omega + d * delta;
    out_fmt(out, "A%d=sigma%d+delta%d*z*C%d=(", j, j - 1, j, j - 1);
    write_candidate(out, sigma, delta, "(1 0)*", c, a);
    out_fmt(out, "B%d=omega%d+delta%d*D%d=(", j, j - 1, j, j - 1);
    write_candidate(out, omega, delta, "", d, b);

    if (j == 6) {
      sigma = a;
      omega = b;
      break;
    }
    if (2 * len > j - 1) {
      sigma = a;
      omega = b;
      c = z * c;
      d = z * d;
      continue;
    }

    // Length change: the auxiliaries are rebuilt from the old pair.
    const gf_elem inv = gf_div(gf_c1, delta);
    c = sigma * inv;
    out_fmt(out, "C%d=(1/delta%d)*sigma%d=(1/%d)*(", j, j - 1, j - 1, delta.code());
    write_scaled(out, sigma, c);
    sigma = a;
    out_fmt(out, "sigma%d=A%d=", j, j);
    sigma.print(out);
    out << "\n";
    d = (z * omega) * inv;
    out_fmt(out, "D%d=(1/delta%d)*z*omega%d=(1/%d)*(1 0)*(", j, j - 1, j - 1,
            delta.code());
    write_scaled(out, omega, d);
    omega = b;
    out_fmt(out, "omega%d=B%d=", j, j);
    omega.print(out);
    out << "\n";
    out_fmt(out, "L%d=j-L%d=%d-%d=%d\n", j, j - 1, j, len, j - len);
    len = j - len;
  }

  out << "\nsigma ";
  sigma.print(out);
  out << "\nomega ";
  omega.print(out);
  return {sigma, omega};
}
