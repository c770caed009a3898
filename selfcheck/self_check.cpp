#include "selfcheck/self_check.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "app/code_line.h"
#include "report/poly_text.h"
#include "report/utf8.h"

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
  if (cp < 0) return "байт с кодом " + std::to_string(-cp);
  if (cp == ' ') return "пробел";
  if (cp == '\t') return "табуляция";
  if (cp < 0x20 || cp == 0x7F) return "символ с кодом " + std::to_string(cp);
  if (cp >= 'a' && cp <= 'z') return "строчная буква «" + utf8(cp) + "»";
  if (cp >= 'A' && cp <= 'Z') return "заглавная буква «" + utf8(cp) + "»";
  if (cp >= 0x400 && cp <= 0x4FF) return "русская буква «" + utf8(cp) + "»";
  return "«" + utf8(cp) + "»";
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

field_text cannot_read(int column, const std::string& found, const char* expected) {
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

// The corrected word may also be the 15 hex digits of code.txt.
field_text read_word(const std::vector<long>& text) {
  int first = 0, last = static_cast<int>(text.size());
  while (first < last && is_separator(text[first])) ++first;
  while (last > first && is_separator(text[last - 1])) --last;
  const auto hex = [](long cp) {
    return cp < 128 && std::isxdigit(static_cast<int>(cp));
  };
  const bool one_hex_token =
      last - first > 2 && std::all_of(text.begin() + first, text.begin() + last, hex);
  if (!one_hex_token) return read_elements(text);
  if (last - first > 15)
    return cannot_read(
        first + 16, "лишняя цифра «" + utf8(text[first + 15]) + "»",
        "слово уже кончилось: в нём 15 шестнадцатеричных цифр, как в code.txt");
  if (last - first < 15)
    return cannot_read(last + 1, "строка кончилась",
                       "должна стоять ещё одна цифра: в слове их 15, как в code.txt");
  std::string digits;
  for (int i = first; i < last; ++i)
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

// ---- Judging ---------------------------------------------------------------

struct judged {
  verdict result;
  std::string message;
};

gf_elem elem(int code) { return gf_elem::from_int(code); }

// c with student == c * right, when there is one (c may be 1).
std::optional<gf_elem> factor_of(const codes& student, const codes& right) {
  if (student.size() != right.size() || right.empty()) return std::nullopt;
  const gf_elem c = gf_div(elem(student[0]), elem(right[0]));
  if (c == gf_c0) return std::nullopt;
  for (std::size_t i = 0; i < right.size(); ++i)
    if (elem(student[i]) != c * elem(right[i])) return std::nullopt;
  return c;
}

bool reversed_matches(const codes& written, const codes& right) {
  return low_first(codes(written.rbegin(), written.rend())) == right;
}

judged judge_syndrome(const codes& written, const gf_poly& syndrome) {
  const codes student = low_first(written);
  const codes right = low_first(syndrome);
  if (student == right) return {verdict::right, "Верно."};
  if (student.size() > 6)
    return {verdict::wrong, "Неверно: у синдрома 6 компонент, а введено " +
                                std::to_string(student.size()) + " (без ведущих нулей)."};
  if (reversed_matches(written, right))
    return {verdict::wrong,
            "Неверно: компоненты записаны в обратном порядке. Отчёт печатает синдром со "
            "старшей степени: первой идёт компонента 6, последней — компонента 1."};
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

judged judge_sigma(const codes& written, const gf_poly& sigma,
                   std::optional<gf_elem>& scale) {
  const codes student = low_first(written);
  const codes right = low_first(sigma);
  scale = factor_of(student, right);
  if (scale == gf_c1) return {verdict::right, "Верно."};
  if (scale)
    return {verdict::factor,
            "Верно с точностью до множителя: это правильная sigma, умноженная на " +
                std::to_string(scale->code()) +
                ". Отчёт нормирует sigma так, чтобы её свободный член был равен 1 "
                "(умножает на "
                "eps); умножьте свою на " +
                std::to_string(gf_div(gf_c1, *scale).code()) + "."};
  if (reversed_matches(written, right))
    return {verdict::wrong,
            "Неверно: это перевернутая sigma (sigma_r из раздела величин ошибок). Отчёт "
            "пишет "
            "sigma со старшей степени, последним стоит свободный член."};
  if (!student.empty() && student.size() != right.size())
    return {verdict::wrong, "Неверно: степень вашей sigma " +
                                std::to_string(student.size() - 1) + ", а правильной — " +
                                std::to_string(right.size() - 1) +
                                " (по числу ошибок в слове)."};
  return {verdict::wrong, "Неверно."};
}

// sigma_scale: sigma's factor when sigma was right or factor; none otherwise.
judged judge_omega(const codes& written, const gf_poly& omega,
                   std::optional<gf_elem> sigma_scale) {
  const codes student = low_first(written);
  const codes right = low_first(omega);
  const std::optional<gf_elem> scale = factor_of(student, right);
  if (scale == gf_c1) return {verdict::right, "Верно."};
  if (scale && (!sigma_scale || sigma_scale == scale))
    return {verdict::factor,
            "Верно с точностью до множителя: это правильная omega, умноженная на " +
                std::to_string(scale->code()) +
                ". Отчёт умножает omega на тот же eps, что и sigma, чтобы свободный член "
                "sigma был равен 1."};
  if (scale)
    return {verdict::wrong,
            "Неверно: omega отличается от правильной множителем " +
                std::to_string(scale->code()) +
                (sigma_scale == gf_c1
                     ? std::string(", а sigma у вас нормирована")
                     : ", а sigma — множителем " + std::to_string(sigma_scale->code())) +
                ". sigma и omega умножаются на один и тот же eps."};
  if (reversed_matches(written, right))
    return {verdict::wrong,
            "Неверно: это перевернутая omega (omega_r из раздела величин ошибок). Отчёт "
            "пишет "
            "omega со старшей степени."};
  return {verdict::wrong, "Неверно."};
}

codes sorted(codes c) {
  std::sort(c.begin(), c.end());
  return c;
}

codes inverses(const codes& c) {
  codes out;
  for (int v : c) out.push_back(gf_div(gf_c1, elem(v)).code());
  return out;
}

// Roots and positions: three distinct elements, in any order.
judged judge_set(const codes& student, const codes& right, const char* plural,
                 const char* not_member, const char* other_set) {
  if (sorted(student) == sorted(right))
    return {verdict::right, "Верно (порядок не важен)."};
  if (sorted(student) == sorted(inverses(right)))
    return {verdict::wrong, std::string("Неверно: это ") + other_set + "."};
  // One sentence: what is wrong, each finding after a semicolon.
  std::vector<std::string> findings;
  if (student.size() != right.size())
    findings.push_back("нужно " + std::to_string(right.size()) + " " + plural +
                       ", а введено " + std::to_string(student.size()));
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
  if (!repeated.empty()) findings.push_back("повторяется: " + list_text(repeated));
  if (!strangers.empty())
    findings.push_back(std::string(not_member) + ": " + list_text(strangers));
  std::string msg = "Неверно:";
  for (std::size_t i = 0; i < findings.size(); ++i)
    msg += (i == 0 ? " " : "; ") + findings[i];
  msg += ".";
  return {verdict::wrong, msg};
}

judged judge_values(const codes& student, const codes& positions, const codes& values,
                    const std::optional<codes>& student_positions) {
  const bool positions_right = student_positions.has_value();
  // The right value for each entry of the student's list.
  codes expected = values;
  std::vector<std::string> where;
  for (std::size_t i = 0; i < 3; ++i) {
    if (positions_right) {
      const int p = (*student_positions)[i];
      const auto at = std::find(positions.begin(), positions.end(), p);
      expected[i] = values[at - positions.begin()];
      where.push_back("при позиции " + std::to_string(p));
    } else {
      where.push_back("e" + std::to_string(i + 1));
    }
  }
  const std::string pairing =
      positions_right
          ? ""
          : " Позиции не введены или неверны, поэтому величины сопоставлены с "
            "позициями отчёта в его порядке: e1 при m1, e2 при m2, e3 при m3.";
  if (student == expected) return {verdict::right, "Верно." + pairing};
  if (student.size() != 3)
    return {verdict::wrong, "Неверно: нужно 3 величины, а введено " +
                                std::to_string(student.size()) + "." + pairing};
  std::vector<std::string> bad;
  for (std::size_t i = 0; i < 3; ++i)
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

judged judge_word(const codes& written, const gf_poly& right, const gf_poly& received) {
  const codes student = low_first(written);
  if (student.size() > 15)
    return {verdict::wrong, "Неверно: в слове 15 символов, а введено " +
                                std::to_string(student.size()) + " (без ведущих нулей)."};
  gf_poly word;
  for (std::size_t i = 0; i < student.size(); ++i)
    word[static_cast<int>(i)] = elem(student[i]);
  if (word == right) return {verdict::right, "Верно."};
  const std::size_t differ = changed_symbols(word, right).size();
  std::string msg =
      "Неверно: не совпадает символов: " + std::to_string(differ) + " из 15.";
  if (word == received) msg += " Это принятое слово без изменений.";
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

// Which checkpoints the report's own path computes for this ending, and why.
report_values judged_values(const decoding& d, std::string& explanation) {
  report_values r;
  r.syndrome = d.syndrome_value();
  const auto key = [&] {
    r.sigma = d.key()->sigma;
    r.omega = d.key()->omega;
  };
  switch (d.ending) {
    case run_ending::corrected:
      key();
      r.roots = d.roots();
      r.positions = d.positions;
      r.values = d.values();
      r.word = d.decoded_word();
      break;
    case run_ending::searched: {
      const int n = d.found()
                        ? static_cast<int>(changed_symbols(d.received, *d.found()).size())
                        : 0;
      explanation =
          "В этом слове " +
          (n == 1   ? std::string("одна ошибка")
           : n == 2 ? std::string("две ошибки")
                    : std::to_string(n) + " ошибки") +
          ". Алгебраический путь отчёта рассчитан на три ошибки: корни, позиции "
          "и величины у него выходят нулевыми, проверка синдромом не проходит, "
          "и слово отчёт находит полным перебором («Правильное решение, "
          "получено перебором»). Поэтому проверяются только синдром, sigma, "
          "omega и исправленное слово — то, которое нашёл перебор.";
      key();
      r.word = d.decoded_word();
      break;
    }
    case run_ending::no_errors:
      explanation =
          "Синдром этого слова равен нулю: ошибок нет, и отчёт на этом заканчивается. "
          "Проверяются только синдром (все его компоненты — 0) и исправленное слово: "
          "оно совпадает с принятым.";
      r.word = d.decoded_word();
      break;
    case run_ending::key_mismatch:
      explanation =
          "Для этого слова методы Сугиямы и ТБМ дают разные sigma или omega, и отчёт "
          "дальше не идёт: слово не декодируется. Проверяется только синдром.";
      break;
    case run_ending::roots_failed:
      explanation =
          "Трёх корней sigma отчёт для этого слова не находит и дальше не идёт: слово "
          "не декодируется (в нём больше трёх ошибок). Проверяются только синдром, "
          "sigma и omega.";
      key();
      break;
    case run_ending::search_failed:
      explanation =
          "Исправленное алгеброй слово не проходит проверку синдромом, а перебор не "
          "находит кодового слова: это слово не декодируется (в нём больше трёх "
          "ошибок). Проверяются только синдром, sigma и omega.";
      key();
      break;
  }
  return r;
}

// The report section that computes the corrected word.
const char* word_section(run_ending ending) {
  return ending == run_ending::searched    ? "search"
         : ending == run_ending::no_errors ? "syndrome"
                                           : "correction";
}

// ---- The seven checkpoints ---------------------------------------------------
// Each is judged by its own call, in the order of the report, from the value
// the report computed there (none: not judged) and the student's field; what
// a later one needs of an earlier one (sigma's factor, the positions) is
// handed to it.

checkpoint_judgement not_judged(checkpoint c, const char* section) {
  checkpoint_judgement j;
  j.point = c;
  j.section = section;
  j.result = verdict::not_applicable;
  j.message = "Для этого слова не проверяется (см. пояснение).";
  return j;
}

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

field_text read_field(const std::string& answer) {
  return read_elements(code_points(answer));
}

checkpoint_judgement syndrome_point(const gf_poly& syndrome, const std::string& answer) {
  return judged_field(checkpoint::syndrome, "syndrome", codes_text(syndrome),
                      read_field(answer),
                      [&](const codes& c) { return judge_syndrome(c, syndrome); });
}

struct sigma_point_result {
  checkpoint_judgement point;
  std::optional<gf_elem> scale;  // c when the student's sigma is c times the right one
};

sigma_point_result sigma_point(const std::optional<gf_poly>& sigma,
                               const std::string& answer) {
  sigma_point_result r;
  if (!sigma) return {not_judged(checkpoint::sigma, "sugiyama"), std::nullopt};
  r.point =
      judged_field(checkpoint::sigma, "sugiyama", codes_text(*sigma), read_field(answer),
                   [&](const codes& c) { return judge_sigma(c, *sigma, r.scale); });
  return r;
}

checkpoint_judgement omega_point(const std::optional<gf_poly>& omega,
                                 const std::string& answer,
                                 std::optional<gf_elem> sigma_scale) {
  if (!omega) return not_judged(checkpoint::omega, "sugiyama");
  return judged_field(
      checkpoint::omega, "sugiyama", codes_text(*omega), read_field(answer),
      [&](const codes& c) { return judge_omega(c, *omega, sigma_scale); });
}

checkpoint_judgement roots_point(const std::optional<gf_list>& roots,
                                 const std::string& answer) {
  if (!roots) return not_judged(checkpoint::roots, "roots");
  return judged_field(checkpoint::roots, "roots", codes_text(*roots), read_field(answer),
                      [&](const codes& c) {
                        return judge_set(c, list_codes(*roots), "корня", "не корни sigma",
                                         "позиции m = 1/x, а корни — обратные к ним");
                      });
}

struct positions_point_result {
  checkpoint_judgement point;
  std::optional<codes> right;  // the student's positions, when they are right
};

positions_point_result positions_point(const std::optional<gf_list>& positions,
                                       const std::string& answer) {
  if (!positions) return {not_judged(checkpoint::positions, "positions"), std::nullopt};
  positions_point_result r;
  const field_text f = read_field(answer);
  r.point = judged_field(
      checkpoint::positions, "positions", codes_text(*positions), f, [&](const codes& c) {
        return judge_set(c, list_codes(*positions), "позиции", "не позиции ошибок",
                         "корни x; позиции — обратные к ним, m = 1/x");
      });
  if (r.point.result == verdict::right) r.right = f.written;
  return r;
}

// student_positions: the student's own positions when they are right; the
// values are then paired with them, otherwise with the report's.
checkpoint_judgement values_point(const std::optional<gf_list>& positions,
                                  const std::optional<gf_list>& values,
                                  const std::string& answer,
                                  const std::optional<codes>& student_positions) {
  if (!positions || !values) return not_judged(checkpoint::values, "values");
  return judged_field(checkpoint::values, "values", codes_text(*values),
                      read_field(answer), [&](const codes& c) {
                        return judge_values(c, list_codes(*positions),
                                            list_codes(*values), student_positions);
                      });
}

checkpoint_judgement corrected_point(const std::optional<gf_poly>& word,
                                     const gf_poly& received, const char* section,
                                     const std::string& answer) {
  if (!word) return not_judged(checkpoint::corrected, section);
  return judged_field(checkpoint::corrected, section, word_text(*word),
                      read_word(code_points(answer)),
                      [&](const codes& c) { return judge_word(c, *word, received); });
}

}  // namespace

self_check judge_solution(const decoding& d, const student_answers& answers) {
  self_check out;
  const report_values right = judged_values(d, out.explanation);
  const auto answer = [&](checkpoint c) -> const std::string& {
    return answers[static_cast<int>(c)];
  };
  const sigma_point_result sigma = sigma_point(right.sigma, answer(checkpoint::sigma));
  const positions_point_result positions =
      positions_point(right.positions, answer(checkpoint::positions));
  out.points = {
      syndrome_point(right.syndrome, answer(checkpoint::syndrome)),
      sigma.point,
      omega_point(right.omega, answer(checkpoint::omega), sigma.scale),
      roots_point(right.roots, answer(checkpoint::roots)),
      positions.point,
      values_point(right.positions, right.values, answer(checkpoint::values),
                   positions.right),
      corrected_point(right.word, d.received, word_section(d.ending),
                      answer(checkpoint::corrected)),
  };

  for (const checkpoint_judgement& j : out.points)
    if (j.result == verdict::wrong || j.result == verdict::unreadable) {
      out.first_wrong = j.point;
      break;
    }
  return out;
}
