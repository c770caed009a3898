// The report's sections after the roots: the positions, the values, the
// corrected word, its re-check and the search.
#pragma once

#include "correction/correct.h"
#include "correction/forney.h"
#include "correction/search.h"
#include "report/text_sink.h"

// The two lines of the positions m = 1/x, which end the roots' section.
void write_positions(const gf_list& positions, text_sink& out);
// The values' section with its heading.
void write_values(const forney_trace& t, text_sink& out);
// The three lines of the received word, the error and the corrected word.
void write_correction(const correction_trace& t, text_sink& out);
// The re-check: the syndrome of code_t again, then the verdict.
void write_recheck(const recheck_trace& t, text_sink& out);
// The word the search found, or that it found none.
void write_search(const search_trace& t, text_sink& out);
