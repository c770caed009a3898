// printf-style writing into a text sink, and the report's section rules.
//
// The report is a chain of sections; each section's heading (with the rule
// above it and the blank lines around it) is written by the writer of the
// stage that owns the section, and write_report() adds the title block.
#pragma once

#include "report/text_sink.h"

#if defined(__GNUC__)
#define TALMIVO_PRINTF(f, a) __attribute__((format(printf, f, a)))
#else
#define TALMIVO_PRINTF(f, a)
#endif

// Only the directives %[-][width] with d, u, c or s: any other (and the
// rest of fmt after it) is written as it stands, taking no argument.
void out_fmt(text_sink& out, const char* fmt, ...) TALMIVO_PRINTF(2, 3);
// Whether out_fmt formats every directive in fmt.
bool out_fmt_accepts(const char* fmt);

// n blanks.
void write_spaces(text_sink& out, int n);

// Section rules of the report.
inline constexpr const char* rule77 =
    "=============================================================================";
inline constexpr const char* rule78 =
    "==============================================================================";
