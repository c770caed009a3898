// Polynomial of fixed capacity over the field: 15 coefficients, index i
// holding the coefficient of x^i.
#pragma once

#include <array>
#include <cassert>

#include "field/gf_elem.h"
#include "field/rs_code.h"

class gf_poly {
 public:
  static constexpr int capacity = code_length;

  gf_poly() = default;

  void clear() { *this = gf_poly(); }

  // Callers keep i in 0..14; only builds with asserts on (the sanitizer
  // build) check it.
  gf_elem& operator[](int i) {
    assert(i >= 0 && i < capacity);
    return c_[i];
  }
  const gf_elem& operator[](int i) const {
    assert(i >= 0 && i < capacity);
    return c_[i];
  }

  // Index of the highest non-zero coefficient plus one; 0 for zero.
  int length() const;

  gf_poly operator+(const gf_poly& q) const;
  gf_poly operator*(gf_elem s) const;
  // Product truncated to 15 coefficients (no wrap-around).
  gf_poly operator*(const gf_poly& q) const;
  bool operator==(const gf_poly& q) const;
  bool operator!=(const gf_poly& q) const { return !(*this == q); }

  // This becomes coefficients lo..hi of source moved down to index 0.
  void slice(const gf_poly& source, int hi, int lo);
  // This times x^k, truncated.
  gf_poly shift(int k) const;
  gf_elem eval(gf_elem x) const;
  gf_poly derivative() const;

 private:
  std::array<gf_elem, capacity> c_{};
};
