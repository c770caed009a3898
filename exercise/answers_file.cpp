#include "exercise/answers_file.h"

#include <algorithm>
#include <cstdint>

#include "app/char_names.h"
#include "report/report_encoding.h"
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

// What a student may type between words and around a value.
constexpr char blanks[] = " \t";

// A field name that looks right may hold a character that shows nothing
// (a byte order mark, a zero-width or no-break space): named, since the
// student cannot see it.
std::string unseen_in(std::string_view name) {
  int column = 0;
  for (std::size_t at = 0; at < name.size();) {
    const std::uint32_t cp = decode_utf8(name, at);
    ++column;
    // The name is cut from text read whole as UTF-8: every cp is a character.
    if (unseen(kind_of(cp)))
      return " (символ " + std::to_string(column) + ": " + character_name(cp) + ")";
  }
  return "";
}

std::string_view trimmed(std::string_view s) {
  const std::size_t first = s.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(blanks) + 1 - first);
}

std::string lower_ascii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Whether s is UTF-8 throughout; text gets s up to its first broken sequence.
bool read_utf8(std::string_view s, std::string& text) {
  for (std::size_t at = 0; at < s.size();) {
    const std::size_t start = at;
    if (decode_utf8(s, at) == invalid_code_point) {
      text = std::string(s.substr(0, start));
      return false;
    }
  }
  text = std::string(s);
  return true;
}

// UTF-16 after its byte order mark, big or little end first, as UTF-8 in
// text; false at the first unit that is no character (a lone surrogate, a
// pair cut short, a last odd byte), text then ending before it. Nothing past
// the bytes given is read.
bool read_utf16(std::string_view bytes, bool big_end, std::string& text) {
  const auto unit = [&](std::size_t n) {
    const auto hi = static_cast<unsigned char>(bytes[2 * n + (big_end ? 0 : 1)]);
    const auto lo = static_cast<unsigned char>(bytes[2 * n + (big_end ? 1 : 0)]);
    return static_cast<std::uint32_t>(hi << 8 | lo);
  };
  const std::size_t units = bytes.size() / 2;
  for (std::size_t n = 0; n < units; ++n) {
    std::uint32_t c = unit(n);
    if (c >= 0xD800 && c <= 0xDFFF) {
      // A high surrogate, and a low one next.
      if (c > 0xDBFF || n + 1 == units) return false;
      const std::uint32_t low = unit(++n);
      if (low < 0xDC00 || low > 0xDFFF) return false;
      c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
    }
    append_utf8(text, c);
  }
  return bytes.size() % 2 == 0;
}

// The bytes as text_as_utf8 reads them, into text; when they cannot be
// read, false, and text holds what was read before the fault.
bool read_text(std::string_view bytes, std::string& encoding, std::string& text) {
  if (bytes.substr(0, 3) == bom) {
    encoding = "UTF-8";
    return read_utf8(bytes.substr(3), text);
  }
  if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF") {
    encoding = "UTF-16";
    return read_utf16(bytes.substr(2), bytes[0] == '\xFE', text);
  }
  if (read_utf8(bytes, text)) {
    encoding = "UTF-8";
    return true;
  }
  // Not UTF-8 from the broken sequence on: text stays as far as that.
  encoding = "Windows-1251";
  std::string converted;
  if (!from_report_bytes(bytes, converted)) return false;
  text = converted;
  return true;
}

// The first line (from 1) with a control character, which no text an
// editor saves has; 0 when there is none. Tabs and line ends are text.
int control_line(std::string_view text) {
  int line = 1;
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '\n') ++line;
    if ((u < 0x20 && c != '\t' && c != '\r' && c != '\n') || u == 0x7F) return line;
  }
  return 0;
}

// A value without its comment: "# " after the value and what follows.
std::string_view without_comment(std::string_view value) {
  const std::size_t hash = value.find('#');
  return hash == std::string_view::npos ? value : trimmed(value.substr(0, hash));
}

// The words of value between the characters of seps, none of them empty.
std::vector<std::string_view> words(std::string_view value, const char* seps) {
  std::vector<std::string_view> out;
  while (!value.empty()) {
    const std::size_t end = value.find_first_of(seps);
    if (end != 0) out.push_back(value.substr(0, end));
    if (end == std::string_view::npos) break;
    value.remove_prefix(end + 1);
  }
  return out;
}

// "x1=11 x2=7 x3=6" as "11 7 6": the labels the report and the cards print
// before each root, position and value.
std::string without_labels(std::string_view value) {
  std::string out;
  for (std::string_view token : words(value, blanks)) {
    // Up to the last "="; without one, npos + 1 is 0 and nothing goes.
    token.remove_prefix(token.rfind('=') + 1);
    if (token.empty()) continue;  // "x1= 11": the label alone
    out += (out.empty() ? "" : " ") + std::string(token);
  }
  return out;
}

bool hex_digit(std::string_view token) {
  if (token.size() != 1) return false;
  const char c = token[0];
  // Not a lone "a", which the self-check reads as alpha.
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'b' && c <= 'f');
}

// "0 0 0 0 0 C 0 0 0 0 7 0 0 3 0" as the 15 digits of code.txt; a type
// letter may follow. Anything else as it is.
std::string joined_digits(const std::string& value) {
  const std::vector<std::string_view> tokens = words(value, " ");
  if (tokens.size() != 15 && tokens.size() != 16) return value;
  std::string word;
  for (std::size_t k = 0; k < 15; ++k) {
    if (!hex_digit(tokens[k])) return value;
    word += tokens[k];
  }
  if (tokens.size() == 16) {
    if (tokens[15].size() != 1) return value;
    word += " " + std::string(tokens[15]);
  }
  return word;
}

}  // namespace

std::optional<std::string> text_as_utf8(std::string_view bytes, std::string& encoding) {
  std::string text;
  if (read_text(bytes, encoding, text)) return text;
  return std::nullopt;
}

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
  bool seen[checkpoint_count] = {};
  int number = 0;
  const auto refuse = [&](const std::string& why) {
    r.answers = {};
    r.code_line.reset();
    r.name.clear();
    r.notes.clear();
    r.problem_line = number;
    r.problem = "Строка " + std::to_string(number) + ": " + why;
    return r;
  };
  std::string decoded;
  const bool whole = read_text(bytes, r.encoding, decoded);
  const int control = control_line(decoded);
  if (!whole || control) {
    // Where it fails: the first line that is not text, a control character
    // or the end of what could be read.
    number = control
                 ? control
                 : 1 + static_cast<int>(std::count(decoded.begin(), decoded.end(), '\n'));
    r.encoding.clear();
    return refuse(
        "это не текст в кодировке UTF-8, UTF-16 или Windows-1251. Сохраните файл в "
        "Блокноте как текст в кодировке UTF-8 (Файл → Сохранить как → Кодировка: "
        "UTF-8).");
  }
  int first_passed = 0;  // the first line passed over, when no field follows
  bool any_field = false;
  for (std::string_view rest = decoded; !rest.empty();) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    ++number;
    // The CR of a CR LF goes: a CR in the line's last place. An empty line
    // has none (size() - 1 is npos, where the search finds nothing).
    if (line.find('\r', line.size() - 1) != std::string_view::npos) line.remove_suffix(1);
    line = trimmed(line);
    if (line.empty() || line.front() == '#') continue;
    const std::string at_line = "Строка " + std::to_string(number) + ": ";
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) {
      r.notes.push_back(at_line + "«" + std::string(line) +
                        "» — не поле «имя: значение», пропущена.");
      if (!first_passed) first_passed = number;
      continue;
    }
    const std::string name = lower_ascii(trimmed(line.substr(0, colon)));
    const std::string value(without_comment(trimmed(line.substr(colon + 1))));
    if (name == "code") {
      if (r.code_line) return refuse("поле code встречается второй раз.");
      r.code_line = value;
      any_field = true;
      continue;
    }
    if (name == "name" || name == "имя" || name == "Имя" || name == "ИМЯ") {
      r.name = value;
      any_field = true;
      continue;
    }
    int k = 0;
    while (k < checkpoint_count && name != checkpoint_name(static_cast<checkpoint>(k)))
      ++k;
    if (k == checkpoint_count) {
      r.notes.push_back(at_line + "неизвестное поле «" + name + "»" + unseen_in(name) +
                        " пропущено; поля: code, name, syndrome, sigma, omega, roots, "
                        "positions, values, corrected.");
      if (!first_passed) first_passed = number;
      continue;
    }
    any_field = true;
    if (seen[k]) return refuse("поле " + name + " встречается второй раз.");
    seen[k] = true;
    const auto point = static_cast<checkpoint>(k);
    r.answers[k] = point == checkpoint::roots || point == checkpoint::positions ||
                           point == checkpoint::values
                       ? without_labels(value)
                   : point == checkpoint::corrected ? joined_digits(value)
                                                    : value;
  }
  // Lines, but not one of them a field: some other file, not a form left
  // empty.
  if (!any_field && first_passed) {
    number = first_passed;
    return refuse(
        "в файле нет ни одного поля ответов (code:, syndrome:, sigma: …): это не файл "
        "ответов.");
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
