#include "correction/forney.h"

#include "field/text_out.h"

gf_triple find_error_positions(const gf_triple& roots, std::ostream& out) {
  out << "Опрделим положения ошибок m=1/x\n";
  gf_triple m;
  for (int i = 0; i < 3; ++i) m[i] = gf_div(gf_c1, roots[i]);
  out_fmt(out, "m1=%d m2=%d m3=%d - ошибочные символы (нумерация с 1)\n", m[0].code(),
          m[1].code(), m[2].code());
  return m;
}

gf_triple find_error_values(const gf_poly& sigma, const gf_poly& omega,
                            const gf_triple& positions, int g_type, std::ostream& out) {
  out << "\n" << rule77 << "\nНайдем величины ошибок\n";

  // Reversed polynomials: their roots are the positions themselves.
  gf_poly sigma_r;
  const int n = sigma.length();
  for (int i = 0; i < n; ++i) sigma_r[i] = sigma[n - 1 - i];
  gf_poly omega_r;
  omega_r[0] = omega[2];
  omega_r[1] = omega[1];
  omega_r[2] = omega[0];
  out << "sigma_r=";
  sigma_r.print(out);
  out << " перевернутая sigma\n";
  out << "omega_r=";
  omega_r.print(out);
  out << " перевернутая omega\n";
  const gf_poly sigma_rd = sigma_r.derivative();
  out << "sigma_r'=";
  sigma_rd.print(out);
  out << " производная sigma_r\n";

  out << "e=(1/m^nu)*omega_r(m)/sigma_r'(m)\n";
  out_fmt(out, "nu=%d\n", g_type);
  gf_triple values;
  for (int k = 1; k <= 3; ++k) {
    const gf_elem m = positions[k - 1];
    const gf_elem num = omega_r.eval(m);
    const gf_elem den = sigma_rd.eval(m);
    const gf_elem q = gf_div(num, den);
    const gf_elem p = gf_pow(m, g_type);
    const gf_elem e = gf_div(gf_c1, p) * q;
    values[k - 1] = e;
    out_fmt(out, "e%d=(1/%d)*(%d)/(%d)=%d\n", k, p.code(), num.code(), den.code(),
            e.code());
  }
  return values;
}
