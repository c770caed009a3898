#include "selfcheck/judges.h"

#include <algorithm>

#include "app/decoding.h"
#include "field/rs_code.h"
#include "selfcheck/symbol_change.h"
#include "syndrome/matrices.h"
#include "syndrome/syndrome.h"

namespace {

gf_elem elem(int code) { return gf_elem::from_int(code); }

finding found(verdict v, finding_kind k) {
  finding f;
  f.result = v;
  f.kind = k;
  return f;
}

// Highest power first, as written, into lowest first without leading zeros.
codes low_first(const codes& written) {
  codes c(written.rbegin(), written.rend());
  while (!c.empty() && c.back() == 0) c.pop_back();
  return c;
}

// c with student == c * right, when there is one (c may be 1). Both end in
// a coefficient that is not zero (low_first), which gives c; a student's
// polynomial with a zero where the right one has none (or the other way
// round) is then simply wrong.
std::optional<gf_elem> factor_of(const codes& student, const codes& right) {
  if (right.empty() || student.size() != right.size()) return std::nullopt;
  const gf_elem c = gf_div(elem(student.back()), elem(right.back()));
  for (std::size_t i = 0; i < right.size(); ++i)
    if (elem(student[i]) != c * elem(right[i])) return std::nullopt;
  return c;
}

// Whether written (highest first) is the right value (lowest first) but for
// zeros at its end: how many more it has, or fewer when negative. Leading
// zeros may be left out, trailing ones not: without them every code moves
// up a power.
std::optional<int> trailing_zero_slip(const codes& written, const codes& right) {
  codes w = written;
  w.erase(w.begin(), std::find_if(w.begin(), w.end(), [](int c) { return c != 0; }));
  const codes r(right.rbegin(), right.rend());
  if (w == r) return std::nullopt;
  const codes& longer = w.size() > r.size() ? w : r;
  const codes& shorter = w.size() > r.size() ? r : w;
  if (!std::equal(shorter.begin(), shorter.end(), longer.begin()) ||
      !std::all_of(longer.begin() + static_cast<std::ptrdiff_t>(shorter.size()),
                   longer.end(), [](int c) { return c == 0; }))
    return std::nullopt;
  return static_cast<int>(w.size()) - static_cast<int>(r.size());
}

std::optional<finding> trailing_zeros(const codes& written, const codes& right) {
  const std::optional<int> zeros = trailing_zero_slip(written, right);
  if (!zeros) return std::nullopt;
  finding f = found(verdict::wrong, finding_kind::trailing_zeros);
  f.zeros = *zeros;
  return f;
}

bool reversed_matches(const codes& written, const codes& right) {
  return low_first(codes(written.rbegin(), written.rend())) == right;
}

// sigma or omega that is neither right nor scaled nor reversed: what differs.
finding polynomial_mismatch(const codes& student, const codes& right) {
  if (student.empty()) return found(verdict::wrong, finding_kind::zero_polynomial);
  if (student.size() != right.size()) {
    finding f = found(verdict::wrong, finding_kind::degree);
    f.typed = student.size() - 1;
    f.needed = right.size() - 1;
    return f;
  }
  finding f = found(verdict::wrong, finding_kind::differ);
  for (std::size_t i = right.size(); i-- > 0;)
    if (student[i] != right[i]) f.items.push_back(static_cast<int>(i));
  if (f.items.size() == right.size()) f.kind = finding_kind::none_match;
  return f;
}

codes sorted(codes c) {
  std::sort(c.begin(), c.end());
  return c;
}

codes mapped(const codes& c, int (*f)(int)) {
  codes out;
  for (int v : c) out.push_back(f(v));
  return out;
}

int inverse_code(int v) { return gf_div(gf_c1, elem(v)).code(); }
// The code of a^k for an exponent k that was written instead of it.
int code_of_exponent(int k) { return k + 1; }

}  // namespace

codes low_first(const gf_poly& p) {
  codes c;
  for (int i = 0; i < p.length(); ++i) c.push_back(p[i].code());
  return c;
}

codes list_codes(const gf_list& l) {
  codes c;
  for (const gf_elem e : l) c.push_back(e.code());
  return c;
}

finding judge_syndrome(const codes& written, const gf_poly& syndrome,
                       const gf_poly& received, int g_type) {
  const codes student = low_first(written);
  const codes right = low_first(syndrome);
  if (student == right) return found(verdict::right, finding_kind::right);
  if (std::optional<finding> f = trailing_zeros(written, right)) return *f;
  if (student.size() > static_cast<std::size_t>(check_symbols)) {
    finding f = found(verdict::wrong, finding_kind::too_many);
    f.typed = student.size();
    f.needed = check_symbols;
    return f;
  }
  if (reversed_matches(written, right))
    return found(verdict::wrong, finding_kind::reversed);
  // A common slip: the check matrix of another type. A short syndrome (one
  // of a word without errors, in the next type) would match by chance.
  const auto nonzero =
      std::count_if(student.begin(), student.end(), [](int c) { return c != 0; });
  // Every type (the word's own gives the right syndrome, judged above); t
  // stops at type_count exactly, since a type past J would cut its check
  // matrix out of columns the transform matrix has not.
  for (int t = 0; t != type_count && nonzero >= 3; ++t)
    if (low_first(syndrome_of(received, make_h_matrix(t))) == student) {
      finding f = found(verdict::wrong, finding_kind::other_type);
      f.other_type = t;
      f.own_type = g_type;
      return f;
    }
  finding f = found(verdict::wrong, finding_kind::differ);
  for (int k = 0; k < check_symbols; ++k) {
    const int s = k < static_cast<int>(student.size()) ? student[k] : 0;
    const int r = k < static_cast<int>(right.size()) ? right[k] : 0;
    if (s != r) f.items.push_back(k + 1);
  }
  if (f.items.size() == static_cast<std::size_t>(check_symbols))
    f.kind = finding_kind::none_match;
  return f;
}

finding judge_sigma(const codes& written, const gf_poly& sigma) {
  const codes student = low_first(written);
  const codes right = low_first(sigma);
  const std::optional<gf_elem> scale = factor_of(student, right);
  finding f;
  if (scale == gf_c1)
    f = found(verdict::right, finding_kind::right);
  else if (scale)
    f = found(verdict::factor, finding_kind::scaled);
  else if (std::optional<finding> zeros = trailing_zeros(written, right))
    f = *zeros;
  else if (reversed_matches(written, right))
    f = found(verdict::wrong, finding_kind::reversed);
  else
    f = polynomial_mismatch(student, right);
  f.scale = scale;
  return f;
}

finding judge_omega(const codes& written, const gf_poly& omega,
                    std::optional<gf_elem> sigma_scale, bool sigma_typed) {
  const codes student = low_first(written);
  const codes right = low_first(omega);
  const std::optional<gf_elem> scale = factor_of(student, right);
  finding f;
  // A zero syndrome makes omega zero: times any factor, still zero.
  if (right.empty() && student.empty()) {
    f = found(verdict::right, finding_kind::right);
  } else if (right.empty()) {
    f = found(verdict::wrong, finding_kind::not_zero);
    f.typed = student.size() - 1;
  } else if (scale && (!sigma_scale || sigma_scale == scale))
    f = scale == gf_c1 ? found(verdict::right, finding_kind::right)
                       : found(verdict::factor, finding_kind::scaled);
  else if (scale)
    f = found(verdict::wrong, finding_kind::scaled_otherwise);
  else if (std::optional<finding> zeros = trailing_zeros(written, right))
    f = *zeros;
  else if (reversed_matches(written, right))
    f = found(verdict::wrong, finding_kind::reversed);
  else
    f = polynomial_mismatch(student, right);
  f.scale = scale;
  f.sigma_scale = sigma_scale;
  f.sigma_typed = sigma_typed;
  return f;
}

finding judge_set(const codes& student, const codes& right) {
  if (sorted(student) == sorted(right))
    return found(verdict::right, finding_kind::right_in_any_order);
  if (sorted(student) == sorted(mapped(right, inverse_code)))
    return found(verdict::wrong, finding_kind::inverses);
  if (sorted(mapped(student, code_of_exponent)) == sorted(right))
    return found(verdict::wrong, finding_kind::exponents);
  finding f = found(verdict::wrong, finding_kind::set_mismatch);
  f.typed = student.size();
  f.needed = right.size();
  for (std::size_t i = 0; i < student.size(); ++i) {
    const int v = student[i];
    if (std::find(student.begin(), student.begin() + i, v) != student.begin() + i) {
      if (std::find(f.repeated.begin(), f.repeated.end(), v) == f.repeated.end())
        f.repeated.push_back(v);
    } else if (std::find(right.begin(), right.end(), v) == right.end()) {
      f.items.push_back(v);
    }
  }
  return f;
}

finding judge_values(const codes& student, const codes& positions, const codes& values,
                     const std::optional<codes>& student_positions) {
  // The right value for each place of the student's list: at the student's
  // position there, which is one of the report's.
  codes expected;
  if (!student_positions) {
    expected = values;
  } else {
    for (const int m : *student_positions)
      expected.push_back(values[static_cast<std::size_t>(
          std::find(positions.begin(), positions.end(), m) - positions.begin())]);
  }
  finding f = found(verdict::right, finding_kind::right);
  f.student_positions = student_positions;
  f.typed = student.size();
  f.needed = values.size();
  if (student == expected) return f;
  f.result = verdict::wrong;
  if (student.size() != values.size()) {
    f.kind = finding_kind::count;
    return f;
  }
  if (mapped(student, code_of_exponent) == expected) {
    f.kind = finding_kind::exponents;
    return f;
  }
  f.kind = finding_kind::differ;
  for (std::size_t i = 0; i < values.size(); ++i)
    if (student[i] != expected[i]) f.items.push_back(static_cast<int>(i) + 1);
  f.same_values = sorted(student) == sorted(expected);
  return f;
}

finding judge_word(const codes& written, const gf_poly& right, const gf_poly& received) {
  const codes student = low_first(written);
  if (std::optional<finding> f = trailing_zeros(written, low_first(right))) return *f;
  if (student.size() > static_cast<std::size_t>(code_length)) {
    finding f = found(verdict::wrong, finding_kind::too_many);
    f.typed = student.size();
    f.needed = code_length;
    return f;
  }
  gf_poly word;
  for (std::size_t i = 0; i < student.size(); ++i)
    word[static_cast<int>(i)] = elem(student[i]);
  if (word == right) return found(verdict::right, finding_kind::right);
  finding f = found(verdict::wrong, finding_kind::differ);
  f.received = word == received;
  for (const symbol_change& c : changed_symbols(word, right)) f.items.push_back(c.symbol);
  return f;
}
