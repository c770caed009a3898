// The report of a decoding, as the sequence of its sections: what the
// file, the page's outline and the judge's links are all made of.
#pragma once

#include <string>
#include <vector>

#include "app/decoding.h"
#include "report/section.h"

struct report_section {
  section_id id;
  std::string text;  // UTF-8, LF; the heading and the blank lines before it included
};

// The title, the matrices and the syndrome, then a section for each step
// that ran, in the report's order. The cross-check is there whenever the
// key equation was solved; its text is empty when the two methods agree.
std::vector<report_section> report_sections(const decoding& d);

// The sections one after another: the text of solution.txt.
std::string report_text(const std::vector<report_section>& sections);

// The sentence the report of this ending ends with; null for the two
// endings whose report ends in one of several messages (the methods
// disagree, the root finder fails).
const char* ending_sentence(run_ending e);

// What the page quotes of the report for the ending: its last sentence, or
// for those two the report's words on them.
const char* report_quote(run_ending e);
