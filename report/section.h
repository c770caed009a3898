// The report's sections, in the order the report writes them. The report
// is handed on as a sequence of sections, so that the page, the judge and
// the outline name a section by its id instead of finding it by its heading.
#pragma once

enum class section_id {
  title,       // what was received, and its type
  matrices,    // the transform matrix and the check matrix
  syndrome,    // the syndrome as sums of products
  sugiyama,    // the key equation by Sugiyama's method
  tbm,         // the key equation by the TBM method
  crosscheck,  // the two methods compared; writes nothing when they agree
  roots,       // the roots of sigma
  positions,   // m = 1/x
  values,      // Forney's error values
  correction,  // the corrected word
  recheck,     // its syndrome computed again
  search,      // the exhaustive search
};

// The section's name, which is also the page's anchor after "report-":
// "title", "matrices", "syndrome", "sugiyama", "tbm", "crosscheck", "roots",
// "positions", "values", "correction", "check", "search".
constexpr const char* section_name(section_id id) {
  constexpr const char* names[] = {"title",  "matrices",   "syndrome", "sugiyama",
                                   "tbm",    "crosscheck", "roots",    "positions",
                                   "values", "correction", "check",    "search"};
  static_assert(
      sizeof names / sizeof names[0] == static_cast<int>(section_id::search) + 1,
      "a name for every section");
  return names[static_cast<int>(id)];
}
