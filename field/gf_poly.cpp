/*
 * Implements polynomial arithmetic on fixed arrays of 15 coefficients. Most loops cover the whole
 * capacity, so the degree of an operand needs no tracking, and terms from x^15 up are dropped.
 */
#include "field/gf_poly.h"

int gf_poly::length() const {
  for (int i = capacity - 1; i >= 0; --i)
    if (c_[i] != gf_c0) return i + 1;
  return 0;
}

gf_poly gf_poly::operator+(const gf_poly& q) const {
  gf_poly r;
  for (int i = 0; i < capacity; ++i) r.c_[i] = c_[i] + q.c_[i];
  return r;
}

gf_poly gf_poly::operator*(gf_elem s) const {
  gf_poly r;
  for (int i = 0; i < capacity; ++i) r.c_[i] = c_[i] * s;
  return r;
}

gf_poly gf_poly::operator*(const gf_poly& q) const {
  gf_poly r;
  for (int k = 0; k < capacity; ++k)
    for (int j = 0; k + j < capacity; ++j) r.c_[k + j] += c_[k] * q.c_[j];
  return r;
}

bool gf_poly::operator==(const gf_poly& q) const {
  for (int i = 0; i < capacity; ++i)
    if (c_[i] != q.c_[i]) return false;
  return true;
}

void gf_poly::slice(const gf_poly& source, int hi, int lo) {
  // Clearing comes first, so source must be a different object, or only zeros would be copied.
  clear();
  for (int i = hi; i >= lo; --i) c_[i - lo] = source.c_[i];
}

gf_poly gf_poly::shift(int k) const {
  gf_poly r;
  for (int i = k; i < capacity; ++i) r.c_[i] = c_[i - k];
  return r;
}

gf_elem gf_poly::eval(gf_elem x) const {
  gf_elem sum;
  // gf_pow(x, 0) is 1 even for zero, so eval(0) gives c_[0].
  for (int i = 0; i < capacity; ++i) sum += c_[i] * gf_pow(x, i);
  return sum;
}

gf_poly gf_poly::derivative() const {
  gf_poly r;
  // Even powers vanish in characteristic 2, while odd ones keep their coefficient: x^3 gives x^2.
  for (int i = 1; i < capacity - 1; i += 2) r.c_[i - 1] = c_[i];
  return r;
}
