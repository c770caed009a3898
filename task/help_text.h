// What talmivo-task says about itself: --help, the usage lines of a
// refusal, and --version.
#pragma once

#include <string>

inline constexpr const char* task_program_name = "talmivo-task";

// The full help text, the usage lines (without the last line end) and the
// version line. The help text says whether the sheets' link comes with a
// QR code: as this build makes them, or as qr_codes says.
std::string task_help_text();
std::string task_help_text(bool qr_codes);
std::string task_usage_line();
std::string task_version_line();
