// One element of the field of 16 elements, in exponent coding:
// code 0 is zero, code k (1..15) is alpha^(k-1), alpha a root of x^4 + x + 1.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "field/rs_code.h"

using gf_table = std::array<std::array<std::uint8_t, field_size>, field_size>;

namespace gf_detail {

// Vector form of every code: bit i is the coefficient of alpha^i.
constexpr std::array<std::uint8_t, field_size> make_vector_forms() {
  std::array<std::uint8_t, field_size> vec{};
  int v = 1;
  for (int k = 1; k < field_size; ++k) {
    vec[k] = static_cast<std::uint8_t>(v);
    v <<= 1;
    if (v & 16) v = (v & 15) ^ 3;  // reduce by x^4 + x + 1
  }
  return vec;
}

constexpr gf_table make_add_table() {
  const auto vec = make_vector_forms();
  std::array<std::uint8_t, field_size> code_of{};
  for (int k = 0; k < field_size; ++k) code_of[vec[k]] = static_cast<std::uint8_t>(k);
  gf_table t{};
  for (int a = 0; a < field_size; ++a)
    for (int b = 0; b < field_size; ++b) t[a][b] = code_of[vec[a] ^ vec[b]];
  return t;
}

constexpr gf_table make_mul_table() {
  gf_table t{};
  for (int a = 1; a < field_size; ++a)
    for (int b = 1; b < field_size; ++b)
      t[a][b] = static_cast<std::uint8_t>(((a - 1) + (b - 1)) % (field_size - 1) + 1);
  return t;
}

}  // namespace gf_detail

inline constexpr std::array<std::uint8_t, field_size> gf_vector_forms =
    gf_detail::make_vector_forms();
inline constexpr gf_table gf_add_table = gf_detail::make_add_table();
inline constexpr gf_table gf_mul_table = gf_detail::make_mul_table();

class gf_elem {
 public:
  constexpr gf_elem() = default;
  // The code must already be in 0..15 (a literal or a table entry).
  constexpr explicit gf_elem(std::uint8_t code) : code_(code) {}

  // Any int outside 0..15 (a search that ran off the end, a negative) is zero.
  static constexpr gf_elem from_int(int n) {
    return static_cast<unsigned>(n) < static_cast<unsigned>(field_size)
               ? gf_elem(static_cast<std::uint8_t>(n))
               : gf_elem();
  }

  constexpr int code() const { return code_; }

  constexpr bool operator==(gf_elem o) const { return code_ == o.code_; }
  constexpr bool operator!=(gf_elem o) const { return code_ != o.code_; }

  constexpr gf_elem operator+(gf_elem o) const {
    return gf_elem(gf_add_table[code_][o.code_]);
  }
  constexpr gf_elem operator*(gf_elem o) const {
    return gf_elem(gf_mul_table[code_][o.code_]);
  }
  constexpr gf_elem& operator+=(gf_elem o) { return *this = *this + o; }
  constexpr gf_elem& operator*=(gf_elem o) { return *this = *this * o; }

 private:
  std::uint8_t code_ = 0;
};

inline constexpr gf_elem gf_c0{0}, gf_c1{1}, gf_c2{2}, gf_c3{3}, gf_c4{4}, gf_c5{5},
    gf_c6{6}, gf_c7{7}, gf_c8{8}, gf_c9{9}, gf_c10{10}, gf_c11{11}, gf_c12{12},
    gf_c13{13}, gf_c14{14}, gf_c15{15};

// a^n by repeated multiplication; the exponent is not reduced. n = 0 gives 1.
gf_elem gf_pow(gf_elem a, int n);
// First q in 0..15 with q * b == a; zero when none (so a / 0 is 0).
gf_elem gf_div(gf_elem a, gf_elem b);
// First r in 0..15 with r * r == a.
gf_elem gf_sqrt(gf_elem a);

// Three elements of the closed root method, which always writes three: the
// cube roots u1..u3 and what the substitutions make of them.
using gf_triple = std::array<gf_elem, max_errors>;

// Every j with j*j*j == a, ascending, from slot 0 on; unused slots are zero.
// Nothing when a has no cube root.
std::optional<gf_triple> gf_cube_roots(gf_elem a);
