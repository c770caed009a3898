// Up to three elements in the order a stage found them: the roots x1..,
// the positions m1.. or the values e1.. of one decoding.
#pragma once

#include <array>
#include <cassert>
#include <initializer_list>

#include "field/gf_elem.h"
#include "field/rs_code.h"

class gf_list {
 public:
  constexpr gf_list() = default;
  gf_list(std::initializer_list<gf_elem> elems) {
    for (const gf_elem e : elems) push_back(e);
  }

  // A decoding never has more than max_errors of them; only builds with
  // asserts on (the sanitizer build) check it, and the index below.
  void push_back(gf_elem e) {
    assert(size_ < max_errors);
    e_[size_++] = e;
  }

  int size() const { return size_; }
  bool empty() const { return size_ == 0; }
  gf_elem operator[](int i) const {
    assert(i >= 0 && i < size_);
    return e_[i];
  }
  gf_elem& operator[](int i) {
    assert(i >= 0 && i < size_);
    return e_[i];
  }
  const gf_elem* begin() const { return e_.data(); }
  const gf_elem* end() const { return e_.data() + size_; }

  bool operator==(const gf_list& o) const {
    if (size_ != o.size_) return false;
    for (int i = 0; i < size_; ++i)
      if (e_[i] != o.e_[i]) return false;
    return true;
  }
  bool operator!=(const gf_list& o) const { return !(*this == o); }

 private:
  std::array<gf_elem, max_errors> e_{};
  int size_ = 0;
};
