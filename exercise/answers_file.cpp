#include "exercise/answers_file.h"

#include <cstdint>

#include "report/utf8.h"

namespace {

constexpr char bom[] = "\xEF\xBB\xBF";

// What each field's comment says, in the order of the file.
constexpr const char* field_help[checkpoint_count] = {
    "syndrome: синдром — коды со старшей степени, как в строке «… синдром» отчёта",
    "sigma: итоговый многочлен sigma, со старшей степени",
    "omega: итоговый многочлен omega, со старшей степени",
    "roots: корни многочлена sigma (x1, x2, …), в любом порядке",
    "positions: номера ошибочных символов m = 1/x (нумерация с 1), в любом порядке",
    "values: величины ошибок в том же порядке, что и positions",
    ("corrected: исправленное слово — 15 шестнадцатеричных цифр, как в code.txt, "
     "или 15 кодов"),
};

constexpr const char* header_lines[] = {
    "# Ответы к заданию этой папки (принятое слово — в code.txt).",
    "# Впишите значение каждой контрольной точки после двоеточия в её строке,",
    "# так же, как в самопроверке веб-версии: коды элементов в десятичной",
    "# записи через пробел (0…15) или степени a^k; многочлены — со старшей",
    "# степени. Пустое поле не проверяется. Строки с # — пояснения.",
};

std::string one_line(std::string_view value) {
  std::string s(value);
  for (char& c : s)
    if (c == '\r' || c == '\n') c = ' ';
  return s;
}

bool blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

std::string lower_ascii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool valid_utf8(std::string_view s) {
  for (std::size_t at = 0; at < s.size();)
    if (decode_utf8(s, at) == invalid_code_point) return false;
  return true;
}

}  // namespace

std::string answers_file_text(const student_answers& answers,
                              std::string_view code_line) {
  std::string text = bom;
  const auto line = [&](const std::string& l) { text += l + "\r\n"; };
  for (const char* l : header_lines) line(l);
  if (!code_line.empty()) {
    line("#");
    line("# code: строка code.txt задания, к которому эти ответы");
    line("code: " + one_line(code_line));
  }
  for (int k = 0; k < checkpoint_count; ++k) {
    line("#");
    line(std::string("# ") + field_help[k]);
    const std::string value = one_line(answers[k]);
    line(std::string(checkpoint_name(static_cast<checkpoint>(k))) + ":" +
         (value.empty() ? "" : " " + value));
  }
  return text;
}

answers_reading read_answers_file(std::string_view bytes) {
  answers_reading r;
  if (bytes.substr(0, 3) == bom) bytes.remove_prefix(3);
  bool seen[checkpoint_count] = {};
  int number = 0;
  const auto refuse = [&](const std::string& why) {
    r.answers = {};
    r.code_line.reset();
    r.problem_line = number;
    r.problem = "Строка " + std::to_string(number) + ": " + why;
    return r;
  };
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t end = bytes.find('\n', at);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(at, end - at);
    at = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!valid_utf8(line)) return refuse("текст не в кодировке UTF-8.");
    line = trimmed(line);
    if (line.empty() || line.front() == '#') continue;
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos)
      return refuse(
          "«" + std::string(line) +
          "» — не поле: поле пишется как «имя: значение», например «sigma: 15 7 "
          "8 1».");
    const std::string name = lower_ascii(trimmed(line.substr(0, colon)));
    const std::string value(trimmed(line.substr(colon + 1)));
    if (name == "code") {
      if (r.code_line) return refuse("поле code встречается второй раз.");
      r.code_line = value;
      continue;
    }
    int k = 0;
    while (k < checkpoint_count && name != checkpoint_name(static_cast<checkpoint>(k)))
      ++k;
    if (k == checkpoint_count)
      return refuse("неизвестное поле «" + name +
                    "»; поля: code, syndrome, sigma, omega, roots, positions, values, "
                    "corrected.");
    if (seen[k]) return refuse("поле " + name + " встречается второй раз.");
    seen[k] = true;
    r.answers[k] = value;
  }
  return r;
}

std::string task_page_link(std::string_view code_line, std::string_view page) {
  // The address's own query and fragment stay: ours joins the query, and the
  // fragment comes last.
  const std::string_view base = page.substr(0, page.find('#'));
  std::string link(base);
  if (base.find('?') == std::string_view::npos)
    link += '?';
  else if (base.back() != '?' && base.back() != '&')
    link += '&';
  link += "task=";
  // As the page's URLSearchParams reads it back: a blank is "+", and all but
  // letters, digits and "-._~" go as %XX.
  for (const char c : code_line) {
    const auto u = static_cast<unsigned char>(c);
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
        c == '-' || c == '.' || c == '_' || c == '~') {
      link += c;
    } else if (c == ' ') {
      link += '+';
    } else {
      link += '%';
      link += "0123456789ABCDEF"[u >> 4];
      link += "0123456789ABCDEF"[u & 15];
    }
  }
  return link + std::string(page.substr(base.size()));
}
