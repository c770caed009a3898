// The judge's sentences: a finding turned into the Russian message of its
// checkpoint, and the explanation of a word whose report does not end in
// the algebra's correction. The only place where the judge's wording lives.
#pragma once

#include <string>

#include "app/decoding.h"
#include "selfcheck/finding.h"

// Before the solution is shown, a message names no value of the answer that
// the student has not typed: no factor of omega, no count, no symbol of the
// word. It may say which of the student's own entries are wrong and why.
std::string message_of(checkpoint c, const finding& f, solution_shown shown);

// Why some checkpoints are set aside, or how the word was decoded when not
// by the algebra's correction; empty for a word the algebra corrected.
std::string explanation_of(run_ending ending);
