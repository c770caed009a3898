// The tests' helpers that need nothing but the field: elements, words and
// polynomials from their codes, and text. Every layer's tests link them.
#pragma once

#include <initializer_list>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "field/gf_elem.h"
#include "field/gf_list.h"
#include "field/gf_poly.h"

// The element of this code.
inline gf_elem el(int code) { return gf_elem::from_int(code); }

// Polynomials from their codes, lowest or highest power first.
gf_poly low_first(std::initializer_list<int> codes);
gf_poly high_first(std::initializer_list<int> codes);

// Up to three elements from their codes, in order; the rest zero.
gf_triple triple(std::initializer_list<int> codes);
// The elements of these codes, as many as there are.
gf_list list_of(std::initializer_list<int> codes);

// A row of three-character fields ended by one blank, as the report prints
// coefficients.
std::string fields(std::initializer_list<int> codes);

// A word as a line of code.txt: its 15 hex digits, x^14 first, a blank and
// the type letter; for failure messages.
std::string word_line(const gf_poly& word, int g_type);

// Adds count errors of random non-zero values at distinct random positions.
gf_poly add_random_errors(std::mt19937& rng, const gf_poly& word, int count);

bool starts_with(std::string_view s, std::string_view head);
// The lines of a text, without their line feeds.
std::vector<std::string> lines_of(const std::string& text);
bool ends_with(std::string_view s, std::string_view tail);

// A file of tests/fixtures/, as its bytes.
std::string fixture(const std::string& name);
