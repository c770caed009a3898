/*
 * Writes the search for sigma's roots as a worked solution, following the branches that
 * find_sigma_roots took. write_roots shows the equation and the enumerated roots, then ends early
 * for one or two errors, passes a non-zero a to write_cubic, or finishes the a = 0 case itself.
 * write_cubic in turn calls write_quadratic for the equation in w. The values are read from the
 * trace, and a failed stage ends the text with advice, because the later fields then hold no
 * results.
 */
#include "roots/write_roots.h"

#include "report/poly_text.h"
#include "report/sentences.h"
#include "report/text_out.h"

namespace {

// The two lines of a cube root that does not exist in the field.
void write_cube_root_failure(text_sink& out, gf_elem value) {
  out_fmt(out, "ОШИБКА: Невозможно в данном поле извлеч корень 3 степени из %d.\n",
          value.code());
  out << check_input_advice << ".\n";
}

// Leaves the line open, so that the caller can add words after the x triple or its own blank
// lines.
void write_triple(text_sink& out, char name, const gf_triple& t) {
  out_fmt(out, "%c1=%d %c2=%d %c3=%d", name, t[0].code(), name, t[1].code(), name,
          t[2].code());
}

}  // namespace

void write_quadratic(const quadratic_trace& t, text_sink& out) {
  out << "Введем нормальный базис 12;14;15;8, представим элементы поля в этом "
         "базисе.\n";
  out << "      d0    d1    d2   d3\n";
  // The row number is itself the coordinate vector, lowest bit first: row 5 is binary 0101, so its
  // line reads 12*1+14*0+15*1+8*0.
  for (int r = 0; r < field_size; ++r)
    out_fmt(out, "%-2d=12*%-2d+14*%-2d+15*%-2d+8*%-2d\n", t.table[r].code(), r & 1,
            (r >> 1) & 1, (r >> 2) & 1, (r >> 3) & 1);
  const int row = t.d_row;
  out_fmt(out, "D разлагается с коэффициентами d0=%d d1=%d d2=%d d3=%d\n", row & 1,
          (row >> 1) & 1, (row >> 2) & 1, (row >> 3) & 1);
  out << "Найдем коэффициенты z\n";
  out_fmt(out, "z0=0 z1=d1=%d z2=z1+d2=%d z3=z2+d3=%d\n", t.z1, t.z2, t.z3);
  // For d_row = 10, D has the coordinates (0, 1, 0, 1) and the running sums are 0, 1, 1. The roots
  // are then shown as (1 1 0 0) and its complement (0 0 1 1).
  const basis_coordinates& c1 = t.w1_coordinates;
  const basis_coordinates& c2 = t.w2_coordinates;
  out_fmt(out,
          "Корни уравнения имеют координаты (%d %d %d %d) и (%d %d %d %d) в этои "
          "базисе.\n",
          c1[0], c1[1], c1[2], c1[3], c2[0], c2[1], c2[2], c2[3]);
  out_fmt(out, "Таким образом корни уравнения w1=%d и w2=%d\n", t.w1.code(), t.w2.code());
}

void write_cubic(const cubic_trace& t, text_sink& out) {
  out_fmt(out, "y^3+%dy+%d=0\n\n", t.a.code(), t.b.code());
  // Putting sqrt(a)*v for y makes both y^3 and a*y multiples of sqrt(a)^3; dividing by it leaves E
  // as the only coefficient. This needs a != 0, which holds whenever the cubic trace is present.
  out_fmt(out, "замена y=sqrt(a)*v=sqrt(%d)*v=%dv\n", t.a.code(), t.root_a.code());
  out_fmt(out, "E=b/(sqrt(a)^3)=%d/(sqrt(%d)^3)=%d/%d=%d\n", t.b.code(), t.a.code(),
          t.b.code(), t.root_a3.code(), t.e.code());
  out << "v^3+v+E=0\n";

  const int e = t.e.code();
  out << "Проверим будет ли это уравнение иметь 3 корня.\n";
  out_fmt(out, "P1(E)=E=%d\n", e);
  out_fmt(out, "P2(E)=E=%d\n", e);
  // The exponents 2^0 and 2^1 make P4 = E + E^2 + E^3. With E = 6, P3 = 6 + 11 = 1 and P4 = 1 +
  // 11*6 = 0.
  out_fmt(out, "P3(E)=P2(E)+E^(2^(3-3))*P1=%d+%d^(2^0)*%d=%d\n", e, e, e, t.p3.code());
  out_fmt(out, "P4(E)=P3(E)+E^(2^(4-3))*P2=%d+%d^(2^1)*%d=%d\n", t.p3.code(), e, e,
          t.p4.code());
  if (!t.three_roots()) {
    out << "P4(E) не равно нулю, значит уравнение не имеет трех коней - такого не "
           "должно быть.\n";
    out << check_input_advice << ".\n";
    return;
  }

  out << "P4(E)=0, значит уравнение имеет 3 корня\n";
  out << "\nзамена v=u+1/u\n";
  // In characteristic 2, v^3 + v shrinks to u^3 + 1/u^3; multiplying by u^3 gives this equation.
  out_fmt(out, "u^6+E*u^3+1=u^6+%du^3+1=0\n", e);
  out << "\nзамена u^3=n\n";
  out << "n^2+E*n+1=0\n";
  out << "\nзамена n=E*w\n";
  // n = E*w turns the equation into E^2*(w^2 + w) + 1 = 0, hence D = 1/E^2.
  out_fmt(out, "D=1/(E^2)=%d\n", t.d.code());
  out << "w^2+w+D=0\n";
  write_quadratic(t.w, out);

  out_fmt(out, "\nОбратная замена n=%d*w\n", e);
  out_fmt(out, "(n1)^3=%d*%d=%d (n2)^3=%d*%d=%d\n", e, t.w.w1.code(), t.n1.code(), e,
          t.w.w2.code(), t.n2.code());
  // One of the two is enough: n1*n2 = 1, so the cube roots of n2 are the inverses of those of n1
  // and give the same u + 1/u.
  out << "\nОбратная замена u=корень 3 степени из (n), возьмем n1\n";
  if (!t.u) {
    write_cube_root_failure(out, t.n1);
    return;
  }
  write_triple(out, 'u', *t.u);
  out << "\n\nОбратная замена v=u+1/u\n";
  write_triple(out, 'v', t.v);
  out_fmt(out, "\n\nОбратная замена y=%d*v\n", t.root_a.code());
  write_triple(out, 'y', t.y);
  out_fmt(out, "\n\nОбратная замена x=y+%d\n", t.big_a.code());
  write_triple(out, 'x', t.x);
  out << " - корни полинома sigma\n";
}

void write_roots(const root_trace& t, text_sink& out) {
  out << "\n\n" << rule78 << "\nОпределение позиций ошибок\nsigma=";
  write_poly(out, t.sigma);
  out << "\n";
  out << "Найдем корни полинома sigma.\n";
  const gf_poly& s = t.sigma;
  // Written before the degree is looked at, so a sigma of degree 2 appears with 0x^3.
  out_fmt(out, "%dx^3+%dx^2+%dx+%d=0\n", s[3].code(), s[2].code(), s[1].code(),
          s[0].code());
  out << "Методом перебора должны получиться следующие корни: ";
  for (const gf_elem r : t.enumerated) out_fmt(out, "%d ", r.code());
  // For a low degree the solver returns before it computes A, B, C, a and b, so both of these
  // branches must leave before those are printed.
  if (t.low_degree == 2) {
    out << "\nСтепень полинома sigma равна 2, значит ошибок две, и оба корня уже "
           "найдены перебором.\n";
    out_fmt(out, "x1=%d x2=%d - корни полинома sigma\n", (*t.roots)[0].code(),
            (*t.roots)[1].code());
    return;
  }
  if (t.low_degree == 1) {
    out << "\nСтепень полинома sigma равна 1, значит ошибка одна, и корень уже найден "
           "перебором.\n";
    out_fmt(out, "x1=%d - корень полинома sigma\n", (*t.roots)[0].code());
    return;
  }
  out << "\nПопробуем решить общим способом для поля 2^r\n";

  out_fmt(out, "разделим на %d\n", s[3].code());
  const int big_a = t.big_a.code(), big_b = t.big_b.code(), big_c = t.big_c.code();
  out_fmt(out, "z^3+%dz^2+%dz+%d=0\n", big_a, big_b, big_c);
  out_fmt(out, "A=%d B=%d C=%d\n\n", big_a, big_b, big_c);
  out_fmt(out, "замена x=y+A=y+%d\n", big_a);
  // Both formulas come from expanding sigma at y + A: the y^2 terms cancel, as do the two A^3.
  out_fmt(out, "a=B+A^2=%d+%d*%d=%d\n", big_b, big_a, big_a, t.a.code());
  out_fmt(out, "b=C+A*B=%d+%d*%d=%d\n", big_c, big_a, big_b, t.b.code());

  // Must be tested before cube_roots_of_b, which is also empty when a != 0 and would then be
  // reported as a missing cube root.
  if (t.cubic) {
    write_cubic(*t.cubic, out);
    return;
  }
  out_fmt(out, "Ура! a=0, значит y^3=b=%d\n", t.b.code());
  if (!t.cube_roots_of_b) {
    write_cube_root_failure(out, t.b);
    return;
  }
  write_triple(out, 'y', *t.cube_roots_of_b);
  out_fmt(out, "\nОбратная замена z=y+A=y+%d\n", big_a);
  write_triple(out, 'z', t.z);
  out << "\n";
}
