// Polynomials and element lists as the report prints them.
#pragma once

#include <string>

#include "field/gf_list.h"
#include "field/gf_poly.h"
#include "report/text_sink.h"

// Every coefficient takes this many characters ("%3d").
inline constexpr int coefficient_width = 3;

// Significant coefficients, highest first, as "%3d", the last as "%3d ";
// the zero polynomial as "  0 ".
void write_poly(text_sink& out, const gf_poly& p);
// Exactly the n lowest coefficients as "%3d", then " ".
void write_poly_n(text_sink& out, const gf_poly& p, int n);
// p written, then " <label>\n".
void write_named(text_sink& out, const gf_poly& p, const char* label);

// What write_poly writes, as a string (the console's echo of the word).
std::string poly_string(const gf_poly& p);

// The codes with single blanks, as a student types them and a table cell
// holds them: "15 7 8 1"; "0" for the zero polynomial.
std::string codes_text(const gf_poly& p);
std::string codes_text(const gf_list& l);
