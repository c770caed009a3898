#include "selfcheck/self_check.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "app/code_line.h"
#include "field/rs_code.h"
#include "report/poly_text.h"
#include "report/sentences.h"
#include "report/utf8.h"
#include "selfcheck/symbol_change.h"
#include "syndrome/matrices.h"
#include "syndrome/syndrome.h"

const char* checkpoint_name(checkpoint c) {
  switch (c) {
    case checkpoint::syndrome:
      return "syndrome";
    case checkpoint::sigma:
      return "sigma";
    case checkpoint::omega:
      return "omega";
    case checkpoint::roots:
      return "roots";
    case checkpoint::positions:
      return "positions";
    case checkpoint::values:
      return "values";
    case checkpoint::corrected:
      return "corrected";
  }
  return "";
}

const char* verdict_name(verdict v) {
  switch (v) {
    case verdict::right:
      return "right";
    case verdict::factor:
      return "factor";
    case verdict::wrong:
      return "wrong";
    case verdict::empty:
      return "empty";
    case verdict::unreadable:
      return "unreadable";
    case verdict::not_applicable:
      return "not_applicable";
  }
  return "";
}

namespace {

using codes = std::vector<int>;

// ---- Reading a field --------------------------------------------------------

// One character of the student's text: a code point, or -byte for each byte
// of a sequence that is not UTF-8.
std::vector<long> code_points(const std::string& text) {
  std::vector<long> out;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    const std::uint32_t cp = decode_utf8(text, i);
    if (cp != invalid_code_point) {
      out.push_back(static_cast<long>(cp));
      continue;
    }
    for (std::size_t k = start; k < i; ++k)
      out.push_back(-static_cast<long>(static_cast<unsigned char>(text[k])));
  }
  return out;
}

std::string utf8(long cp) {
  if (cp < 0) return std::string(1, static_cast<char>(cp));
  std::string s;
  append_utf8(s, static_cast<std::uint32_t>(cp));
  return s;
}

std::string utf8_range(const std::vector<long>& text, int from, int to) {
  std::string s;
  for (int i = from; i < to; ++i) s += utf8(text[i]);
  return s;
}

// What stands at a column, as a student would name it.
std::string describe(long cp) {
  return cp < 0 ? byte_name(static_cast<unsigned char>(-cp))
                : character_name(static_cast<std::uint32_t>(cp));
}

bool is_separator(long cp) {
  return cp == ' ' || cp == '\t' || cp == ',' || cp == ';' || cp == '\n' || cp == '\r' ||
         cp == 0xA0;
}

// Latin a, Greek alpha and the Russian а, which looks the same.
bool is_alpha(long cp) { return cp == 'a' || cp == 0x3B1 || cp == 0x430; }

bool is_digit(long cp) { return cp >= '0' && cp <= '9'; }

struct field_text {
  codes written;    // the codes in the order written
  int column = 0;   // set when the text cannot be read: the character, from 1
  std::string why;  // and why
  bool empty() const { return written.empty() && column == 0; }
};

field_text cannot_read(int column, const std::string& found,
                       const std::string& expected) {
  field_text f;
  f.column = column;
  f.why =
      "Символ " + std::to_string(column) + ": " + found + ", а здесь " + expected + ".";
  return f;
}

constexpr char want_element[] =
    "должен стоять код элемента (число от 0 до 15) или степень вида a^k";

// Codes in decimal and powers a^k, separated by blanks.
field_text read_elements(const std::vector<long>& text) {
  field_text f;
  const int n = static_cast<int>(text.size());
  const auto at = [&](int i) { return i < n ? text[i] : -1L; };
  const auto found = [&](int i) {
    return i < n ? describe(text[i]) : "строка кончилась";
  };
  int i = 0;
  while (true) {
    while (i < n && is_separator(text[i])) ++i;
    if (i >= n) return f;
    const int start = i;
    if (is_digit(at(i))) {
      int value = 0;
      while (is_digit(at(i))) {
        value = std::min(value * 10 + static_cast<int>(at(i) - '0'), 100);
        ++i;
      }
      if (i < n && !is_separator(at(i)))
        return cannot_read(i + 1, found(i), "должна стоять цифра или пробел");
      if (value > 15) {
        field_text bad;
        bad.column = start + 1;
        bad.why = "Символ " + std::to_string(start + 1) + ": число " +
                  utf8_range(text, start, i) +
                  " — не код элемента: коды от 0 до 15, степени пишутся как a^k.";
        return bad;
      }
      f.written.push_back(value);
    } else if (is_alpha(at(i))) {
      ++i;
      int power = 1;
      if (at(i) == '^') {
        ++i;
        const bool negative = at(i) == '-';
        if (negative) ++i;
        if (!is_digit(at(i)))
          return cannot_read(i + 1, found(i),
                             "должен стоять показатель степени: целое число");
        power = 0;
        while (is_digit(at(i))) {
          power = (power * 10 + static_cast<int>(at(i) - '0')) % 15;
          ++i;
        }
        if (negative) power = (15 - power) % 15;
      }
      if (i < n && !is_separator(at(i)))
        return cannot_read(i + 1, found(i),
                           text[i - 1] == '^' || is_digit(text[i - 1])
                               ? "должна стоять цифра или пробел"
                               : "должен стоять знак ^ или пробел");
      f.written.push_back(power % 15 + 1);
    } else {
      return cannot_read(i + 1, found(i), want_element);
    }
  }
}

// The corrected word may also be the 15 hex digits of code.txt, and then
// also followed by the word's type letter, as the whole line of code.txt.
field_text read_word(const std::vector<long>& text, int g_type) {
  const int n = static_cast<int>(text.size());
  int first = 0, last = n;
  while (first < last && is_separator(text[first])) ++first;
  while (last > first && is_separator(text[last - 1])) --last;
  int token_end = first;
  while (token_end < last && !is_separator(text[token_end])) ++token_end;
  const auto hex = [](long cp) {
    return cp >= 0 && cp < 128 && std::isxdigit(static_cast<int>(cp));
  };
  const bool hex_token = token_end - first > 2 &&
                         std::all_of(text.begin() + first, text.begin() + token_end, hex);
  if (!hex_token) return read_elements(text);
  if (token_end - first > 15)
    return cannot_read(
        first + 16, "лишняя цифра «" + utf8(text[first + 15]) + "»",
        "слово уже кончилось: в нём 15 шестнадцатеричных цифр, как в code.txt");
  if (token_end - first < 15)
    return cannot_read(token_end + 1,
                       token_end < n ? describe(text[token_end]) : "строка кончилась",
                       "должна стоять ещё одна цифра: в слове их 15, как в code.txt");
  // After the word, only its own type letter, as in code.txt.
  int rest = token_end;
  while (rest < last && is_separator(text[rest])) ++rest;
  if (rest < last) {
    const long c = text[rest];
    const long upper = c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
    const std::string own = std::string("может стоять только тип этого слова, ") +
                            type_letter(g_type) + " (или ничего)";
    if (upper < 'A' || upper >= 'A' + type_count)
      return cannot_read(rest + 1, describe(c), "после 15 цифр слова " + own);
    if (upper != type_letter(g_type))
      return cannot_read(rest + 1, "буква типа «" + utf8(c) + "»", own);
    int after = rest + 1;
    while (after < last && is_separator(text[after])) ++after;
    if (after < last)
      return cannot_read(
          after + 1, describe(text[after]),
          "строка уже кончилась: после слова и буквы типа ничего не пишется");
  }
  std::string digits;
  for (int i = first; i < token_end; ++i)
    digits += static_cast<char>(std::toupper(static_cast<int>(text[i])));
  const gf_poly word = *word_from_hex(digits);
  field_text f;
  for (int i = 14; i >= 0; --i) f.written.push_back(word[i].code());
  return f;
}

// ---- Values as the report prints them ---------------------------------------

std::string joined(const codes& c) {
  std::string s;
  for (int v : c) s += (s.empty() ? "" : " ") + std::to_string(v);
  return s;
}

// Lowest power first, up to the highest non-zero coefficient.
codes low_first(const gf_poly& p) {
  codes c;
  for (int i = 0; i < p.length(); ++i) c.push_back(p[i].code());
  return c;
}

// Highest power first, as written, into lowest first without leading zeros.
codes low_first(const codes& written) {
  codes c(written.rbegin(), written.rend());
  while (!c.empty() && c.back() == 0) c.pop_back();
  return c;
}

codes list_codes(const gf_list& l) {
  codes c;
  for (const gf_elem e : l) c.push_back(e.code());
  return c;
}

std::string word_text(const gf_poly& w) {
  codes c;
  for (int i = 14; i >= 0; --i) c.push_back(w[i].code());
  return joined(c);
}

// "a", "a и b", "a, b и c".
std::string list_text(const std::vector<std::string>& items) {
  std::string s;
  for (std::size_t i = 0; i < items.size(); ++i)
    s += (i == 0 ? "" : i + 1 == items.size() ? " и " : ", ") + items[i];
  return s;
}

std::string list_text(const codes& c, const char* before = "", const char* after = "") {
  std::vector<std::string> items;
  for (int v : c) items.push_back(before + std::to_string(v) + after);
  return list_text(items);
}

// The form of a noun after the number n: 1 корень, 2 корня, 5 корней.
struct noun {
  const char* one;
  const char* few;
  const char* many;
};

std::string counted(std::size_t n, const noun& w) {
  const std::size_t last = n % 10, tens = n % 100 / 10;
  const char* form = tens == 1                ? w.many
                     : last == 1              ? w.one
                     : last >= 2 && last <= 4 ? w.few
                                              : w.many;
  return std::to_string(n) + " " + form;
}

constexpr noun numbers_typed = {"число", "числа", "чисел"};

// ---- Judging ---------------------------------------------------------------

struct judged {
  verdict result;
  std::string message;
};

gf_elem elem(int code) { return gf_elem::from_int(code); }

// c with student == c * right, when there is one (c may be 1). It is taken
// from the first coefficient that is not zero; a student's polynomial with a
// zero where the right one has none (or the other way round) is simply
// wrong.
std::optional<gf_elem> factor_of(const codes& student, const codes& right) {
  if (student.size() != right.size() || right.empty()) return std::nullopt;
  std::optional<gf_elem> c;
  for (std::size_t i = 0; i < right.size(); ++i) {
    if ((student[i] == 0) != (right[i] == 0)) return std::nullopt;
    if (!c && right[i] != 0) c = gf_div(elem(student[i]), elem(right[i]));
  }
  for (std::size_t i = 0; i < right.size(); ++i)
    if (elem(student[i]) != *c * elem(right[i])) return std::nullopt;
  return c;
}

bool reversed_matches(const codes& written, const codes& right) {
  return low_first(codes(written.rbegin(), written.rend())) == right;
}

std::string code_of(gf_elem e) { return std::to_string(e.code()); }

judged judge_syndrome(const codes& written, const gf_poly& syndrome,
                      const gf_poly& received, int g_type) {
  const codes student = low_first(written);
  const codes right = low_first(syndrome);
  if (student == right) return {verdict::right, "Верно."};
  if (student.size() > 6)
    return {verdict::wrong, "Неверно: у синдрома 6 компонент, а введено " +
                                counted(student.size(), numbers_typed) +
                                " (без ведущих нулей)."};
  if (reversed_matches(written, right))
    return {verdict::wrong,
            "Неверно: компоненты записаны в обратном порядке. Отчёт печатает синдром со "
            "старшей степени: первой идёт компонента 6, последней — компонента 1."};
  // A common slip: the check matrix of another type. A short syndrome (one
  // of a word without errors, in the next type) would match by chance.
  const auto nonzero =
      std::count_if(student.begin(), student.end(), [](int c) { return c; });
  for (int t = 0; t < type_count && nonzero >= 3; ++t)
    if (t != g_type && low_first(syndrome_of(received, make_h_matrix(t))) == student)
      return {verdict::wrong, std::string("Неверно: это синдром этого слова для типа ") +
                                  type_letter(t) + ", а слово — типа " +
                                  type_letter(g_type) +
                                  " (буква после слова): матрица H берётся для типа " +
                                  type_letter(g_type) + "."};
  codes differ;
  for (int k = 0; k < 6; ++k) {
    const int s = k < static_cast<int>(student.size()) ? student[k] : 0;
    const int r = k < static_cast<int>(right.size()) ? right[k] : 0;
    if (s != r) differ.push_back(k + 1);
  }
  if (differ.size() == 6)
    return {verdict::wrong, "Неверно: не совпадает ни одна компонента."};
  const bool one = differ.size() == 1;
  return {verdict::wrong,
          std::string("Неверно: не ") +
              (one ? "совпадает компонента " : "совпадают компоненты ") +
              list_text(differ) + " (" + (one ? "строка " : "строки ") +
              list_text(differ, "«", ":»") +
              " раздела синдрома; последнее число записи — компонента 1)."};
}

// sigma or omega that is neither right nor scaled nor reversed: what differs.
judged polynomial_mismatch(const char* name, const codes& student, const codes& right,
                           solution_shown shown) {
  if (student.empty())
    return {verdict::wrong,
            std::string("Неверно: это нулевой многочлен, а ") + name + " нулю не равна."};
  if (student.size() != right.size()) {
    std::string msg = std::string("Неверно: степень вашей ") + name + " — " +
                      std::to_string(student.size() - 1) + ", а у " + name;
    msg += shown == solution_shown::yes ? " отчёта — " + std::to_string(right.size() - 1)
                                        : " этого слова она другая";
    return {verdict::wrong, msg + "."};
  }
  std::vector<std::string> differ;
  for (std::size_t i = right.size(); i-- > 0;)
    if (student[i] != right[i])
      differ.push_back("x^" + std::to_string(i) + (i == 0 ? " (свободный член)" : ""));
  if (differ.size() == right.size())
    return {verdict::wrong, "Неверно: не совпадает ни один коэффициент."};
  return {verdict::wrong, std::string("Неверно: не ") +
                              (differ.size() == 1 ? "совпадает коэффициент при "
                                                  : "совпадают коэффициенты при ") +
                              list_text(differ) + "."};
}

struct sigma_judged {
  judged v;
  std::optional<gf_elem> scale;  // sigma is right (1) or c times the right one
};

sigma_judged judge_sigma(const codes& written, const gf_poly& sigma,
                         solution_shown shown) {
  const codes student = low_first(written);
  const codes right = low_first(sigma);
  const std::optional<gf_elem> scale = factor_of(student, right);
  if (scale == gf_c1) return {{verdict::right, "Верно."}, scale};
  if (scale)
    return {{verdict::factor,
             "Верно с точностью до множителя: это правильная sigma, умноженная на " +
                 code_of(*scale) +
                 ". Отчёт нормирует sigma так, чтобы её свободный член был равен 1 "
                 "(умножает на eps); умножьте свою на " +
                 code_of(gf_div(gf_c1, *scale)) + "."},
            scale};
  if (reversed_matches(written, right))
    return {{verdict::wrong,
             "Неверно: это перевернутая sigma (sigma_r из раздела величин ошибок). Отчёт "
             "пишет sigma со старшей степени, последним стоит свободный член."},
            std::nullopt};
  return {polynomial_mismatch("sigma", student, right, shown), std::nullopt};
}

// sigma_scale: sigma's factor when sigma was right or scaled; none otherwise.
// The report multiplies the two by the same eps, so omega is right up to a
// factor only with the factor of sigma.
judged judge_omega(const codes& written, const gf_poly& omega,
                   std::optional<gf_elem> sigma_scale, solution_shown shown) {
  const codes student = low_first(written);
  const codes right = low_first(omega);
  const std::optional<gf_elem> scale = factor_of(student, right);
  if (scale && (!sigma_scale || sigma_scale == scale)) {
    if (scale == gf_c1) return {verdict::right, "Верно."};
    return {verdict::factor,
            "Верно с точностью до множителя: это правильная omega, умноженная на " +
                code_of(*scale) + (sigma_scale ? ", как и ваша sigma" : "") +
                ". Отчёт умножает omega на тот же eps, что и sigma, чтобы свободный член "
                "sigma был равен 1."};
  }
  if (scale) {
    const bool omega_plain = scale == gf_c1, sigma_plain = sigma_scale == gf_c1;
    const std::string msg =
        std::string("Неверно: ваша omega — ") +
        (omega_plain ? "как в отчёте, без множителя"
                     : "правильная, умноженная на " + code_of(*scale)) +
        (sigma_plain ? ", а sigma — как в отчёте, без множителя"
         : omega_plain ? ", а sigma умножена на " + code_of(*sigma_scale)
                       : ", а sigma — на " + code_of(*sigma_scale)) +
        ". sigma и omega умножаются на один и тот же eps: с такой sigma omega " +
        (sigma_plain ? "пишется без множителя."
                     : "тоже умножается на " + code_of(*sigma_scale) + ".");
    return {verdict::wrong, msg};
  }
  if (reversed_matches(written, right))
    return {verdict::wrong,
            "Неверно: это перевернутая omega (omega_r из раздела величин ошибок). Отчёт "
            "пишет omega со старшей степени."};
  return polynomial_mismatch("omega", student, right, shown);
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

// How the messages of roots and positions speak of them.
struct set_words {
  noun item;             // "корень", "корня", "корней"
  const char* need_one;  // "нужен": the verb before one item
  const char* not_one;   // "не корень sigma"
  const char* not_many;  // "не корни sigma"
  const char* other_count;  // before the solution is shown: "у sigma другое число корней"
  const char* other_set;  // the inverses: "это позиции m = 1/x, ..."
  const char* exponents;  // the exponents k written instead of the codes of a^k
};

const set_words root_words = {
    {"корень", "корня", "корней"},
    "нужен",
    "не корень sigma",
    "не корни sigma",
    "у sigma другое число корней",
    "Неверно: это позиции m = 1/x, а корни — обратные к ним.",
    "Неверно: это показатели степени, а не коды: корень a^k пишется кодом k + 1, как в "
    "строке «x1=…» отчёта. Прибавьте к каждому числу 1."};

const set_words position_words = {
    {"позиция", "позиции", "позиций"},
    "нужна",
    "не позиция ошибки",
    "не позиции ошибок",
    "у этого слова другое число позиций ошибок",
    "Неверно: это корни x; позиции — обратные к ним, m = 1/x.",
    "Неверно: это показатели степени, а не коды: позиция a^k пишется кодом k + 1 — "
    "номером символа, считая с 1, как в строке «m1=…» отчёта. Прибавьте к каждому числу "
    "1."};

// "нужно 3 корня, а введено 4 числа", or before the solution is shown, which
// must not tell how many there are, "у sigma другое число корней, не 4".
std::string count_finding(std::size_t typed, std::size_t right, const noun& item,
                          const char* need_one, const char* other_count,
                          solution_shown shown) {
  if (shown == solution_shown::no)
    return std::string(other_count) + ", не " + std::to_string(typed);
  const bool one = right % 10 == 1 && right % 100 != 11;
  return std::string(one ? need_one : "нужно") + " " + counted(right, item) +
         ", а введено " + counted(typed, numbers_typed);
}

// Roots and positions: distinct elements, in any order.
judged judge_set(const codes& student, const codes& right, const set_words& w,
                 solution_shown shown) {
  if (sorted(student) == sorted(right))
    return {verdict::right, "Верно (порядок не важен)."};
  if (sorted(student) == sorted(mapped(right, inverse_code)))
    return {verdict::wrong, w.other_set};
  if (sorted(mapped(student, code_of_exponent)) == sorted(right))
    return {verdict::wrong, w.exponents};
  // One sentence: what is wrong, each finding after a semicolon.
  std::vector<std::string> findings;
  if (student.size() != right.size())
    findings.push_back(count_finding(student.size(), right.size(), w.item, w.need_one,
                                     w.other_count, shown));
  codes repeated, strangers;
  for (std::size_t i = 0; i < student.size(); ++i) {
    const int v = student[i];
    if (std::find(student.begin(), student.begin() + i, v) != student.begin() + i) {
      if (std::find(repeated.begin(), repeated.end(), v) == repeated.end())
        repeated.push_back(v);
    } else if (std::find(right.begin(), right.end(), v) == right.end()) {
      strangers.push_back(v);
    }
  }
  if (!repeated.empty())
    findings.push_back((repeated.size() == 1 ? "повторяется " : "повторяются ") +
                       list_text(repeated));
  if (!strangers.empty())
    findings.push_back(list_text(strangers) + " — " +
                       (strangers.size() == 1 ? w.not_one : w.not_many));
  std::string msg = "Неверно:";
  for (std::size_t i = 0; i < findings.size(); ++i)
    msg += (i == 0 ? " " : "; ") + findings[i];
  return {verdict::wrong, msg + "."};
}

// student_positions: the student's positions when they are right; each
// value is then paired with the student's position in the same place,
// otherwise with the report's.
judged judge_values(const codes& student, const codes& positions, const codes& values,
                    const std::optional<codes>& student_positions, solution_shown shown) {
  const std::size_t n = values.size();
  // The right value for each place of the student's list, and its name.
  codes expected = values;
  std::vector<std::string> where, pairs;
  for (std::size_t i = 0; i < n; ++i) {
    const std::string k = std::to_string(i + 1);
    pairs.push_back("e" + k + " при m" + k);
    if (student_positions) {
      const int p = (*student_positions)[i];
      expected[i] =
          values[std::find(positions.begin(), positions.end(), p) - positions.begin()];
      where.push_back("при позиции " + std::to_string(p));
    } else {
      where.push_back("e" + k);
    }
  }
  const std::string pairing =
      student_positions
          ? ""
          : " Позиции не введены или неверны, поэтому величины сопоставлены с позициями "
            "отчёта в его порядке: " +
                (shown == solution_shown::yes ? list_text(pairs) + "."
                                              : std::string("e1 при m1 и так далее."));
  if (student == expected) return {verdict::right, "Верно." + pairing};
  if (student.size() != n)
    return {verdict::wrong,
            "Неверно: " +
                count_finding(student.size(), n, {"величина", "величины", "величин"},
                              "нужна", "нужно другое число величин", shown) +
                "." + pairing};
  std::vector<std::string> bad;
  for (std::size_t i = 0; i < n; ++i)
    if (student[i] != expected[i]) bad.push_back(where[i]);
  std::string msg = std::string("Неверно: не ") +
                    (bad.size() == 1 ? "совпадает величина " : "совпадают величины ") +
                    list_text(bad) + ".";
  if (sorted(student) == sorted(expected))
    msg +=
        " Сами величины верны, но стоят не при своих позициях: каждая пишется в том же "
        "порядке, что и позиции.";
  return {verdict::wrong, msg + pairing};
}

judged judge_word(const codes& written, const gf_poly& right, const gf_poly& received,
                  solution_shown shown) {
  const codes student = low_first(written);
  if (student.size() > 15)
    return {verdict::wrong, "Неверно: в слове 15 символов, а введено " +
                                counted(student.size(), numbers_typed) +
                                " (без ведущих нулей)."};
  gf_poly word;
  for (std::size_t i = 0; i < student.size(); ++i)
    word[static_cast<int>(i)] = elem(student[i]);
  if (word == right) return {verdict::right, "Верно."};
  const bool unchanged = word == received;
  // How far the received word is from the right one is the number of
  // errors: before the solution is shown that is not told.
  if (unchanged && shown == solution_shown::no)
    return {verdict::wrong, "Неверно: это принятое слово без изменений."};
  const std::vector<symbol_change> differ = changed_symbols(word, right);
  std::string msg = std::string("Неверно: не ") +
                    (differ.size() == 1 ? "совпадает " : "совпадают ") +
                    counted(differ.size(), {"символ", "символа", "символов"}) + " из 15";
  if (shown == solution_shown::yes && differ.size() <= max_errors) {
    codes symbols;
    for (const symbol_change& c : differ) symbols.push_back(c.symbol);
    msg += std::string(" — ") + (differ.size() == 1 ? "символ " : "символы ") +
           list_text(symbols) + " (нумерация с 1 справа, как у позиций)";
  }
  msg += ".";
  if (unchanged) msg += " Это принятое слово без изменений.";
  return {verdict::wrong, msg};
}

// What the report computed at each checkpoint that is judged for this
// word; nothing at the others.
struct report_values {
  gf_poly syndrome;
  std::optional<gf_poly> sigma, omega;
  std::optional<gf_list> roots, positions, values;
  std::optional<gf_poly> word;
};

// Every value the report computes is judged, but the key equation's when
// the two methods disagree: the report then has two of them.
report_values judged_values(const decoding& d) {
  report_values r;
  r.syndrome = d.syndrome_value();
  if (d.key() && d.ending != run_ending::key_mismatch) {
    r.sigma = d.key()->sigma;
    r.omega = d.key()->omega;
  }
  r.roots = d.roots();
  r.positions = d.positions;
  r.values = d.values();
  r.word = d.decoded_word();
  return r;
}

// Why some checkpoints are set aside, or how the word was decoded when not
// by the algebra's correction.
std::string explanation_of(run_ending ending) {
  switch (ending) {
    case run_ending::corrected:
      return "";
    case run_ending::searched:
      return std::string(
                 "Исправленное алгеброй слово не проходит проверку синдромом, и "
                 "отчёт находит слово полным перебором («") +
             searched_sentence +
             "»): кодовое слово, отличающееся от принятого не более чем в трёх "
             "символах. Корни, позиции и величины проверяются такими, какими их получает "
             "алгебра, а исправленное слово — то, которое нашёл перебор.";
    case run_ending::no_errors:
      return "Синдром этого слова равен нулю: ошибок нет, и отчёт на этом заканчивается. "
             "Проверяются только синдром (все его компоненты — 0) и исправленное слово: "
             "оно совпадает с принятым.";
    case run_ending::key_mismatch:
      return "Для этого слова методы Сугиямы и ТБМ дают разные sigma или omega, и отчёт "
             "дальше не идёт: слово не декодируется. Проверяется только синдром.";
    case run_ending::roots_failed:
      return "Отчёт не находит у sigma столько различных корней, какова её степень, и "
             "дальше не идёт: слово не декодируется (в нём больше трёх ошибок). "
             "Проверяются только синдром, sigma и omega.";
    case run_ending::search_failed:
      return "Исправленное алгеброй слово не проходит проверку синдромом, а перебор не "
             "находит кодового слова: это слово не декодируется (в нём больше трёх "
             "ошибок). Проверяется всё, что вычисляет алгебра, — от синдрома до величин "
             "ошибок; исправленного слова нет.";
  }
  return "";
}

// The report section that computes the corrected word. Before the solution
// is shown, the algebra's, which tells nothing of this word.
const char* word_section(run_ending ending, solution_shown shown) {
  if (shown == solution_shown::no) return "correction";
  return ending == run_ending::searched    ? "search"
         : ending == run_ending::no_errors ? "syndrome"
                                           : "correction";
}

// ---- The seven checkpoints ---------------------------------------------------
// Each is judged by its own call, in the order of the report, from the value
// the report computed there (none: the checkpoint does not apply) and the
// student's field; what a later one needs of an earlier one (sigma's factor,
// the positions) is handed to it.

// What every field shares: unreadable, empty, or the judge's verdict on the
// codes read.
template <class Judge>
checkpoint_judgement judged_field(checkpoint c, const char* section,
                                  std::string right_value, const field_text& f,
                                  const Judge& judge) {
  checkpoint_judgement j;
  j.point = c;
  j.section = section;
  j.right_value = std::move(right_value);
  if (f.column) {
    j.result = verdict::unreadable;
    j.column = f.column;
    j.message = "Не удалось прочитать. " + f.why;
  } else if (f.empty()) {
    j.result = verdict::empty;
    j.message = "Поле пусто — не проверяется.";
  } else {
    judged v = judge(f.written);
    j.result = v.result;
    j.message = std::move(v.message);
  }
  return j;
}

// A checkpoint whose value the report does not compute for this word. Once
// the solution is shown it is set aside; before, what is typed there is
// wrong, with no word on why.
checkpoint_judgement without_value(checkpoint c, const char* section, const field_text& f,
                                   solution_shown shown) {
  if (shown == solution_shown::yes) {
    checkpoint_judgement j;
    j.point = c;
    j.section = section;
    j.result = verdict::not_applicable;
    j.message = "Для этого слова не проверяется (см. пояснение).";
    return j;
  }
  return judged_field(c, section, "", f, [](const codes&) {
    return judged{verdict::wrong, "Неверно: для этого слова такого значения нет."};
  });
}

field_text read_field(const std::string& answer) {
  return read_elements(code_points(answer));
}

checkpoint_judgement syndrome_point(const gf_poly& syndrome, const gf_poly& received,
                                    int g_type, const std::string& answer) {
  return judged_field(
      checkpoint::syndrome, "syndrome", codes_text(syndrome), read_field(answer),
      [&](const codes& c) { return judge_syndrome(c, syndrome, received, g_type); });
}

struct sigma_point_result {
  checkpoint_judgement point;
  std::optional<gf_elem> scale;  // sigma is right (1) or c times the right one
};

sigma_point_result sigma_point(const std::optional<gf_poly>& sigma,
                               const std::string& answer, solution_shown shown) {
  const field_text f = read_field(answer);
  if (!sigma)
    return {without_value(checkpoint::sigma, "sugiyama", f, shown), std::nullopt};
  sigma_point_result r;
  r.point = judged_field(checkpoint::sigma, "sugiyama", codes_text(*sigma), f,
                         [&](const codes& c) {
                           const sigma_judged s = judge_sigma(c, *sigma, shown);
                           r.scale = s.scale;
                           return s.v;
                         });
  return r;
}

checkpoint_judgement omega_point(const std::optional<gf_poly>& omega,
                                 const std::string& answer,
                                 std::optional<gf_elem> sigma_scale,
                                 solution_shown shown) {
  const field_text f = read_field(answer);
  if (!omega) return without_value(checkpoint::omega, "sugiyama", f, shown);
  return judged_field(
      checkpoint::omega, "sugiyama", codes_text(*omega), f,
      [&](const codes& c) { return judge_omega(c, *omega, sigma_scale, shown); });
}

checkpoint_judgement roots_point(const std::optional<gf_list>& roots,
                                 const std::string& answer, solution_shown shown) {
  const field_text f = read_field(answer);
  if (!roots) return without_value(checkpoint::roots, "roots", f, shown);
  return judged_field(checkpoint::roots, "roots", codes_text(*roots), f,
                      [&](const codes& c) {
                        return judge_set(c, list_codes(*roots), root_words, shown);
                      });
}

struct positions_point_result {
  checkpoint_judgement point;
  std::optional<codes> right;  // the student's positions, when they are right
};

positions_point_result positions_point(const std::optional<gf_list>& positions,
                                       const std::string& answer, solution_shown shown) {
  const field_text f = read_field(answer);
  if (!positions)
    return {without_value(checkpoint::positions, "positions", f, shown), std::nullopt};
  positions_point_result r;
  r.point = judged_field(
      checkpoint::positions, "positions", codes_text(*positions), f, [&](const codes& c) {
        return judge_set(c, list_codes(*positions), position_words, shown);
      });
  if (r.point.result == verdict::right) r.right = f.written;
  return r;
}

checkpoint_judgement values_point(const std::optional<gf_list>& positions,
                                  const std::optional<gf_list>& values,
                                  const std::string& answer,
                                  const std::optional<codes>& student_positions,
                                  solution_shown shown) {
  const field_text f = read_field(answer);
  if (!positions || !values) return without_value(checkpoint::values, "values", f, shown);
  return judged_field(
      checkpoint::values, "values", codes_text(*values), f, [&](const codes& c) {
        return judge_values(c, list_codes(*positions), list_codes(*values),
                            student_positions, shown);
      });
}

checkpoint_judgement corrected_point(const std::optional<gf_poly>& word,
                                     const gf_poly& received, int g_type,
                                     const char* section, const std::string& answer,
                                     solution_shown shown) {
  const field_text f = read_word(code_points(answer), g_type);
  if (!word) return without_value(checkpoint::corrected, section, f, shown);
  return judged_field(
      checkpoint::corrected, section, word_text(*word), f,
      [&](const codes& c) { return judge_word(c, *word, received, shown); });
}

}  // namespace

self_check judge_solution(const decoding& d, const student_answers& answers,
                          solution_shown shown) {
  const report_values right = judged_values(d);
  const auto answer = [&](checkpoint c) -> const std::string& {
    return answers[static_cast<int>(c)];
  };
  const sigma_point_result sigma =
      sigma_point(right.sigma, answer(checkpoint::sigma), shown);
  const positions_point_result positions =
      positions_point(right.positions, answer(checkpoint::positions), shown);

  self_check out;
  out.points = {
      syndrome_point(right.syndrome, d.received, d.g_type, answer(checkpoint::syndrome)),
      sigma.point,
      omega_point(right.omega, answer(checkpoint::omega), sigma.scale, shown),
      roots_point(right.roots, answer(checkpoint::roots), shown),
      positions.point,
      values_point(right.positions, right.values, answer(checkpoint::values),
                   positions.right, shown),
      corrected_point(right.word, d.received, d.g_type, word_section(d.ending, shown),
                      answer(checkpoint::corrected), shown),
  };
  if (shown == solution_shown::yes) out.explanation = explanation_of(d.ending);

  for (const checkpoint_judgement& j : out.points)
    if (j.result == verdict::wrong || j.result == verdict::unreadable) {
      out.first_wrong = j.point;
      break;
    }
  return out;
}
