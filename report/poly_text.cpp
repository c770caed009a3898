/*
 * Writes polynomials as fixed-width columns for the report and as blank-separated codes for plain
 * text. The string form of the columns goes through write_poly with a string sink, so the two
 * cannot drift apart.
 */
#include "report/poly_text.h"

#include "report/text_out.h"

void write_poly(text_sink& out, const gf_poly& p) {
  for (int i = p.length() - 1; i >= 1; --i) out_fmt(out, "%3d", p[i].code());
  // Kept outside the loop so that a zero polynomial still shows its 0.
  out_fmt(out, "%3d ", p[0].code());
}

void write_poly_n(text_sink& out, const gf_poly& p, int n) {
  for (int i = n - 1; i >= 0; --i) out_fmt(out, "%3d", p[i].code());
  out << ' ';
}

void write_named(text_sink& out, const gf_poly& p, const char* label) {
  write_poly(out, p);
  out_fmt(out, " %s\n", label);
}

std::string poly_string(const gf_poly& p) {
  string_sink s;
  write_poly(s, p);
  return s.text();
}

std::string codes_text(const gf_poly& p) {
  std::string s = std::to_string(p[0].code());
  // Going up from x^0 and putting each code in front leaves the highest first.
  for (int i = 1; i < p.length(); ++i) s = std::to_string(p[i].code()) + " " + s;
  return s;
}

std::string codes_text(const gf_list& l) {
  std::string s;
  for (const gf_elem e : l) s += (s.empty() ? "" : " ") + std::to_string(e.code());
  return s;
}
