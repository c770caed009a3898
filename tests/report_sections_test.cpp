// The report as sections: their names are the page's anchors
// (report-<name>), so each must keep its name and its place.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "app/decoding.h"
#include "app/write_report.h"
#include "test_support.h"

namespace {

// A word the search fails on runs every step, so its report has every
// section but the title's own, in order.
TEST(ReportSections, AFullRunHasEverySectionByItsPageName) {
  std::mt19937 rng(5);
  for (int tries = 0; tries < 1000; ++tries) {
    const gf_poly word = add_random_errors(rng, random_codeword(rng, 0), 6);
    const decoding d = decode(word, 0);
    if (d.ending != run_ending::search_failed) continue;
    std::vector<std::string> names;
    for (const report_section& s : report_sections(d))
      names.push_back(section_name(s.id));
    EXPECT_EQ(names,
              (std::vector<std::string>{"title", "matrices", "syndrome", "sugiyama",
                                        "tbm", "crosscheck", "roots", "positions",
                                        "values", "correction", "check", "search"}));
    return;
  }
  FAIL() << "no word the search fails on";
}

}  // namespace
