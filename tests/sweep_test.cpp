// Exhaustive sweeps over error patterns that the decoder must always undo:
// every single-symbol error, and every position triple of three errors.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

enum class decoded_by { algebra, search };

struct report_decoding {
  decoded_by how;
  gf_poly word;
};

// The word the report ends with: the corrected word after a passed re-check,
// or the word found by the search.
std::optional<report_decoding> decoded_word(const std::string& report) {
  const report_reading r = read_report(report);
  if (r.code_t.empty() || !(r.corrected || r.searched)) return std::nullopt;
  return report_decoding{r.corrected ? decoded_by::algebra : decoded_by::search,
                         word_of_codes(r.code_t)};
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
