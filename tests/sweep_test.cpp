// Exhaustive sweeps over error patterns that the decoder must always undo:
// every single-symbol error, and every position triple of three errors.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

bool ends_with(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() &&
         s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The numbers after a label up to the line end, highest power first.
gf_poly word_after(const std::string& report, std::size_t at) {
  std::vector<int> numbers;
  std::size_t i = at;
  while (i < report.size() && report[i] != '\n') {
    if (report[i] >= '0' && report[i] <= '9') {
      int v = 0;
      while (i < report.size() && report[i] >= '0' && report[i] <= '9')
        v = v * 10 + (report[i++] - '0');
      numbers.push_back(v);
    } else if (report[i] == ' ' || report[i] == '=') {
      ++i;
    } else {
      break;
    }
  }
  gf_poly w;
  const int n = static_cast<int>(numbers.size());
  for (int k = 0; k < n && k < 15; ++k) w[n - 1 - k] = gf_elem::from_int(numbers[k]);
  return w;
}

enum class decoded_by { algebra, search };

struct report_decoding {
  decoded_by how;
  gf_poly word;
};

// The word the report ends with: the corrected word after a passed re-check,
// or the word found by the search.
std::optional<report_decoding> decoded_word(const std::string& report) {
  const std::string success = "Ура! Синдром равен 0, значит декодировали верно.\n";
  const std::string search_heading = "\nПравильное решение, получено перебором\n";
  if (ends_with(report, success)) {
    const std::size_t at = report.rfind("code_t =");
    if (at == std::string::npos) return std::nullopt;
    return report_decoding{decoded_by::algebra, word_after(report, at + 8)};
  }
  const std::size_t heading = report.rfind(search_heading);
  const std::size_t at = report.rfind("\ncode_t");
  if (heading == std::string::npos || at == std::string::npos || at < heading)
    return std::nullopt;
  if (report.find('\n', at + 1) + 1 != report.size())
    return std::nullopt;  // not the last line
  return report_decoding{decoded_by::search, word_after(report, at + 7)};
}

// Collects what went wrong, so that a broken decoder shows a few cases
// instead of thousands.
struct findings {
  std::vector<std::string> cases;
  void add(const std::string& line, const std::string& what) {
    cases.push_back(line + ": " + what);
  }
  std::string summary() const {
    std::string s = std::to_string(cases.size()) + " failing inputs";
    for (std::size_t i = 0; i < cases.size() && i < 10; ++i) s += "\n  " + cases[i];
    return s;
  }
};

}  // namespace

TEST(Sweep, EverySingleSymbolErrorIsRecovered) {
  std::mt19937 rng(20240601);
  findings bad;
  for (int g_type = 0; g_type < 10; ++g_type) {
    for (const gf_poly& codeword : {gf_poly(), random_codeword(rng, g_type)}) {
      for (int p = 0; p < 15; ++p)
        for (int v = 1; v <= 15; ++v) {
          gf_poly received = codeword;
          received[p] += gf_elem::from_int(v);
          const std::string line = code_line_text(received, g_type);
          const run_result r = run_in_memory(line + "\n");
          const std::optional<report_decoding> d = decoded_word(r.report);
          if (r.status != 0) bad.add(line, "status " + std::to_string(r.status));
          if (!ends_with(r.console, "\npress enter to exit ...\n") ||
              ends_with(r.console, "ERROR\npress enter to exit ...\n"))
            bad.add(line, "console does not end normally");
          if (!d)
            bad.add(line, "report ends with no decoded word");
          else if (d->word != codeword)
            bad.add(line, "decoded " + code_line_text(d->word, g_type));
        }
    }
  }
  EXPECT_TRUE(bad.cases.empty()) << bad.summary();
}

TEST(Sweep, EveryTripleOfErrorsIsRecoveredByTheAlgebra) {
  std::mt19937 rng(20240602);
  std::uniform_int_distribution<int> value(1, 15);
  findings bad;
  for (int g_type = 0; g_type < 10; ++g_type) {
    const gf_poly codeword = random_codeword(rng, g_type);
    for (int p1 = 0; p1 < 15; ++p1)
      for (int p2 = p1 + 1; p2 < 15; ++p2)
        for (int p3 = p2 + 1; p3 < 15; ++p3) {
          gf_poly received = codeword;
          for (const int p : {p1, p2, p3}) received[p] += gf_elem::from_int(value(rng));
          const std::string line = code_line_text(received, g_type);
          const run_result r = run_in_memory(line + "\n");
          const std::optional<report_decoding> d = decoded_word(r.report);
          if (r.status != 0) bad.add(line, "status " + std::to_string(r.status));
          // Nothing between the echo and the prompt: no failure line, no dot.
          const std::string echo_end =
              "\ng_type=" + std::to_string(g_type + 1) + "\n\npress enter to exit ...\n";
          if (!ends_with(r.console, echo_end) ||
              r.console.find("ERROR") != std::string::npos)
            bad.add(line, "console shows a failure or a search");
          if (!d || d->how != decoded_by::algebra)
            bad.add(line, "not decoded by the algebra");
          else if (d->word != codeword)
            bad.add(line, "decoded " + code_line_text(d->word, g_type));
        }
  }
  EXPECT_TRUE(bad.cases.empty()) << bad.summary();
}
