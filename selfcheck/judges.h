// The checkpoint judges: each compares the codes a student typed with the
// value the report computed, and returns what it found. Nothing here
// writes a sentence.
#pragma once

#include <optional>

#include "field/gf_list.h"
#include "field/gf_poly.h"
#include "selfcheck/finding.h"

// The syndrome, highest component first as written; received and g_type
// for the slip of taking another type's check matrix.
finding judge_syndrome(const codes& written, const gf_poly& syndrome,
                       const gf_poly& received, int g_type);

// sigma; the finding's scale is set when sigma is right (1) or c times the
// right one.
finding judge_sigma(const codes& written, const gf_poly& sigma);

// omega, with sigma's factor when sigma was right or scaled: the report
// multiplies the two by the same eps, so omega is right up to a factor only
// with the factor of sigma.
// sigma_typed: sigma was typed, whatever its verdict; with no factor of
// sigma, omega is right up to a factor only, which is then not told.
finding judge_omega(const codes& written, const gf_poly& omega,
                    std::optional<gf_elem> sigma_scale, bool sigma_typed);

// Roots or positions: distinct elements, in any order. inverses: the other
// of the two sets (the positions for roots, and the other way round).
finding judge_set(const codes& student, const codes& right);

// The values; positions are the report's. student_positions: the student's
// positions when they are right; each value is then paired with the
// student's position in the same place, otherwise with the report's.
finding judge_values(const codes& student, const codes& positions, const codes& values,
                     const std::optional<codes>& student_positions);

// The corrected word, x^14 first as written.
finding judge_word(const codes& written, const gf_poly& right, const gf_poly& received);

// Lowest power first, up to the highest non-zero coefficient.
codes low_first(const gf_poly& p);
codes list_codes(const gf_list& l);
