#include "roots/sigma_roots.h"

#include "field/text_out.h"
#include "roots/cubic.h"

root_search find_sigma_roots(const gf_poly& sigma, std::ostream& out) {
  out << "\n\n" << rule78 << "\nОпределение позиций ошибок\nsigma=";
  sigma.print(out);
  out << "\n";
  out << "Найдем корни полинома sigma.\n";
  const gf_elem s0 = sigma[0], s1 = sigma[1], s2 = sigma[2], s3 = sigma[3];
  out_fmt(out, "%dx^3+%dx^2+%dx+%d=0\n", s3.code(), s2.code(), s1.code(), s0.code());

  // Enumeration, for the reader only.
  out << "Методом перебора должны получиться следующие корни: ";
  for (int k = 0; k <= 15; ++k)
    if (sigma.eval(gf_elem::from_int(k)) == gf_c0) out_fmt(out, "%d ", k);
  out << "\nПопробуем решить общим способом для поля 2^r\n";

  // Monic cubic, then x = y + A removes the square term.
  out_fmt(out, "разделим на %d\n", s3.code());
  const gf_elem big_a = gf_div(s2, s3);
  const gf_elem big_b = gf_div(s1, s3);
  const gf_elem big_c = gf_div(s0, s3);
  out_fmt(out, "z^3+%dz^2+%dz+%d=0\n", big_a.code(), big_b.code(), big_c.code());
  out_fmt(out, "A=%d B=%d C=%d\n\n", big_a.code(), big_b.code(), big_c.code());
  out_fmt(out, "замена x=y+A=y+%d\n", big_a.code());
  const gf_elem a = big_b + big_a * big_a;
  out_fmt(out, "a=B+A^2=%d+%d*%d=%d\n", big_b.code(), big_a.code(), big_a.code(),
          a.code());
  const gf_elem b = big_c + big_a * big_b;
  out_fmt(out, "b=C+A*B=%d+%d*%d=%d\n", big_c.code(), big_a.code(), big_b.code(),
          b.code());

  if (a != gf_c0) return solve_cubic_general(a, b, big_a, out);

  // a = 0: y^3 = b, solved by cube roots alone.
  out_fmt(out, "Ура! a=0, значит y^3=b=%d\n", b.code());
  const std::optional<gf_triple> cube_roots = gf_cube_roots(b);
  if (!cube_roots) {
    write_cube_root_failure(out, b);
    return {{}, root_failure::no_cube_root_of_b};
  }
  gf_triple local = *cube_roots;
  out_fmt(out, "y1=%d y2=%d y3=%d\n", local[0].code(), local[1].code(), local[2].code());
  out_fmt(out, "Обратная замена z=y+A=y+%d\n", big_a.code());
  for (int i = 0; i < 3; ++i) local[i] += big_a;
  out_fmt(out, "z1=%d z2=%d z3=%d\n", local[0].code(), local[1].code(), local[2].code());
  return {local, std::nullopt};
}
