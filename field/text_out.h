// printf-style writing to the streams that every printing step takes.
//
// The report is a chain of sections, and each section's heading (with the
// rule above it and the blank lines around it) is printed by the stage that
// owns the section; the driver writes only the title block. A stage that
// has nothing to show is given null_stream().
#pragma once

#include <ostream>

#if defined(__GNUC__)
#define TALMIVO_PRINTF(f, a) __attribute__((format(printf, f, a)))
#else
#define TALMIVO_PRINTF(f, a)
#endif

// Writes the formatted text to os.
void out_fmt(std::ostream& os, const char* fmt, ...) TALMIVO_PRINTF(2, 3);

// A stream that swallows everything: how a caller silences a printing step.
std::ostream& null_stream();

// Section rules of the report.
inline constexpr const char* rule77 =
    "=============================================================================";
inline constexpr const char* rule78 =
    "==============================================================================";
