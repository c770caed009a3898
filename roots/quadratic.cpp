#include "roots/quadratic.h"

#include "field/text_out.h"

namespace {
// The element with coordinates c0..c3 on the basis 12, 14, 15, 8.
gf_elem from_coordinates(int c0, int c1, int c2, int c3) {
  return gf_c12 * gf_elem::from_int(c0) + gf_c14 * gf_elem::from_int(c1) +
         gf_c15 * gf_elem::from_int(c2) + gf_c8 * gf_elem::from_int(c3);
}
}  // namespace

quadratic_roots solve_quadratic_normal_basis(gf_elem d, std::ostream& out) {
  out << "Введем нормальный базис 12;14;15;8, представим элементы поля в этом "
         "базисе.\n";
  out << "      d0    d1    d2   d3\n";

  // Coordinates of every element; remember the row of D.
  int d_row = 0;
  for (int r = 0; r < 16; ++r) {
    const int d0 = r & 1, d1 = (r >> 1) & 1, d2 = (r >> 2) & 1, d3 = (r >> 3) & 1;
    const gf_elem e = from_coordinates(d0, d1, d2, d3);
    out_fmt(out, "%-2d=12*%-2d+14*%-2d+15*%-2d+8*%-2d\n", e.code(), d0, d1, d2, d3);
    if (e == d) d_row = r;
  }
  const int d0 = d_row & 1, d1 = (d_row >> 1) & 1, d2 = (d_row >> 2) & 1,
            d3 = (d_row >> 3) & 1;
  out_fmt(out, "D разлагается с коэффициентами d0=%d d1=%d d2=%d d3=%d\n", d0, d1, d2,
          d3);

  // The root's coordinates by running sums.
  out << "Найдем коэффициенты z\n";
  const int z1 = d0;
  const int z2 = z1 ^ d1;
  const int z3 = z2 ^ d2;
  out_fmt(out, "z0=0 z1=d1=%d z2=z1+d2=%d z3=z2+d3=%d\n", z1, z2, z3);
  out_fmt(out,
          "Корни уравнения имеют координаты (%d %d %d %d) и (%d %d %d %d) в этои "
          "базисе.\n",
          z3, z2, z1, 0, 1 - z3, 1 - z2, 1 - z1, 1);

  const quadratic_roots w{from_coordinates(z3, z2, z1, 0),
                          from_coordinates(1 - z3, 1 - z2, 1 - z1, 1)};
  out_fmt(out, "Таким образом корни уравнения w1=%d и w2=%d\n", w.w1.code(), w.w2.code());
  return w;
}
