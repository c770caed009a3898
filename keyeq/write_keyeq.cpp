/*
 * Writes the two derivations of sigma and omega as Russian report text, and a message when they
 * disagree. The numbers come from traces that the solvers have already filled; no field arithmetic
 * is done here. write_tbm hands each step to write_tbm_step, which writes a line's label up to the
 * open parenthesis and leaves the rest to write_candidate or write_scaled, so the two halves must
 * be changed together.
 */
#include "keyeq/write_keyeq.h"

#include "field/rs_code.h"
#include "report/poly_text.h"
#include "report/sentences.h"
#include "report/text_out.h"

void write_sugiyama(const sugiyama_trace& t, text_sink& out) {
  // r, q and u below x^6: the five coefficients a remainder of x^6 can have.
  const int shown = check_symbols - 1;
  out << "\n" << rule77 << "\nПоиск sigma и omega методом Сугиямы\n";
  for (const sugiyama_step& step : t.steps) {
    write_division(step.division, out);
    out << "\nr ";
    // Fixed-length output takes 5*3 + 1 = 16 characters even for a short polynomial, which keeps
    // r, q and u in the same columns from step to step.
    write_poly_n(out, step.r, shown);
    out << "  q ";
    write_poly_n(out, step.q, shown);
    out << "  u";
    write_poly_n(out, step.u, shown);
    out << "\n";
  }
  out << "\n";
  out_fmt(out, "\neps=%d", t.eps.code());
  out << "\nsigma ";
  write_poly(out, t.key.sigma);
  out << "\nomega ";
  write_poly(out, t.key.omega);
}

namespace {
// The rest of an A or B line: "<old>) + <delta>*<factor>(<aux>) = <result>".
void write_candidate(text_sink& out, const gf_poly& old, gf_elem delta,
                     const char* factor, const gf_poly& aux, const gf_poly& result) {
  write_poly(out, old);
  out_fmt(out, ") + %d*%s(", delta.code(), factor);
  write_poly(out, aux);
  out << ") = ";
  write_poly(out, result);
  out << "\n";
}

// The rest of a C or D line: "<old>)=<new>".
void write_scaled(text_sink& out, const gf_poly& old, const gf_poly& result) {
  write_poly(out, old);
  out << ")=";
  write_poly(out, result);
  out << "\n";
}

void write_tbm_step(const tbm_step& st, const gf_poly& s, text_sink& out) {
  const int j = st.j;
  out_fmt(out, "\nj=%d L%d=%d\n", j, j, st.len);
  out_fmt(out, "sigma%d=", j);
  write_poly(out, st.sigma);
  out << "\n";

  out_fmt(out, "delta%d=", j);
  // The two indices add up to j-1: j=3 with length 1 gives sigma[0]*s[2] + sigma[1]*s[1]. The
  // length must stay below j, or the index into s turns negative.
  for (int i = 0; i <= st.len; ++i) {
    out_fmt(out, "%d*%d", st.sigma[i].code(), s[j - 1 - i].code());
    if (i < st.len) out << "+";
  }
  out_fmt(out, "=%d\n", st.delta.code());
  // The auxiliaries and A, B are recorded only for a non-zero delta, so this return must precede
  // their lines.
  if (st.what == tbm_step::kind::zero_delta) return;

  out_fmt(out, "A%d=sigma%d+delta%d*z*C%d=(", j, j - 1, j, j - 1);
  // "(1 0)*" is the polynomial z, highest coefficient first. The B line passes no factor because D
  // took its z when it was rebuilt.
  write_candidate(out, st.sigma, st.delta, "(1 0)*", st.c, st.a);
  out_fmt(out, "B%d=omega%d+delta%d*D%d=(", j, j - 1, j, j - 1);
  write_candidate(out, st.omega, st.delta, "", st.d, st.b);
  if (st.what == tbm_step::kind::candidate) return;

  // C and D are built from the pair before the step, which st.sigma and st.omega still hold
  // although A and B replace it.
  out_fmt(out, "C%d=(1/delta%d)*sigma%d=(1/%d)*(", j, j - 1, j - 1, st.delta.code());
  write_scaled(out, st.sigma, st.new_c);
  out_fmt(out, "sigma%d=A%d=", j, j);
  write_poly(out, st.a);
  out << "\n";
  out_fmt(out, "D%d=(1/delta%d)*z*omega%d=(1/%d)*(1 0)*(", j, j - 1, j - 1,
          st.delta.code());
  write_scaled(out, st.omega, st.new_d);
  out_fmt(out, "omega%d=B%d=", j, j);
  write_poly(out, st.b);
  out << "\n";
  out_fmt(out, "L%d=j-L%d=%d-%d=%d\n", j, j - 1, j, st.len, st.new_len);
}
}  // namespace

void write_tbm(const tbm_trace& t, text_sink& out) {
  out << "\n\n" << rule77 << "\nПоиск sigma и omega методом ТБМ\n";
  out << "s=";
  write_poly(out, t.s);
  out << " синдром\n";
  for (const tbm_step& step : t.steps) write_tbm_step(step, t.s, out);
  out << "\nsigma ";
  write_poly(out, t.key.sigma);
  out << "\nomega ";
  write_poly(out, t.key.omega);
}

void write_key_check(key_agreement a, text_sink& out) {
  // Any other value than agree and sigma_differs is reported as omega, so a new enumerator needs
  // its own case here.
  if (a == key_agreement::agree) return;
  const char* name = a == key_agreement::sigma_differs ? "sigma" : "omega";
  out_fmt(out, "\nОй! %s по методу Сугиямы не равна %s по методу ТБМ, %s.\n", name, name,
          program_fault_words);
  out << "Обратитесь к разработчику\n";
}
