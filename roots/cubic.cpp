#include "roots/cubic.h"

#include "field/text_out.h"
#include "roots/quadratic.h"

void write_cube_root_failure(std::ostream& out, gf_elem value) {
  out_fmt(out, "ОШИБКА: Невозможно в данном поле извлеч корень 3 степени из %d.\n",
          value.code());
  out << "Проверьте исходные данные либо обратитесь к разработчику.\n";
}

root_search solve_cubic_general(gf_elem a, gf_elem b, gf_elem big_a, std::ostream& out) {
  out_fmt(out, "y^3+%dy+%d=0\n\n", a.code(), b.code());

  // Scaling y = sqrt(a)*v gives v^3 + v + E = 0.
  const gf_elem root_a = gf_sqrt(a);
  const gf_elem root_a3 = root_a * root_a * root_a;
  const gf_elem e = gf_div(b, root_a3);
  out_fmt(out, "замена y=sqrt(a)*v=sqrt(%d)*v=%dv\n", a.code(), root_a.code());
  out_fmt(out, "E=b/(sqrt(a)^3)=%d/(sqrt(%d)^3)=%d/%d=%d\n", b.code(), a.code(), b.code(),
          root_a3.code(), e.code());
  out << "v^3+v+E=0\n";

  // Three-root test P1..P4.
  const gf_elem p1 = e;
  const gf_elem p2 = e;
  const gf_elem p3 = p2 + e * p1;
  const gf_elem p4 = p3 + (e * e) * p2;
  out << "Проверим будет ли это уравнение иметь 3 корня.\n";
  out_fmt(out, "P1(E)=E=%d\n", e.code());
  out_fmt(out, "P2(E)=E=%d\n", e.code());
  out_fmt(out, "P3(E)=P2(E)+E^(2^(3-3))*P1=%d+%d^(2^0)*%d=%d\n", e.code(), e.code(),
          e.code(), p3.code());
  out_fmt(out, "P4(E)=P3(E)+E^(2^(4-3))*P2=%d+%d^(2^1)*%d=%d\n", p3.code(), e.code(),
          e.code(), p4.code());
  if (p4 != gf_c0) {
    out << "P4(E) не равно нулю, значит уравнение не имеет трех коней - такого не "
           "должно быть.\n";
    out << "Проверьте исходные данные либо обратитесь к разработчику.\n";
    return {{}, root_failure::no_three_roots};
  }

  // Substitutions v = u + 1/u, u^3 = n, n = E*w.
  out << "P4(E)=0, значит уравнение имеет 3 корня\n";
  out << "\nзамена v=u+1/u\n";
  out_fmt(out, "u^6+E*u^3+1=u^6+%du^3+1=0\n", e.code());
  out << "\nзамена u^3=n\n";
  out << "n^2+E*n+1=0\n";
  out << "\nзамена n=E*w\n";
  const gf_elem d = gf_div(gf_c1, e * e);
  out_fmt(out, "D=1/(E^2)=%d\n", d.code());
  out << "w^2+w+D=0\n";

  const quadratic_roots w = solve_quadratic_normal_basis(d, out);

  // Undo the substitutions one by one.
  const gf_elem n1 = e * w.w1;
  const gf_elem n2 = e * w.w2;
  out_fmt(out, "\nОбратная замена n=%d*w\n", e.code());
  out_fmt(out, "(n1)^3=%d*%d=%d (n2)^3=%d*%d=%d\n", e.code(), w.w1.code(), n1.code(),
          e.code(), w.w2.code(), n2.code());

  out << "\nОбратная замена u=корень 3 степени из (n), возьмем n1\n";
  const std::optional<gf_triple> cube_roots = gf_cube_roots(n1);
  if (!cube_roots) {
    write_cube_root_failure(out, n1);
    return {{}, root_failure::no_cube_root_of_n};
  }
  gf_triple roots = *cube_roots;
  out_fmt(out, "u1=%d u2=%d u3=%d\n", roots[0].code(), roots[1].code(), roots[2].code());

  out << "\nОбратная замена v=u+1/u\n";
  for (int i = 0; i < 3; ++i) roots[i] = roots[i] + gf_div(gf_c1, roots[i]);
  out_fmt(out, "v1=%d v2=%d v3=%d\n", roots[0].code(), roots[1].code(), roots[2].code());

  const gf_elem root_a_again = gf_sqrt(a);
  out_fmt(out, "\nОбратная замена y=%d*v\n", root_a_again.code());
  for (int i = 0; i < 3; ++i) roots[i] = root_a_again * roots[i];
  out_fmt(out, "y1=%d y2=%d y3=%d\n", roots[0].code(), roots[1].code(), roots[2].code());

  out_fmt(out, "\nОбратная замена x=y+%d\n", big_a.code());
  for (int i = 0; i < 3; ++i) roots[i] = roots[i] + big_a;
  out_fmt(out, "x1=%d x2=%d x3=%d - корни полинома sigma\n", roots[0].code(),
          roots[1].code(), roots[2].code());
  return {roots, std::nullopt};
}
