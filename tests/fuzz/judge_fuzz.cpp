// libFuzzer target: the self-check and the refusals of code.txt.
//
// The first byte chooses. Either the rest is the content of code.txt, typed
// or from a file, and a refusal must be told in valid UTF-8 (Russian) and in
// plain ASCII, at the column where the line first breaks its rules; or the
// bytes make a word (a codeword of some type with 0 to 5 errors) and seven
// field texts: the report's own values spelled as a student may spell them,
// those values changed, scaled or shuffled, random codes, or raw bytes
// (invalid UTF-8 too). Beyond what the sanitizers catch, the judge must
// never call a checkpoint right (or right up to a factor) whose value
// differs from the decoding's, and must set nothing aside before the
// solution is shown.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/code_line.h"
#include "app/decoding.h"
#include "correction/forney.h"
#include "field/rs_code.h"
#include "report/utf8.h"
#include "selfcheck/self_check.h"
#include "syndrome/encoder.h"

namespace {

using codes = std::vector<int>;

[[noreturn]] void fail(const char* what, const std::uint8_t* data, std::size_t size) {
  std::fprintf(stderr, "judge_fuzz: %s\ninput (%zu bytes) begins: ", what, size);
  for (std::size_t i = 0; i < size && i < 48; ++i) std::fprintf(stderr, "%02X ", data[i]);
  std::fprintf(stderr, "\n");
  std::abort();
}

// The input as a stream of small numbers; zeros once it is used up.
class reader {
 public:
  reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  int next(int n) { return pos_ < size_ ? data_[pos_++] % n : 0; }
  std::string bytes(std::size_t n) {
    std::string s;
    for (; n > 0 && pos_ < size_; --n) s += static_cast<char>(data_[pos_++]);
    return s;
  }
  std::string rest() { return bytes(size_); }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

bool valid_utf8(const std::string& s) {
  for (std::size_t i = 0; i < s.size();)
    if (decode_utf8(s, i) == invalid_code_point) return false;
  return true;
}

// ---- The refusals ---------------------------------------------------------------

bool hex_digit(int c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

void check_refusal(const std::string& content, const std::uint8_t* data,
                   std::size_t size) {
  const parsed_code_line file = parse_code_line(content, code_source::file);
  const parsed_code_line typed = parse_code_line(content, code_source::typed);
  if (file.line.has_value() != typed.line.has_value())
    fail("typed and file content accepted differently", data, size);
  if (!file.refusal) return;
  if (file.refusal->column != typed.refusal->column ||
      file.refusal->expected != typed.refusal->expected)
    fail("typed and file content refused differently", data, size);
  const int column = file.refusal->column;
  // Every column before the refused one keeps the rules.
  for (int i = 0; i < column; ++i) {
    const int c = static_cast<unsigned char>(content[i]);
    if (i < code_length ? !hex_digit(c) : c != ' ')
      fail("a column before the refused one breaks the rules", data, size);
  }
  for (const parsed_code_line* p : {&file, &typed}) {
    const std::string sentence = explain_refusal(*p->refusal);
    if (!valid_utf8(sentence) || sentence.empty() || sentence.back() != '.')
      fail("refusal sentence malformed", data, size);
    const std::string place = "Символ " + std::to_string(column + 1) + ": ";
    if (sentence.compare(0, place.size(), place) != 0 &&
        !(p == &file && p->refusal->byte_order_mark))
      fail("refusal sentence names another column", data, size);
    const std::string ascii = explain_refusal_ascii(*p->refusal);
    for (const char c : ascii)
      if (c < 0x20 || c > 0x7E) fail("refusal line not plain ASCII", data, size);
    const std::string head = "code.txt, character " + std::to_string(column + 1) + ": ";
    if (ascii.compare(0, head.size(), head) != 0 ||
        ascii.find(" belongs here") == std::string::npos)
      fail("refusal line malformed", data, size);
    const std::vector<std::string> cells = line_columns(content, p->refusal->source);
    if (cells.size() != static_cast<std::size_t>(code_line_length))
      fail("not 17 columns", data, size);
    for (const std::string& cell : cells)
      if (!valid_utf8(cell)) fail("a column is no UTF-8", data, size);
    if (p->refusal->found >= 0 && cells[static_cast<std::size_t>(column)].empty())
      fail("the refused column shows nothing", data, size);
  }
}

// ---- The self-check ---------------------------------------------------------------

// What a field holds, when it was made from codes: highest power first for
// polynomials and the word, in the order typed for lists.
struct field {
  std::string text;
  std::optional<codes> known;
};

codes list_codes(const gf_list& l) {
  codes c;
  for (const gf_elem e : l) c.push_back(e.code());
  return c;
}

// Highest power first, n coefficients.
codes high_first(const gf_poly& p, int n) {
  codes c;
  for (int i = n - 1; i >= 0; --i) c.push_back(p[i].code());
  return c;
}

// Highest first as typed, into lowest first without leading zeros.
codes significant(const codes& high) {
  codes c(high.rbegin(), high.rend());
  while (!c.empty() && c.back() == 0) c.pop_back();
  return c;
}

codes sorted(codes c) {
  std::sort(c.begin(), c.end());
  return c;
}

// One code as a student may write it: decimal, or a power of a.
std::string spelled(int code, reader& in) {
  if (code == 0 || in.next(2) == 0) return std::to_string(code);
  const char* const alphas[] = {"a", "α", "а"};
  const char* alpha = alphas[in.next(3)];
  const int k = code - 1 + 15 * (in.next(4) - 1);
  if (k == 1 && in.next(2) == 0) return alpha;
  return std::string(alpha) + "^" + std::to_string(k);
}

std::string spelled(const codes& c, reader& in) {
  const char* const separators[] = {" ", ", ", "\t", "\xC2\xA0", ";", "  "};
  std::string s;
  for (std::size_t i = 0; i < c.size(); ++i)
    s += (i == 0 ? "" : separators[in.next(6)]) + spelled(c[i], in);
  return s;
}

// A field made from the right codes (or nothing): as they are, one changed,
// scaled or shuffled, random codes, raw bytes, or empty.
field make_field(const std::optional<codes>& right, bool polynomial, reader& in) {
  field f;
  const int how = in.next(6);
  if (how == 0) {
    f.known = codes();
    return f;
  }
  if (how == 5) {
    f.text = in.bytes(static_cast<std::size_t>(in.next(24)));
    return f;
  }
  codes c;
  if (how == 4 || !right || right->empty()) {
    for (int n = in.next(8); n > 0; --n) c.push_back(in.next(16));
  } else {
    c = *right;
    if (how == 2)
      c[static_cast<std::size_t>(in.next(static_cast<int>(c.size())))] = in.next(16);
    if (how == 3 && polynomial) {
      const gf_elem factor = gf_elem::from_int(in.next(16));
      for (int& v : c) v = (gf_elem::from_int(v) * factor).code();
    }
    if (how == 3 && !polynomial)
      for (std::size_t i = c.size(); i > 1; --i)
        std::swap(c[i - 1], c[static_cast<std::size_t>(in.next(static_cast<int>(i)))]);
  }
  if (polynomial)
    for (int n = in.next(3); n > 0; --n) c.insert(c.begin(), 0);  // leading zeros
  f.text = spelled(c, in);
  f.known = c;
  return f;
}

// The corrected word also as hex digits, in either case, with the type letter.
field make_word_field(const std::optional<gf_poly>& right, int g_type, reader& in) {
  if (!right || in.next(3) != 0)
    return make_field(right ? std::optional<codes>(high_first(*right, 15)) : std::nullopt,
                      true, in);
  field f;
  const std::string hex = word_to_hex(*right);
  const bool lower = in.next(2) == 0;
  for (const char c : hex)
    f.text += lower && c >= 'A' ? static_cast<char>(c - 'A' + 'a') : c;
  if (in.next(2) == 0) f.text += std::string(" ") + type_letter(g_type);
  f.known = high_first(*right, 15);
  return f;
}

// c with student == c * right (c may be 1), lowest power first; 1 for two
// zero polynomials.
std::optional<int> factor_between(const codes& student, const codes& right) {
  if (student.size() != right.size()) return std::nullopt;
  if (right.empty()) return 1;
  for (int c = 1; c < 16; ++c) {
    bool all = true;
    for (std::size_t i = 0; i < right.size() && all; ++i)
      all = student[i] == (gf_elem::from_int(c) * gf_elem::from_int(right[i])).code();
    if (all) return c;
  }
  return std::nullopt;
}

void check_judge(reader& in, const std::uint8_t* data, std::size_t size) {
  const int g_type = in.next(type_count);
  gf_poly info;
  for (int k = 0; k < info_symbols; ++k) info[k] = gf_elem::from_int(in.next(16));
  gf_poly word = encode_systematic(info, g_type);
  for (int errors = in.next(6); errors > 0; --errors)
    word[in.next(code_length)] += gf_elem::from_int(1 + in.next(15));
  const decoding d = decode(word, g_type);
  const solution_shown shown = in.next(2) ? solution_shown::yes : solution_shown::no;

  // What the report computed at each checkpoint; none where it has nothing.
  // A word without errors has sigma = 1 and omega = 0, though the report
  // writes neither. Past three errors sigma's roots are those the
  // enumeration lists (0 is none), the positions their inverses, and there
  // are no values nor word.
  const bool no_errors = d.ending == run_ending::no_errors;
  const bool beyond_three =
      (d.ending == run_ending::roots_failed || d.ending == run_ending::search_failed) &&
      d.root_finding;
  const bool key = d.key() && d.ending != run_ending::key_mismatch;
  const std::optional<codes> right_poly[] = {
      significant(high_first(d.syndrome_value(), 15)),
      no_errors ? std::optional<codes>(codes{1})
      : key     ? std::optional<codes>(significant(high_first(d.key()->sigma, 15)))
                : std::nullopt,
      no_errors ? std::optional<codes>(codes{})
      : key     ? std::optional<codes>(significant(high_first(d.key()->omega, 15)))
                : std::nullopt};
  std::optional<gf_list> root_list = d.roots();
  std::optional<gf_list> position_list = d.positions;
  if (beyond_three) {
    root_list.emplace();
    for (const gf_elem x : d.root_finding->enumerated)
      if (x != gf_c0) root_list->push_back(x);
    position_list = find_error_positions(*root_list);
  }
  const std::optional<codes> roots =
      root_list ? std::optional<codes>(list_codes(*root_list)) : std::nullopt;
  const std::optional<codes> positions =
      position_list ? std::optional<codes>(list_codes(*position_list)) : std::nullopt;
  const std::optional<codes> values = d.values() && !beyond_three
                                          ? std::optional<codes>(list_codes(*d.values()))
                                          : std::nullopt;
  const std::optional<gf_poly> decoded = beyond_three ? std::nullopt : d.decoded_word();

  std::vector<field> fields;
  for (const std::optional<codes>& p : right_poly) {
    std::optional<codes> high;
    if (p) high = codes(p->rbegin(), p->rend());
    fields.push_back(make_field(high, true, in));
  }
  fields.push_back(make_field(roots, false, in));
  fields.push_back(make_field(positions, false, in));
  fields.push_back(make_field(values, false, in));
  fields.push_back(make_word_field(decoded, g_type, in));
  student_answers answers;
  for (int k = 0; k < checkpoint_count; ++k) answers[k] = fields[k].text;

  const self_check s = judge_solution(d, answers, shown);

  // Something besides the separators a field may hold (blanks, tabs, commas,
  // semicolons, line ends, no-break spaces).
  const auto filled = [&](int k) {
    const std::string& t = fields[static_cast<std::size_t>(k)].text;
    for (std::size_t i = 0; i < t.size(); ++i) {
      if (t.compare(i, 2, "\xC2\xA0") == 0) {
        ++i;
        continue;
      }
      if (std::string_view(" \t,;\r\n").find(t[i]) == std::string_view::npos) return true;
    }
    return false;
  };
  const bool exists[] = {true,
                         key || (no_errors && filled(1)),
                         key || (no_errors && filled(2)),
                         roots.has_value(),
                         positions.has_value(),
                         values.has_value() && positions.has_value(),
                         decoded.has_value()};
  // What has no value is set aside once the solution is shown, and the
  // values and word of a word past three errors even before.
  const auto set_aside = [&](int k) {
    if (exists[k]) return false;
    return shown == solution_shown::yes || (beyond_three && k >= 5);
  };
  std::optional<checkpoint> first_wrong;
  for (int k = 0; k < checkpoint_count; ++k) {
    const checkpoint_judgement& j = s.points[k];
    const verdict v = j.result;
    if (j.point != static_cast<checkpoint>(k))
      fail("checkpoints out of order", data, size);
    if (j.message.empty() || !valid_utf8(j.message))
      fail("message malformed", data, size);
    if ((v == verdict::not_applicable) != set_aside(k))
      fail("set aside wrongly", data, size);
    if (!first_wrong && (v == verdict::wrong || v == verdict::unreadable))
      first_wrong = j.point;
    if (fields[k].known && fields[k].known->empty() && fields[k].text.empty() &&
        v != verdict::empty && v != verdict::not_applicable)
      fail("an empty field judged", data, size);
    if (v != verdict::right && v != verdict::factor) continue;
    if (!exists[k]) fail("right where the report has no value", data, size);
    if (v == verdict::factor && k != 1 && k != 2)
      fail("a factor outside sigma, omega", data, size);
    if (!fields[k].known) continue;  // raw bytes: what they say is not known here
    const codes& typed = *fields[k].known;
    switch (static_cast<checkpoint>(k)) {
      case checkpoint::syndrome:
      case checkpoint::sigma:
      case checkpoint::omega: {
        const std::optional<int> c = factor_between(significant(typed), *right_poly[k]);
        if (!c || (v == verdict::right) != (*c == 1))
          fail("a polynomial judged right that is not", data, size);
        break;
      }
      case checkpoint::roots:
        if (sorted(typed) != sorted(*roots))
          fail("roots judged right that are not", data, size);
        break;
      case checkpoint::positions:
        if (sorted(typed) != sorted(*positions))
          fail("positions judged right that are not", data, size);
        break;
      case checkpoint::values: {
        // Paired with the student's positions when those are right.
        const bool by_student = s.points[4].result == verdict::right;
        if (by_student && !fields[4].known) break;
        codes expected = *values;
        if (by_student)
          for (std::size_t i = 0; i < expected.size(); ++i)
            expected[i] = (*values)[static_cast<std::size_t>(
                std::find(positions->begin(), positions->end(), (*fields[4].known)[i]) -
                positions->begin())];
        if (typed != expected) fail("values judged right that are not", data, size);
        break;
      }
      case checkpoint::corrected:
        if (significant(typed) != significant(high_first(*decoded, 15)))
          fail("a word judged right that is not", data, size);
        break;
    }
  }
  if (first_wrong != s.first_wrong) fail("first wrong is not the first", data, size);
  // omega right up to a factor only with sigma's factor.
  if (s.points[1].result == verdict::factor && s.points[2].result == verdict::factor &&
      fields[1].known && fields[2].known &&
      factor_between(significant(*fields[1].known), *right_poly[1]) !=
          factor_between(significant(*fields[2].known), *right_poly[2]))
    fail("sigma and omega scaled by different factors, both factor", data, size);
  if (shown == solution_shown::no && !s.explanation.empty())
    fail("an explanation before the solution is shown", data, size);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  reader in(data, size);
  if (in.next(4) == 0)
    check_refusal(in.rest(), data, size);
  else
    check_judge(in, data, size);
  return 0;
}
