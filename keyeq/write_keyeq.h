// The report's sections of the key equation: Sugiyama's method with its
// divisions, the TBM recursion, and the cross-check of the two.
#pragma once

#include "keyeq/key_compare.h"
#include "keyeq/long_division.h"
#include "keyeq/sugiyama.h"
#include "keyeq/tbm.h"
#include "report/text_sink.h"

// The heading with the dividend and the divisor, then every step.
void write_division(const division_trace& t, text_sink& out);
void write_sugiyama(const sugiyama_trace& t, text_sink& out);
void write_tbm(const tbm_trace& t, text_sink& out);
// Nothing when the pairs agree; otherwise the mismatch message.
void write_key_check(key_agreement a, text_sink& out);
