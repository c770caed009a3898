/*
 * Turns integer codes into elements, words and lists, and does the small text work that assertions
 * need. The builders walk their list once and differ in where each code lands. No state is kept
 * between calls; randomness comes from the caller's generator, which add_random_errors advances.
 */
#include "support/values.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

gf_poly low_first(std::initializer_list<int> codes) {
  gf_poly p;
  int i = 0;
  for (const int c : codes) p[i++] = gf_elem::from_int(c);
  return p;
}

gf_poly high_first(std::initializer_list<int> codes) {
  gf_poly p;
  int i = static_cast<int>(codes.size());
  // Counts down from the list's size: {7, 0, 1} puts 7 at x^2 and 1 at x^0.
  for (const int c : codes) p[--i] = gf_elem::from_int(c);
  return p;
}

gf_triple triple(std::initializer_list<int> codes) {
  gf_triple t{};
  std::size_t i = 0;
  for (const int c : codes) t.at(i++) = gf_elem::from_int(c);
  return t;
}

gf_list list_of(std::initializer_list<int> codes) {
  gf_list l;
  for (const int c : codes) l.push_back(gf_elem::from_int(c));
  return l;
}

std::string fields(std::initializer_list<int> codes) {
  std::string s;
  for (const int c : codes) {
    const std::string n = std::to_string(c);
    // Codes must fit three characters, or the unsigned 3 - n.size() wraps around.
    s += std::string(3 - n.size(), ' ') + n;
  }
  return s + " ";
}

std::string word_line(const gf_poly& word, int g_type) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string s;
  for (int i = gf_poly::capacity - 1; i >= 0; --i) s += hex[word[i].code()];
  return s + ' ' + static_cast<char>('A' + g_type);
}

gf_poly add_random_errors(std::mt19937& rng, const gf_poly& word, int count) {
  std::uniform_int_distribution<int> position(0, 14);
  std::uniform_int_distribution<int> value(1, 15);
  gf_poly result = word;
  bool used[15] = {};
  for (int n = 0; n < count;) {
    const int p = position(rng);
    // A repeated position is redrawn without counting, so exactly count symbols change; a count
    // above 15 would never finish.
    if (used[p]) continue;
    used[p] = true;
    result[p] += gf_elem::from_int(value(rng));
    ++n;
  }
  return result;
}

bool starts_with(std::string_view s, std::string_view head) {
  return s.substr(0, head.size()) == head;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // A final line feed adds no empty line: "a\n" gives one line.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool ends_with(std::string_view s, std::string_view tail) {
  // The size check comes first because the subtraction would wrap around for a tail longer than s.
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

std::string fixture(const std::string& name) {
  // Found from this source's own path, two levels up; binary mode keeps CR LF as stored.
  const std::filesystem::path path =
      std::filesystem::path(__FILE__).parent_path().parent_path() / "fixtures" / name;
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in),
                     std::istreambuf_iterator<char>());
}
