// printf-style writing to the streams that every printing step takes.
#pragma once

#include <ostream>

#if defined(__GNUC__)
#define TALMIVO_PRINTF(f, a) __attribute__((format(printf, f, a)))
#else
#define TALMIVO_PRINTF(f, a)
#endif

// Writes the formatted text to os.
void out_fmt(std::ostream& os, const char* fmt, ...) TALMIVO_PRINTF(2, 3);

// A stream that swallows everything: the "no stream" of the stages.
std::ostream& null_stream();

// The stream a stage writes to: the one given, or silence.
inline std::ostream& stage_out(std::ostream* os) { return os ? *os : null_stream(); }

// Section rules of the report.
inline constexpr const char* rule77 =
    "=============================================================================";
inline constexpr const char* rule78 =
    "==============================================================================";
